#pragma once

#include "document/DocumentObserver.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QUndoCommand;
class QUndoStack;
class TSarvikWaveset;

// How far one step reaches: a drag from press to release; a run of key presses or
// wheel turns until the focus moves or a second passes without a change; a run of
// typing until the focus moves.
enum class GestureKind { Drag, KeyRun, Typing };
// The texts a step can change.
enum class TextField { WavesetName, Notes, Wave };

// An instrument by its place: its oscillator's box and its index there. Steps keep
// places, not instruments, since undoing a deletion makes the instrument anew.
struct InstrumentPlace {
    int Box = -1;
    std::int32_t Index = -1;
    bool operator==(const InstrumentPlace&) const = default;
};

// The undo history of one document, and the way every edit of the user reaches it:
// each of the change methods makes the change through the document's setters and
// records it as a step (changes of one thing in one gesture merge into one step).
// Undo and redo put the document back through the same setters; its observers mirror
// it either way. The modified mark is the history's clean state. A change that reaches
// the document some other way cannot be undone: the history is given up, and the
// document stays marked.
class TEditHistory : public QObject, private DocumentObserver {
    Q_OBJECT
  public:
    TEditHistory(TSarvikWaveset& document, QObject* parent);
    ~TEditHistory() override;

    QUndoStack* Stack() const { return stack_; }
    TSarvikWaveset& Document() const { return document_; }
    // Whether the document differs from the state last loaded or saved.
    bool IsModified() const;
    // Which gesture a new change belongs to; EndGesture starts the next one.
    std::uint64_t Gesture() const { return gesture_; }
    void EndGesture();

    // The history of a document just loaded, made new, or that failed to load: empty,
    // and at its clean state unless the document differs from every file already.
    void Reset();
    // The document was written: its present state is the clean one.
    void MarkSaved();

    void SetEffect(SarvikKnob knob, std::int32_t value, bool dragging);
    void SetInstrumentKnob(InstrumentPlace place, InstrumentKnob knob, std::int32_t value,
                           bool dragging);
    // A wave typed into its field, or a sample chosen for it.
    void SetWave(InstrumentPlace place, const std::string& wave, bool chosen);
    // The file is stored in ASCII lower case, as the text reader reads it back.
    void ChangeWavesetFile(const std::string& typed, GestureKind gesture);
    void ChangeWavesetName(const std::string& name);
    void ChangeNotes(const std::string& notes);
    void AddInstrument(int box);
    // Loads the document's file again as one step, which undo takes back; the history's
    // clean state is then at that step. Throws, changing nothing, when the file cannot
    // be read.
    void Revert(const std::filesystem::path& file);
    void DeleteInstrument(InstrumentPlace place);

    // Runs `change` as an undo or redo: one run of changes of the document, during which
    // nothing is recorded. An error is shown, and the history, no longer in step with
    // the document, is given up.
    void Restore(const std::function<void()>& change);

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // When a change is made, for the pause that ends a run of keys; tests replace it.
    std::chrono::steady_clock::time_point Now() const;
    void SetClock(Clock clock) { clock_ = std::move(clock); }

  signals:
    // The modified mark came or went, by the history or by the document's own flag.
    void ModifiedMarkChanged();

  private:
    // The document's flag changed, by this history's hand or past it (a change made
    // without it, a load): the mark is shown afresh either way.
    void ModifiedChanged() override { emit ModifiedMarkChanged(); }
    // What the document tells of changes, to find those made past the history.
    void EffectChanged(SarvikKnob) override { ChangedElsewhere(); }
    void TextChanged(SarvikField) override { ChangedElsewhere(); }
    void InstrumentChanged(int, int) override { ChangedElsewhere(); }
    void InstrumentsInserted(int, int, int) override { ChangedElsewhere(); }
    void InstrumentsRemoved(int, int, int) override { ChangedElsewhere(); }
    void InstrumentsMoved(int, int, int, int, int) override { ChangedElsewhere(); }
    void Reloaded() override;
    void ChangedElsewhere();

    bool Recording() const;
    void Push(QUndoCommand* step);
    void ChangeText(const QString& name, TextField field, SarvikField text,
                    void (TSarvikWaveset::*setText)(const std::string&), const std::string& value);
    void SyncModifiedMark();
    void GiveUp();

    TSarvikWaveset& document_;
    QUndoStack* stack_;
    std::uint64_t gesture_ = 0;
    bool resetting_ = false;
    bool restoring_ = false;
    // One of the history's own changes or steps is being made.
    bool ownChange_ = false;
    Clock clock_;
};
