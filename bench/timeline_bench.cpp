// Times what the timelines add to an edit on a document of 4 x 1024 steps, with the
// strips showing: a knob step and a paste of 100 steps, each until the window has
// caught up and the timeline it touched is painted, with the timelines shown and
// hidden; the difference is theirs.
#include "EditorBench.h"
#include "LargeDocument.h"
#include "document/InstrumentText.h"
#include "editor/EditHistory.h"
#include "editor/OscillatorTimeline.h"
#include "editor/OscillatorsPage.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SequenceCommands.h"
#include "uikit/ByteText.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The median time of `command` until the window has caught up and `timeline` is painted,
// each run undone (untimed) before the next.
double TimedMs(TFrmSarvikFile& window, TOscillatorTimeline& timeline, int runs,
               const std::function<void()>& prepare, const std::function<void()>& command) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        command();
        QCoreApplication::processEvents();
        timeline.repaint();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        window.UndoStack()->undo();
        QCoreApplication::processEvents();
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    PrepareEditorLook(application, "timelines");
    constexpr int Steps = 1024;
    const LargeDocumentFolder documents("timeline", "timeline.txt", Steps);
    const auto& file = documents.File();

    TFrmSarvikFile window(SarvikFileServices{documents.InstallDir()});
    if (!ShowWithDocument(window, file, {1000, 740})) {
        return 1;
    }
    window.PagesSarvik->setCurrentWidget(window.TabSarvikOsc);
    QCoreApplication::processEvents();
    TSequenceCommands& commands = window.Sequence();
    TStepSelection& selection = commands.Selection();
    // Room for 100 more in the second oscillator: it holds 924.
    selection.SelectRun(1, 0, 100, 0);
    commands.Delete();
    QCoreApplication::processEvents();
    const std::string hundred = [&] {
        std::vector<InstrumentValues> steps;
        for (int i = 0; i < 100; ++i) {
            steps.push_back(window.Waveset().Instrument(2, i).Values());
        }
        return InstrumentsText(steps);
    }();
    TOscillatorTimeline& timeline = *window.TabSarvikOsc->Timelines[1];
    constexpr int Runs = 21;
    std::array<double, 2> knob{};
    std::array<double, 2> paste{};
    for (const bool shown : {true, false}) {
        window.SetTimelinesShown(shown);
        QCoreApplication::processEvents();
        int turn = 0;
        knob[shown ? 0 : 1] = TimedMs(
            window, timeline, Runs, [] {},
            [&] {
                window.History().SetInstrumentKnob({1, 500}, InstrumentKnob::Hold,
                                                   1000 + 10 * (++turn % 50), false);
            });
        paste[shown ? 0 : 1] = TimedMs(
            window, timeline, 7,
            [&] {
                QGuiApplication::clipboard()->setText(BytesToText(hundred));
                selection.SelectRun(1, 400, 1, 400);
            },
            [&] { commands.Paste(); });
    }
    // The timeline's own work after an edit: reading its oscillator again and painting.
    window.SetTimelinesShown(true);
    QCoreApplication::processEvents();
    std::vector<double> alone;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        timeline.Refresh();
        timeline.repaint();
        alone.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("4 x %d, strips showing: a timeline of 1024 steps read again and repainted "
                "%.2f ms (median of %d)\n",
                Steps, Median(alone), Runs);
    std::printf("knob step until caught up: %.2f ms with the timelines, %.2f ms without, the "
                "timelines' share %.2f ms (target for it: under 4 ms; medians of %d)\n",
                knob[0], knob[1], knob[0] - knob[1], Runs);
    std::printf("paste of 100 steps into an oscillator of 924 until caught up: %.2f ms with the "
                "timelines, %.2f ms without, the timelines' share %.2f ms (target for it: under "
                "16 ms; medians of 7)\n",
                paste[0], paste[1], paste[0] - paste[1]);
    return 0;
}
