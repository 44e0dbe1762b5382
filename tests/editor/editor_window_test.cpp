/*
 * Drives the Sarvik file editor window through its widgets and checks each gesture against the
 * document it edits, as Qt Test slots. Most cases build a Fixture, whose window, scripted prompts
 * and temporary host folder back the case, then turn knobs, type into fields, open the sample
 * chooser or trigger menu actions. They compare labels, tips, focus, the text view and the text
 * the document builds. A recurring check is that ViewText equals DocumentText, so every edit path
 * must rewrite the view as it changes the document. Skin images are made once for the run, and the
 * knob press clock is reset after each case so a fake clock never outlives its test.
 */
#include "document/KnobValueText.h"
#include "editor/EditHistory.h"
#include "editor/EditorFixture.h"
#include "support/FakeRegistry.h"
#include "support/RiffBytes.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include "app/Application.h"
#include "app/Main.h"
#include "controls/DIBContainer.h"
#include "controls/DIBEdit.h"
#include "controls/DIBGlyphButton.h"
#include "controls/DIBImageList.h"
#include "controls/DIBKnob.h"
#include "controls/SkinImages.h"
#include "editor/InstrumentStripView.h"
#include "editor/KnobPressReset.h"
#include "editor/NameEdit.h"
#include "editor/NotesMemo.h"
#include "editor/OscillatorBox.h"
#include "editor/PageLook.h"
#include "editor/SampleChooser.h"
#include "editor/SampleChooserModel.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SarvikTextView.h"
#include "editor/SequenceCommands.h"
#include "editor/WavesetPage.h"
#include "support/ScopedSettings.h"
#include "uikit/ByteText.h"
#include "uikit/QdAction.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>
#include <QUndoStack>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Collects the display text of every row the chooser's model holds at the moment, in order, so a
// case can compare the list as filtered, such as {"000: bass", "001: Organ", "002: Piano"} for the
// fixture's bank.
QStringList Rows(const TSampleChooser& chooser) {
    QStringList rows;
    for (int row = 0; row < chooser.Model()->rowCount(); ++row) {
        rows.push_back(chooser.Model()->index(row).data().toString());
    }
    return rows;
}

} // namespace

