// Times the commands that shape a sequence on a document of 4 x 1024 steps, each until
// the window has caught up, with the strips showing: a move of one step, a duplicate, a
// paste of one step, a cut of 100 and a paste of 1000.
#include "EditorBench.h"
#include "LargeDocument.h"
#include "document/InstrumentText.h"
#include "editor/EditHistory.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SequenceCommands.h"
#include "uikit/ByteText.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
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

// The median time of `command` over runs, each undone (untimed) before the next; -1 when
// a run changed nothing or its undo did not bring back the bytes before it.
double TimedMs(TFrmSarvikFile& window, int runs, const std::function<void()>& prepare,
               const std::function<void()>& command) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QCoreApplication::processEvents();
        const std::string before = window.Waveset().BuildText();
        const int steps = window.UndoStack()->index();
        const auto start = Clock::now();
        command();
        QCoreApplication::processEvents(); // what the command left for the event loop
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (window.UndoStack()->index() != steps + 1 || window.Waveset().BuildText() == before) {
            return -1;
        }
        window.UndoStack()->undo();
        QCoreApplication::processEvents();
        if (window.Waveset().BuildText() != before) {
            return -1;
        }
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    PrepareEditorLook(application, "sequence commands");
    constexpr int Steps = 1024;
    const LargeDocumentFolder documents("sequence", "sequence.txt", Steps);
    const auto& file = documents.File();

    TFrmSarvikFile window(SarvikFileServices{documents.InstallDir()});
    if (!ShowWithDocument(window, file, {1000, 700})) {
        return 1;
    }
    window.PagesSarvik->setCurrentWidget(window.TabSarvikOsc);
    QCoreApplication::processEvents();
    TSequenceCommands& commands = window.Sequence();
    TStepSelection& selection = commands.Selection();
    const auto select = [&](int box, int first, int count) {
        return [&selection, box, first, count] { selection.SelectRun(box, first, count, first); };
    };
    // A full oscillator takes no step more: the one the commands work in holds 1023.
    selection.SelectRun(1, 0, 1, 0);
    commands.Delete();
    QCoreApplication::processEvents();
    constexpr int Runs = 11;
    const double move =
        TimedMs(window, Runs, select(1, Steps / 2, 1), [&] { commands.MoveDown(); });
    const double duplicate =
        TimedMs(window, Runs, select(1, Steps / 2, 1), [&] { commands.Duplicate(); });
    const double cut = TimedMs(window, Runs, select(1, 400, 100), [&] { commands.Cut(); });
    const std::string oneStep =
        InstrumentsText({window.Waveset().Instrument(1, Steps / 2).Values()});
    const double pasteOne = TimedMs(
        window, Runs,
        [&] {
            QGuiApplication::clipboard()->setText(BytesToText(oneStep));
            select(1, Steps / 2, 1)();
        },
        [&] { commands.Paste(); });

    // 1000 steps go into an oscillator cut down to 24 first: none holds more than 1024.
    std::vector<InstrumentValues> thousand;
    for (int i = 0; i < 1000; ++i) {
        thousand.push_back(window.Waveset().Instrument(2, i % Steps).Values());
    }
    const QString thousandText = BytesToText(InstrumentsText(thousand));
    selection.SelectRun(3, 24, Steps - 24, 24);
    commands.Delete();
    QCoreApplication::processEvents();
    const double pasteMany = TimedMs(
        window, 5,
        [&] {
            QGuiApplication::clipboard()->setText(thousandText);
            select(3, 23, 1)();
        },
        [&] { commands.Paste(); });
    if (move < 0 || duplicate < 0 || cut < 0 || pasteOne < 0 || pasteMany < 0) {
        std::fprintf(stderr, "a command changed nothing, or its undo did not restore the bytes\n");
        return 1;
    }
    std::printf("4 x %d (the column worked in holding %d), strips showing: move of one step "
                "%.2f ms, duplicate %.2f ms, paste of one step %.2f ms (target: under 16 ms); "
                "cut of 100 %.2f ms (target: under 100 ms; medians of %d)\n",
                Steps, Steps - 1, move, duplicate, pasteOne, cut, Runs);
    std::printf("paste of 1000 steps into an oscillator of 24 (the others 1024 each): %.2f ms "
                "(median of 5; target: under 100 ms)\n",
                pasteMany);
    return 0;
}
