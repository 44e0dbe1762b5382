#include "support/TempDir.h"
#include "support/TestSkin.h"

#include "base/TextFile.h"
#include "controls/DIBEdit.h"
#include "controls/DIBKnob.h"
#include "editor/EditHistory.h"
#include "editor/InstrumentStripView.h"
#include "editor/NameEdit.h"
#include "editor/NotesMemo.h"
#include "editor/OscillatorBox.h"
#include "editor/OscillatorsPage.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SarvikTextView.h"
#include "support/RiffBytes.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QUndoStack>

#include <memory>
#include <optional>

namespace {

// The demo file the editor starts with, in a host folder of its own.
struct DemoFixture {
    TempDir Host;
    std::filesystem::path File = Host / "Demo Pad.txt";
    std::unique_ptr<TFrmSarvikFile> Window;
    std::vector<int> KeptWidths;

    explicit DemoFixture(bool textViewShown = false) {
        std::filesystem::create_directories(Host / "Samples");
        std::filesystem::copy_file(QUILLKIT_DEMO_BANK, Host / "Samples" / "demo.sf2");
        std::filesystem::copy_file(QUILLKIT_DEMO_FILE, File);
        SarvikFileServices services{Host.Path() / ""};
        services.ShowTextView = textViewShown;
        services.SetTextViewWidth = [this](int width) { KeptWidths.push_back(width); };
        Window = std::make_unique<TFrmSarvikFile>(std::move(services));
        Window->LoadFromFile(File);
        Window->SetFileName(File);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        QApplication::processEvents();
    }
    TSarvikTextView& View() const { return *Window->MmoSarvikTxt; }
    TInstrumentStripView& Strip(int box, int index) const {
        TInstrumentStripView* strip = Window->StripAt(box, index);
        if (!strip) {
            qFatal("no strip");
        }
        return *strip;
    }
    bool OnOscillators() const {
        return Window->PagesSarvik->currentWidget() == Window->TabSarvikOsc;
    }
    // The lines the view marks as changed or added, and where lines were taken out.
    std::vector<LineHunk> Marks() const { return View().ChangeHunks(); }
};

} // namespace

class TextViewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { skin_.emplace(); }

    void aLineLeadsToTheControlThatWritesIt() {
        DemoFixture f;
        // Lines and columns counted from 0, as the view counts them.
        const struct {
            int line;
            int column;
            const char* control;
            bool oscillators;
        } cases[] = {
            {0, 0, "name", false},          // 'Quillkit Demo Pad
            {1, 3, "name", false},          // its underline
            {4, 0, "notes", false},         // a notes line
            {10, 3, "waveset", false},      // waveset = demo.sf2, 32, 48, 8
            {10, 21, "chorus", false},      // on "32"
            {10, 25, "reverb", false},      // on "48"
            {10, 29, "delay", false},       // on "8", at the line's end
            {12, 0, "strip 0 0", true},     // the heading of oscillator 1
            {13, 2, "strip 0 0", true},     // osc = 0
            {15, 0, "wave 0 0", true},      // instrument = Warm Pad
            {23, 0, "transpose 0 1", true}, // transpose = 12
            {24, 0, "hold 0 1", true},      // hold = 1200
            {25, 0, "blend 0 1", true},     // blend = 0
            {26, 0, "volume 0 1", true},    // volume = 80
            {27, 0, "strip 0 1", true},     // reserved = 0, 0
            {70, 0, "volume 3 0", true},    // volume = 110 of the last oscillator
        };
        for (const auto& c : cases) {
            const QByteArray what = QByteArray("line ") + QByteArray::number(c.line) + " column " +
                                    QByteArray::number(c.column);
            // From the other page each time: the way there switches pages.
            f.Window->PagesSarvik->setCurrentIndex(c.oscillators ? 0 : 1);
            QVERIFY2(f.Window->FocusLine(c.line, c.column), what);
            QCOMPARE(f.OnOscillators(), c.oscillators);
            QCOMPARE(QApplication::focusWidget(), Control(f, c.control));
        }
        // An empty line, and past the text, lead nowhere.
        QVERIFY(!f.Window->FocusLine(9, 0));
        QVERIFY(!f.Window->FocusLine(5000, 0));
    }

    void enterAndADoubleClickOnTheViewFollowTheLine() {
        DemoFixture f;
        TSarvikTextView& view = f.View();
        view.setFocus();
        QTextCursor caret(view.document()->findBlockByNumber(26)); // volume = 80
        QCOMPARE(caret.block().text(), QStringLiteral("volume = 80"));
        view.setTextCursor(caret);
        QTest::keyClick(&view, Qt::Key_Return);
        QVERIFY(f.OnOscillators());
        QCOMPARE(QApplication::focusWidget(), f.Strip(0, 1).Knob(InstrumentKnob::Volume));

        // Back on the Waveset page, a double-click on the chorus number.
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikWaveset);
        const QTextBlock waveset = view.document()->findBlockByNumber(10);
        QTextCursor on(waveset);
        on.setPosition(waveset.position() + 21);
        const QPoint at = view.cursorRect(on).center();
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(QApplication::focusWidget(), f.Window->KnbSarvikChorus);
    }

    void theFocusedControlsLinesAreHighlighted() {
        DemoFixture f;
        const struct {
            const char* control;
            std::vector<TextLineSpan> lines;
        } cases[] = {
            {"waveset", {{10, 1}}},   {"delay", {{10, 1}}},    {"name", {{0, 2}}},
            {"notes", {{2, 7}}},      {"wave 2 1", {{49, 1}}}, {"hold 2 1", {{51, 1}}},
            {"strip 3 0", {{66, 6}}},
        };
        for (const auto& c : cases) {
            QWidget* control = Control(f, c.control);
            if (f.Window->TabSarvikOsc->isAncestorOf(control)) {
                f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
            } else {
                f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikWaveset);
            }
            control->setFocus();
            QVERIFY2(control->hasFocus(), c.control);
            QCOMPARE(f.View().HighlightedLines(), c.lines);
            // In sight.
            const int first = static_cast<int>(c.lines.front().First);
            const QRect line =
                f.View().cursorRect(QTextCursor(f.View().document()->findBlockByNumber(first)));
            QVERIFY2(f.View().viewport()->rect().contains(line.center()), c.control);
        }
        // The focus in the view itself keeps the lines it came from.
        f.View().setFocus();
        QCOMPARE(f.View().HighlightedLines(), (std::vector<TextLineSpan>{{66, 6}}));
        // A step put in above the focused one: its lines follow it.
        f.Strip(3, 0).setFocus();
        f.Window->History().AddInstrument(3);
        f.Window->History().Stack()->undo();
        f.Window->Waveset().InsertInstruments(3, 0, {f.Window->Waveset().FreshInstrument()});
        QCOMPARE(f.View().HighlightedLines(), (std::vector<TextLineSpan>{{73, 6}}));
    }

    void theMarginMarksWhatChangedSinceTheLastSave() {
        DemoFixture f;
        QVERIFY(f.Marks().empty());
        // A knob turn: one line changed in place.
        f.Window->History().SetInstrumentKnob({0, 1}, InstrumentKnob::Volume, 400, false);
        QCOMPARE(f.Marks(), (std::vector<LineHunk>{{26, 1, 26, 1}}));
        // A step added at the end of oscillator 2: seven lines added after its step.
        f.Window->History().AddInstrument(1);
        // Seven lines added after its step (where among the alike empty lines the diff
        // puts them is its own choice).
        const std::vector<LineHunk> marks = f.Marks();
        QCOMPARE(marks.size(), std::size_t{2});
        QCOMPARE(marks[0], (LineHunk{26, 1, 26, 1}));
        QCOMPARE(marks[1].OldCount, std::size_t{0});
        QCOMPARE(marks[1].NewCount, std::size_t{7});
        QVERIFY(marks[1].NewFirst >= 32 && marks[1].NewFirst <= 39);
        // Undone back to the saved state: no mark at all.
        f.Window->History().Stack()->undo();
        f.Window->History().Stack()->undo();
        QVERIFY(!f.Window->IsModified());
        QVERIFY(f.Marks().empty());
        // A step taken out, then saved: the save is the new start.
        f.Window->History().DeleteInstrument({2, 1});
        QCOMPARE(f.Marks(), (std::vector<LineHunk>{{49, 7, 49, 0}}));
        QVERIFY(f.Window->SaveToFile({}));
        QVERIFY(f.Marks().empty());
        // Undo past the save marks the step's lines as added.
        f.Window->History().Stack()->undo();
        QCOMPARE(f.Marks(), (std::vector<LineHunk>{{49, 0, 49, 7}}));
        // Seven lines of notes become one: one changed, and six taken out below it.
        f.Window->History().ChangeNotes("Short.\r\n");
        QCOMPARE(f.Marks().front(), (LineHunk{2, 7, 2, 1}));
        const auto tipAt = [&](int line) {
            return f.View().MarginTip(
                f.View()
                    .cursorRect(QTextCursor(f.View().document()->findBlockByNumber(line)))
                    .center()
                    .y());
        };
        QCOMPARE(tipAt(2), QStringLiteral("Changed since the last save"));
        QCOMPARE(tipAt(3), QStringLiteral("6 lines were taken out here since the last save"));
        QCOMPARE(tipAt(4), QString());
    }

    void theTextViewStandsBesideTheOscillatorsWhenAsked() {
        DemoFixture f(true);
        TSarvikTextView* view = f.Window->MmoSarvikTxt;
        QVERIFY(f.Window->TabSarvikWaveset->isAncestorOf(view));
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        QVERIFY(f.Window->TabSarvikOsc->isAncestorOf(view));
        QVERIFY(view->isVisible());
        // The lines follow the knobs there too.
        f.Strip(0, 1).Knob(InstrumentKnob::Volume)->setFocus();
        f.Window->History().SetInstrumentKnob({0, 1}, InstrumentKnob::Volume, 256, false);
        QCOMPARE(view->LineText(26), QStringLiteral("volume = 64"));
        QCOMPARE(view->HighlightedLines(), (std::vector<TextLineSpan>{{26, 1}}));
        // Drawn there too, though the line was written anew.
        QCOMPARE(view->extraSelections().size(), 1);
        QCOMPARE(view->extraSelections().front().cursor.blockNumber(), 26);
        // The splitter moved by the user is kept.
        QSplitter* splitter = f.Window->TabSarvikOsc->Splitter();
        splitter->setSizes({splitter->width() - 400, 400});
        emit splitter->splitterMoved(splitter->width() - 400, 1);
        QVERIFY(!f.KeptWidths.empty());
        QCOMPARE(f.KeptWidths.back(), view->width());
        // Back on the Waveset page the view is where it always was; turned off, it stays
        // there.
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikWaveset);
        QVERIFY(f.Window->TabSarvikWaveset->isAncestorOf(view));
        QCOMPARE(view->geometry().topLeft(), QPoint(328, 20));
        f.Window->SetTextViewShown(false);
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        QVERIFY(f.Window->TabSarvikWaveset->isAncestorOf(view));
        QVERIFY(!f.Window->TabSarvikOsc->SideView());
    }

    void besideTheColumnsTheViewKeepsItsKeysAndLeadsSideways() {
        DemoFixture f(true);
        f.Window->resize(TFrmSarvikFile::DesignSize());
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        QApplication::processEvents();
        // The steps' keys are not the view's: Delete there takes no step away.
        f.Strip(2, 1).setFocus();
        f.View().setFocus();
        QTest::keyClick(&f.View(), Qt::Key_Delete);
        QTest::keyClick(&f.View(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.Window->Waveset().Oscillator(2).Count(), 3);
        QCOMPARE(f.View().textCursor().selectedText().size(), f.View().toPlainText().size());
        // A line of the last oscillator scrolls the columns to it.
        QVERIFY(f.Window->FocusLine(70, 0));
        QScrollArea* columns = f.Window->TabSarvikOsc->ColumnsArea();
        QWidget* knob = QApplication::focusWidget();
        const QRect shown = columns->viewport()->rect();
        QVERIFY(
            shown.contains(QRect(knob->mapTo(columns->viewport(), QPoint(0, 0)), knob->size())));
    }

    void revertIsAStepThatUndoTakesBack() {
        DemoFixture f;
        // The file as a load reads it and Save would write it.
        const std::string saved = f.Window->Waveset().BuildText();
        f.Window->History().SetEffect(SarvikKnob::Chorus, 100, false);
        f.Window->History().AddInstrument(2);
        const std::string edited = f.Window->Waveset().BuildText();
        QVERIFY(f.Window->IsModified());

        QVERIFY(f.Window->RevertToSaved());
        QCOMPARE(f.Window->Waveset().BuildText(), saved);
        QVERIFY(!f.Window->IsModified());
        QVERIFY(f.Marks().empty());
        QCOMPARE(f.Window->History().Stack()->undoText(), QStringLiteral("Revert"));

        f.Window->History().Stack()->undo();
        QCOMPARE(f.Window->Waveset().BuildText(), edited);
        QVERIFY(f.Window->IsModified());
        QVERIFY(!f.Marks().empty());
        f.Window->History().Stack()->undo();
        f.Window->History().Stack()->undo();
        QVERIFY(f.Window->IsModified()); // before the edits, but the clean state is Revert's
        f.Window->History().Stack()->redo();
        f.Window->History().Stack()->redo();
        f.Window->History().Stack()->redo();
        QCOMPARE(f.Window->Waveset().BuildText(), saved);
        QVERIFY(!f.Window->IsModified());

        // A file with a line that cannot be read whole changes nothing, and says why.
        f.Window->History().SetEffect(SarvikKnob::Chorus, 100, false);
        WriteBytes(f.File, "waveset = demo.sf2\r\nosc = 9\r\ninstrument = X\r\n");
        QVERIFY_THROWS_EXCEPTION(std::exception, f.Window->RevertToSaved());
        QCOMPARE(f.Window->Waveset().Chorus(), 100);
        QCOMPARE(f.Window->GetFileName(), f.File);
        QCOMPARE(f.Window->History().Stack()->undoText(), QStringLiteral("Chorus"));

        // A file that is gone changes nothing, and says why.
        f.Window->History().SetEffect(SarvikKnob::Chorus, 100, false);
        std::filesystem::remove(f.File);
        QVERIFY_THROWS_EXCEPTION(std::exception, f.Window->RevertToSaved());
        QCOMPARE(f.Window->Waveset().Chorus(), 100);
        QVERIFY(f.Window->IsModified());
    }

  private:
    // A control of the window by a short name: "name", "wave 0 1", "volume 0 1" ...
    static QWidget* Control(const DemoFixture& f, const QString& name) {
        const QStringList words = name.split(u' ');
        const QString& kind = words[0];
        if (words.size() == 3) {
            TInstrumentStripView& strip = f.Strip(words[1].toInt(), words[2].toInt());
            if (kind == QLatin1String("strip")) {
                return &strip;
            }
            if (kind == QLatin1String("wave")) {
                return strip.WaveEdit();
            }
            const std::pair<const char*, InstrumentKnob> knobs[] = {
                {"transpose", InstrumentKnob::Transpose},
                {"hold", InstrumentKnob::Hold},
                {"blend", InstrumentKnob::Blend},
                {"volume", InstrumentKnob::Volume}};
            for (const auto& [key, knob] : knobs) {
                if (kind == QLatin1String(key)) {
                    return strip.Knob(knob);
                }
            }
        }
        if (kind == QLatin1String("name")) {
            return f.Window->EdtWavesetName;
        }
        if (kind == QLatin1String("notes")) {
            return f.Window->MmoSarvikWavesetNotes;
        }
        if (kind == QLatin1String("waveset")) {
            return f.Window->EdtWaveset;
        }
        if (kind == QLatin1String("chorus")) {
            return f.Window->KnbSarvikChorus;
        }
        if (kind == QLatin1String("reverb")) {
            return f.Window->KnbSarvikReverb;
        }
        if (kind == QLatin1String("delay")) {
            return f.Window->KnbSarvikDelay;
        }
        qFatal("no such control");
    }

    std::optional<TestSkin> skin_;
};

QTEST_MAIN(TextViewTest)
#include "text_view_test.moc"