// Each private slot is a case Qt Test runs in declaration order. initTestCase runs first, cleanup
// after each case and cleanupTestCase last. A slot ending in _data feeds rows to the slot of the
// same name without the suffix.
class EditorWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before any case: the skin images made here are installed for every control built
    // later, and skin_ owns them until cleanupTestCase deletes them.
    void initTestCase() {
        InstallFontSubstitutes();
        skin_ = CreateSkinImages(1.0, nullptr);
        SetSkinImages(skin_);
    }

    // A page's labels fit their text in the font they end up with, which a document
    // window takes from the main window after its labels were made; a value label
    // keeps room for the widest value it was made with.
    void pageLabelsFitTheFontTheyEndUpWith() {
        QWidget page;
        page.setFont(QFont(QStringLiteral("DejaVu Sans"), 6));
        QLabel* name = PageLabel(&page, QStringLiteral("Waveset name"), 0, 0);
        QLabel* value = PageLabel(&page, QStringLiteral("100%"), 0, 20);
        // Set after creation: the label was sized for "100%", and the later font change must keep
        // room for that width rather than shrink to "5%".
        value->setText(QStringLiteral("5%"));
        // The font arrives after the labels exist, as in a document window; going from 6 to 14
        // points, each label must widen to fit.
        page.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        QCOMPARE(name->font().pointSize(), 14);
        QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(name->text()));
        QVERIFY(value->width() >= value->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
        QCOMPARE(value->text(), QStringLiteral("5%"));
    }
    void cleanupTestCase() { delete skin_; }
    // Restores the real clock after each case, because cases that install a fake clock capture a
    // local counter by reference, which would dangle once the case returns.
    void cleanup() { KnobPressReset::Instance().SetTickSource({}); }

    void newWindowShowsItsPagesAndZeroLabels() {
        Fixture f;
        // A new document is titled "New"; the turning cases below expect a star after it once the
        // document is modified.
        QCOMPARE(f.Window->windowTitle(), QStringLiteral("New (Sarvik File)"));
        QCOMPARE(f.Window->PagesSarvik->currentWidget(), f.Window->TabSarvikWaveset);
        // The third tab exists in a new window but is hidden.
        QVERIFY(!f.Window->PagesSarvik->isTabVisible(2));
        for (QLabel* label :
             {f.Window->LblSarvikChorus, f.Window->LblSarvikReverb, f.Window->LblSarvikDelay}) {
            QCOMPARE(label->text(), QStringLiteral("0%"));
        }
        // The text view must hold exactly what the document would build; most cases below repeat
        // this check after an edit.
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        QVERIFY(!f.Window->IsModified());
        QCOMPARE(f.Window->minimumWidth(), 987);
        QCOMPARE(f.Window->minimumHeight(), 459 + 40); // the timelines above the columns
        // Wider than at first, the window gives the room to the text view and the columns.
        const int viewWidth = f.Window->MmoSarvikTxt->width();
        // Widens the window by 300 past its minimum width; the whole 300 must go to the text view.
        f.Window->resize(987 + 300, 459);
        QCOMPARE(f.Window->MmoSarvikTxt->width(), viewWidth + 300);
        // The Oscillators page is shown and events processed so its boxes have their final layout
        // before widths are measured.
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        QApplication::processEvents();
        const TOscillatorBox* last = f.Window->SbxOsc[3];
        QCOMPARE(last->width(), 238 + 75);
        QCOMPARE(last->geometry().right(), f.Window->TabSarvikOsc->width() - 13);
        QVERIFY(StripOf(InstrumentAt(*f.Window, 3, 0)).WaveEdit()->width() >= 120 + 70);

        // StripOf gives the strip of oscillator 0's first instrument; each readout starts at the
        // zero value of its own unit.
        TInstrumentStripView& strip = StripOf(InstrumentAt(*f.Window, 0, 0));
        QCOMPARE(strip.NumberLabel()->text(), QStringLiteral("1"));
        QCOMPARE(strip.WaveEdit()->text(), QString());
        QCOMPARE(strip.ValueLabel(InstrumentKnob::Hold)->text(), QStringLiteral("0 ms"));
        QCOMPARE(strip.ValueLabel(InstrumentKnob::Blend)->text(), QStringLiteral("0 ms"));
        QCOMPARE(strip.ValueLabel(InstrumentKnob::Volume)->text(), QStringLiteral("0%"));
        QCOMPARE(strip.ValueLabel(InstrumentKnob::Transpose)->text(), QStringLiteral("0"));

        // Switching pages is no change of the document.
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikWaveset);
        QVERIFY(!f.Window->IsModified());
    }

    // Each knob must report itself to accessibility tools as a dial named by its caption; the
    // strip knobs are checked on oscillator 1's first instrument.
    void knobsAreDialsWithTheirCaptionsAsNames() {
        Fixture f;
        const QList<std::pair<TDIBKnob*, QString>> knobs = {{f.Window->KnbSarvikChorus, "Chorus"},
                                                            {f.Window->KnbSarvikReverb, "Reverb"},
                                                            {f.Window->KnbSarvikDelay, "Delay"}};
        TInstrumentStripView& strip = StripOf(InstrumentAt(*f.Window, 1, 0));
        QList<std::pair<TDIBKnob*, QString>> all = knobs;
        all << std::pair{strip.Knob(InstrumentKnob::Hold), QStringLiteral("Hold")}
            << std::pair{strip.Knob(InstrumentKnob::Volume), QStringLiteral("Volume")}
            << std::pair{strip.Knob(InstrumentKnob::Blend), QStringLiteral("Blend")}
            << std::pair{strip.Knob(InstrumentKnob::Transpose), QStringLiteral("Transpose")};
        for (const auto& [knob, name] : all) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(knob);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Dial);
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
    }

    // Rows trace a position to the label and to the waveset line, whose fields after the file name
    // are chorus, reverb and delay. 512 gives 128 and 100%, and 256 gives 64 and 50%. For 10, a
    // quarter is 2.5, and the line holds 2. The position 600 lies past 512 and is held at 128.
    void turningAnEffectKnob_data() {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("line");
        QTest::newRow("chorus at its maximum") << "Chorus" << 512 << "100%"
                                               << "waveset = , 128, 0, 0";
        QTest::newRow("reverb at a half") << "Reverb" << 256 << "50%"
                                          << "waveset = , 0, 64, 0";
        QTest::newRow("delay rounds half to even") << "Delay" << 10 << "1%"
                                                   << "waveset = , 0, 0, 2";
        QTest::newRow("delay beyond the range") << "Delay" << 600 << "100%"
                                                << "waveset = , 0, 0, 128";
    }

    void turningAnEffectKnob() {
        QFETCH(QString, knob);
        QFETCH(int, position);
        QFETCH(QString, label);
        QFETCH(QString, line);
        Fixture f;
        // The knob is found by object name, so the widgets must be named KnbSarvik followed by the
        // caption.
        TDIBKnob* turned = f.Window->findChild<TDIBKnob*>(QStringLiteral("KnbSarvik") + knob);
        QVERIFY(turned);
        turned->SetPosition(position);
        QLabel* value = knob == "Chorus"   ? f.Window->LblSarvikChorus
                        : knob == "Reverb" ? f.Window->LblSarvikReverb
                                           : f.Window->LblSarvikDelay;
        QCOMPARE(value->text(), label);
        QVERIFY(ViewText(*f.Window).contains(line));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        // The star in the title marks the document as modified.
        QCOMPARE(f.Window->windowTitle(), QStringLiteral("New* (Sarvik File)"));
    }

    // Each instrument knob has its own scale. Hold 5000 reads 2500 ms, and blend 10000 reads 10000
    // ms. Volume positions 511 and 6 give 127 and 1 in the file. Transpose counts eighths of a
    // semitone, so 12, one and a half, gives 1, and -192 gives -24.
    void turningAnInstrumentKnob_data() {
        QTest::addColumn<int>("knob");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<QString>("line");
        QTest::newRow("hold") << int(InstrumentKnob::Hold) << 5000 << "2500 ms"
                              << "hold = 2500";
        QTest::newRow("blend") << int(InstrumentKnob::Blend) << 10000 << "10000 ms"
                               << "blend = 10000";
        QTest::newRow("volume 511") << int(InstrumentKnob::Volume) << 511 << "100%"
                                    << "volume = 127";
        QTest::newRow("volume 6") << int(InstrumentKnob::Volume) << 6 << "1%"
                                  << "volume = 1";
        QTest::newRow("transpose shows the semitone the file gets")
            << int(InstrumentKnob::Transpose) << 12 << "1"
            << "transpose = 1";
        QTest::newRow("transpose down") << int(InstrumentKnob::Transpose) << -192 << "-24"
                                        << "transpose = -24";
    }

    // Uses oscillator 2's first instrument; any turn must show in the readout and in the text, and
    // mark the document modified.
    void turningAnInstrumentKnob() {
        QFETCH(int, knob);
        QFETCH(int, position);
        QFETCH(QString, readout);
        QFETCH(QString, line);
        Fixture f;
        TInstrumentStripView& strip = StripOf(InstrumentAt(*f.Window, 2, 0));
        strip.Knob(InstrumentKnob(knob))->SetPosition(position);
        QCOMPARE(strip.ValueLabel(InstrumentKnob(knob))->text(), readout);
        QVERIFY(ViewText(*f.Window).contains(line));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        QVERIFY(f.Window->IsModified());
    }

    // Each row starts a knob at a position and expects the file line after one gesture; the steps
    // follow the file's unit, not the knob's raw positions.
    void keysAndTheWheelMoveByStepsTheFileSees_data() {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("line");
        // Chorus 32 stands at 128, volume 110 at 440, hold 250 ms at 1581.
        QTest::newRow("chorus: a notch up") << "Chorus" << 128 << "notch"
                                            << "waveset = , 33, 0, 0";
        // Up moves one file unit, 32 to 33, the same as one wheel notch.
        QTest::newRow("chorus: Up") << "Chorus" << 128 << "Up"
                                    << "waveset = , 33, 0, 0";
        // Page Down moves eight units, 32 to 24; Ctrl+Up below also moves eight, up to 40.
        QTest::newRow("chorus: Page Down") << "Chorus" << 128 << "PageDown"
                                           << "waveset = , 24, 0, 0";
        QTest::newRow("chorus: End") << "Chorus" << 128 << "End"
                                     << "waveset = , 128, 0, 0";
        QTest::newRow("chorus: Ctrl+Up") << "Chorus" << 128 << "Ctrl+Up"
                                         << "waveset = , 40, 0, 0";
        // Shift moves by less than one file unit, so the line still reads 32.
        QTest::newRow("chorus: Shift+Up is finer than the file") << "Chorus" << 128 << "Shift+Up"
                                                                 << "waveset = , 32, 0, 0";
        QTest::newRow("volume: Down") << "Volume" << 440 << "Down"
                                      << "volume = 109";
        // From 110, Page Up gives 118, and a notch with Ctrl gives the same.
        QTest::newRow("volume: Page Up") << "Volume" << 440 << "PageUp"
                                         << "volume = 118";
        QTest::newRow("volume: Home") << "Volume" << 440 << "Home"
                                      << "volume = 0";
        QTest::newRow("volume: a notch with Ctrl") << "Volume" << 440 << "Ctrl+notch"
                                                   << "volume = 118";
        // Position 3 lies between 0 and 1 semitone, and the file reads 0; Up lands on 1, the next
        // whole semitone, not on position 4.
        QTest::newRow("transpose: Up") << "Transpose" << 3 << "Up"
                                       << "transpose = 1";
        QTest::newRow("transpose: a notch down") << "Transpose" << 0 << "-notch"
                                                 << "transpose = -1";
        // Page Down on transpose moves twelve semitones, an octave.
        QTest::newRow("transpose: Page Down") << "Transpose" << 0 << "PageDown"
                                              << "transpose = -12";
        // 1579 sits just below position 1581, which is 250 ms; Up must reach 250 in the file and
        // not stop at another value.
        QTest::newRow("hold: Up from 249 ms") << "Hold" << 1579 << "Up"
                                              << "hold = 250";
        // Hold steps by 100 ms a page, and its top is 10000 ms.
        QTest::newRow("hold: Page Up") << "Hold" << 0 << "PageUp"
                                       << "hold = 100";
        QTest::newRow("hold: End") << "Hold" << 0 << "End"
                                   << "hold = 10000";
    }

    void keysAndTheWheelMoveByStepsTheFileSees() {
        QFETCH(QString, knob);
        QFETCH(int, start);
        QFETCH(QString, gesture);
        QFETCH(QString, line);
        Fixture f;
        // Only the chorus rows use an effect knob; every other row takes a knob of oscillator 2's
        // first strip.
        TDIBKnob* target = knob == QLatin1String("Chorus") ? f.Window->KnbSarvikChorus : nullptr;
        if (target == nullptr) {
            // The Oscillators page is shown first because a widget on a hidden page cannot take
            // the focus that the key and wheel events rely on.
            f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
            TInstrumentStripView& strip = StripOf(InstrumentAt(*f.Window, 2, 0));
            target = strip.Knob(knob == QLatin1String("Volume")      ? InstrumentKnob::Volume
                                : knob == QLatin1String("Transpose") ? InstrumentKnob::Transpose
                                                                     : InstrumentKnob::Hold);
        }
        target->SetPosition(start);
        target->setFocus();
        // Fails early if focus did not land, which would otherwise show up only as a wrong file
        // line.
        QCOMPARE(QApplication::focusWidget(), target);
        const bool ctrl = gesture.startsWith(QLatin1String("Ctrl+"));
        const bool shift = gesture.startsWith(QLatin1String("Shift+"));
        const Qt::KeyboardModifiers modifiers = ctrl    ? Qt::ControlModifier
                                                : shift ? Qt::ShiftModifier
                                                        : Qt::NoModifier;
        // Cuts off the modifier prefix: "Ctrl+" is 5 characters and "Shift+" is 6, so "Ctrl+notch"
        // leaves "notch".
        const QString key = gesture.mid(ctrl ? 5 : shift ? 6 : 0);
        if (key.endsWith(QLatin1String("notch"))) {
            // 120 is one wheel notch in Qt's angle delta units of an eighth of a degree; a leading
            // minus turns down.
            const int delta = key.startsWith(QLatin1Char('-')) ? -120 : 120;
            // Sent straight to the knob with no pixel delta, so only the vertical angle delta and
            // the modifiers steer it.
            QWheelEvent wheel(QPointF(8, 8), QPointF(target->mapToGlobal(QPoint(8, 8))), QPoint(),
                              QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        } else {
            const QMap<QString, Qt::Key> keys{
                {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
                {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
                {"Home", Qt::Key_Home},     {"End", Qt::Key_End}};
            // An unknown key name fails the row rather than sending nothing.
            QVERIFY(keys.contains(key));
            QTest::keyClick(target, keys.value(key), modifiers);
        }
        // Prints the whole text on failure so the actual line can be read.
        QVERIFY2(ViewText(*f.Window).contains(line), qPrintable(ViewText(*f.Window)));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
    }

    void theTextViewKeepsItsCaretAndScrollingThroughEdits() {
        Fixture f;
        f.Window->resize(900, 300);
        // Forty instruments on oscillator 3 make the text long enough to scroll and to reach a
        // block 100.
        for (int i = 0; i < 40; ++i) {
            f.Window->Waveset().Oscillators()[3]->AddInstrument();
        }
        QPlainTextEdit* view = f.Window->MmoSarvikTxt;
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        // The knob that turns below holds the focus already: the view shows its line
        // before the user scrolls elsewhere, and a turn does not bring it back.
        TSarvikInstrument& last = *f.Window->Waveset().Oscillators()[3]->Instruments().back();
        TDIBKnob* volume = StripOf(last).Knob(InstrumentKnob::Volume);
        volume->setFocus();
        QVERIFY(volume->hasFocus());
        QTextCursor caret = view->textCursor();
        // Puts the caret three characters into block 100, among the instrument lines.
        caret.setPosition(view->document()->findBlockByNumber(100).position() + 3);
        view->setTextCursor(caret);
        QScrollBar* scroll = view->verticalScrollBar();
        // Scrolls half way, away from the focused knob's line, so that later edits must keep this
        // place and not jump back.
        scroll->setValue(scroll->maximum() / 2);
        const int scrolled = scroll->value();
        QVERIFY(scrolled > 0);
        const QString line = view->textCursor().block().text();
        QVERIFY(!line.isEmpty());

        // Edits above the caret, below it, and of the header.
        volume->SetPosition(256);
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        // Goes through the history object instead of a widget, so the window must rewrite the
        // header for edits from any source.
        f.Window->History().SetEffect(SarvikKnob::Delay, 40, false);
        f.Window->EdtWavesetName->setText(QStringLiteral("Warm"));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        // The scrollbar must not move, although the text was rewritten three times.
        QCOMPARE(scroll->value(), scrolled);
        // On the same line of the instruments, at the same place in it.
        QCOMPARE(view->textCursor().block().text(), line);
        QCOMPARE(view->textCursor().positionInBlock(), 3);
        // Rewriting the view leaves nothing on the text document's own undo list; undo for the
        // document goes through the window's undo stack.
        QCOMPARE(view->document()->isUndoAvailable(), false);
    }

    void aValueNoKnobCanShowIsNeverKept() {
        Fixture f;
        // Twice over the end: the second finds its knob already there.
        WriteBytes(f.Host / "twice.txt", "waveset = bank.sf2\r\nosc = 0\r\ninstrument = bass\r\n"
                                         "volume = 200\r\nvolume = 300\r\n");
        QVERIFY(f.Window->LoadFromFile(f.Host / "twice.txt"));
        // Both 200 and 300 are past the file's top of 128 and are stored as 128 before any strip
        // exists.
        QVERIFY(f.Window->Waveset().BuildText().find("volume = 128\r\n") != std::string::npos);
        TSarvikInstrument& built = InstrumentAt(*f.Window, 0, 0);
        StripOf(built); // and the same with its strip built
        // Volume() reports knob positions: 4000 and 5000 both stop at 512, four times the file's
        // 128.
        built.SetVolume(4000);
        built.SetVolume(5000);
        QCOMPARE(built.Volume(), 512);
    }

    void aCaretOnARewrittenLineKeepsItsPlace() {
        Fixture f;
        QPlainTextEdit* view = f.Window->MmoSarvikTxt;
        // The first "volume = 0" line belongs to oscillator 0's first instrument, the one turned
        // below.
        const QTextBlock volume = view->document()->find(QStringLiteral("volume = 0")).block();
        QVERIFY(volume.isValid());
        QTextCursor caret(volume);
        // Puts the caret four characters into the line, inside the word "volume".
        caret.setPosition(volume.position() + 4);
        view->setTextCursor(caret);
        // 400 is 100 in the file; the line is rewritten to "volume = 100", and the caret must keep
        // column 4.
        StripOf(InstrumentAt(*f.Window, 0, 0)).Knob(InstrumentKnob::Volume)->SetPosition(400);
        QCOMPARE(view->textCursor().block().text(), QStringLiteral("volume = 100"));
        QCOMPARE(view->textCursor().positionInBlock(), 4);
    }

    void loadingMovesNoFocusAndClampsWhatTheKnobsCannotShow() {
        Fixture f;
        // Hold 2500 ms, volume 129 past the top, and a waveset line with a single number after the
        // file name.
        WriteBytes(f.Host / "song.txt",
                   "waveset = bank.sf2, 129\r\nosc = 1\r\ninstrument = Organ\r\n"
                   "hold = 2500\r\nvolume = 129\r\ntranspose = -3\r\n");
        // Focus needs an active window: while the window is inactive, QApplication::focusWidget
        // stays null, and the focus check below would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        f.Window->EdtWavesetName->setFocus();
        QVERIFY(f.Window->LoadFromFile(f.Host / "song.txt"));
        QCOMPARE(QApplication::focusWidget(), f.Window->EdtWavesetName);
        // Clamping during a load does not count as a change.
        QVERIFY(!f.Window->IsModified());

        TInstrumentStripView& strip = StripOf(InstrumentAt(*f.Window, 1, 0));
        // 2500 ms is hold position 5000, as in the turning rows.
        QCOMPARE(strip.Knob(InstrumentKnob::Hold)->Position(), 5000);
        QCOMPARE(strip.ValueLabel(InstrumentKnob::Hold)->text(), QStringLiteral("2500 ms"));
        QCOMPARE(strip.WaveEdit()->text(), QStringLiteral("Organ"));
        QCOMPARE(StripOf(InstrumentAt(*f.Window, 0, 0)).WaveEdit()->text(), QStringLiteral("bass"));
        // The saved line below puts the lone number in the delay field, held at 128, which reads
        // 100%.
        QCOMPARE(f.Window->LblSarvikDelay->text(), QStringLiteral("100%"));
        QVERIFY(f.Window->SaveToFile(f.Host / "saved.txt"));
        const std::string saved = ReadBytes(f.Host / "saved.txt");
        QVERIFY(saved.find("volume = 128\r\n") != std::string::npos);
        QVERIFY(saved.find("waveset = bank.sf2, 0, 0, 128\r\n") != std::string::npos);
        // The saver writes its own order, transpose before hold, not the order the file was read
        // in.
        QVERIFY(saved.find("instrument = Organ\r\ntranspose = -3\r\nhold = 2500\r\n") !=
                std::string::npos);

        // After a turn, the focus is inside that strip, unlike after the load.
        strip.Knob(InstrumentKnob::Volume)->SetPosition(100);
        QVERIFY(strip.isAncestorOf(QApplication::focusWidget()));
    }

    void stripsAreBuiltWhenTheyComeIntoView() {
        Fixture f;
        f.Window->resize(987, 459);
        std::string text = "waveset = bank.sf2\r\n";
        for (int osc = 0; osc < 4; ++osc) {
            text += "osc = " + std::to_string(osc) + "\r\n";
            for (int i = 0; i < 200; ++i) {
                // Each oscillator gets 200 instruments with volumes 0 to 199, so 71 of them, 129
                // to 199, are past 128.
                text += "instrument = Organ\r\nvolume = " + std::to_string(i % 200) + "\r\n";
            }
        }
        WriteBytes(f.Host / "big.txt", text);
        QVERIFY(f.Window->LoadFromFile(f.Host / "big.txt"));
        const auto built = [&] { return f.Window->findChildren<TInstrumentStripView*>().size(); };
        QCOMPARE(built(), 0); // the Oscillators page is not showing
        // Values a knob could not show are clamped all the same, as a built strip does.
        QVERIFY(f.Window->Waveset().BuildText().find("volume = 128\r\n") != std::string::npos);
        QVERIFY(f.Window->Waveset().BuildText().find("volume = 129\r\n") == std::string::npos);

        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        // Events are processed so that building on showing has run before the strips are counted.
        QCoreApplication::processEvents();
        const qsizetype inView = built();
        // At least one strip per box is built, yet fewer than 20 per box, far below the 800
        // instruments loaded.
        QVERIFY(inView >= 4 && inView < 4 * 20);
        TOscillatorBox* box = f.Window->SbxOsc[2];
        // The strips widget is as tall as all 200 strips, built or not, so the scroll range covers
        // every instrument.
        QCOMPARE(box->Strips()->sizeHint().height(), 200 * StripHeight);
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        TSarvikInstrument& last = *f.Window->Waveset().Oscillators()[2]->Instruments().back();
        const auto slotOf = [&](const TSarvikInstrument& instrument) {
            // Looks up the slot of an instrument by its index in oscillator 2's box; the slot
            // reports whether its strip is built.
            return f.Window->SbxOsc[2]->SlotAt(instrument.Index());
        };
        QVERIFY(slotOf(last)->Built());
        // Scrolling to the bottom builds the strips there without building everything passed over.
        QVERIFY(built() < 2 * inView);

        // The last instrument had volume 199, which is clamped to 128, position 512.
        QCOMPARE(StripOf(last).Knob(InstrumentKnob::Volume)->Position(), 128 * 4);
        QCOMPARE(StripOf(last).NumberLabel()->text(), QStringLiteral("200"));
        QVERIFY(!f.Window->IsModified()); // building strips changes nothing

        // Back at the top, strips deleted there move those below into view, built.
        box->verticalScrollBar()->setValue(0);
        for (int deleted = 0; deleted < 3; ++deleted) {
            // Each call takes one instrument out of oscillator 2; after three, the last is
            // numbered 197 instead of 200.
            f.Window->Waveset().RemoveInstruments(2, 1, 1);
            QCoreApplication::processEvents();
        }
        for (const auto& instrument : f.Window->Waveset().Oscillators()[2]->Instruments()) {
            const TStripSlot* slot = slotOf(*instrument);
            // With the box scrolled to the top, slot geometry in the strips widget matches
            // viewport coordinates, so any slot that meets the viewport rectangle is in view and
            // must be built.
            if (slot->geometry().intersects(QRect(QPoint(0, 0), box->viewport()->size()))) {
                QVERIFY2(slot->Built(), qPrintable(slot->accessibleName()));
            }
        }
        // Tab goes down the column in its order, whatever order the strips were built in;
        // a strip built after its neighbours shows the number the deletions gave it.
        QCOMPARE(StripOf(*f.Window->Waveset().Oscillators()[2]->Instruments()[100])
                     .NumberLabel()
                     ->text(),
                 QStringLiteral("101"));
        QList<QWidget*> waves;
        // Walks the window's focus chain once around and collects this box's wave fields in Tab
        // order.
        for (QWidget* at = f.Window->nextInFocusChain(); at != f.Window.get();
             at = at->nextInFocusChain()) {
            if (box->isAncestorOf(at) && at->accessibleName() == QLatin1String("Wave")) {
                waves << at;
            }
        }
        QList<QWidget*> inOrder;
        for (const auto& instrument : f.Window->Waveset().Oscillators()[2]->Instruments()) {
            if (slotOf(*instrument)->Built()) {
                inOrder << StripOf(*instrument).WaveEdit();
            }
        }
        const auto numbers = [](const QList<QWidget*>& edits) {
            QStringList shown;
            for (QWidget* edit : edits) {
                // A wave field's grandparent is its strip view, whose number label identifies it.
                shown << qobject_cast<TInstrumentStripView*>(edit->parentWidget()->parentWidget())
                             ->NumberLabel()
                             ->text();
            }
            return shown.join(u' ');
        };
        // Tab order and column order must list the same numbers.
        QCOMPARE(numbers(waves), numbers(inOrder));
        QCOMPARE(StripOf(last).NumberLabel()->text(), QStringLiteral("197"));

        // One out of view is built when the program needs it, as it was left.
        TSarvikInstrument& early = *f.Window->Waveset().Oscillators()[1]->Instruments()[150];
        // Instrument 150 of oscillator 1 lies far below box 1's view; after a change in the model,
        // StripOf must build a strip that shows the new state.
        early.SetWave("Piano");
        early.SetFileVolume(9);
        QCOMPARE(StripOf(early).WaveEdit()->text(), QStringLiteral("Piano"));
        // File volume 9 of 128 reads 7%.
        QCOMPARE(StripOf(early).ValueLabel(InstrumentKnob::Volume)->text(), QStringLiteral("7%"));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
    }

    void theSampleChooserIsBuiltOncePerWavesetAndFillsTheStripItWasOpenedFor() {
        Fixture f;
        // Setting the text as typing would loads the bank's three samples.
        f.Window->EdtWaveset->setText(QStringLiteral("bank.sf2")); // as if typed
        QCOMPARE(f.Window->Waveset().WavesetFile(), std::string("bank.sf2"));
        QCOMPARE(f.Window->Waveset().Samples().size(), 3u);
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        TSarvikInstrument& first = InstrumentAt(*f.Window, 0, 0);
        // A new instrument takes the bank's first sample, bass.
        TSarvikInstrument& second = f.Window->Waveset().Oscillators()[3]->AddInstrument();
        QCOMPARE(second.Wave(), std::string("bass"));

        TSampleChooser* chooser = f.Window->SampleChooser;
        // Counts model resets, one each time the sample list is built.
        QSignalSpy built(chooser->Model(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(StripOf(first).SampleButton(), Qt::LeftButton);
        QVERIFY(chooser->isVisible());
        // Rows number the samples from 000 in bank order.
        QCOMPARE(Rows(*chooser), QStringList({"000: bass", "001: Organ", "002: Piano"}));
        QCOMPARE(built.count(), 1);
        // Escape closes the chooser without choosing, so the wave stays bass.
        QTest::keyClick(chooser->FilterField(), Qt::Key_Escape);
        QVERIFY(!chooser->isVisible());
        QCOMPARE(first.Wave(), std::string("bass"));

        // Opened again from another strip: the same list, not built again, and the
        // choice goes there.
        QTest::mouseClick(StripOf(second).SampleButton(), Qt::LeftButton);
        QCOMPARE(built.count(), 1);
        // The list opens on the row of the strip's current wave.
        QCOMPARE(chooser->List()->currentIndex().row(), 0); // its wave, "bass"
        QTest::keyClick(chooser->FilterField(), Qt::Key_Down);
        QTest::keyClick(chooser->FilterField(), Qt::Key_Down);
        // Two Downs from bass reach row 2, Piano; Return gives it to this strip only.
        QTest::keyClick(chooser->FilterField(), Qt::Key_Return);
        QVERIFY(!chooser->isVisible());
        QCOMPARE(second.Wave(), std::string("Piano"));
        QCOMPARE(StripOf(second).WaveEdit()->text(), QStringLiteral("Piano"));
        QCOMPARE(first.Wave(), std::string("bass"));
        // Focus returns to the wave field of the strip the chooser was opened for.
        QCOMPARE(QApplication::focusWidget(), StripOf(second).WaveEdit());
        QVERIFY(ViewText(*f.Window).contains(QStringLiteral("instrument = Piano")));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));

        // The current wave is selected on opening.
        QTest::mouseClick(StripOf(second).SampleButton(), Qt::LeftButton);
        QCOMPARE(chooser->List()->currentIndex().row(), 2);
        chooser->hide();

        f.Window->EdtWaveset->setText(QStringLiteral("other.sf2"));
        // A new waveset empties the list, so the next opening builds it from other.sf2.
        QVERIFY(chooser->IsEmpty());
        QTest::mouseClick(StripOf(first).SampleButton(), Qt::LeftButton);
        QCOMPARE(Rows(*chooser).first(), QStringLiteral("000: Harp"));
        // A click chooses too.
        const QModelIndex zither = chooser->Model()->index(1);
        // Clicks row 1, Zither, at its visual centre; the click alone chooses, with no Return.
        QTest::mouseClick(chooser->List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          chooser->List()->visualRect(zither).center());
        QCOMPARE(first.Wave(), std::string("Zither"));

        f.Window->EdtWaveset->setText(QStringLiteral("none.sf2"));
        QTest::mouseClick(StripOf(first).SampleButton(), Qt::LeftButton);
        // A bank with no samples gives a message and does not show the chooser.
        QCOMPARE(f.Prompts.MessageTexts(), QStringList({"Selected waveset has no samples."}));
        QVERIFY(!chooser->isVisible());
    }

    void theChooserStaysOnTheScreenAtItsEdges_data() {
        QTest::addColumn<QString>("corner");
        QTest::newRow("top left") << "top left";
        QTest::newRow("bottom left") << "bottom left";
        QTest::newRow("bottom right") << "bottom right";
    }

    void theChooserStaysOnTheScreenAtItsEdges() {
        QFETCH(QString, corner);
        QWidget owner;
        // Built on a bare owner widget, so only the chooser's own placement is tested.
        TSampleChooser chooser(&owner);
        QStringList captions;
        for (int i = 0; i < 300; ++i) {
            captions << QStringLiteral("%1: A rather long instrument name %1").arg(i);
        }
        chooser.SetCaptions(captions);
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        // A small anchor 10 pixels in from the top left of the available area; the rows move it to
        // 5 pixels from the bottom or the right edge.
        QRect anchor(room.topLeft() + QPoint(10, 10), QSize(22, 18));
        if (corner.startsWith(QLatin1String("bottom"))) {
            anchor.moveBottom(room.bottom() - 5);
        }
        if (corner.endsWith(QLatin1String("right"))) {
            anchor.moveRight(room.right() - 5);
        }
        // Opens with entry 299, the last, selected.
        chooser.Open(anchor, 299);
        // With 300 long captions, the whole frame must still lie inside the available screen area.
        QVERIFY(room.contains(chooser.frameGeometry()));
        // The anchor is shrunk by a pixel at top and bottom so that touching edges do not count;
        // at the right corner, the popup may cover the anchor.
        QVERIFY(!chooser.frameGeometry().intersects(anchor.adjusted(0, 1, 0, -1)) ||
                corner.endsWith(QLatin1String("right")));
        if (corner.startsWith(QLatin1String("bottom"))) {
            QVERIFY(chooser.frameGeometry().bottom() < anchor.bottom()); // opened upwards
        } else {
            // Otherwise the chooser opens below the anchor's top.
            QVERIFY(chooser.frameGeometry().top() > anchor.top());
        }
        // The last entry, selected, is in view.
        const QModelIndex last = chooser.Model()->index(299);
        QCOMPARE(chooser.List()->currentIndex(), last);
        QVERIFY(chooser.List()->viewport()->rect().intersects(chooser.List()->visualRect(last)));
        chooser.hide();
    }

    void aClickOutsideTheChooserCancelsIt() {
        Fixture f;
        f.Window->EdtWaveset->setText(QStringLiteral("bank.sf2"));
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        TSarvikInstrument& instrument = InstrumentAt(*f.Window, 1, 0);
        StripOf(instrument).WaveEdit()->setFocus();
        QTest::mouseClick(StripOf(instrument).SampleButton(), Qt::LeftButton);
        TSampleChooser* chooser = f.Window->SampleChooser;
        QVERIFY(chooser->isVisible());
        // Down moves the highlight without choosing.
        QTest::keyClick(chooser->FilterField(), Qt::Key_Down);
        // Through the window, as the system delivers it: the popup sees the press first.
        QTest::mouseClick(f.Window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          f.Window->SbxOsc[3]->mapTo(f.Window.get(), QPoint(5, 5)));
        // The outside click closes the popup, and the highlighted sample is not taken.
        QVERIFY(!chooser->isVisible());
        QCOMPARE(instrument.Wave(), std::string("bass"));
        QCOMPARE(StripOf(instrument).WaveEdit()->text(), QStringLiteral("bass"));
    }

    void theChooserFiltersAsTypedAndKeepsEveryEntryOnTheScreen() {
        Fixture f;
        std::vector<std::string> names;
        for (int i = 0; i < 2000; ++i) {
            // Odd numbers are String Pad and even ones Brass & Horns, from 0 to 1999.
            names.push_back((i % 2 ? "String Pad " : "Brass & Horns ") + std::to_string(i));
        }
        // EOI ends the record list and is no sample: 2001 records give 2000 rows.
        names.push_back("EOI");
        WriteBytes(f.Host / "Samples" / "big.sf2", Bank(InstRecords(names)));
        f.Window->EdtWaveset->setText(QStringLiteral("big.sf2"));
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        TSarvikInstrument& instrument = InstrumentAt(*f.Window, 2, 0);
        QTest::mouseClick(StripOf(instrument).SampleButton(), Qt::LeftButton);
        TSampleChooser* chooser = f.Window->SampleChooser;
        QCOMPARE(chooser->Model()->rowCount(), 2000);
        // Even with 2000 rows, the frame stays inside the available screen area.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
            chooser->frameGeometry()));
        // The "&" is a character of the name, never an accelerator.
        QVERIFY(Rows(*chooser).first().endsWith(QStringLiteral(": Brass & Horns 0")));

        // Typed into the filter field: lower case "pad" matches "Pad".
        QTest::keyClicks(chooser->FilterField(), QStringLiteral("pad 19"));
        // Any part of the name, any letter case, in the sample order.
        const QStringList rows = Rows(*chooser);
        QCOMPARE(rows.size(), 56); // 19, 190-199, 1900-1999: the odd ones
        QVERIFY(rows.first().endsWith(QStringLiteral(": String Pad 19")));
        QTest::keyClick(chooser->FilterField(), Qt::Key_9);
        QCOMPARE(Rows(*chooser).size(), 6); // 199 and the odd ones of 1990-1999
        // Down moves from the first filtered row to row 1, which Enter then takes.
        QTest::keyClick(chooser->FilterField(), Qt::Key_Down);
        const QString picked = Rows(*chooser).at(1);
        QTest::keyClick(chooser->FilterField(), Qt::Key_Enter);
        // The chosen wave is the row's text after its number and ": ".
        QCOMPARE(BytesToText(instrument.Wave()), picked.mid(picked.indexOf(": ") + 2));
    }

    void aWaveTheBankDoesNotHoldIsMarkedWhileItIsTyped() {
        Fixture f;
        f.Window->EdtWaveset->setText(QStringLiteral("bank.sf2"));
        TDIBEdit* wave = StripOf(InstrumentAt(*f.Window, 0, 0)).WaveEdit();
        const QColor usual = wave->palette().color(QPalette::Base);
        // With the bank set, the first instrument reads bass.
        QCOMPARE(wave->text(), QStringLiteral("bass"));
        const QString usualTip = wave->toolTip();
        QVERIFY(!usualTip.isEmpty());
        wave->setFocus();
        // Backspace leaves "bas", which the bank lacks, and the tip, the description and the
        // background all mark it.
        QTest::keyClick(wave, Qt::Key_Backspace);
        const QString note = QStringLiteral("\"bas\" is not a sample of \"bank.sf2\".");
        QCOMPARE(wave->toolTip(), note);
        QCOMPARE(wave->accessibleDescription(), note);
        QVERIFY(wave->palette().color(QPalette::Base) != usual);
        // Back to "bass", every mark goes.
        QTest::keyClick(wave, Qt::Key_S);
        QCOMPARE(wave->toolTip(), usualTip);
        QCOMPARE(wave->accessibleDescription(), QString());
        QCOMPARE(wave->palette().color(QPalette::Base), usual);
        // Saving still takes it: the mark is the warning.
        QTest::keyClick(wave, Qt::Key_S);
        // Typing goes on to "basss", which is also missing from the bank, yet the waveset can
        // still be saved.
        QVERIFY(f.Window->Waveset().CanSave());
    }

    void typedWaveNamesAndNotesAreChanges() {
        Fixture f;
        TSarvikInstrument& instrument = InstrumentAt(*f.Window, 1, 0);
        TDIBEdit* wave = StripOf(instrument).WaveEdit();
        wave->setFocus();
        QTest::keyClicks(wave, QStringLiteral("Strings"));
        QCOMPARE(instrument.Wave(), std::string("Strings"));
        // The caret stays after the seventh character while the model follows each keystroke.
        QCOMPARE(wave->cursorPosition(), 7);
        QVERIFY(f.Window->IsModified());
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));

        TNotesMemo* notes = f.Window->MmoSarvikWavesetNotes;
        notes->setFocus();
        QTest::keyClicks(notes, QStringLiteral("first"));
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("second"));
        // The document stores the line break as CR LF.
        QCOMPARE(f.Window->Waveset().Notes(), std::string("first\r\nsecond"));
        // The widget counts one character for the break: 5 + 1 + 6 is 12.
        QCOMPARE(notes->textCursor().position(), 12);

        f.Window->Waveset().SetNotes("one\r\ntwo");
        // Set from the model, CR LF shows as one line break.
        QCOMPARE(notes->toPlainText(), QStringLiteral("one\ntwo"));
    }

    void fieldsKeepEveryByteAndOneLine() {
        Fixture f;
        TSarvikInstrument& instrument = InstrumentAt(*f.Window, 0, 0);
        TDIBEdit* wave = StripOf(instrument).WaveEdit();
        // Text holding a line break is refused whole, whether pasted into the wave field or the
        // name field, so neither model changes.
        wave->insert(QStringLiteral("Piano\nosc = 3")); // as pasted
        f.Window->EdtWavesetName->insert(QStringLiteral("Pad\r\nwaveset = x"));
        QCOMPARE(instrument.Wave(), std::string());
        QCOMPARE(f.Window->Waveset().WavesetName(), std::string());

        TNotesMemo* notes = f.Window->MmoSarvikWavesetNotes;
        notes->setFocus();
        // The no-break space is in the code page and is stored as the single byte A0.
        notes->setPlainText(QStringLiteral("a\u00a0b"));
        notes->moveCursor(QTextCursor::End);
        QTest::keyClick(notes, Qt::Key_C);
        QCOMPARE(f.Window->Waveset().Notes(), std::string("a\xA0"
                                                          "bc"));
        // Characters the code page lacks are refused even where Qt calls them unprintable:
        // a zero-width space, one beyond the basic plane, one for private use.
        for (const QString& typed :
             {QStringLiteral("\u200b"), QStringLiteral("\U0001F600"), QStringLiteral("\ue000")}) {
            // A raw key event with no key code and only text, so nothing but the character
            // decides.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(notes, &press);
        }
        QCOMPARE(f.Window->Waveset().Notes(), std::string("a\xA0"
                                                          "bc"));

        // Longer than any line field holds: loaded whole, and left whole.
        // Named: a literal before a temporary string makes g++ 12 -O3 warn falsely.
        const std::string longName(40000, 'n');
        // A name line, the "'-" line after it, a waveset line, and an instrument line of 40000
        // characters.
        WriteBytes(f.Host / "long.txt", "'" + longName +
                                            "\r\n'-\r\nwaveset = x.sf2\r\ninstrument = " +
                                            std::string(40000, 'w') + "\r\n");
        QVERIFY(f.Window->LoadFromFile(f.Host / "long.txt"));
        QCOMPARE(InstrumentAt(*f.Window, 0, 0).Wave().size(), 40000u);
        QCOMPARE(f.Window->Waveset().WavesetName().size(), 40000u);
        // Loading long fields is no change.
        QVERIFY(!f.Window->IsModified());
        // Typing at their ends keeps every character that was there.
        TDIBEdit* longWave = StripOf(InstrumentAt(*f.Window, 0, 0)).WaveEdit();
        // end(false) moves the caret to the end without selecting.
        longWave->end(false);
        QTest::keyClick(longWave, Qt::Key_B);
        QCOMPARE(InstrumentAt(*f.Window, 0, 0).Wave(), std::string(40000, 'w') + "b");
        f.Window->EdtWavesetName->end(false);
        QTest::keyClick(f.Window->EdtWavesetName, Qt::Key_A);
        QCOMPARE(f.Window->Waveset().WavesetName(), std::string(40000, 'n') + "a");
    }

    void theNameRefusesALeadingHyphenTypedOrPasted() {
        Fixture f;
        TNameEdit* name = f.Window->EdtWavesetName;
        name->setFocus();
        // A hyphen typed into the empty name is dropped, and the tip says why.
        QTest::keyClick(name, Qt::Key_Minus);
        QCOMPARE(name->text(), QString());
        QCOMPARE(QToolTip::text(), TNameEdit::HyphenTip());
        QTest::keyClicks(name, QStringLiteral("Dark-Pad"));
        QCOMPARE(f.Window->Waveset().WavesetName(), std::string("Dark-Pad"));
        name->home(false);
        // At the start of "Dark-Pad", a hyphen is refused as well.
        QTest::keyClick(name, Qt::Key_Minus);
        QCOMPARE(name->text(), QStringLiteral("Dark-Pad"));
        // Deleting what stood before a hyphen would bare it: refused as well.
        name->setText(QStringLiteral("A-B"));
        name->home(false);
        // Delete at the start would leave "-B", so nothing is deleted.
        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(name->text(), QStringLiteral("A-B"));

        QToolTip::hideText();
        name->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("--Dark Pad"));
        // Ctrl+V drops both leading hyphens and keeps the rest.
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("Dark Pad"));
        QCOMPARE(f.Window->Waveset().WavesetName(), std::string("Dark Pad"));
        QCOMPARE(QToolTip::text(), TNameEdit::HyphenTip());
        // Pasted behind the start, a hyphen is part of the name.
        QGuiApplication::clipboard()->setText(QStringLiteral("-2"));
        name->end(false);
        // Pasted at the end, "-2" stays whole.
        name->PasteName();
        QCOMPARE(name->text(), QStringLiteral("Dark Pad-2"));
    }

    void aNoteTellsWhileTheNotesHoldASingleLineBreak() {
        Fixture f;
        TNotesMemo* notes = f.Window->MmoSarvikWavesetNotes;
        QLabel* note = f.Window->LblNotesJoined;
        notes->setFocus();
        QTest::keyClicks(notes, QStringLiteral("one"));
        QVERIFY(!note->isVisible());
        QTest::keyClick(notes, Qt::Key_Return);
        QVERIFY2(!note->isVisible(), "no second line yet");
        QTest::keyClicks(notes, QStringLiteral("two"));
        // Two lines with one break: the note shows under the memo.
        QVERIFY(note->isVisible());
        QVERIFY(notes->geometry().bottom() < note->geometry().top());
        QCOMPARE(note->text(), QStringLiteral("Single line breaks are joined when the file is "
                                              "read; leave an empty line between paragraphs."));
        // Return at the start of "two" puts an empty line between them.
        notes->moveCursor(QTextCursor::StartOfLine);
        QTest::keyClick(notes, Qt::Key_Return);
        QVERIFY2(!note->isVisible(), "paragraphs apart");
        QCOMPARE(f.Window->Waveset().Notes(), std::string("one\r\n\r\ntwo"));
        // Notes set from the model update the note as well.
        f.Window->Waveset().SetNotes("a\r\nb");
        QVERIFY(note->isVisible());
    }

    void typedNotesStopAt1024CharactersButLoadedNotesStayWhole() {
        Fixture f;
        TNotesMemo* notes = f.Window->MmoSarvikWavesetNotes;
        notes->setFocus();
        // 1019 characters, then one typed key: 1020.
        notes->setPlainText(QString(1019, u'a'));
        notes->moveCursor(QTextCursor::End);
        QTest::keyClick(notes, Qt::Key_A);
        QTest::keyClick(notes, Qt::Key_Return); // a line break takes two
        // CR LF brings the count to 1022, so only "bc" of "bcde" fits the 1024 limit.
        QTest::keyClicks(notes, QStringLiteral("bcde"));
        QCOMPARE(f.Window->Waveset().Notes(), std::string(1020, 'a') + "\r\nbc");
        // Back to 1023, room for one byte.
        notes->textCursor().deletePreviousChar();
        QKeyEvent foreign(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                          QStringLiteral("\u4e00"));
        QCoreApplication::sendEvent(notes, &foreign); // not in the code page
        QCOMPARE(f.Window->Waveset().Notes(), std::string(1020, 'a') + "\r\nb");
        // Z fills the 1024th byte.
        QTest::keyClick(notes, Qt::Key_Z);
        QCOMPARE(f.Window->Waveset().Notes(), std::string(1020, 'a') + "\r\nbz");

        const std::string longNotes(3000, 'n');
        // 3000 characters set from the model stay whole, past the typing limit.
        f.Window->Waveset().SetNotes(longNotes);
        QCOMPARE(notes->toPlainText().size(), 3000);
    }

    void browsingOutsideTheSamplesFolderCanKeepTheNameOnlyAndCancellingChangesNothing() {
        Fixture f;
        // A null choice is a cancelled dialog, which must change nothing.
        f.Prompts.FileChoices.push_back(std::nullopt);
        QTest::mouseClick(f.Window->BtnBrowseWavesetFile, Qt::LeftButton);
        QCOMPARE(f.Prompts.OpenDialogs.size(), 1);
        QCOMPARE(f.Prompts.OpenDialogs[0].Title, QStringLiteral("Select Waveset"));
        // The filter is pairs of a description and its patterns, separated by pipes.
        QCOMPARE(f.Prompts.OpenDialogs[0].Filter,
                 QStringLiteral(
                     "Waveset Files (*.nsp;*.sf2)|*.nsp;*.sf2|Norvex Sampler Files (*.nsp)|*.nsp|"
                     "Soundfont2 Files (*.sf2)|*.sf2|All Files (*.*)|*.*"));
        QVERIFY(!f.Window->IsModified());
        QVERIFY(f.Window->Waveset().WavesetFile().empty());

        // A bank outside the Samples folder, kept by its name only.
        fs::create_directories(f.Host / "elsewhere");
        WriteBytes(f.Host / "elsewhere" / "bank.sf2", "not the bank of the Samples folder");
        // The file has the name of the Samples folder's bank but other bytes.
        f.Prompts.FileChoices.push_back(PathToText(f.Host / "elsewhere" / "bank.sf2"));
        // The scripted answer keeps the name only.
        f.Prompts.Answers.push_back(MessageAnswer::NameOnly);
        QTest::mouseClick(f.Window->BtnBrowseWavesetFile, Qt::LeftButton);
        QCOMPARE(f.Prompts.Messages.size(), 1);
        QCOMPARE(f.Prompts.Messages[0].Buttons, MessageButtons::CopyNameOnlyCancel);
        // The question names the Samples folder, where the name will be looked up.
        QVERIFY(f.Prompts.Messages[0].Text.contains(PathToText(f.Host / "Samples")));
        QCOMPARE(f.Window->Waveset().WavesetFile(), std::string("bank.sf2"));
        QCOMPARE(f.Window->EdtWaveset->text(), QStringLiteral("bank.sf2"));
        // The tip names the Samples folder's file, the one the name now refers to.
        QCOMPARE(f.Window->EdtWaveset->toolTip(),
                 TWavesetPage::WavesetTip(PathToText(f.Host / "Samples" / "bank.sf2"), true));
        // The second open dialog started with no file name, because the first was cancelled and
        // nothing was set.
        QCOMPARE(f.Prompts.OpenDialogs[1].FileName, QString());
        // Samples come from the Samples folder's bank, three of them, not from the chosen file.
        QCOMPARE(f.Window->Waveset().Samples().size(), 3u);
        QCOMPARE(InstrumentAt(*f.Window, 2, 0).Wave(), std::string("bass"));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
    }

    void browsingOutsideTheSamplesFolderOffersACopy() {
        Fixture f;
        fs::create_directories(f.Host / "Samples" / "GM");
        WriteBytes(f.Host / "Samples" / "GM" / "gm.sf2", Bank(InstRecords({"Flute", "EOI"})));
        fs::create_directories(f.Host / "Downloads");
        const std::string fresh = Bank(InstRecords({"Cello", "Viola", "EOI"}));
        WriteBytes(f.Host / "Downloads" / "strings.sf2", fresh);
        WriteBytes(f.Host / "Downloads" / "bank.sf2", "another bank.sf2");
        WriteBytes(f.Host / "Downloads" / "blocked.sf2", fresh);
        // A folder named blocked.sf2 stands where the copy would go, so that copy must fail.
        fs::create_directories(f.Host / "Samples" / "blocked.sf2" / "in the way");
        // Queues one file choice and exactly the answers the case expects; any answer left over
        // fails the check, showing that fewer questions were asked.
        const auto browse = [&](const fs::path& file, std::vector<MessageAnswer> answers) {
            f.Prompts.Messages.clear();
            f.Prompts.FileChoices.push_back(PathToText(file));
            f.Prompts.Answers.assign(answers.begin(), answers.end());
            QTest::mouseClick(f.Window->BtnBrowseWavesetFile, Qt::LeftButton);
            QVERIFY(f.Prompts.Answers.empty());
        };

        // Inside the Samples folder: the path relative to it, in the lower case the host
        // reads, and no question.
        browse(f.Host / "Samples" / "GM" / "gm.sf2", {});
        QVERIFY(f.Prompts.Messages.isEmpty());
        // A relative path with a backslash, in lower case: "GM" becomes "gm".
        QCOMPARE(f.Window->Waveset().WavesetFile(), std::string("gm\\gm.sf2"));
        QCOMPARE(f.Window->Waveset().Samples().Names(), std::vector<std::string>{"Flute"});

        // Cancelling the copy question leaves the waveset as it was and copies nothing.
        browse(f.Host / "Downloads" / "strings.sf2", {MessageAnswer::Cancel});
        QCOMPARE(f.Window->Waveset().WavesetFile(), std::string("gm\\gm.sf2"));
        QVERIFY(!fs::exists(f.Host / "Samples" / "strings.sf2"));

        // Copy puts the exact bytes into the Samples folder, and the waveset refers to them by
        // name.
        browse(f.Host / "Downloads" / "strings.sf2", {MessageAnswer::Copy});
        QCOMPARE(ReadBytes(f.Host / "Samples" / "strings.sf2"), fresh);
        QCOMPARE(f.Window->Waveset().WavesetFile(), std::string("strings.sf2"));
        QCOMPARE(f.Window->Waveset().Samples().size(), 2u);

        // A different file of that name is never replaced without asking.
        const std::string kept = ReadBytes(f.Host / "Samples" / "bank.sf2");
        // Copy, then No to replacing the different file of that name.
        browse(f.Host / "Downloads" / "bank.sf2", {MessageAnswer::Copy, MessageAnswer::No});
        QCOMPARE(f.Prompts.Messages.size(), 2);
        QVERIFY(f.Prompts.Messages[1].Text.contains(QStringLiteral("different file")));
        QCOMPARE(ReadBytes(f.Host / "Samples" / "bank.sf2"), kept);
        QCOMPARE(f.Window->Waveset().WavesetFile(), std::string("strings.sf2"));

        // A copy that fails says why and changes nothing.
        browse(f.Host / "Downloads" / "blocked.sf2", {MessageAnswer::Copy, MessageAnswer::Yes});
        QCOMPARE(f.Prompts.Messages.size(), 3);
        QVERIFY(f.Prompts.Messages[2].Text.startsWith(QStringLiteral("Cannot copy file")));
        QVERIFY(fs::is_directory(f.Host / "Samples" / "blocked.sf2" / "in the way"));
        QCOMPARE(f.Window->Waveset().WavesetFile(), std::string("strings.sf2"));
        for (const auto& entry : fs::directory_iterator(f.Host / "Samples")) {
            QVERIFY2(!entry.path().filename().string().starts_with(".quillkit-copy"),
                     "a temporary file was left behind");
        }
    }

    void aWavesetWithoutSamplesSaysWhereItWasLookedFor() {
        Fixture f;
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        // Sets the waveset, opens the chooser from the first strip, and returns the detail text of
        // the message that came up.
        const auto detailFor = [&](const QString& file) {
            f.Window->EdtWaveset->setText(file);
            f.Prompts.Messages.clear();
            QTest::mouseClick(StripOf(InstrumentAt(*f.Window, 0, 0)).SampleButton(),
                              Qt::LeftButton);
            return f.Prompts.Messages.value(0).Informative;
        };
        QCOMPARE(detailFor(QStringLiteral("none.sf2")),
                 QStringLiteral("No waveset file was found at \"%1\".")
                     .arg(PathToText(f.Host / "Samples" / "none.sf2")));
        // The waveset field's tip ends with the path that was not found.
        QVERIFY(f.Window->EdtWaveset->toolTip().endsWith(
            QStringLiteral("\nNot found: ") + PathToText(f.Host / "Samples" / "none.sf2")));
        WriteBytes(f.Host / "Samples" / "empty.sf2", Bank(InstRecords({"EOI"})));
        QCOMPARE(detailFor(QStringLiteral("empty.sf2")),
                 QStringLiteral("\"%1\" lists no samples.")
                     .arg(PathToText(f.Host / "Samples" / "empty.sf2")));
        // An empty name has its own detail.
        QCOMPARE(detailFor(QString()), QStringLiteral("No waveset file has been chosen."));
        // Messages were cleared before each call, so only the last message's text is left, and its
        // main text is the same in all three cases.
        QCOMPARE(f.Prompts.MessageTexts(), QStringList({"Selected waveset has no samples."}));
    }

    void everyControlOfBothPagesHasATip() {
        Fixture f;
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        // StripAt(0, 0) is oscillator 0's first strip, whose tip reads "Step 1:".
        TInstrumentStripView* strip = f.Window->StripAt(0, 0);
        QVERIFY(strip);
        // Every control keeps an accessible name: those are the controls (a strip's slot
        // is only its place).
        int controls = 0;
        for (QWidget* page : {static_cast<QWidget*>(f.Window->TabSarvikWaveset),
                              static_cast<QWidget*>(f.Window->TabSarvikOsc)}) {
            for (const QWidget* control : page->findChildren<QWidget*>()) {
                if (!control->accessibleName().isEmpty() &&
                    !qobject_cast<const TStripSlot*>(control)) {
                    ++controls;
                    QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->accessibleName()));
                }
            }
        }
        // At least 20 such controls, so an empty search cannot pass.
        QVERIFY(controls >= 20);

        // Hold and Blend are explained where they are read and to screen readers; the
        // knobs' own tips show their values.
        const QList<std::pair<InstrumentKnob, QString>> explained = {
            {InstrumentKnob::Hold, QStringLiteral("holds its wave")},
            {InstrumentKnob::Blend, QStringLiteral("cross-fades into the next")}};
        // Not a structured binding: clang 14 cannot capture one in the lambda below.
        for (const auto& entry : explained) {
            const InstrumentKnob knob = entry.first;
            const QString& meaning = entry.second;
            const QString caption = strip->Knob(knob)->accessibleName();
            QVERIFY(strip->Knob(knob)->accessibleDescription().contains(meaning));
            QVERIFY(strip->ValueLabel(knob)->toolTip().contains(meaning));
            const QList<QLabel*> labels = strip->findChildren<QLabel*>();
            // Some label in the strip shows the knob's caption and explains it in its tip.
            QVERIFY(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
                return label->text() == caption && label->toolTip().contains(meaning);
            }));
        }
        for (const QLabel* heading :
             f.Window->TabSarvikOsc->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            QVERIFY(heading->toolTip().contains(QStringLiteral("Hold")));
            QVERIFY(heading->toolTip().contains(QStringLiteral("Blend")));
        }
        QVERIFY(f.Window->EdtWaveset->toolTip().contains(QStringLiteral("lower case")));
        // The strip's tip follows its number when a step goes in before it.
        QVERIFY(strip->toolTip().startsWith(QStringLiteral("Step 1:")));
        // Inserting a step before step 1 moves the same strip widget to position 1, and its tip
        // must renumber.
        f.Window->Sequence().Selection().Select(0, 0);
        f.Window->Sequence().InsertBefore();
        QCOMPARE(f.Window->StripAt(0, 1), strip);
        QVERIFY(strip->toolTip().startsWith(QStringLiteral("Step 2:")));
    }

    void addingAndDeletingInstrumentsFromTheMenus() {
        Fixture f;
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        TOscillatorBox* box = f.Window->SbxOsc[2];
        const int heightBefore = box->Strips()->sizeHint().height();
        // Opens the box's context menu from its viewport and from the box itself; the add action
        // then acts on that box, oscillator 2.
        ContextMenuOn(box->viewport());
        ContextMenuOn(box);
        // The popup is hidden before the trigger, as choosing an item would close it.
        f.Window->PopupOsc->hide();
        f.Window->ActAddInstrument->trigger();
        const auto& instruments = f.Window->Waveset().Oscillators()[2]->Instruments();
        QCOMPARE(instruments.size(), 2u);
        TInstrumentStripView& added = StripOf(*instruments[1]);
        QCOMPARE(added.NumberLabel()->text(), QStringLiteral("2"));
        QCoreApplication::processEvents(); // the box lays out its strips
        QVERIFY(added.isVisible());
        const TInstrumentStripView& above = StripOf(*instruments[0]);
        // The new strip sits at or below the bottom of the one above it.
        QVERIFY(added.mapTo(box->Strips(), QPoint(0, 0)).y() >=
                above.mapTo(box->Strips(), QPoint(0, above.height())).y());
        QVERIFY(box->Strips()->sizeHint().height() > heightBefore);
        // The focus moves into the new strip.
        QVERIFY(added.isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == added.Container());

        // The wave field offers the strip's menu too, like every other part of the strip.
        ContextMenuOn(StripOf(*f.Window->Waveset().Oscillators()[1]->Instruments()[0]).WaveEdit());
        QVERIFY(f.Window->PopupInst->isVisible());
        f.Window->PopupInst->hide();
        f.Window->ActAddInstrumentInst->trigger();
        QCOMPARE(f.Window->Waveset().Oscillators()[1]->Instruments().size(), 2u);
        // The view uses bare line breaks where the file has CR LF; a fresh instrument has an empty
        // wave and zero values.
        QVERIFY(ViewText(*f.Window).contains(
            QStringLiteral("osc = 1\n\ninstrument = \ntranspose = 0\nhold = 0\n"
                           "blend = 0\nvolume = 0\nreserved = 0, 0\n\n"
                           "instrument = ")));

        // Deleting from the strip's own menu: the strip goes once the menu's event is over.
        f.Window->Waveset().SetModified(false);
        TSarvikInstrument& first = *instruments[0];
        QPointer<TInstrumentStripView> doomed = &StripOf(first);
        ContextMenuOn(doomed);
        f.Window->PopupInst->hide();
        f.Window->ActDelInstrument->trigger();
        // Still alive right after the trigger: the strip goes only when events are processed.
        QVERIFY(doomed);
        QCoreApplication::processEvents();
        QVERIFY(!doomed);
        QCOMPARE(instruments.size(), 1u);
        // The remaining instrument is renumbered 1.
        QCOMPARE(StripOf(*instruments[0]).NumberLabel()->text(), QStringLiteral("1"));
        QVERIFY(f.Window->IsModified());
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));

        // The only instrument makes way for a fresh one.
        instruments[0]->SetWave("old");
        ContextMenuOn(&StripOf(*instruments[0]));
        f.Window->PopupInst->hide();
        f.Window->ActDelInstrument->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(instruments.size(), 1u);
        QCOMPARE(instruments[0]->Wave(), std::string());
    }

    void twoQuickPressesOnAnUnmovedKnobResetIt_data() {
        QTest::addColumn<int>("secondPressAfter");
        QTest::addColumn<bool>("sameKnob");
        QTest::addColumn<int>("position");
        // A second press 300 ms later on the same knob resets it; 400 ms is too late, and presses
        // on two knobs do not pair.
        QTest::newRow("300 ms on the same knob") << 300 << true << 0;
        QTest::newRow("400 ms on the same knob") << 400 << true << 4000;
        QTest::newRow("300 ms across two knobs") << 300 << false << 4000;
    }

    void twoQuickPressesOnAnUnmovedKnobResetIt() {
        QFETCH(int, secondPressAfter);
        QFETCH(bool, sameKnob);
        QFETCH(int, position);
        Fixture f;
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        std::uint32_t now = 1000;
        // The fake clock reads the local now, so time moves only when the case adds to it.
        KnobPressReset::Instance().SetTickSource([&now] { return now; });
        // Forget clears any remembered press, so the first click here cannot pair with an earlier
        // one.
        KnobPressReset::Instance().Forget();
        TInstrumentStripView& strip = StripOf(InstrumentAt(*f.Window, 0, 0));
        TDIBKnob* hold = strip.Knob(InstrumentKnob::Hold);
        TDIBKnob* blend = strip.Knob(InstrumentKnob::Blend);
        // Both knobs start at 4000, away from zero, so a reset shows.
        hold->SetPosition(4000);
        blend->SetPosition(4000);
        QTest::mouseClick(sameKnob ? hold : blend, Qt::RightButton);
        now += static_cast<std::uint32_t>(secondPressAfter);
        QTest::mouseClick(hold, Qt::RightButton);
        QCOMPARE(hold->Position(), position);
        // The model's hold follows, in the same units as the knob.
        QCOMPARE(InstrumentAt(*f.Window, 0, 0).Hold(), position);
    }

    void effectKnobsTakeTheFocusOnAClickAndResetOnTwoPresses() {
        Fixture f;
        std::uint32_t now = 1000;
        KnobPressReset::Instance().SetTickSource([&now] { return now; });
        KnobPressReset::Instance().Forget();
        TDIBKnob* reverb = f.Window->KnbSarvikReverb;
        reverb->SetPosition(256);
        // 256 is reverb 64, half of 128.
        QCOMPARE(reverb->toolTip(), QStringLiteral("50% \u2014 reverb 64"));
        QTest::mouseClick(reverb, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), reverb);
        QTest::keyClick(reverb, Qt::Key_Up);
        // Up moves one file unit, four positions: 256 to 260, which is reverb 65.
        QCOMPARE(reverb->Position(), 260);
        QCOMPARE(QApplication::focusWidget(), reverb); // a turn keeps it
        QVERIFY(ViewText(*f.Window).contains(QStringLiteral("waveset = , 0, 65, 0")));
        // A second later, the next click does not pair with the earlier one.
        now += 1000;
        QTest::mouseClick(reverb, Qt::LeftButton);
        now += 100;
        // Two left clicks 100 ms apart reset the knob to 0.
        QTest::mouseClick(reverb, Qt::LeftButton);
        QCOMPARE(reverb->Position(), 0);
        QVERIFY(f.Window->IsModified());
        QVERIFY(ViewText(*f.Window).contains(QStringLiteral("waveset = , 0, 0, 0")));
        QCOMPARE(reverb->toolTip(), QStringLiteral("0% \u2014 reverb 0"));
    }

    void theValueFieldTakesTheFilesNumber_data() {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("message"); // empty: the field closed
        // Volume 110 stands at 440 and reads "85%".
        QTest::newRow("the number the file stores") << "Volume" << 440 << "64" << 256 << "";
        QTest::newRow("the same number") << "Volume" << 440 << "110" << 440 << "";
        // 85% reads as 110, where the knob already stands.
        QTest::newRow("the percent shown") << "Volume" << 440 << "85%" << 440 << "";
        // 110.4 gives 110 again, so no change.
        QTest::newRow("a decimal") << "Volume" << 440 << "110.4" << 440 << "";
        // +3 is file value 3, position 12.
        QTest::newRow("a plus") << "Volume" << 440 << "+3" << 12 << "";
        // From 11, typing 1% sets position 8.
        QTest::newRow("a percent within the file's unit") << "Volume" << 11 << "1%" << 8 << "";
        // A value out of range is held at the nearest end, and the field stays open with a note.
        QTest::newRow("below the range")
            << "Volume" << 440 << "-5" << 0
            << QStringLiteral("\u22125 is beyond 0\u2013128: set to 0.");
        QTest::newRow("above the range") << "Volume" << 440 << "200" << 512
                                         << QStringLiteral("200 is beyond 0\u2013128: set to 128.");
        QTest::newRow("no number") << "Volume" << 440 << "abc" << 440
                                   << QStringLiteral("\"abc\" is not a value: type a number from 0 "
                                                     "to 128, or a percentage such as 85%.");
        QTest::newRow("nothing")
            << "Volume" << 440 << "" << 440
            << QStringLiteral("Type a number from 0 to 128, or a percentage such as 85%.");
        // Hold takes milliseconds: 250 ms is position 1581.
        QTest::newRow("milliseconds") << "Hold" << 0 << "250" << 1581 << "";
        // Transpose takes semitones: -7 is -56, eight per semitone.
        QTest::newRow("semitones") << "Transpose" << 0 << "-7" << -56 << "";
    }

    void theValueFieldTakesTheFilesNumber() {
        QFETCH(QString, knob);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(QString, message);
        Fixture f;
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikOsc);
        TInstrumentStripView& strip = StripOf(InstrumentAt(*f.Window, 1, 0));
        const InstrumentKnob kind = knob == QLatin1String("Volume") ? InstrumentKnob::Volume
                                    : knob == QLatin1String("Hold") ? InstrumentKnob::Hold
                                                                    : InstrumentKnob::Transpose;
        TDIBKnob* target = strip.Knob(kind);
        target->SetPosition(start);
        // Marks the document saved after setup, so the modified flag and the undo count measure
        // only the typed value.
        f.Window->History().MarkSaved();
        const int steps = f.Window->UndoStack()->count();
        QTest::mouseClick(target, Qt::LeftButton);
        // Click for focus, then Return opens the value field, which takes the focus.
        QTest::keyClick(target, Qt::Key_Return);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        QCOMPARE(field->accessibleName(), knob + QStringLiteral(" value"));
        QCOMPARE(field->selectedText(), field->text()); // typing replaces it
        // Backspace clears the selected text, so the empty row types nothing.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(target->Position(), position);
        const bool changed = position != start;
        QCOMPARE(f.Window->IsModified(), changed);
        // One undo step for a change, none when the value stays.
        QCOMPARE(f.Window->UndoStack()->count(), steps + (changed ? 1 : 0));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        auto* open = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (message.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), target);
            return;
        }
        // Still open with the reason or the note under it: on the text refused, or on
        // what was set.
        QVERIFY(open);
        // FileValueText turns the kind and position into the file's number, such as 128 for volume
        // position 512.
        QCOMPARE(open->text(),
                 changed ? QString::fromStdString(FileValueText(KindOf(kind), position)) : typed);
        QCOMPARE(open->accessibleDescription(), message);
        // Enter on what was set, or Escape on what was refused, changes nothing more.
        QTest::keyClick(open, changed ? Qt::Key_Return : Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(target->Position(), position);
        QCOMPARE(f.Window->UndoStack()->count(), steps + (changed ? 1 : 0));
    }

    void theValueFieldShowsTheUnitAndRangeAndTheTipBothForms() {
        Fixture f;
        TDIBKnob* chorus = f.Window->KnbSarvikChorus;
        chorus->SetPosition(40);
        f.Window->History().MarkSaved();
        const int steps = f.Window->UndoStack()->count();
        // 40 is chorus 10, and 10 of 128 reads 7%.
        QCOMPARE(chorus->toolTip(), QStringLiteral("7% \u2014 chorus 10"));
        QTest::mouseClick(chorus, Qt::LeftButton);
        // F2 opens the field as Return does.
        QTest::keyClick(chorus, Qt::Key_F2);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        // The field holds the file value, not the percent.
        QCOMPARE(field->text(), QStringLiteral("10"));
        QLabel* unit = nullptr;
        for (QLabel* label : f.Window->findChildren<QLabel*>()) {
            // Found by its accessible name among all the window's labels.
            if (label->accessibleName() == QStringLiteral("Chorus range")) {
                unit = label;
            }
        }
        QVERIFY(unit);
        QCOMPARE(unit->text(), QStringLiteral("of 0\u2013128"));
        QVERIFY(unit->isVisible());
        // Enter, Enter: nothing changed.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(chorus->Position(), 40);
        // A sign opens the field too, holding it.
        QTest::keyClicks(chorus, QStringLiteral("+"));
        field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("+"));
        QTest::keyClick(field, Qt::Key_Escape);
        // Escape after the sign leaves no change and no undo step.
        QVERIFY(!f.Window->IsModified());
        QCOMPARE(f.Window->UndoStack()->count(), steps);
    }

    void leavingTheValueFieldCancelsIt() {
        Fixture f;
        TDIBKnob* delay = f.Window->KnbSarvikDelay;
        QTest::mouseClick(delay, Qt::LeftButton);
        QTest::keyClick(delay, Qt::Key_Return);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        // Types 80 but never confirms it.
        QTest::keyClicks(field, QStringLiteral("80"));
        const QPointer<QLineEdit> typed = field;
        // Moving the focus elsewhere by mouse closes the field without applying it.
        f.Window->EdtWavesetName->setFocus(Qt::MouseFocusReason);
        // The field may be deleted or only hidden; QPointer covers both.
        QVERIFY(!typed || !typed->isVisible());
        QCOMPARE(delay->Position(), 0);
        QCOMPARE(QApplication::focusWidget(), f.Window->EdtWavesetName);
        QVERIFY(!f.Window->IsModified());
    }

    void enterOrF2OpensTheFieldWithTheReadout() {
        Fixture f;
        TDIBKnob* chorus = f.Window->KnbSarvikChorus;
        chorus->SetPosition(128);
        QTest::mouseClick(chorus, Qt::LeftButton);
        QTest::keyClick(chorus, Qt::Key_F2);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        // Position 128 is 32 in the file.
        QCOMPARE(field->text(), QStringLiteral("32"));
        QCOMPARE(field->selectedText(), QStringLiteral("32"));
        // Typing replaces the selected 32.
        QTest::keyClicks(field, QStringLiteral("75%"));
        QTest::keyClick(field, Qt::Key_Return);
        // 75% of 128 is 96, position 384.
        QCOMPARE(chorus->Position(), 384);
        QCOMPARE(f.Window->LblSarvikChorus->text(), QStringLiteral("75%"));
    }

    void newEditSaveAndReopenGiveTheFileTheFormatDefines() {
        // Builds its own main window rather than a fixture, to go through New, Save and Open as a
        // user does.
        TempDir dir;
        ScriptedPrompts prompts;
        FakeRegistry registry;
        fs::create_directories(dir / "Samples");
        WriteBytes(dir / "Samples" / "bank.sf2", Bank(InstRecords({"Piano", "bass", "EOI"})));
        // Restores the global settings when the case ends.
        const ScopedSettings restored;
        {
            // The main window lives in a scope, so it and its document close before the file is
            // read back.
            TFrmMain main(registry, dir / "quillkit");
            // Appending an empty element gives the folder path a closing separator.
            Settings.InstallDir = dir.Path() / "";
            main.show();
            main.ActNew->trigger();
            auto* window = qobject_cast<TFrmSarvikFile*>(main.ActiveDocument());
            QVERIFY(window);
            window->EdtWaveset->setText(QStringLiteral("bank.sf2"));
            window->EdtWavesetName->setText(QStringLiteral("Pad"));
            window->MmoSarvikWavesetNotes->SetNotesText(QStringLiteral("Soft."));
            // Emitted by hand after SetNotesText so that the window picks up the new notes.
            emit window->MmoSarvikWavesetNotes->textChanged();
            // Chorus 40 and reverb 80 are 10 and 20 in the file.
            window->KnbSarvikChorus->SetPosition(40);
            window->KnbSarvikReverb->SetPosition(80);
            TSarvikInstrument& strings = InstrumentAt(*window, 0, 0);
            StripOf(strings).WaveEdit()->setText(QStringLiteral("Strings"));
            // Transpose -96 is -12, hold 1581 is 250 ms, and volume 400 is 100.
            StripOf(strings).Knob(InstrumentKnob::Transpose)->SetPosition(-96);
            StripOf(strings).Knob(InstrumentKnob::Hold)->SetPosition(1581);
            StripOf(strings).Knob(InstrumentKnob::Volume)->SetPosition(400);
            // The chosen path has no extension; the title and the saved file show .txt added.
            prompts.FileChoices.push_back(QString::fromStdString((dir / "pad").string()));
            main.ActSave->trigger();
            QCOMPARE(window->windowTitle(), QStringLiteral("pad.txt (Sarvik File)"));
        }
        // The name line, a rule, the notes line and an empty line head the file, followed by the
        // waveset line with chorus 10, reverb 20 and delay 0.
        std::string expected =
            "'Pad\r\n'---\r\n'Soft.\r\n\r\nwaveset = bank.sf2, 10, 20, 0\r\n\r\n";
        for (int osc = 0; osc < 4; ++osc) {
            // Each oscillator gets a heading line numbered from 1 and its osc line numbered from
            // 0; only osc 0 holds the edited instrument.
            expected += "'------------ OSCILLATOR " + std::to_string(osc + 1) +
                        " ------------\r\nosc = " + std::to_string(osc) + "\r\n\r\n";
            expected += osc == 0 ? "instrument = Strings\r\ntranspose = -12\r\nhold = 250\r\nblend "
                                   "= 0\r\nvolume = 100\r\n"
                                 : "instrument = bass\r\ntranspose = 0\r\nhold = 0\r\nblend = "
                                   "0\r\nvolume = 0\r\n";
            expected += "reserved = 0, 0\r\n\r\n";
        }
        QCOMPARE(ReadBytes(dir / "pad.txt"), expected);

        // A second main window reopens the file from the same install folder.
        TFrmMain reopened(registry, dir / "quillkit");
        Settings.InstallDir = dir.Path() / "";
        reopened.OpenFile(dir / "pad.txt");
        auto* window = qobject_cast<TFrmSarvikFile*>(reopened.ActiveDocument());
        QVERIFY(window);
        QVERIFY(!window->IsModified());
        // Saving the reopened, unmodified document with an empty path must leave the file byte for
        // byte as expected.
        QVERIFY(window->SaveToFile({}));
        QCOMPARE(ReadBytes(dir / "pad.txt"), expected);
        // Neither the save nor the reopening asked anything.
        QCOMPARE(prompts.Messages.size(), 0);
    }

  private:
    // Owned by the test object: created in initTestCase and deleted in cleanupTestCase.
    TDIBImageList* skin_ = nullptr;
};

// Creates the application and runs every slot; the moc include follows because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
