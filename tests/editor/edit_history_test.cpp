/*
 * Tests the document window's undo history: each user edit, from a knob gesture to typing, a
 * sample choice, a waveset file or adding or deleting an instrument, becomes one QUndoStack step.
 * Undo of that step gives back the loaded bytes, controls and modified mark, and redo gives back
 * the edited ones. Loaded adds a generated song to the fixture's window, MakeEdit makes each named
 * edit through mouse and key events, and ControlsAgree compares every control with the document.
 * Further tests cover how runs of keys and typing group into steps, the modified mark against the
 * saved state, an empty history after new and open, and field menus and Ctrl+Z using the
 * document's history.
 */
#include "editor/EditorFixture.h"

#include "app/Application.h"
#include "controls/DIBContainer.h"
#include "controls/DIBEdit.h"
#include "controls/DIBGlyphButton.h"
#include "controls/DIBImageList.h"
#include "controls/DIBKnob.h"
#include "controls/SkinImages.h"
#include "editor/EditHistory.h"
#include "editor/EditSteps.h"
#include "editor/KnobPressReset.h"
#include "editor/NameEdit.h"
#include "editor/NotesMemo.h"
#include "editor/SampleChooser.h"
#include "uikit/ByteText.h"
#include "uikit/QdAction.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Oscillator 1 holds three instruments, the others one each; every value differs from
// what a new instrument gets.
std::string SongText() {
    // The three numbers after the bank name are written back as read, as the saved line checked
    // further on shows.
    std::string text = "'Song\r\n'----\r\n\r\nwaveset = bank.sf2, 10, 20, 30\r\n\r\n";
    const char* waves[] = {"Piano", "Organ", "bass"};
    // Waves follow (osc + i) % 3, so oscillator 0 holds Piano, Organ and bass, and oscillators 1
    // to 3 hold Organ, bass and Piano. Hold is 100 * i + 50 * osc + 40, giving 240 for the third
    // instrument of oscillator 0 and 190 for oscillator 3.
    for (int osc = 0; osc < 4; ++osc) {
        text += "osc = " + std::to_string(osc) + "\r\n";
        for (int i = 0; i < (osc == 0 ? 3 : 1); ++i) {
            text += std::string("instrument = ") + waves[(osc + i) % 3] +
                    "\r\ntranspose = " + std::to_string(i + 2) +
                    "\r\nhold = " + std::to_string(100 * i + 50 * osc + 40) +
                    "\r\nblend = " + std::to_string(30 * i + 20) +
                    "\r\nvolume = " + std::to_string(90 + i) + "\r\nreserved = 0, 0\r\n\r\n";
        }
    }
    return text;
}

// Counts what a document tells its observers.
struct CountingObserver : DocumentObserver {
    // Stores counts every per-value notification (effect, text or instrument), so one stored value
    // adds exactly one.
    int Stores = 0;
    int Ends = 0;
    int ModifiedNotes = 0;
    void EffectChanged(SarvikKnob) override { ++Stores; }
    void TextChanged(SarvikField) override { ++Stores; }
    void InstrumentChanged(int, int) override { ++Stores; }
    void ModifiedChanged() override { ++ModifiedNotes; }
    void ChangesEnded() override { ++Ends; }
    void Clear() { Stores = Ends = ModifiedNotes = 0; }
};

// A window with the song loaded, on its Oscillators page.
struct Loaded : Fixture {
    std::string LoadedBytes;

    Loaded() {
        WriteBytes(Host / "song.txt", SongText());
        // Every test depends on the song, so a failed load stops the run.
        if (!Window->LoadFromFile(Host / "song.txt")) {
            qFatal("the song did not load");
        }
        // The document's text right after the load, which a full undo must give back byte for
        // byte.
        LoadedBytes = Window->Waveset().BuildText();
        Window->PagesSarvik->setCurrentWidget(Window->TabSarvikOsc);
    }

