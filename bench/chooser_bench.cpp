// Times the sample chooser: opening it on a bank of 2000 instruments until it is on
// the screen (the first opening after the waveset changed builds its list), and one
// filter keystroke on a bank of 10 000 until the list has been drawn again.
#include "support/RiffBytes.h"

#include "app/Application.h"
#include "controls/DIBImageList.h"
#include "controls/SkinImages.h"
#include "editor/SampleChooser.h"
#include "editor/SampleChooserModel.h"
#include "editor/SarvikFileFrm.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since `start` as a fraction, on the steady clock, so that a change of the wall
// clock during a run cannot bend a timing.
double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the times by value, so the caller's order is left alone; with an even count it returns the
// upper of the two middle values. It needs at least one time: the callers here pass 9 and 72.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// General-MIDI-like names, so that filtering has realistic work to do.
void WriteBank(const std::filesystem::path& path, int instruments) {
    // Ten families taken in turn, so that the names are unique: instrument 37 is families[37 % 10]
    // with number 37 / 10, "Lead 3 Stereo".
    static const char* const families[] = {"Piano",  "Strings", "Brass", "Organ", "Pad",
                                           "Guitar", "Bass",    "Lead",  "Choir", "Drum Kit"};
    std::vector<std::string> names;
    for (int i = 0; i < instruments; ++i) {
        names.push_back(std::string(families[i % 10]) + " " + std::to_string(i / 10) + " Stereo");
    }
    names.push_back("EOI");
    std::ofstream(path, std::ios::binary) << Bank(InstRecords(names));
}

} // namespace

int main(int argc, char** argv) {
    // The platform is read when the QApplication is built, so the offscreen choice has to be made
    // before it.
    const bool offscreen = qgetenv("QT_QPA_PLATFORM").isEmpty() && qgetenv("DISPLAY").isEmpty();
    if (offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    // Fonts and skin images are installed before any window exists, so that the window is drawn
    // with them from its first paint.
    TDIBImageList* skin = CreateSkinImages(application.devicePixelRatio(), &application);
    SetSkinImages(skin);
    std::printf("sample chooser on the %s platform\n",
                QApplication::platformName().toLocal8Bit().constData());

    // A random suffix keeps runs that happen at the same time out of each other's folders.
    std::random_device seed;
    const auto host = std::filesystem::temp_directory_path() /
                      ("quillkit-chooser-bench-" + std::to_string(seed()));
    // Both banks go into the Samples folder of `host`, which the window below takes as its
    // installation folder; a waveset name such as "gm2000.sf2" is looked for there.
    std::filesystem::create_directories(host / "Samples");
    WriteBank(host / "Samples" / "gm2000.sf2", 2000);
    WriteBank(host / "Samples" / "big10000.sf2", 10000);

    TFrmSarvikFile window(SarvikFileServices{host / ""});
    // A new document gives at least one oscillator with an instrument, which the front() calls
    // below depend on.
    window.NewFile();
    window.resize(1000, 700);
    window.show();
    // Waiting for the window to be exposed keeps its first showing out of every timing.
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    window.PagesSarvik->setCurrentWidget(window.TabSarvikOsc);
    TSarvikInstrument& instrument = *window.Waveset().Oscillators().front()->Instruments().front();
    TSampleChooser& chooser = *window.SampleChooser;

    std::vector<double> first;
    std::vector<double> again;
    // Nine runs, each opening the chooser twice: once into `first` just after the waveset changed,
    // then once into `again` with the list already built.
    for (int run = 0; run < 9; ++run) {
        // A waveset change empties the list: the next opening builds it.
        window.EdtWaveset->setText(QStringLiteral("none.sf2"));
        window.EdtWaveset->setText(QStringLiteral("gm2000.sf2"));
        for (std::vector<double>* times : {&first, &again}) {
            const auto start = Clock::now();
            window.ChooseSample(instrument.Oscillator().Box(), instrument.Index());
            if (!QTest::qWaitForWindowExposed(&chooser)) {
                std::fprintf(stderr, "the chooser did not show\n");
                return 1;
            }
            // Paint events left over from showing are handled inside the timing, so it lasts until
            // the chooser is drawn.
            QCoreApplication::processEvents();
            times->push_back(Since(start));
            // The chooser is hidden, and its events handled, before the next opening, so that
            // every opening starts from a hidden chooser.
            chooser.hide();
            QCoreApplication::processEvents();
        }
    }
    std::printf("open on 2000 instruments until shown: first %.1f ms, again %.1f ms "
                "(medians of %zu; target: under 100 ms)\n",
                Median(first), Median(again), first.size());

    // This untimed opening builds the 10 000-name list, so the keystrokes below time only
    // filtering and drawing.
    window.EdtWaveset->setText(QStringLiteral("big10000.sf2"));
    window.ChooseSample(instrument.Oscillator().Box(), instrument.Index());
    if (!QTest::qWaitForWindowExposed(&chooser)) {
        return 1;
    }
    QLineEdit& filter = *chooser.FilterField();
    std::vector<double> keystrokes;
    std::size_t rows = 0;
    // Types "str", "stri", ... and takes them back, one key at a time.
    const QString word = QStringLiteral("strings 4");
    // Four runs, each typing the nine characters and then taking them back one at a time: 4 × 18 =
    // 72 keystrokes.
    for (int run = 0; run < 4; ++run) {
        for (const QChar letter : word) {
            const auto start = Clock::now();
            QTest::keyClick(&filter, letter.toLatin1());
            // repaint() draws at once, so the timing covers the drawing of the filtered list and
            // not just the filtering.
            chooser.List()->viewport()->repaint();
            keystrokes.push_back(Since(start));
            // The largest row count seen while typing; if it stays 0, no filter ever showed a row
            // and the program ends with 1.
            rows =
                std::max<std::size_t>(rows, static_cast<std::size_t>(chooser.Model()->rowCount()));
        }
        for (qsizetype i = 0; i < word.size(); ++i) {
            const auto start = Clock::now();
            QTest::keyClick(&filter, Qt::Key_Backspace);
            chooser.List()->viewport()->repaint();
            keystrokes.push_back(Since(start));
        }
    }
    std::printf("one filter keystroke on 10000 instruments until drawn: %.2f ms median, "
                "%.2f ms slowest (%zu keystrokes; target: under 16 ms)\n",
                Median(keystrokes), *std::max_element(keystrokes.begin(), keystrokes.end()),
                keystrokes.size());
    chooser.hide();
    std::error_code ignored;
    std::filesystem::remove_all(host, ignored);
    return rows > 0 ? 0 : 1;
}
