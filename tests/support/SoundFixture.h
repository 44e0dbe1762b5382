#pragma once

// A Sarvik window whose sound is recorded, on a host with a bank and a program.
#include "support/RecordingSound.h"
#include "support/RiffBytes.h"
#include "support/TempDir.h"

#include "editor/SarvikFileFrm.h"

#include <QApplication>
#include <QTabWidget>

#include <memory>
#include <string>

// A window on a song of three steps in oscillator 1: Piano transposed up 3 at volume
// 100, bass at volume 50, Organ; the sound recorded.
struct SoundFixture {
    TempDir Host;
    RecordingSound Sound;
    bool Preview = false;
    std::unique_ptr<TFrmSarvikFile> Window;

    // `sound` plays instead of the recording when given.
    explicit SoundFixture(const std::string& waveset = "bank.sf2", TSoundService* sound = nullptr) {
        std::filesystem::create_directories(Host / "Samples");
        WriteBytes(Host / "Samples" / "bank.sf2",
                   Bank(InstRecords({"Piano", "bass", "Organ", "EOI"})));
        WriteBytes(Host / "Samples" / "program.nsp", NspProgram(2));
        WriteBytes(Host / "song.txt", "waveset = " + waveset +
                                          ", 32, 64, 0\r\nosc = 0\r\ninstrument = Piano\r\n"
                                          "transpose = 3\r\nvolume = 100\r\ninstrument = bass\r\n"
                                          "volume = 50\r\n"
                                          "instrument = Organ\r\n");
        Window = std::make_unique<TFrmSarvikFile>(
            SarvikFileServices{Host.Path() / "", nullptr, sound ? sound : &Sound,
                               [this] { return Preview; }, [this](bool on) { Preview = on; }});
        Window->LoadFromFile(Host / "song.txt");
        Window->show();
        QApplication::setActiveWindow(Window.get());
        Window->PagesSarvik->setCurrentWidget(Window->TabSarvikOsc);
        QApplication::processEvents();
    }
    TInstrumentStripView& Strip(int index) const { return *Window->StripAt(0, index); }
};
