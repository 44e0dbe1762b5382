/*
 * Tests the step commands of a sequence editor window: insert, duplicate, move, delete, cut, copy
 * and paste, selection by mouse and keyboard, and drag and drop between oscillator columns. The
 * Loaded fixture writes a known sequence to a file, loads it, keeps the rebuilt text as
 * LoadedBytes, switches to the oscillator page and collects status messages. Each case selects
 * steps through TStepSelection, runs one command, and checks the waves per oscillator, the single
 * undo entry and its text, and the selection afterwards. Undo must then bring the text back byte
 * for byte. initTestCase installs skin images before any window is built, and cleanupTestCase
 * deletes them.
 */
#include "editor/EditorFixture.h"

#include "app/Application.h"
#include "controls/DIBEdit.h"
#include "controls/DIBImageList.h"
#include "controls/DIBKnob.h"
#include "controls/SkinImages.h"
#include "editor/EditHistory.h"
#include "editor/OscillatorBox.h"
#include "editor/SequenceCommands.h"
#include "uikit/ByteText.h"
#include "uikit/QdAction.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Oscillator 1 holds the steps A, B, C and E, oscillator 2 the step D; every step has
// values of its own.
std::string SequenceText() {
    // The text opens with header lines and one waveset line, all ending in CRLF, as the loader
    // reads them.
    std::string text = "'Seq\r\n'---\r\n\r\nwaveset = bank.sf2, 4, 5, 6\r\n";
    // Four oscillators, written as osc = 0 to 3 in the text. Status messages and undo texts number
    // them from 1.
    const std::vector<std::vector<std::string>> waves{{"A", "B", "C", "E"}, {"D"}, {"F"}, {"G"}};
    for (std::size_t osc = 0; osc < waves.size(); ++osc) {
        text += "osc = " + std::to_string(osc) + "\r\n";
        for (std::size_t i = 0; i < waves[osc].size(); ++i) {
            // Values depend on a step's position i within its oscillator. B has i = 1, so it gets
            // transpose 2, hold 50 and volume 91, which the copy test expects on the clipboard.
            text += "instrument = " + waves[osc][i] + "\r\ntranspose = " + std::to_string(i + 1) +
                    "\r\nhold = " + std::to_string(40 * i + 10) +
                    "\r\nvolume = " + std::to_string(90 + i) + "\r\n";
        }
    }
    return text;
}

// Lists the wave of each step of oscillator `osc` in order; the expected tables are compared
// against this.
std::vector<std::string> Waves(const TFrmSarvikFile& window, int osc) {
    std::vector<std::string> waves;
    for (const auto& instrument : window.Waveset().Oscillator(osc).Instruments()) {
        waves.push_back(instrument->Wave());
    }
    return waves;
}

struct Loaded : Fixture {
    std::string LoadedBytes;
    QStringList Status;

    Loaded() {
        WriteBytes(Host / "seq.txt", SequenceText());
        // Every case depends on this document, so a failed load stops the whole run instead of
        // failing each check.
        if (!Window->LoadFromFile(Host / "seq.txt")) {
            qFatal("the sequence did not load");
        }
        // The baseline is the window's rebuilt text, not the written file. Undo results are
        // compared in that same rebuilt form.
        LoadedBytes = Bytes();
        // Step commands are refused on other pages (see the end of
        // theCurrentStepFollowsTheFocusAndTheKeys), so fixtures start on the oscillator page.
        Window->PagesSarvik->setCurrentWidget(Window->TabSarvikOsc);
        // Every status message is appended in order, so a test can check both the exact text and
        // the count.
        QObject::connect(Window.get(), &TFrmBase::StatusMessage,
                         [this](const QString& text) { Status << text; });
    }

    std::string Bytes() const { return Window->Waveset().BuildText(); }
    QUndoStack& Stack() const { return *Window->UndoStack(); }
    TStepSelection& Selection() const { return Window->Sequence().Selection(); }
    // The first index becomes the current step. The vector must not be empty, because front() is
    // read unchecked; the "nothing selected" case therefore skips Select.
    void Select(int box, std::vector<std::int32_t> indices) const {
        Selection().SetIndices(box, indices, indices.front());
    }
};

using Waveset = std::vector<std::vector<std::string>>;

} // namespace

class SequenceCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        skin_ = CreateSkinImages(1.0, nullptr);
        SetSkinImages(skin_);
    }
    void cleanupTestCase() { delete skin_; }

    void eachCommandIsOneStepThatUndoTakesBackToTheByte() {
        struct Case {
            const char* what;
            int box;
            std::vector<std::int32_t> selected;
            std::function<void(TSequenceCommands&)> command;
            Waveset after; // oscillators 1 and 2
            QString step;
            std::vector<std::int32_t> selectedAfter;
        };
        using C = TSequenceCommands;
        // Traces for the expected results. Insert copies the selected step next to it, and the
        // copy becomes the selection. Duplicating A and C, which are apart, places both copies
        // after C, giving A B C A C E with {3, 4} selected. Moving {1, 3} up swaps each step with
        // the one above, giving B A E C. Moving steps out appends them to the other oscillator. An
        // oscillator left empty gets one fresh "bass" step.
        const Case cases[] = {
            {"insert before the first",
             0,
             {0},
             &C::InsertBefore,
             {{"A", "A", "B", "C", "E"}, {"D"}},
             "Insert Before",
             {0}},
            {"insert after one in the middle",
             0,
             {1},
             &C::InsertAfter,
             {{"A", "B", "B", "C", "E"}, {"D"}},
             "Insert After",
             {2}},
            {"insert after the last",
             0,
             {3},
             &C::InsertAfter,
             {{"A", "B", "C", "E", "E"}, {"D"}},
             "Insert After",
             {4}},
            {"insert before the only one",
             1,
             {0},
             &C::InsertBefore,
             {{"A", "B", "C", "E"}, {"D", "D"}},
             "Insert Before",
             {0}},
            {"duplicate a run",
             0,
             {1, 2},
             &C::Duplicate,
             {{"A", "B", "C", "B", "C", "E"}, {"D"}},
             "Duplicate 2 Instruments",
             {3, 4}},
            {"duplicate steps apart",
             0,
             {0, 2},
             &C::Duplicate,
             {{"A", "B", "C", "A", "C", "E"}, {"D"}},
             "Duplicate 2 Instruments",
             {3, 4}},
            {"move the last up", 0, {3}, &C::MoveUp, {{"A", "B", "E", "C"}, {"D"}}, "Move Up", {2}},
            {"move a run down",
             0,
             {0, 1},
             &C::MoveDown,
             {{"C", "A", "B", "E"}, {"D"}},
             "Move Down",
             {1, 2}},
            {"move steps apart up",
             0,
             {1, 3},
             &C::MoveUp,
             {{"B", "A", "E", "C"}, {"D"}},
             "Move Up",
             {0, 2}},
            {"move steps apart down",
             0,
             {0, 2},
             &C::MoveDown,
             {{"B", "A", "E", "C"}, {"D"}},
             "Move Down",
             {1, 3}},
            {"move a run to another oscillator",
             0,
             {1, 2},
             [](C& c) { c.MoveToOscillator(1); },
             {{"A", "E"}, {"D", "B", "C"}},
             "Move 2 Instruments to Oscillator 2",
             {1, 2}},
            {"move steps apart to another oscillator",
             0,
             {0, 3},
             [](C& c) { c.MoveToOscillator(1); },
             {{"B", "C"}, {"D", "A", "E"}},
             "Move 2 Instruments to Oscillator 2",
             {1, 2}},
            {"move every step out leaves a fresh one",
             1,
             {0},
             [](C& c) { c.MoveToOscillator(0); },
             {{"A", "B", "C", "E", "D"}, {"bass"}},
             "Move to Oscillator 1",
             {4}},
            {"delete one", 0, {1}, &C::Delete, {{"A", "C", "E"}, {"D"}}, "Delete", {1}},
            {"delete every step leaves a fresh one",
             0,
             {0, 1, 2, 3},
             &C::Delete,
             {{"bass"}, {"D"}},
             "Delete 4 Instruments",
             {0}},
            {"cut the last", 0, {3}, &C::Cut, {{"A", "B", "C"}, {"D"}}, "Cut", {2}},
        };
        // A fresh fixture for each case keeps one command's edits and history out of the next
        // case.
        for (const Case& c : cases) {
            Loaded f;
            f.Select(c.box, c.selected);
            c.command(f.Window->Sequence());
            // A command, even one touching several steps, must leave exactly one undo entry.
            QVERIFY2(f.Stack().count() == 1, c.what);
            QCOMPARE(f.Stack().undoText(), c.step);
            QCOMPARE(Waves(*f.Window, 0), c.after[0]);
            QCOMPARE(Waves(*f.Window, 1), c.after[1]);
            QCOMPARE(f.Selection().Indices(), c.selectedAfter);
            QVERIFY2(f.Window->IsModified(), c.what);
            // After the change, the shown strips must agree with the document's text.
            QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
            const std::string edited = f.Bytes();
            // Undo must return the exact loaded bytes and clear the modified flag. Redo must then
            // reproduce the edited bytes exactly.
            f.Stack().undo();
            QVERIFY2(f.Bytes() == f.LoadedBytes, c.what);
            QVERIFY2(!f.Window->IsModified(), c.what);
            f.Stack().redo();
            QVERIFY2(f.Bytes() == edited, c.what);
            f.Stack().undo();
            // A second undo after the redo must leave the view in step with the document as well.
            QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        }
    }

    void aCommandThatWouldChangeNothingSaysWhy() {
        struct Case {
            const char* what;
            int box;
            std::vector<std::int32_t> selected;
            std::function<void(TSequenceCommands&)> command;
            QString status;
        };
        using C = TSequenceCommands;
        // Each case is refused: {0, 1} includes the first step; {3} is the last; step 0 of
        // oscillator 2 is already there; and nothing is selected at all.
        const Case cases[] = {
            {"the first up",
             0,
             {0, 1},
             &C::MoveUp,
             "The first step of the oscillator cannot move up."},
            {"the last down",
             0,
             {3},
             &C::MoveDown,
             "The last step of the oscillator cannot move down."},
            {"to its own oscillator",
             1,
             {0},
             [](C& c) { c.MoveToOscillator(1); },
             "The steps are in oscillator 2 already."},
            {"nothing selected", -1, {}, &C::Duplicate, "Select a step first."},
        };
        for (const Case& c : cases) {
            Loaded f;
            if (!c.selected.empty()) {
                f.Select(c.box, c.selected);
            }
            c.command(f.Window->Sequence());
            // A refused command pushes nothing, changes no byte, and posts exactly one message.
            QVERIFY2(f.Stack().count() == 0, c.what);
            QVERIFY2(f.Bytes() == f.LoadedBytes, c.what);
            QCOMPARE(f.Status, QStringList({c.status}));
        }

        // An oscillator's only step, already fresh, is not deleted again.
        Loaded f;
        f.Select(1, {0});
        // This first Delete replaces D with a fresh step. Clearing the stack and the messages
        // leaves only the second attempt to check.
        f.Window->Sequence().Delete();
        f.Stack().clear();
        f.Status.clear();
        f.Window->Sequence().Delete();
        QCOMPARE(f.Stack().count(), 0);
        QCOMPARE(f.Status, QStringList({"The only step of oscillator 2 is a fresh one: there is "
                                        "nothing to delete."}));
        // Delete Instrument of the strip's menu says so too.
        ContextMenuOn(f.Window->StripAt(1, 0));
        f.Window->PopupInst->hide();
        f.Window->ActDelInstrument->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(f.Stack().count(), 0);
        // The menu path posts the same message as the command called directly.
        QCOMPARE(f.Status.size(), 2);
        QCOMPARE(f.Status.last(), f.Status.first());
    }

    void aFullOscillatorDeletedComesBackWhole() {
        Loaded f;
        f.Window->Waveset().InsertInstruments(
            0, 4, std::vector<InstrumentValues>(1020, InstrumentValues{"Z", {1, 2, 3, 4}}));
        const std::string full = f.Bytes();
        f.Select(0, {0});
        // SelectAll extends the selection from step 0 to every step of its oscillator, all 1024.
        f.Window->Sequence().SelectAll();
        QCOMPARE(f.Selection().Indices().size(), 1024u);
        f.Window->Sequence().Delete();
        QCOMPARE(Waves(*f.Window, 0), std::vector<std::string>{"bass"});
        f.Stack().undo();
        QCoreApplication::processEvents(); // an error would give the history up here
        QVERIFY(f.Bytes() == full);
        // canRedo shows that the undo entry survived; the history was not given up.
        QVERIFY(f.Stack().canRedo());
    }

    // The selection is kept in the undo entry: undo restores {2, 3}, and redo restores the moved
    // {1, 2}.
    void anUndoneMoveKeepsItsStepsSelected() {
        Loaded f;
        f.Select(0, {2, 3});
        f.Window->Sequence().MoveUp();
        f.Stack().undo();
        QCOMPARE(f.Selection().Indices(), (std::vector<std::int32_t>{2, 3}));
        f.Stack().redo();
        QCOMPARE(f.Selection().Indices(), (std::vector<std::int32_t>{1, 2}));
    }

    void copyAndPasteCarryTheFilesLines() {
        Loaded f;
        f.Select(0, {1, 2});
        f.Window->Sequence().Copy();
        const QString copied = QGuiApplication::clipboard()->text();
        // The copy is in file form: fields not in the loaded text, blend and reserved, come out
        // with zero values, and a blank line separates the steps. Copying pushes no undo entry.
        QCOMPARE(copied,
                 QStringLiteral("instrument = B\r\ntranspose = 2\r\nhold = 50\r\nblend = 0\r\n"
                                "volume = 91\r\nreserved = 0, 0\r\n\r\n"
                                "instrument = C\r\ntranspose = 3\r\nhold = 90\r\nblend = 0\r\n"
                                "volume = 92\r\nreserved = 0, 0\r\n"));
        QCOMPARE(f.Stack().count(), 0);

        // Into another oscillator, after its current step.
        f.Select(1, {0});
        // D is current, so B and C are pasted after it.
        f.Window->Sequence().Paste();
        QCOMPARE(Waves(*f.Window, 1), (std::vector<std::string>{"D", "B", "C"}));
        QCOMPARE(f.Stack().undoText(), QStringLiteral("Paste 2 Instruments"));
        // The pasted steps appear in the document text exactly as they were copied.
        QVERIFY(BytesToText(f.Bytes()).contains(copied));

        // Into another document: the waves stay as written, marked where its bank lacks them.
        Fixture other;
        other.Window->PagesSarvik->setCurrentWidget(other.Window->TabSarvikOsc);
        other.Window->Waveset().SetWavesetFile("other.sf2");
        other.Window->Sequence().Selection().Select(3, 0);
        other.Window->Sequence().Paste();
        QCOMPARE(Waves(*other.Window, 3), (std::vector<std::string>{"Harp", "B", "C"}));
        // The wave name is kept as pasted, and the strip's tooltip says the new bank has no such
        // sample.
        QCOMPARE(StripOf(other.Window->Waveset().Instrument(3, 1)).WaveEdit()->toolTip(),
                 QStringLiteral("\"B\" is not a sample of \"other.sf2\"."));

        // Lines from a text editor, in any form; text without an instrument pastes nothing.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Instrument = Organ\nVOLUME = 129\nwaveset = x.sf2\nosc = 3\n"));
        f.Select(0, {0});
        f.Window->Sequence().Paste();
        QCOMPARE(Waves(*f.Window, 0), (std::vector<std::string>{"A", "Organ", "B", "C", "E"}));
        QCOMPARE(f.Window->Waveset().Instrument(0, 1).FileVolume(), 128);
        QCOMPARE(f.Stack().undoText(), QStringLiteral("Paste"));
        const int steps = f.Stack().count();
        // Text with a volume line but no instrument line pushes no entry and posts a message.
        QGuiApplication::clipboard()->setText(QStringLiteral("just words\nvolume = 3\n"));
        f.Window->Sequence().Paste();
        QCOMPARE(f.Stack().count(), steps);
        QCOMPARE(f.Status.last(),
                 QStringLiteral("The clipboard holds no \"instrument\" lines to paste."));
    }

    void theCurrentStepFollowsTheFocusAndTheKeys() {
        Loaded f;
        TInstrumentStripView& second = StripOf(f.Window->Waveset().Instrument(0, 1));
        // A click on the step's number focuses its strip and makes step 1 the only selected one.
        QTest::mouseClick(second.NumberLabel(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), &second);
        QCOMPARE(f.Selection().Indices(), std::vector<std::int32_t>{1});
        QVERIFY(second.Selected());
        QCOMPARE(second.accessibleName(), QStringLiteral("Instrument 2 of 4"));
        // The number may be named for accessibility or just show its text; either must read "2".
        QCOMPARE(second.NumberLabel()->accessibleName().isEmpty()
                     ? second.NumberLabel()->text()
                     : second.NumberLabel()->accessibleName(),
                 QStringLiteral("2"));

        // Down moves the focus and the selection together; Shift+Down extends the selection to {2,
        // 3}.
        QTest::keyClick(&second, Qt::Key_Down);
        TInstrumentStripView& third = StripOf(f.Window->Waveset().Instrument(0, 2));
        QCOMPARE(QApplication::focusWidget(), &third);
        QCOMPARE(f.Selection().Indices(), std::vector<std::int32_t>{2});
        QTest::keyClick(&third, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(f.Selection().Indices(), (std::vector<std::int32_t>{2, 3}));
        QVERIFY(third.Selected());

        // Ctrl+click adds a step apart; a click on a knob makes its strip the current one.
        QTest::mouseClick(StripOf(f.Window->Waveset().Instrument(0, 0)).NumberLabel(),
                          Qt::LeftButton, Qt::ControlModifier);
        // Ctrl+click adds step 0 to the selection, and the indices stay sorted.
        QCOMPARE(f.Selection().Indices(), (std::vector<std::int32_t>{0, 2, 3}));
        // A click on a knob makes its strip the only selected step and clears the others.
        QTest::mouseClick(second.Knob(InstrumentKnob::Volume), Qt::LeftButton);
        QCOMPARE(f.Selection().Indices(), std::vector<std::int32_t>{1});
        QVERIFY(!third.Selected());

        // A command moves the focus with the step.
        f.Window->RunSequence(&TSequenceCommands::MoveUp);
        QCOMPARE(Waves(*f.Window, 0), (std::vector<std::string>{"B", "A", "C", "E"}));
        QCOMPARE(QApplication::focusWidget(), f.Window->StripAt(0, 0));

        // On the Waveset page the keys leave the steps alone.
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikWaveset);
        f.Window->RunSequence(&TSequenceCommands::Delete);
        QCOMPARE(Waves(*f.Window, 0), (std::vector<std::string>{"B", "A", "C", "E"}));
        QCOMPARE(f.Status.last(), QStringLiteral("Steps are shaped on the Oscillators page."));
    }

    void draggingStepsMovesOrCopiesThemWhereTheLineShows() {
        struct Case {
            const char* what;
            std::vector<std::int32_t> dragged; // from oscillator 1
            int box;
            int y; // in the column's viewport
            Qt::KeyboardModifiers modifiers;
            Waveset after;
            QString step;
        };
        // Traces: y 10 lies in the upper half of strip 0, so E goes in front. The lower half of
        // the second strip puts A after B. A point below the last strip appends. Dropping A and C
        // before E in B E gives B A C E. Ctrl copies A to index 2 instead of moving it.
        const Case cases[] = {
            {"onto the upper half of the first: before it",
             {3},
             0,
             10,
             Qt::NoModifier,
             {{"E", "A", "B", "C"}, {"D"}},
             "Drag Instrument"},
            {"onto the lower half of the second: after it",
             {0},
             0,
             StripHeight + 70,
             Qt::NoModifier,
             {{"B", "A", "C", "E"}, {"D"}},
             "Drag Instrument"},
            {"a run down past the last",
             {0, 1},
             0,
             4 * StripHeight + 30,
             Qt::NoModifier,
             {{"C", "E", "A", "B"}, {"D"}},
             "Drag 2 Instruments"},
            {"steps apart, before the last",
             {0, 2},
             0,
             3 * StripHeight + 10,
             Qt::NoModifier,
             {{"B", "A", "C", "E"}, {"D"}},
             "Drag 2 Instruments"},
            {"into another oscillator's empty area: at its end",
             {1},
             1,
             300,
             Qt::NoModifier,
             {{"A", "C", "E"}, {"D", "B"}},
             "Drag Instrument"},
            {"with Ctrl held: a copy",
             {0},
             0,
             2 * StripHeight + 10,
             Qt::ControlModifier,
             {{"A", "B", "A", "C", "E"}, {"D"}},
             "Drag Instrument"},
        };
        for (const Case& c : cases) {
            Loaded f;
            f.Select(0, c.dragged);
            // The drag payload is built from the current selection of oscillator 1, and the test
            // owns it.
            const std::unique_ptr<QMimeData> data = f.Window->DraggedSteps();
            TOscillatorBox* box = f.Window->SbxOsc[static_cast<std::size_t>(c.box)];
            const QPoint at(40, c.y);
            // The enter offers both actions; the box must choose Copy when Ctrl is held and Move
            // otherwise.
            QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                                  c.modifiers);
            QCoreApplication::sendEvent(box->viewport(), &enter);
            QVERIFY2(enter.isAccepted(), c.what);
            QCOMPARE(enter.dropAction(),
                     c.modifiers & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
            QVERIFY2(box->DropLine()->isVisible(), c.what);
            // DropIndexAt gives the insertion index. The line must be drawn within 2 px of that
            // index times StripHeight.
            const int line = box->DropIndexAt(at) * StripHeight;
            QVERIFY2(std::abs(box->DropLine()->geometry().center().y() - line) <= 2, c.what);
            QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                            c.modifiers);
            QCoreApplication::sendEvent(box->viewport(), &drop);
            // The drop hides the insertion line.
            QVERIFY2(!box->DropLine()->isVisible(), c.what);
            QCoreApplication::processEvents(); // the change comes once the drag is over
            QCOMPARE(Waves(*f.Window, 0), c.after[0]);
            QCOMPARE(Waves(*f.Window, 1), c.after[1]);
            QCOMPARE(f.Stack().undoText(), c.step);
            // Undoing the drag must restore the loaded bytes exactly, for a copy as well as a
            // move.
            f.Stack().undo();
            QVERIFY2(f.Bytes() == f.LoadedBytes, c.what);
        }

        // Into another window: a copy, whatever the keys. A drag that leaves (Escape ends
        // it so) changes nothing.
        Loaded f;
        f.Select(0, {1});
        const std::unique_ptr<QMimeData> data = f.Window->DraggedSteps();
        Fixture other;
        other.Window->PagesSarvik->setCurrentWidget(other.Window->TabSarvikOsc);
        TOscillatorBox* box = other.Window->SbxOsc[3];
        QDragEnterEvent enter(QPoint(40, 300), Qt::MoveAction | Qt::CopyAction, data.get(),
                              Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &enter);
        // Across windows the action is Copy even with no key held.
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(box->viewport(), &leave);
        QVERIFY(!box->DropLine()->isVisible());
        // Leaving the box hides the line and leaves the target's single empty step unchanged.
        QCOMPARE(Waves(*other.Window, 3), std::vector<std::string>{""});
        QCoreApplication::sendEvent(box->viewport(), &enter);
        QDropEvent drop(QPoint(40, 300), Qt::MoveAction | Qt::CopyAction, data.get(),
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &drop);
        QCoreApplication::processEvents();
        // Entering again and dropping appends B after the empty step, and the source window keeps
        // all four of its steps.
        QCOMPARE(Waves(*other.Window, 3), (std::vector<std::string>{"", "B"}));
        QCOMPARE(Waves(*f.Window, 0), (std::vector<std::string>{"A", "B", "C", "E"}));

        // Files dragged in are the main window's to open, though they come as text too.
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/pad.txt"))});
        file.setText(QStringLiteral("instrument = X\n"));
        QDragEnterEvent withFile(QPoint(40, 300), Qt::CopyAction, &file, Qt::LeftButton,
                                 Qt::NoModifier);
        QCoreApplication::sendEvent(box->viewport(), &withFile);
        QVERIFY(!withFile.isAccepted());

        // A press on a selected step keeps the selection for a drag; a click without one
        // makes it the only step.
        f.Select(0, {1, 2});
        TInstrumentStripView& selected = StripOf(f.Window->Waveset().Instrument(0, 2));
        QTest::mousePress(selected.NumberLabel(), Qt::LeftButton);
        QCOMPARE(f.Selection().Indices(), (std::vector<std::int32_t>{1, 2}));
        QTest::mouseRelease(selected.NumberLabel(), Qt::LeftButton);
        QCOMPARE(f.Selection().Indices(), std::vector<std::int32_t>{2});

        // The number is where a strip is taken to be dragged.
        TInstrumentStripView& strip = StripOf(f.Window->Waveset().Instrument(0, 2));
        QCOMPARE(strip.NumberLabel()->cursor().shape(), Qt::OpenHandCursor);
        // The window's handler is cut off, so the signal starts no real drag; the spy alone counts
        // it.
        QObject::disconnect(&strip, &TInstrumentStripView::DragStarted, f.Window.get(), nullptr);
        QSignalSpy started(&strip, &TInstrumentStripView::DragStarted);
        const QPoint number = strip.NumberLabel()->geometry().center();
        QTest::mousePress(strip.NumberLabel(), Qt::LeftButton, {},
                          strip.NumberLabel()->rect().center());
        // A move 30 px down from the number's centre, with the left button held, sent to the
        // strip, must start exactly one drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(number + QPoint(0, 30)),
                         QPointF(strip.mapToGlobal(number + QPoint(0, 30))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&strip, &move);
        QCOMPARE(started.count(), 1);
    }

  private:
    // Created in initTestCase, installed for every window built later, and deleted in
    // cleanupTestCase.
    TDIBImageList* skin_ = nullptr;
};

// QTEST_MAIN supplies main() with a QApplication. The .moc include is needed because the test
// class is declared in this .cpp.
QTEST_MAIN(SequenceCommandsTest)
#include "sequence_commands_test.moc"
