/*
 * Plays gestures on the open document window through the input a user would give: key clicks,
 * wheel and mouse events sent to the widgets, and triggered menu actions. Perform advances the
 * soak's clock by the gesture's pause and then hands each kind to a helper; ShowPage, Strip and
 * KnobOf first bring the target widget into view. Answers to questions a step may ask are queued
 * in the fixture's prompts before the step and cleared after it, and Settle lets pending events
 * run out. After every open, AttachClock must tie the new window's history to the soak's clock.
 */
#include "soak/SoakDriver.h"

#include "app/MainWindowFixture.h"

#include "app/DocumentManager.h"
#include "app/OutsideChanges.h"
#include "controls/DIBEdit.h"
#include "controls/DIBKnob.h"
#include "document/SarvikFile.h"
#include "editor/EditHistory.h"
#include "editor/InstrumentStripView.h"
#include "editor/NameEdit.h"
#include "editor/NotesMemo.h"
#include "editor/OscillatorsPage.h"
#include "editor/SequenceCommands.h"
#include "editor/WavesetPage.h"
#include "uikit/ByteText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

#include <array>

namespace {

struct KnobKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Held;
};

// Same order as KnobKeyNames, so a gesture's Way picks the key its description names.
constexpr std::array<KnobKey, KnobKeyCount> KnobKeys{{
    {Qt::Key_Up, Qt::NoModifier},
    {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_PageUp, Qt::NoModifier},
    {Qt::Key_PageDown, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},
    {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Up, Qt::ControlModifier},
    {Qt::Key_Down, Qt::ControlModifier},
    {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},
    {Qt::Key_Up, Qt::ShiftModifier},
    {Qt::Key_Down, Qt::ShiftModifier},
}};

// Same order as StripKnobNames, indexed by the gesture's Choice.
constexpr std::array<InstrumentKnob, 4> StripKnobs{InstrumentKnob::Transpose, InstrumentKnob::Hold,
                                                   InstrumentKnob::Blend, InstrumentKnob::Volume};

// Where a held key of a click comes from.
Qt::KeyboardModifiers HeldKeys(int held) {
    // 1 is Ctrl and 2 is Shift, as Describe's Held names them; any other value holds no key.
    return held == 1 ? Qt::ControlModifier : held == 2 ? Qt::ShiftModifier : Qt::NoModifier;
}

// One character typed, as a keyboard delivers it.
void TypeCharacter(QWidget* field, QChar character) {
    // A line break is sent as the Return key.
    if (character == QLatin1Char('\n')) {
        QTest::keyClick(field, Qt::Key_Return);
    } else if (character.unicode() < 0x80) {
        QTest::keyClick(field, static_cast<char>(character.unicode()));
    } else {
        // Beyond ASCII a keyboard sends the text with a key code of its own or none.
        const Qt::Key key = character.unicode() <= 0xFF ? static_cast<Qt::Key>(character.unicode())
                                                        : Qt::Key_unknown;
        // Up to 0xFF, Qt's key codes equal the Latin-1 code point; above that there is no key
        // code, and the event's text carries the character.
        QTest::sendKeyEvent(QTest::Click, field, key, QString(character), Qt::NoModifier);
    }
}

} // namespace

TSoakDriver::TSoakDriver(Fixture& fixture, std::filesystem::path file)
    : fixture_(fixture), file_(std::move(file)) {}

TFrmSarvikFile& TSoakDriver::Window() const {
    TFrmSarvikFile* window = fixture_.Active();
    // With no active window nothing can go on, so qFatal ends the run.
    if (!window) {
        qFatal("the soak has no document window");
    }
    return *window;
}

QUndoStack& TSoakDriver::Stack() const {
    return *Window().UndoStack();
}

void TSoakDriver::AttachClock() {
    // The history reads time from now_, which only Perform advances, by the gestures' pauses, so a
    // replay of a seed sees the same times.
    Window().History().SetClock([this] { return now_; });
}

