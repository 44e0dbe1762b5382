// Times the text view's ways on a document of 4 x 1024 steps: from a line to the control
// that writes it (its strip built first, its page shown); the highlight and the change
// marks after a knob step, with 50 earlier edits marked; and opening Compare with Saved
// on that document.
#include "EditorBench.h"
#include "LargeDocument.h"
#include "app/CompareDialog.h"
#include "document/SarvikTextLayout.h"
#include "editor/EditHistory.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SarvikTextView.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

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

struct Figures {
    double Median = 0;
    double Worst = 0;
};

Figures Measure(int runs, const std::function<void(int)>& prepare,
                const std::function<void(int)>& command) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare(run);
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        command(run);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void Print(const char* what, Figures figures, double bar) {
    std::printf("%-62s median %7.2f ms, worst %7.2f ms (bar %.0f ms)\n", what, figures.Median,
                figures.Worst, bar);
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    PrepareEditorLook(application, "text view");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    constexpr int Steps = 1024;
    const LargeDocumentFolder documents("text-view", "large.txt", Steps);
    const auto& file = documents.File();

    SarvikFileServices services{documents.InstallDir()};
    services.ShowTextView = true;
    TFrmSarvikFile window(std::move(services));
    if (!ShowWithDocument(window, file, {1300, 740})) {
        return 1;
    }
    window.SetFileName(file);
    QApplication::setActiveWindow(&window);
    TSarvikTextView& view = *window.MmoSarvikTxt;
    std::printf("%d lines in the text view\n", view.document()->blockCount());

    // From a line to its control: each time a strip not built yet, from the other page.
    const SarvikTextLines layout(window.Waveset());
    const Figures toControl = Measure(
        15, [&](int) { window.PagesSarvik->setCurrentWidget(window.TabSarvikWaveset); },
        [&](int run) {
            const int index = 1000 - 60 * run;
            window.FocusLine(static_cast<int>(layout.LineOf(3, index, InstrumentLine::Volume)), 0);
            QCoreApplication::processEvents();
        });
    Print("a line to its control from the Waveset page (strip built)", toControl, 50);
    const Figures pageOnly = Measure(
        15, [&](int) { window.PagesSarvik->setCurrentWidget(window.TabSarvikWaveset); },
        [&](int) {
            window.PagesSarvik->setCurrentWidget(window.TabSarvikOsc);
            QCoreApplication::processEvents();
        });
    Print("  showing the Oscillators page alone, for comparison", pageOnly, 0);
    const Figures samePage = Measure(
        15, [&](int) { window.PagesSarvik->setCurrentWidget(window.TabSarvikOsc); },
        [&](int run) {
            window.FocusLine(
                static_cast<int>(layout.LineOf(2, 1000 - 60 * run, InstrumentLine::Volume)), 0);
            QCoreApplication::processEvents();
        });
    Print("a line to its control on the Oscillators page (strip built)", samePage, 50);

    // 50 edits spread over the document, then knob steps on a focused knob.
    for (int i = 0; i < 50; ++i) {
        window.History().SetInstrumentKnob({i % 4, (i * 97) % Steps}, InstrumentKnob::Blend,
                                           (i * 13) % 100, false);
        window.History().EndGesture();
    }
    QCoreApplication::processEvents();
    std::printf("%zu runs of changed lines marked\n", view.ChangeHunks().size());
    window.FocusLine(static_cast<int>(layout.LineOf(2, 700, InstrumentLine::Hold)), 0);
    QCoreApplication::processEvents();
    const Figures step = Measure(
        41, [](int) {},
        [&](int run) {
            window.History().SetInstrumentKnob({2, 700}, InstrumentKnob::Hold, 100 + run % 20,
                                               false);
            QCoreApplication::processEvents();
        });
    Print("a knob step, the window caught up", step, 0);
    // Their shares: the highlight worked out anew, and the marks brought up to date.
    const Figures highlight = Measure(
        41, [&](int) { view.HighlightLines({}, false); },
        [&](int) {
            view.HighlightLines(window.LinesOfControl(QApplication::focusWidget()), false);
        });
    Print("  the highlight of the focused knob's line", highlight, 0);
    const std::vector<TextLineSpan> knobLines = window.LinesOfControl(QApplication::focusWidget());
    std::string changed;
    const Figures marks = Measure(
        41,
        [&](int run) {
            changed = view.ShownText();
            const std::size_t at =
                changed.find("hold = ", changed.size() / 2 + 1000u * static_cast<std::size_t>(run));
            // A digit of that line changed in place.
            char& digit = changed.at(at + 7);
            digit = digit == '9' ? '8' : '9';
        },
        [&](int) {
            view.ShowText(changed);
            view.ChangeHunks();
            view.HighlightLines(knobLines, false);
        });
    Print("  the view's line, its marks and its highlight after a step", marks, 4);
    view.ShowText(window.Waveset().BuildText());

    // Compare with Saved: also 100 steps taken out of oscillator 2 and 100 new ones put
    // in, one every ten.
    window.Waveset().RemoveInstruments(1, 0, 100);
    for (int i = 0; i < 100; ++i) {
        window.Waveset().InsertInstruments(1, 10 * i, {window.Waveset().FreshInstrument()});
    }
    const std::string saving = window.TextToSave();
    const Figures compare = Measure(
        7, [](int) {},
        [&](int) {
            TCompareDialog dialog(QStringLiteral("large.txt"), documents.Text(), saving, false,
                                  &window);
            dialog.show();
            QCoreApplication::processEvents();
        });
    Print("opening Compare with Saved (50 values, 100 steps out, 100 in)", compare, 200);
    return 0;
}
