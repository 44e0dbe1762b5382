// Starts the editor as a musician would, from the examples folder, opens the demo
// file and saves pictures of the main window: the Waveset page, the Oscillators page, the
// Oscillators page with the text view beside it (a knob turned, its line highlighted and
// marked), and, when a fourth file is named, of the screen with a strip's sample chooser
// open.
#include "app/Application.h"
#include "app/Main.h"
#include "controls/DIBKnob.h"
#include "editor/EditHistory.h"
#include "editor/InstrumentStripView.h"
#include "editor/SampleChooser.h"
#include "editor/SarvikFileFrm.h"
#include "host/RegistryReader.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: quillkit_screenshot WAVESET_PNG OSCILLATORS_PNG "
                             "TEXT_VIEW_PNG [CHOOSER_PNG]\n");
        return 2;
    }
    QuillkitApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    InstallFontSubstitutes();
    const std::unique_ptr<RegistryReader> registry = MakeSystemRegistryReader();
    TFrmMain window(*registry, TextToPath(QApplication::applicationFilePath()));
    window.show(); // at its first size, which holds a document window whole
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    window.OpenFile("Samples/Demo Pad.txt");
    auto* document = qobject_cast<TFrmSarvikFile*>(window.ActiveDocument());
    if (!document) {
        std::fprintf(stderr, "the demo file did not open; run this from the examples folder\n");
        return 1;
    }
    QTest::qWait(200);
    bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    document->PagesSarvik->setCurrentWidget(document->TabSarvikOsc);
    QTest::qWait(200);
    saved = window.grab().save(QString::fromLocal8Bit(argv[2])) && saved;
    // View > Text View, with the document window as wide as the main window allows, and
    // the second step's Volume knob turned by three key steps.
    window.ActViewTextView->setChecked(true);
    if (QMdiSubWindow* sub = window.ClientArea()->activeSubWindow()) {
        sub->showMaximized();
    }
    QApplication::setActiveWindow(&window);
    if (TInstrumentStripView* strip = document->StripAt(0, 1)) {
        TDIBKnob* volume = strip->Knob(InstrumentKnob::Volume);
        volume->setFocus();
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(volume, Qt::Key_Up);
        }
    }
    QTest::qWait(200);
    saved = window.grab().save(QString::fromLocal8Bit(argv[3])) && saved;
    window.ActViewTextView->setChecked(false);
    document->History().Stack()->undo();
    if (QMdiSubWindow* sub = window.ClientArea()->activeSubWindow()) {
        sub->showNormal();
    }
    if (argc > 4) {
        // The chooser is a window of its own: the picture is of the whole screen.
        document->ChooseSample(0, 0); // as the strip's button does
        QTest::keyClicks(document->SampleChooser->FilterField(), QStringLiteral("a"));
        QTest::qWait(200);
        saved = window.screen()->grabWindow(0).save(QString::fromLocal8Bit(argv[4])) && saved;
    }
    return saved ? 0 : 1;
}