void TSoakDriver::Settle() {
    // Three rounds let events posted while handling earlier ones run as well; deferred deletes are
    // sent explicitly in each round.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TSoakDriver::ShowPage(QWidget* page) {
    QTabWidget* pages = Window().PagesSarvik;
    const int tab = pages->indexOf(page);
    if (pages->currentIndex() != tab) {
        QTabBar* bar = pages->tabBar();
        // The tab is clicked in its bar; a page that is still not current afterwards ends the run.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
    if (pages->currentIndex() != tab) {
        qFatal("a click on a tab did not show its page");
    }
}

TInstrumentStripView* TSoakDriver::Strip(int box, std::uint32_t place) {
    TFrmSarvikFile& window = Window();
    // An oscillator without steps gives no strip, and callers then note that and do nothing.
    const int count = window.Waveset().Oscillator(box).Count();
    if (count == 0) {
        return nullptr;
    }
    ShowPage(window.TabSarvikOsc);
    // Place is taken modulo the count: with 5 steps, a Place of 12 picks step 2.
    TInstrumentStripView* strip =
        window.StripAt(box, static_cast<int>(place % static_cast<std::uint32_t>(count)));
    if (strip) {
        // The user scrolls to it first.
        window.TabSarvikOsc->ScrollToStrip(*strip);
    }
    return strip;
}

QWidget* TSoakDriver::KnobOf(const Gesture& gesture, std::string& note) {
    switch (gesture.Type) {
    case GestureType::EffectKnobKeys:
    case GestureType::EffectKnobWheel:
    case GestureType::EffectKnobDrag: {
        TFrmSarvikFile& window = Window();
        ShowPage(window.TabSarvikWaveset);
        const std::array<TDIBKnob*, 3> knobs{window.KnbSarvikChorus, window.KnbSarvikReverb,
                                             window.KnbSarvikDelay};
        // Box was drawn below 3 for effect knobs, matching the three knobs of this array.
        return knobs[static_cast<std::size_t>(gesture.Box)];
    }
    default:
        break;
    }
    TInstrumentStripView* strip = Strip(gesture.Box, gesture.Place);
    if (!strip) {
        note = "no step in that oscillator";
        return nullptr;
    }
    // The note names the step reached, since the gesture's Place is only a number.
    note = "step " + std::to_string(strip->Index());
    return strip->Knob(StripKnobs[static_cast<std::size_t>(gesture.Choice)]);
}

void TSoakDriver::TurnByKeys(QWidget* knob, int key, int count) {
    // The knob gets the focus first, as if tabbed to, before its key clicks.
    knob->setFocus(Qt::TabFocusReason);
    const KnobKey& pressed = KnobKeys[static_cast<std::size_t>(key)];
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(knob, pressed.Key, pressed.Held);
    }
}

void TSoakDriver::TurnByWheel(QWidget* knob, int notches, int held) {
    // A knob turns by the wheel only while it has the focus.
    knob->setFocus(Qt::TabFocusReason);
    const QPoint at = knob->rect().center();
    // 120 is one notch of a wheel; a negative count turns down, with one event per notch.
    const int step = notches > 0 ? 120 : -120;
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(QPointF(at), QPointF(knob->mapToGlobal(at)), QPoint(), QPoint(0, step),
                          Qt::NoButton, HeldKeys(held), Qt::NoScrollPhase, false);
        QApplication::sendEvent(knob, &wheel);
    }
}

