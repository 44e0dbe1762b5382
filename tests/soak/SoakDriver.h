#pragma once

#include "soak/Gestures.h"

#include <QObject>

#include <chrono>
#include <filesystem>
#include <string>

class QAction;
class QUndoStack;
class QWidget;
class TFrmSarvikFile;
class TInstrumentStripView;
struct Fixture;

// What a gesture did to the document's file, for the checks and the figures.
struct GestureOutcome {
    // What the user saw happen, where the gesture itself does not tell (empty: as said).
    std::string Note;
    bool Saved = false;
    // The document was loaded afresh: closed and opened, or reloaded after another
    // program's change. A revert is a step of the history instead.
    bool Loaded = false;
    bool Reverted = false;
    bool OutsideChange = false;
};

// Makes gestures on the real main window as a user would: key, wheel and mouse events
// on the controls, the menus' commands, the prompts answered by script.
class TSoakDriver {
  public:
    TSoakDriver(Fixture& fixture, std::filesystem::path file);

    GestureOutcome Perform(const Gesture& gesture);
    // The document window; there is always one.
    TFrmSarvikFile& Window() const;
    QUndoStack& Stack() const;
    // Runs the events the last gesture queued (deferred deletions among them).
    static void Settle();
    // The history's clock is the soak's own, moved on by the gestures' pauses, so that
    // which keys merge into one step does not depend on how fast the machine is.
    void AttachClock();
    const std::filesystem::path& File() const { return file_; }

  private:
    void ShowPage(QWidget* page);
    TInstrumentStripView* Strip(int box, std::uint32_t place);
    QWidget* KnobOf(const Gesture& gesture, std::string& note);
    void TurnByKeys(QWidget* knob, int key, int count);
    void TurnByWheel(QWidget* knob, int notches, int held);
    void TurnByDrag(QWidget* knob, int moves, int pixels);
    static void Type(QWidget* field, const Gesture& gesture);
    // A key as a user presses it where the focus is.
    void PressKey(int key, Qt::KeyboardModifiers modifiers);
    // A menu's command as a click on it: nothing when it is disabled.
    static bool Click(QAction* action);
    QAction* InstrumentAction(const char* caption) const;
    void Sequence(const Gesture& gesture, GestureOutcome& outcome);
    void Save(const Gesture& gesture, GestureOutcome& outcome);
    void Reopen(const Gesture& gesture, GestureOutcome& outcome);
    void ChangeOutside(const Gesture& gesture, GestureOutcome& outcome);

    Fixture& fixture_;
    std::filesystem::path file_;
    std::chrono::steady_clock::time_point now_;
};
