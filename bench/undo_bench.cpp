// Times undo and redo of one knob step and of Delete Instrument on a document of 4 x 512
// instruments, each until the window has caught up: with the text view showing, and with
// the strips showing, scrolled to the instrument.
#include "EditorBench.h"
#include "LargeDocument.h"
#include "controls/DIBKnob.h"
#include "editor/EditHistory.h"
#include "editor/InstrumentStripView.h"
#include "editor/OscillatorBox.h"
#include "editor/SarvikFileFrm.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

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

// Timings for one kind of step: the median milliseconds of undo and of redo. Exact is only ever
// and-ed, so a single mismatch in any run keeps it false.
struct Figures {
    double Undo = 0;
    double Redo = 0;
    bool Exact = true; // every undo gave the bytes before the step, every redo those after
};

// The time includes one pass of the event loop, so it covers the repaints and other work the step
// queued for the window, not only the command. steady_clock keeps changes to the wall clock out of
// the figure.
double TimedMs(QUndoStack& stack, bool undo) {
    const auto start = Clock::now();
    undo ? stack.undo() : stack.redo();
    QCoreApplication::processEvents(); // what the step left for the event loop
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Undoes and redoes the last step in turns.
Figures UndoAndRedo(TFrmSarvikFile& window, const std::string& before) {
    // The step must be the top of the stack on entry: `before` is the text taken before it was
    // done, and `after` is the text now. Each of the 21 turns ends with a redo, so the stack is
    // left as it was found, with the step done.
    QUndoStack& stack = *window.UndoStack();
    const std::string after = window.Waveset().BuildText();
    Figures figures;
    std::vector<double> undos;
    std::vector<double> redos;
    for (int run = 0; run < 21; ++run) {
        undos.push_back(TimedMs(stack, true));
        // BuildText runs outside TimedMs, so the comparison is not counted in the timings.
        figures.Exact = figures.Exact && window.Waveset().BuildText() == before;
        redos.push_back(TimedMs(stack, false));
        figures.Exact = figures.Exact && window.Waveset().BuildText() == after;
    }
    figures.Undo = Median(undos);
    figures.Redo = Median(redos);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    PrepareEditorLook(application, "undo and redo");
    constexpr int Instruments = 512;
    const LargeDocumentFolder documents("undo", "undo.txt", Instruments);
    const auto& file = documents.File();

    TFrmSarvikFile window(SarvikFileServices{documents.InstallDir()});
    if (!ShowWithDocument(window, file, {1000, 700})) {
        return 1;
    }
    // The third of the four oscillators and its instrument 256 of 512, so the step falls far from
    // either end of the list.
    TSarvikOscillator& oscillator = *window.Waveset().Oscillators()[2];
    TSarvikInstrument& middle = *oscillator.Instruments()[Instruments / 2];

    std::string before = window.Waveset().BuildText();
    TDIBKnob* volume = window.StripAt(2, middle.Index())->Knob(InstrumentKnob::Volume);
    // A knob above 64 goes to 10, any other to 120; from 100, for example, the step is 90
    // positions.
    volume->SetPosition(volume->Position() > 64 ? 10 : 120); // a step of many file units
    const Figures knob = UndoAndRedo(window, before);

    before = window.Waveset().BuildText();
    window.History().DeleteInstrument({2, middle.Index()});
    // Lets the window catch up with the deletion, so its queued work is not counted in the first
    // timed undo.
    QCoreApplication::processEvents();
    const Figures deletion = UndoAndRedo(window, before);

    window.PagesSarvik->setCurrentWidget(window.TabSarvikOsc);
    TOscillatorBox& column = *window.SbxOsc[2];
    // Scrolls the column to instrument 256's row, StripHeight * 256 pixels down, with a margin of
    // half the viewport so the row lands near the middle of the view.
    column.ensureVisible(0, StripHeight * (Instruments / 2), 0, column.viewport()->height() / 2);
    QCoreApplication::processEvents();
    // Another instrument near the middle, in view.
    TSarvikInstrument& shown = *oscillator.Instruments()[Instruments / 2 + 1];
    before = window.Waveset().BuildText();
    window.History().DeleteInstrument({2, shown.Index()});
    QCoreApplication::processEvents();
    const Figures shownDeletion = UndoAndRedo(window, before);
    before = window.Waveset().BuildText();
    // The strip at position 256, next to the place scrolled to, so the knob is in view while it is
    // undone and redone.
    TDIBKnob* shownVolume = window.StripAt(2, Instruments / 2)->Knob(InstrumentKnob::Volume);
    shownVolume->SetPosition(shownVolume->Position() > 64 ? 10 : 120);
    const Figures shownKnob = UndoAndRedo(window, before);

    // A mismatch in any of the four cases exits with 1 before anything is printed, so timings
    // appear only when every round trip gave back the exact text.
    if (!knob.Exact || !deletion.Exact || !shownKnob.Exact || !shownDeletion.Exact) {
        std::fprintf(stderr, "an undo or redo did not give back the document's bytes\n");
        return 1;
    }
    std::printf("4 x %d, text view showing: knob step undo %.2f ms, redo %.2f ms (target: under "
                "16 ms); Delete Instrument undo %.2f ms, redo %.2f ms (target: under 100 ms; "
                "medians of 21)\n",
                Instruments, knob.Undo, knob.Redo, deletion.Undo, deletion.Redo);
    std::printf("4 x %d, strips showing: knob step undo %.2f ms, redo %.2f ms (target: under "
                "16 ms); Delete Instrument undo %.2f ms, redo %.2f ms (target: under 100 ms; "
                "medians of 21)\n",
                Instruments, shownKnob.Undo, shownKnob.Redo, shownDeletion.Undo,
                shownDeletion.Redo);
    return 0;
}