void TSoakDriver::TurnByDrag(QWidget* knob, int moves, int pixels) {
    const QPoint at = knob->rect().center();
    // Pressed at the centre, moved in equal steps and released where the last move ended: 3 moves
    // of 10 px end 30 px above the centre.
    QTest::mousePress(knob, Qt::LeftButton, {}, at);
    QPoint cursor = at;
    for (int i = 0; i < moves; ++i) {
        // Up turns the knob up; each move counts from where the last one left off.
        cursor -= QPoint(0, pixels);
        QMouseEvent move(QEvent::MouseMove, QPointF(cursor), QPointF(knob->mapToGlobal(cursor)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(knob, &move);
    }
    QTest::mouseRelease(knob, Qt::LeftButton, {}, cursor);
}

void TSoakDriver::Type(QWidget* field, const Gesture& gesture) {
    field->setFocus(Qt::MouseFocusReason);
    switch (gesture.Way) {
    case 0:
        // Ctrl+End puts the caret at the end of the text, so an append or an erase works from
        // there.
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        break;
    case 1:
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < gesture.Amount; ++i) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        // Erasing types nothing, so the gesture's text is not used.
        return;
    default:
        // Ctrl+A and Delete empty the field before the text is typed.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        break;
    }
    // Each UTF-16 unit of the decoded UTF-8 text is typed on its own.
    for (const QChar character : QString::fromUtf8(gesture.Text)) {
        TypeCharacter(field, character);
    }
}

void TSoakDriver::PressKey(int key, Qt::KeyboardModifiers modifiers) {
    // Shortcuts go where the focus is, as they would from a keyboard; with no focus widget they go
    // to the main window.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : fixture_.Window.get(), static_cast<Qt::Key>(key), modifiers);
}

bool TSoakDriver::Click(QAction* action) {
    // A disabled action is left alone and false tells the caller; the gesture then has no effect.
    if (!action->isEnabled()) {
        return false;
    }
    action->trigger();
    return true;
}

QAction* TSoakDriver::InstrumentAction(const char* caption) const {
    // The menu is found by its object name and the command by its exact caption; if either is
    // missing, the run ends.
    const auto* menu = fixture_.Window->findChild<QMenu*>(QStringLiteral("InstrumentMenu"));
    if (!menu) {
        qFatal("no Instrument menu");
    }
    for (QAction* action : menu->actions()) {
        if (action->text() == QLatin1String(caption)) {
            return action;
        }
    }
    qFatal("no Instrument menu command %s", caption);
}

void TSoakDriver::Sequence(const Gesture& gesture, GestureOutcome& outcome) {
    TFrmSarvikFile& window = Window();
    ShowPage(window.TabSarvikOsc);
    // The last command goes through its submenu. It and Insert Before (Choice 0) are sent by the
    // menu even when the key was drawn.
    const bool moveTo = gesture.Choice == SequenceCommandCount - 1;
    const QWidget* columns = window.TabSarvikOsc->ColumnsArea();
    QWidget* focus = QApplication::focusWidget();
    // The keys act where the steps are; elsewhere the menu is the way.
    const bool byKey =
        gesture.Way == 1 && !moveTo && gesture.Choice != 0 && focus && columns->isAncestorOf(focus);
    if (gesture.Way == 1 && !byKey) {
        outcome.Note = "by the menu: the focus is not on the steps";
    }
    if (byKey) {
        // Sends the first key of the command whose caption matches, to the widget among the steps
        // that has the focus.
        for (const SequenceCommand& command : SequenceCommandList()) {
            if (command.Caption == QLatin1String(SequenceCommandNames[gesture.Choice])) {
                const QKeyCombination key = command.Key[0];
                QTest::keyClick(focus, key.key(), key.keyboardModifiers());
            }
        }
        return;
    }
    if (moveTo) {
        QMenu* moveMenu = InstrumentAction("Move to Oscillator")->menu();
        // Amount indexes the submenu's actions: an Amount of 2 triggers the third.
        Click(moveMenu->actions().at(gesture.Amount));
    } else {
        Click(InstrumentAction(SequenceCommandNames[gesture.Choice]));
    }
}

void TSoakDriver::Save(const Gesture& gesture, GestureOutcome& outcome) {
    TFrmSarvikFile& window = Window();
    // Another program's change that the user kept is asked about before it is written over.
    fixture_.Prompts.Answers.push_back(gesture.Choice == 0 ? MessageAnswer::Overwrite
                                                           : MessageAnswer::Cancel);
    // Read before the save, because it decides whether a Cancel answer means nothing was written.
    const bool keptOutsideChange = window.OutsideChangeKept();
    const int asked = static_cast<int>(fixture_.Prompts.Messages.size());
    // Taken before the save, since the save changes the window's state.
    const bool couldSave = window.CanSave(false, false);
    if (gesture.Way == 0) {
        if (!Click(fixture_.Window->ActSave)) {
            outcome.Note = "Save is disabled";
            return;
        }
    } else {
        PressKey(Qt::Key_S, Qt::ControlModifier);
    }
    Settle();
    // Saved as far as the user can tell: the mark went. What the file holds is checked.
    outcome.Saved =
        couldSave && !window.IsModified() && !(keptOutsideChange && gesture.Choice != 0);
    // Not saved also covers a Cancel of the overwrite question for a kept outside change, even
    // when the mark went. A question asked during this save is added to the note.
    if (!outcome.Saved) {
        outcome.Note = "not saved";
        if (static_cast<int>(fixture_.Prompts.Messages.size()) > asked) {
            outcome.Note += ": " + fixture_.Prompts.Messages.back().Text.toStdString();
        }
    }
}

void TSoakDriver::Reopen(const Gesture& gesture, GestureOutcome& outcome) {
    TFrmSarvikFile& window = Window();
    const bool modified = window.IsModified();
    // The close asks only about a modified document, so only then is an answer queued.
    if (modified) {
        fixture_.Prompts.Answers.push_back(gesture.Choice == 0 ? MessageAnswer::Yes
                                                               : MessageAnswer::Save);
    }
    Click(fixture_.Window->ActClose);
    Settle();
    if (fixture_.Active()) {
        // The save of the close question failed (the document cannot be saved yet): it
        // stays, as does the window; the user says Yes the second time.
        outcome.Note = "the close was refused; closed without saving";
        // Answers left from the first try are dropped, so Yes is the answer the second close
        // takes.
        fixture_.Prompts.Answers.clear();
        fixture_.Prompts.Answers.push_back(MessageAnswer::Yes);
        Click(fixture_.Window->ActClose);
        Settle();
    }
    fixture_.Open(file_);
    Settle();
    // The window just opened has its own history, which is tied to the soak's clock again.
    AttachClock();
    outcome.Loaded = true;
}

void TSoakDriver::ChangeOutside(const Gesture& gesture, GestureOutcome& outcome) {
    TFrmSarvikFile& window = Window();
    // Another editor of these files: it reads what is on disk and writes it back changed.
    TSarvikWaveset other(nullptr, window.Waveset().InstallDir());
    if (!other.LoadFromFile(file_)) {
        qFatal("the soak's file cannot be read");
    }
    other.SetChorus(gesture.Amount);
    // The name gains " x" each time, so the text written differs from what was read.
    other.SetWavesetName(other.WavesetName() + " x");
    const std::string bytes = other.BuildText();
    if (gesture.Way == 0) {
        WriteBytes(file_, bytes);
    } else {
        // Way 1 writes a new file beside the old one and renames it over it, so the watched file
        // is replaced rather than rewritten.
        const std::filesystem::path temporary = file_.string() + ".new";
        WriteBytes(temporary, bytes);
        std::filesystem::rename(temporary, file_);
    }
    outcome.OutsideChange = true;
    const bool modified = window.IsModified();
    // Only a modified document is asked whether to reload, so only then is an answer queued.
    if (modified) {
        fixture_.Prompts.Answers.push_back(gesture.Choice == 0 ? MessageAnswer::Reload
                                                               : MessageAnswer::KeepMine);
    }
    // The editor looks at the file once the watcher tells it; the soak waits for that
    // rather than go on while the reload is still to come.
    const int asked = static_cast<int>(fixture_.Prompts.Messages.size());
    // Waits up to 3000 ms in steps of 10 ms, stopping once a question was asked or the window no
    // longer sees the file as changed.
    for (int waited = 0; waited < 3000; waited += 10) {
        if (static_cast<int>(fixture_.Prompts.Messages.size()) > asked || !window.ChangedOnDisk()) {
            break;
        }
        QTest::qWait(10);
    }
    // If the file is still seen as changed and not kept, the outside changes are checked directly,
    // as the watcher would have done.
    if (window.ChangedOnDisk() && !window.OutsideChangeKept()) {
        outcome.Note = "the watcher did not tell within 3 s; looked by hand";
        fixture_.Window->DocumentManager().OutsideChanges().CheckAll();
    }
    Settle();
    // Loaded unless the user kept their own text.
    outcome.Loaded = !window.OutsideChangeKept();
}

GestureOutcome TSoakDriver::Perform(const Gesture& gesture) {
    // The clock moves first, so the history sees the pause before the gesture's edits.
    now_ += std::chrono::milliseconds(gesture.PauseMs);
    GestureOutcome outcome;
    TFrmSarvikFile& window = Window();
    switch (gesture.Type) {
    case GestureType::EffectKnobKeys:
    case GestureType::StripKnobKeys:
        // KnobOf notes why there is no knob, and in that case nothing is done.
        if (QWidget* knob = KnobOf(gesture, outcome.Note)) {
            TurnByKeys(knob, gesture.Way, gesture.Amount);
        }
        break;
    case GestureType::EffectKnobWheel:
    case GestureType::StripKnobWheel:
        if (QWidget* knob = KnobOf(gesture, outcome.Note)) {
            TurnByWheel(knob, gesture.Amount, gesture.Way);
        }
        break;
    case GestureType::EffectKnobDrag:
    case GestureType::StripKnobDrag:
        if (QWidget* knob = KnobOf(gesture, outcome.Note)) {
            TurnByDrag(knob, gesture.Way, gesture.Amount);
        }
        break;
    case GestureType::TypeName:
        ShowPage(window.TabSarvikWaveset);
        Type(window.EdtWavesetName, gesture);
        break;
    case GestureType::TypeNotes:
        ShowPage(window.TabSarvikWaveset);
        Type(window.MmoSarvikWavesetNotes, gesture);
        break;
    case GestureType::TypeWave:
        if (TInstrumentStripView* strip = Strip(gesture.Box, gesture.Place)) {
            outcome.Note = "step " + std::to_string(strip->Index());
            Type(strip->WaveEdit(), gesture);
        } else {
            outcome.Note = "no step in that oscillator";
        }
        break;
    case GestureType::WavesetFile:
        ShowPage(window.TabSarvikWaveset);
        if (gesture.Way == 1) {
            // The file dialog gives back this path, under the Samples folder of the install.
            fixture_.Prompts.FileChoices.push_back(
                Text(window.Waveset().InstallDir() / "Samples" / WavesetFileNames[gesture.Choice]));
            QTest::mouseClick(window.BtnBrowseWavesetFile, Qt::LeftButton);
        } else {
            Gesture typed = gesture;
            // Typed as a replacement of the field's whole text.
            typed.Way = 2;
            typed.Text = WavesetFileNames[gesture.Choice];
            Type(window.EdtWaveset, typed);
            // Done typing: the field takes the form the file is stored in.
            QTest::keyClick(window.EdtWaveset, Qt::Key_Return);
        }
        break;
    case GestureType::SelectStep:
        if (TInstrumentStripView* strip = Strip(gesture.Box, gesture.Place)) {
            outcome.Note = "step " + std::to_string(strip->Index());
            QWidget* number = strip->NumberLabel();
            // Press and release at the label's centre, with the held key that Way selects.
            QTest::mousePress(number, Qt::LeftButton, HeldKeys(gesture.Way),
                              number->rect().center());
            QTest::mouseRelease(number, Qt::LeftButton, HeldKeys(gesture.Way),
                                number->rect().center());
        } else {
            outcome.Note = "no step in that oscillator";
        }
        break;
    case GestureType::SequenceCommand:
        Sequence(gesture, outcome);
        break;
    case GestureType::Undo:
    case GestureType::Redo: {
        const bool undo = gesture.Type == GestureType::Undo;
        for (int i = 0; i < gesture.Amount; ++i) {
            // Undo's Way 2 also goes by the menu; Redo's Ways 1 and 2 are Ctrl+Y and Ctrl+Shift+Z.
            if (gesture.Way == 0 || (undo && gesture.Way == 2)) {
                Click(undo ? fixture_.Window->ActUndo : fixture_.Window->ActRedo);
            } else if (undo) {
                PressKey(Qt::Key_Z, Qt::ControlModifier);
            } else {
                PressKey(gesture.Way == 1 ? Qt::Key_Y : Qt::Key_Z,
                         gesture.Way == 1 ? Qt::ControlModifier
                                          : Qt::ControlModifier | Qt::ShiftModifier);
            }
        }
        break;
    }
    case GestureType::Save:
        Save(gesture, outcome);
        break;
    case GestureType::Revert: {
        // The answer is queued before the click, since the question may come while the click runs.
        fixture_.Prompts.Answers.push_back(gesture.Choice == 0 ? MessageAnswer::Yes
                                                               : MessageAnswer::No);
        const bool clicked = Click(fixture_.Window->ActRevertToSaved);
        if (!clicked) {
            outcome.Note = "Revert to Saved is disabled";
        }
        Settle();
        // Reverted only when the command ran, the answer was Yes and the mark went.
        outcome.Reverted = clicked && gesture.Choice == 0 && !window.IsModified();
        break;
    }
    case GestureType::Reopen:
        Reopen(gesture, outcome);
        break;
    case GestureType::OutsideChange:
        ChangeOutside(gesture, outcome);
        break;
    }
    // The gesture's events run out before the answers are cleared, so a question raised late still
    // finds its answer.
    Settle();
    // An answer no question took is not left for the next gesture's.
    fixture_.Prompts.Answers.clear();
    fixture_.Prompts.FileChoices.clear();
    return outcome;
}