    QUndoStack& Stack() const { return *Window->UndoStack(); }
    std::string Bytes() const { return Window->Waveset().BuildText(); }
    TInstrumentStripView& Strip(std::size_t osc, std::size_t index) const {
        return StripOf(InstrumentAt(*Window, osc, index));
    }
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // sendEvent delivers at once, so the knob has handled the event before the next line runs.
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A drag of `moves` moves, each one pixel up; the knob puts the cursor back at the press
// point after each.
void Drag(QWidget* knob, int moves) {
    // Each move goes to one pixel above the press point, so each counts as one pixel of travel: 12
    // moves make a 12-pixel drag.
    const QPoint press = knob->rect().center();
    SendMouse(knob, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (int move = 0; move < moves; ++move) {
        SendMouse(knob, QEvent::MouseMove, press - QPoint(0, 1), Qt::NoButton, Qt::LeftButton);
    }
    SendMouse(knob, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
}

void TypeAtEnd(QWidget* field, const QString& text) {
    field->setFocus();
    // Ctrl+End puts the cursor at the end of the whole text, in the one-line field and in the
    // notes alike.
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Makes the named edit as a user would.
void MakeEdit(Loaded& f, const QString& edit) {
    TFrmSarvikFile& window = *f.Window;
    KnobPressReset::Instance().Forget(); // no press of an earlier edit counts as the first
    if (edit == "Chorus") {
        window.PagesSarvik->setCurrentWidget(window.TabSarvikWaveset);
        QTest::mouseClick(window.KnbSarvikChorus, Qt::LeftButton);
        QTest::keyClick(window.KnbSarvikChorus, Qt::Key_PageUp);
    } else if (edit == "Volume") {
        // The second instrument of oscillator 0 (Organ, volume 91) is dragged 12 pixels up.
        Drag(f.Strip(0, 1).Knob(InstrumentKnob::Volume), 12);
    } else if (edit == "Hold") {
        // A fake tick source puts the two right presses exactly 100 ticks apart, so KnobPressReset
        // judges the pair the same way on every run; the real source is restored afterwards.
        std::uint32_t now = 1000;
        KnobPressReset::Instance().SetTickSource([&now] { return now; });
        KnobPressReset::Instance().Forget();
        TDIBKnob* hold = f.Strip(0, 2).Knob(InstrumentKnob::Hold);
        QTest::mouseClick(hold, Qt::RightButton);
        now += 100;
        QTest::mouseClick(hold, Qt::RightButton);
        KnobPressReset::Instance().SetTickSource({});
    } else if (edit == "Waveset File") {
        window.PagesSarvik->setCurrentWidget(window.TabSarvikWaveset);
        window.EdtWaveset->setFocus();
        // Selecting all first makes the typed name replace "bank.sf2" instead of being appended to
        // it.
        window.EdtWaveset->selectAll();
        QTest::keyClicks(window.EdtWaveset, QStringLiteral("other.sf2"));
    } else if (edit == "Waveset File browsed") {
        window.PagesSarvik->setCurrentWidget(window.TabSarvikWaveset);
        // The scripted prompt answers the browse dialog with the path of other.sf2.
        f.Prompts.FileChoices.push_back(PathToText(f.Host / "Samples" / "other.sf2"));
        QTest::mouseClick(window.BtnBrowseWavesetFile, Qt::LeftButton);
    } else if (edit == "Waveset Name") {
        window.PagesSarvik->setCurrentWidget(window.TabSarvikWaveset);
        TypeAtEnd(window.EdtWavesetName, QStringLiteral(" two"));
    } else if (edit == "Notes") {
        window.PagesSarvik->setCurrentWidget(window.TabSarvikWaveset);
        TypeAtEnd(window.MmoSarvikWavesetNotes, QStringLiteral("Soft pad"));
    } else if (edit == "Wave") {
        // Typing "X" after "bass" on oscillator 2 gives a wave the bank lacks.
        TypeAtEnd(f.Strip(2, 0).WaveEdit(), QStringLiteral("X"));
    } else if (edit == "Sample") {
        QTest::mouseClick(f.Strip(0, 0).SampleButton(), Qt::LeftButton);
        QTest::keyClick(window.SampleChooser->FilterField(), Qt::Key_Up); // Organ
        QTest::keyClick(window.SampleChooser->FilterField(), Qt::Key_Return);
    } else if (edit == "Add Instrument") {
        window.AddInstrumentToOscillator(1);
    } else if (edit == "Delete Instrument") {
        // The strip's menu must be opened so that the delete action knows its instrument; the
        // popup is hidden and the action triggered directly, and pending events then run before
        // the bytes are read.
        ContextMenuOn(&f.Strip(0, 1));
        window.PopupInst->hide();
        window.ActDelInstrument->trigger();
        QCoreApplication::processEvents();
    } else {
        qFatal("unknown edit");
    }
}

// Every built strip and every effect knob shows what the document holds.
bool ControlsAgree(const TFrmSarvikFile& window) {
    // Texts are compared as bytes, label numbers run from 1, and each wave field's accessible
    // description must hold the missing-wave note for its wave.
    const TSarvikWaveset& document = window.Waveset();
    if (window.KnbSarvikChorus->Position() != document.Chorus() ||
        window.KnbSarvikReverb->Position() != document.Reverb() ||
        window.KnbSarvikDelay->Position() != document.Delay() ||
        TextToBytes(window.EdtWaveset->text()) != document.WavesetFile() ||
        TextToBytes(window.EdtWavesetName->text()) != document.WavesetName()) {
        return false;
    }
    for (const auto& oscillator : document.Oscillators()) {
        for (const auto& instrument : oscillator->Instruments()) {
            TInstrumentStripView* strip = window.StripAt(oscillator->Box(), instrument->Index());
            if (!strip || TextToBytes(strip->WaveEdit()->text()) != instrument->Wave() ||
                strip->NumberLabel()->text() != QString::number(instrument->Index() + 1) ||
                strip->WaveEdit()->accessibleDescription() !=
                    BytesToText(document.MissingWaveNote(instrument->Wave()))) {
                return false;
            }
            for (const InstrumentKnob knob : AllInstrumentKnobs) {
                if (strip->Knob(knob)->Position() != instrument->Knob(knob)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool Marked(const TFrmSarvikFile& window) {
    // The window title carries a '*' while the document is modified.
    return window.windowTitle().contains(QLatin1Char('*'));
}

std::vector<InstrumentValues> SettingsOfOscillator(const TFrmSarvikFile& window, int box) {
    std::vector<InstrumentValues> settings;
    for (const auto& instrument :
         window.Waveset().Oscillators()[static_cast<std::size_t>(box)]->Instruments()) {
        settings.push_back(instrument->Values());
    }
    return settings;
}

// InstrumentValues are compared whole and in order, so a deleted instrument brought back elsewhere
// would fail.
bool SameSettings(const std::vector<InstrumentValues>& a, const std::vector<InstrumentValues>& b) {
    return a == b;
}

} // namespace

class EditHistoryTest : public QObject {
    Q_OBJECT
  private slots:
    // Fonts and a skin at scale 1.0 are set once for all tests; the skin is deleted when the run
    // ends.
    void initTestCase() {
        InstallFontSubstitutes();
        skin_ = CreateSkinImages(1.0, nullptr);
        SetSkinImages(skin_);
    }
    void cleanupTestCase() { delete skin_; }

    void eachEditIsOneStepThatUndoAndRedoTakeWhole_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("step");
        for (const char* edit :
             {"Chorus", "Volume", "Hold", "Waveset File", "Waveset Name", "Notes", "Wave", "Sample",
              "Add Instrument", "Delete Instrument"}) {
            QTest::newRow(edit) << QString::fromLatin1(edit) << QString::fromLatin1(edit);
        }
        // Browsing for a file yields the same step name as typing one.
        QTest::newRow("Waveset File browsed") << "Waveset File browsed"
                                              << "Waveset File";
    }
    void eachEditIsOneStepThatUndoAndRedoTakeWhole() {
        QFETCH(QString, edit);
        QFETCH(QString, step);
        Loaded f;
        QVERIFY(!f.Stack().canUndo());
        MakeEdit(f, edit);
        const std::string edited = f.Bytes();
        QVERIFY(edited != f.LoadedBytes);
        // One step only: the knob gestures, runs of keys and typed text of an edit must not split
        // into several steps.
        QCOMPARE(f.Stack().count(), 1);
        QCOMPARE(f.Stack().undoText(), step);
        QVERIFY(f.Window->IsModified());
        QVERIFY(Marked(*f.Window));

        f.Stack().undo();
        QCOMPARE(f.Bytes(), f.LoadedBytes);
        QVERIFY(!f.Window->IsModified());
        QVERIFY(!Marked(*f.Window));
        // The text view must match the document's built text, with line ends shown as single
        // newlines.
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        QVERIFY(ControlsAgree(*f.Window));
        QCOMPARE(f.Stack().redoText(), step);

        f.Stack().redo();
        QCOMPARE(f.Bytes(), edited);
        QVERIFY(f.Window->IsModified());
        QVERIFY(Marked(*f.Window));
        QCOMPARE(ViewText(*f.Window), DocumentText(*f.Window));
        QVERIFY(ControlsAgree(*f.Window));
        // No edit and no undo may raise a message box.
        QCOMPARE(f.Prompts.Messages.size(), 0);
    }

    void manyEditsUndoToTheLoadedBytesAndRedoToTheEditedOnes() {
        Loaded f;
        for (const char* edit : {"Volume", "Waveset Name", "Add Instrument", "Sample",
                                 "Delete Instrument", "Chorus", "Notes", "Waveset File"}) {
            MakeEdit(f, QString::fromLatin1(edit));
        }
        const std::string edited = f.Bytes();
        // Eight edits give eight steps, each undone separately until canUndo is false.
        QCOMPARE(f.Stack().count(), 8);
        while (f.Stack().canUndo()) {
            f.Stack().undo();
        }
        QCOMPARE(f.Bytes(), f.LoadedBytes);
        QVERIFY(!f.Window->IsModified());
        QVERIFY(ControlsAgree(*f.Window));
        while (f.Stack().canRedo()) {
            f.Stack().redo();
        }
        QCOMPARE(f.Bytes(), edited);
        QVERIFY(ControlsAgree(*f.Window));
    }

    void gesturesAreSteps() {
        Loaded f;
        TDIBKnob* volume = f.Strip(0, 0).Knob(InstrumentKnob::Volume);
        Drag(volume, 30);
        QCOMPARE(f.Stack().count(), 1);

        // A drag that ends where it began changes nothing and leaves no step.
        const QPoint press = volume->rect().center();
        SendMouse(volume, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // Five pixels up and five back ends at the start value, so the stack stays at one step.
        SendMouse(volume, QEvent::MouseMove, press - QPoint(0, 5), Qt::NoButton, Qt::LeftButton);
        SendMouse(volume, QEvent::MouseMove, press + QPoint(0, 5), Qt::NoButton, Qt::LeftButton);
        SendMouse(volume, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.Stack().count(), 1);

        // Keys: a run until the focus leaves the knob.
        TDIBKnob* blend = f.Strip(1, 0).Knob(InstrumentKnob::Blend);
        // The click focuses the knob; the five Up keys that follow form one step.
        QTest::mouseClick(blend, Qt::LeftButton);
        for (int key = 0; key < 5; ++key) {
            QTest::keyClick(blend, Qt::Key_Up);
        }
        QCOMPARE(f.Stack().count(), 2);
        const std::int32_t afterFirstRun = blend->Position();
        // Moving the focus to the wave field ends the run, so the next five keys make a third
        // step, and undoing it gives back afterFirstRun.
        f.Strip(1, 0).WaveEdit()->setFocus();
        QTest::mouseClick(blend, Qt::LeftButton);
        for (int key = 0; key < 5; ++key) {
            QTest::keyClick(blend, Qt::Key_Up);
        }
        QCOMPARE(f.Stack().count(), 3);
        f.Stack().undo();
        QCOMPARE(InstrumentAt(*f.Window, 1, 0).Blend(), afterFirstRun);
        QCOMPARE(blend->Position(), afterFirstRun);

        // A second without a change ends a run of keys too.
        auto now = std::chrono::steady_clock::now();
        // The history's clock is replaced so the gaps between keys are exact.
        f.Window->History().SetClock([&now] { return now; });
        KnobPressReset::Instance().Forget(); // the click is no second press of a reset
        // After the undo the stack holds three steps with one undone; this new step drops it, so
        // the count stays at 3.
        QTest::mouseClick(blend, Qt::LeftButton);
        QTest::keyClick(blend, Qt::Key_Up);
        now += std::chrono::milliseconds(900);
        QTest::keyClick(blend, Qt::Key_Up);
        // 900 ms is within a second, so the key joins the run; after 1100 more ms the next key
        // starts a fourth step.
        QCOMPARE(f.Stack().count(), 3);
        now += std::chrono::milliseconds(1100);
        QTest::keyClick(blend, Qt::Key_Up);
        QCOMPARE(f.Stack().count(), 4);
        f.Window->History().SetClock({});
        f.Stack().undo();
        f.Stack().undo();
        QCOMPARE(blend->Position(), afterFirstRun);

        // Typing: one step per field until the focus leaves it.
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikWaveset);
        // Traced: "abc" and Backspace are one step (name "Songab"), the notes one more, and "d"
        // after coming back a third; with the undone step dropped that makes 5.
        TypeAtEnd(f.Window->EdtWavesetName, QStringLiteral("abc"));
        QTest::keyClick(f.Window->EdtWavesetName, Qt::Key_Backspace);
        TypeAtEnd(f.Window->MmoSarvikWavesetNotes, QStringLiteral("xy"));
        TypeAtEnd(f.Window->EdtWavesetName, QStringLiteral("d"));
        QCOMPARE(f.Stack().count(), 5);
        QCOMPARE(f.Stack().undoText(), QStringLiteral("Waveset Name"));
        QCOMPARE(f.Window->Waveset().WavesetName(), std::string("Songabd"));
        f.Stack().undo();
        QCOMPARE(f.Window->Waveset().WavesetName(), std::string("Songab"));
    }

    void aDeletedInstrumentComesBackAtItsPlace_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("middle") << 0 << 1;
        QTest::newRow("last") << 0 << 2;
        // Oscillator 0 has three instruments and oscillator 3 one, so first, middle, last and only
        // are each covered.
        QTest::newRow("the only one") << 3 << 0;
    }
    void aDeletedInstrumentComesBackAtItsPlace() {
        QFETCH(int, box);
        QFETCH(int, index);
        Loaded f;
        const std::vector<InstrumentValues> before = SettingsOfOscillator(*f.Window, box);
        ContextMenuOn(&f.Strip(static_cast<std::size_t>(box), static_cast<std::size_t>(index)));
        f.Window->PopupInst->hide();
        f.Window->ActDelInstrument->trigger();
        QCoreApplication::processEvents();
        const std::string deleted = f.Bytes();
        QCOMPARE(f.Stack().undoText(), QStringLiteral("Delete Instrument"));

        f.Stack().undo();
        // Undo puts the instrument back at its index with all its values, and the window is
        // unmodified again.
        QVERIFY(SameSettings(SettingsOfOscillator(*f.Window, box), before));
        QCOMPARE(f.Bytes(), f.LoadedBytes);
        QVERIFY(ControlsAgree(*f.Window));
        QVERIFY(!f.Window->IsModified());
        f.Stack().redo();
        QCOMPARE(f.Bytes(), deleted);
        QVERIFY(ControlsAgree(*f.Window));
        // A second undo after redo gives the loaded bytes again, so the step can be taken more
        // than once.
        f.Stack().undo();
        QCOMPARE(f.Bytes(), f.LoadedBytes);
    }

    void aNewEditAfterAnUndoDropsTheRedo() {
        Loaded f;
        MakeEdit(f, QStringLiteral("Volume"));
        f.Stack().undo();
        QVERIFY(f.Stack().canRedo());
        MakeEdit(f, QStringLiteral("Wave"));
        // The pushed "Wave" step replaces the undone "Volume" step, leaving a count of 1.
        QVERIFY(!f.Stack().canRedo());
        QCOMPARE(f.Stack().count(), 1);
        QCOMPARE(f.Stack().undoText(), QStringLiteral("Wave"));
    }

    void eachGestureAndUndoStoresItsValueOnce() {
        Loaded f;
        CountingObserver counted;
        f.Window->Waveset().AddObserver(counted);
        TDIBKnob* volume = f.Strip(1, 0).Knob(InstrumentKnob::Volume);
        const int start = volume->Position();
        // The click only focuses the knob; the counts are cleared after it so that only the key
        // press is counted.
        QTest::mouseClick(volume, Qt::LeftButton);
        counted.Clear();
        QTest::keyClick(volume, Qt::Key_Up);
        QCOMPARE(counted.Stores, 1);
        QCOMPARE(counted.Ends, 1);
        QCOMPARE(counted.ModifiedNotes, 1); // the mark came, once

        counted.Clear();
        // Typing a digit on the focused knob opens a line edit for a value, which takes the focus
        // and is confirmed with Return.
        QTest::keyClicks(volume, QStringLiteral("5"));
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(volume->Position(), 20); // the file's 5
        QCOMPARE(counted.Stores, 1);
        QCOMPARE(counted.Ends, 1);
        // The document is already modified, so the mark is not announced again.
        QCOMPARE(counted.ModifiedNotes, 0);

        counted.Clear();
        f.Stack().undo();
        QCOMPARE(counted.Stores, 1);
        QCOMPARE(counted.Ends, 1);
        f.Stack().undo();
        QCOMPARE(volume->Position(), start);
        // Each undo stores one value; the second returns to the loaded state and announces the
        // mark once more as it goes.
        QCOMPARE(counted.Stores, 2);
        QCOMPARE(counted.ModifiedNotes, 1); // back at the loaded state: the mark went, once
        QVERIFY(!Marked(*f.Window));
        f.Window->Waveset().RemoveObserver(counted);
    }

    void aChangePastTheHistoryKeepsTheMarkAndGivesTheHistoryUp() {
        Loaded f;
        MakeEdit(f, QStringLiteral("Chorus"));
        // An instrument added on the document itself, outside the window's steps, empties the
        // history but keeps the mark, and the strips still follow the document.
        f.Window->Waveset().Oscillator(0).AddInstrument();
        QCOMPARE(f.Stack().count(), 0);
        QVERIFY(!f.Stack().canUndo());
        QVERIFY(f.Window->IsModified());
        QVERIFY(Marked(*f.Window));
        QVERIFY(ControlsAgree(*f.Window));
    }

    void theModifiedMarkFollowsTheSavedState() {
        Loaded f;
        MakeEdit(f, QStringLiteral("Volume"));
        QVERIFY(f.Window->SaveToFile(f.Host / "song.txt"));
        const std::string saved = f.Bytes();
        QVERIFY(!f.Window->IsModified());
        // After saving, the saved bytes, not the loaded ones, count as unmodified.
        QCOMPARE(f.Stack().count(), 1); // saving keeps the history
        MakeEdit(f, QStringLiteral("Chorus"));
        QVERIFY(Marked(*f.Window));
        f.Stack().undo();
        QCOMPARE(f.Bytes(), saved);
        QVERIFY(!f.Window->IsModified());
        QVERIFY(!Marked(*f.Window));
        f.Stack().undo();
        QCOMPARE(f.Bytes(), f.LoadedBytes);
        // Undoing past the save gives bytes that differ from the file on disk, so the mark comes
        // back.
        QVERIFY(f.Window->IsModified()); // the file now holds the saved state
        QVERIFY(Marked(*f.Window));
    }

    void newOpenAndAFailedLoadStartAnEmptyHistory() {
        Loaded f;
        MakeEdit(f, QStringLiteral("Chorus"));
        // Loading again, even the same file, empties the history and clears the mark; NewFile does
        // the same.
        QVERIFY(f.Window->LoadFromFile(f.Host / "song.txt"));
        QCOMPARE(f.Stack().count(), 0);
        QVERIFY(!f.Window->IsModified());

        MakeEdit(f, QStringLiteral("Chorus"));
        f.Window->NewFile();
        QCOMPARE(f.Stack().count(), 0);
        QVERIFY(!f.Window->IsModified());

        // What a damaged file left differs from every file: no undo clears the mark.
        WriteBytes(f.Host / "bad.txt", "waveset = w.sf2\r\nosc = 9\r\ninstrument = X\r\n");
        // The damaged file still loads, but the window starts marked modified with an empty
        // history.
        QVERIFY(f.Window->LoadFromFile(f.Host / "bad.txt"));
        QCOMPARE(f.Stack().count(), 0);
        QVERIFY(f.Window->IsModified());
        MakeEdit(f, QStringLiteral("Chorus"));
        f.Stack().undo();
        QVERIFY(f.Window->IsModified());
        QVERIFY(Marked(*f.Window));

        // A good file after it: undo leads back to what is in that file again.
        QVERIFY(f.Window->LoadFromFile(f.Host / "bad.txt"));
        // After the good file loads, the unmodified state is that file again, so undo clears the
        // mark once more.
        QVERIFY(f.Window->LoadFromFile(f.Host / "song.txt"));
        MakeEdit(f, QStringLiteral("Chorus"));
        f.Stack().undo();
        QVERIFY(!f.Window->IsModified());
    }

    void deletingAnInstrumentAsFreshAsItsReplacementIsNoStep() {
        // In a new file every instrument is fresh, so deleting oscillator 1's only instrument
        // leaves no step and no mark.
        Fixture f;
        ContextMenuOn(&StripOf(InstrumentAt(*f.Window, 1, 0)));
        f.Window->PopupInst->hide();
        f.Window->ActDelInstrument->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(f.Window->UndoStack()->count(), 0);
        QVERIFY(!f.Window->IsModified());
        QVERIFY(!Marked(*f.Window));
    }

    void undoPutsBackTheWavesAFileFilledAndRedoNeverFillsAgain() {
        Fixture f;
        f.Window->EdtWaveset->setFocus();
        // Typing a bank into the empty waveset field of a new file fills every empty wave with
        // "bass" and also gives the waveset its name, all in one step.
        QTest::keyClicks(f.Window->EdtWaveset, QStringLiteral("bank.sf2"));
        TSarvikWaveset& document = f.Window->Waveset();
        QCOMPARE(InstrumentAt(*f.Window, 0, 0).Wave(), std::string("bass"));
        QCOMPARE(document.WavesetName(), std::string("bank.sf2"));
        QCOMPARE(f.Window->UndoStack()->count(), 1);
        const std::string filled = document.BuildText();

        f.Window->UndoStack()->undo();
        // Undo empties the filled waves along with the file and the name, and the new file is
        // unmodified again.
        QCOMPARE(InstrumentAt(*f.Window, 0, 0).Wave(), std::string());
        QCOMPARE(document.WavesetFile(), std::string());
        QCOMPARE(document.WavesetName(), std::string());
        QVERIFY(!f.Window->IsModified());

        // The bank lists other names now: redo still gives the waves it gave.
        WriteBytes(f.Host / "Samples" / "bank.sf2", Bank(InstRecords({"Celesta", "EOI"})));
        f.Window->UndoStack()->redo();
        QCOMPARE(document.BuildText(), filled);
        QCOMPARE(StripOf(InstrumentAt(*f.Window, 3, 0)).WaveEdit()->text(), QStringLiteral("bass"));
    }

    void aTypedWavesetFileIsStoredInTheLowerCaseTheFileReadsBackIn() {
        Loaded f;
        TFrmSarvikFile& window = *f.Window;
        TSarvikWaveset& document = window.Waveset();
        window.PagesSarvik->setCurrentWidget(window.TabSarvikWaveset);
        window.EdtWaveset->setFocus();
        window.EdtWaveset->selectAll();
        // The document takes the name in lower case at once; the field shows it as typed until the
        // focus leaves.
        QTest::keyClicks(window.EdtWaveset, QStringLiteral("FluidR3_GM.sf2"));
        QCOMPARE(document.WavesetFile(), std::string("fluidr3_gm.sf2"));
        QCOMPARE(window.EdtWaveset->text(),
                 QStringLiteral("FluidR3_GM.sf2")); // as typed, till left
        window.EdtWavesetName->setFocus();
        QCOMPARE(window.EdtWaveset->text(), QStringLiteral("fluidr3_gm.sf2"));
        // The waveset had its own name, "Song", so typing a file does not replace it.
        QCOMPARE(document.WavesetName(), std::string("Song")); // a name of its own stays
        QCOMPARE(f.Stack().count(), 1);

        QVERIFY(window.SaveToFile(f.Host / "song.txt"));
        const std::string saved = ReadBytes(f.Host / "song.txt");
        // The saved line holds the lower-case name and the three values from the loaded line.
        QVERIFY(saved.find("\r\nwaveset = fluidr3_gm.sf2, 10, 20, 30\r\n") != std::string::npos);
        f.Stack().undo();
        QCOMPARE(document.WavesetFile(), std::string("bank.sf2"));
        QCOMPARE(window.EdtWaveset->text(), QStringLiteral("bank.sf2"));
        f.Stack().redo();
        // Opened again, the file reads as it was saved.
        QVERIFY(window.LoadFromFile(f.Host / "song.txt"));
        // Loading the saved file again gives the same text byte for byte.
        QCOMPARE(document.BuildText(), saved);

        // A name that follows the file takes the form the file keeps.
        Fixture fresh;
        fresh.Window->EdtWaveset->setFocus();
        // In a new file the name follows the file and takes its lower-case form, backslash kept.
        QTest::keyClicks(fresh.Window->EdtWaveset, QStringLiteral("Pads\\Soft.SF2"));
        QCOMPARE(fresh.Window->Waveset().WavesetName(), std::string("pads\\soft.sf2"));
        QCOMPARE(fresh.Window->EdtWavesetName->text(), QStringLiteral("pads\\soft.sf2"));
    }

    void aFieldsMenuUndoesTheDocumentsSteps_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << "name";
        // The notes menu is asked for on the viewport, since that is the widget that gets the
        // clicks in a plain text edit.
        QTest::newRow("notes, clicked on its viewport") << "notes";
    }
    void aFieldsMenuUndoesTheDocumentsSteps() {
        QFETCH(QString, field);
        Loaded f;
        f.Window->PagesSarvik->setCurrentWidget(f.Window->TabSarvikWaveset);
        QWidget* typed = field == "name" ? static_cast<QWidget*>(f.Window->EdtWavesetName)
                                         : f.Window->MmoSarvikWavesetNotes;
        QWidget* clicked = field == "name" ? typed : f.Window->MmoSarvikWavesetNotes->viewport();
        TypeAtEnd(typed, QStringLiteral("abc"));
        QContextMenuEvent asked(QContextMenuEvent::Mouse, QPoint(5, 5),
                                clicked->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(clicked, &asked);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The first two menu actions are the document's Undo and Redo: Undo is enabled by the
        // typed step, Redo is not.
        QAction* undo = menu->actions().value(0);
        QAction* redo = menu->actions().value(1);
        QVERIFY(undo && undo->text().startsWith(QStringLiteral("&Undo")) && undo->isEnabled());
        QVERIFY(redo && redo->text().startsWith(QStringLiteral("&Redo")) && !redo->isEnabled());
        undo->trigger();
        menu->close();
        // Triggering Undo removes the whole typed run and gives the loaded bytes.
        QCOMPARE(f.Bytes(), f.LoadedBytes);
        QVERIFY(f.Stack().canRedo());
    }

    void ctrlZInAFieldUndoesTheDocumentsSteps() {
        Loaded f;
        MakeEdit(f, QStringLiteral("Chorus"));
        TypeAtEnd(f.Window->EdtWavesetName, QStringLiteral("abc"));
        QCOMPARE(f.Stack().count(), 2);
        // Ctrl+Z in the field undoes the typed step and sets the field back to "Song".
        QTest::keyClick(f.Window->EdtWavesetName, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Window->EdtWavesetName->text(), QStringLiteral("Song"));
        QCOMPARE(f.Window->Waveset().WavesetName(), std::string("Song"));
        // The field has no history of its own: the next Ctrl+Z undoes the knob.
        QTest::keyClick(f.Window->EdtWavesetName, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Bytes(), f.LoadedBytes);
        QVERIFY(!f.Window->IsModified());
        // Ctrl+Y and Ctrl+Shift+Z each redo one step, restoring the knob and then "Songabc" with
        // nothing left to redo.
        QTest::keyClick(f.Window->EdtWavesetName, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(f.Window->EdtWavesetName, Qt::Key_Z,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.Window->EdtWavesetName->text(), QStringLiteral("Songabc"));
        QVERIFY(!f.Stack().canRedo());

        // The same in the notes.
        TypeAtEnd(f.Window->MmoSarvikWavesetNotes, QStringLiteral("pad"));
        // The notes field also sends Ctrl+Z to the document, so the typed "pad" is gone from both
        // the document and the field.
        QTest::keyClick(f.Window->MmoSarvikWavesetNotes, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Window->Waveset().Notes(), std::string());
        QCOMPARE(f.Window->MmoSarvikWavesetNotes->toPlainText(), QString());
    }

  private:
    // Owned by the test object: made in initTestCase and deleted in cleanupTestCase.
    TDIBImageList* skin_ = nullptr;
};

// Creates the application the widgets need and runs every private slot, data rows included.
QTEST_MAIN(EditHistoryTest)
#include "edit_history_test.moc"
