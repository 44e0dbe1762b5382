/*
 * Undo steps that TEditHistory pushes. TChangeStep and its subclasses record a value change the
 * user has already made, and merge with later changes of the same target and gesture. The add,
 * delete and revert steps record changes to the structure or to the whole document. Every undo and
 * redo runs inside TEditHistory::Restore, so setter notifications are not taken as changes made
 * past the history. The pushed_ and done_ flags tell the first redo, which QUndoStack::push calls,
 * from later ones: it either does nothing or captures values that later redos replay.
 */
#include "editor/EditSteps.h"

#include "document/SarvikFile.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace {

// What a step changes, for StepTarget::Subject.
enum Subject : int {
    // Each knob adds its enum value to its base, so effect knob 2 gives subject 12 and instrument
    // knob 1 gives 21, kept apart from the text subjects at 30 and above.
    EffectSubject = 10,     // + the knob
    InstrumentSubject = 20, // + the knob, with the place
    NameSubject = 30,
    NotesSubject = 31,
    WaveSubject = 32, // with the place
    WavesetFileSubject = 40,
};

// A run of keys or wheel turns ends after this long without a change.
constexpr std::chrono::milliseconds KeyRunPause(1000);

// Delay, and any value outside the listed cases, leaves the switch and gets "Delay", so every
// input returns a name.
QString KnobName(SarvikKnob knob) {
    switch (knob) {
    case SarvikKnob::Chorus:
        return QStringLiteral("Chorus");
    case SarvikKnob::Reverb:
        return QStringLiteral("Reverb");
    case SarvikKnob::Delay:
        break;
    }
    return QStringLiteral("Delay");
}

QString KnobName(InstrumentKnob knob) {
    switch (knob) {
    case InstrumentKnob::Hold:
        return QStringLiteral("Hold");
    case InstrumentKnob::Volume:
        return QStringLiteral("Volume");
    case InstrumentKnob::Blend:
        return QStringLiteral("Blend");
    case InstrumentKnob::Transpose:
        break;
    }
    return QStringLiteral("Transpose");
}

} // namespace

TSarvikInstrument& InstrumentAt(TSarvikWaveset& document, InstrumentPlace place) {
    return document.Instrument(place.Box, place.Index);
}

// The gesture and the time are taken when the change is made, so mergeWith compares the changes
// themselves and not the moment of merging.
TChangeStep::TChangeStep(TEditHistory& history, const QString& name, StepTarget target,
                         GestureKind gesture)
    : QUndoCommand(name), history_(history), target_(target), kind_(gesture),
      gesture_(history.Gesture()), last_(history.Now()) {}

// A KeyRun merges only if it comes at most KeyRunPause after the last change absorbed. last_ moves
// forward on each merge, so changes at 0, 0.8 and 1.6 s make one step, but a gap of 1.2 s starts a
// new one. A merged step that ends at its start value is marked obsolete, which lets QUndoStack
// drop it.
bool TChangeStep::mergeWith(const QUndoCommand* other) {
    const auto* later = dynamic_cast<const TChangeStep*>(other);
    if (!later || typeid(*later) != typeid(*this) || later->target_ != target_ ||
        later->kind_ != kind_ || later->gesture_ != gesture_ ||
        (kind_ == GestureKind::KeyRun && later->last_ - last_ > KeyRunPause)) {
        return false;
    }
    Absorb(*later);
    last_ = later->last_;
    setObsolete(ChangesNothing());
    return true;
}

// Through Restore, so the setters' notifications are not treated as changes made elsewhere, which
// would give the history up.
void TChangeStep::undo() {
    history_.Restore([this] { Apply(false); });
}

void TChangeStep::redo() {
    // The first redo is the push of a change already made.
    if (!std::exchange(pushed_, true)) {
        return;
    }
    history_.Restore([this] { Apply(true); });
}

TKnobStep::TKnobStep(TEditHistory& history, SarvikKnob knob, std::int32_t before,
                     std::int32_t after, bool dragging)
    : TChangeStep(history, KnobName(knob), {EffectSubject + static_cast<int>(knob), {}},
                  dragging ? GestureKind::Drag : GestureKind::KeyRun),
      effect_(true), effectKnob_(knob), before_(before), after_(after) {}

TKnobStep::TKnobStep(TEditHistory& history, InstrumentPlace place, InstrumentKnob knob,
                     std::int32_t before, std::int32_t after, bool dragging)
    : TChangeStep(history, KnobName(knob), {InstrumentSubject + static_cast<int>(knob), place},
                  dragging ? GestureKind::Drag : GestureKind::KeyRun),
      effect_(false), instrumentKnob_(knob), place_(place), before_(before), after_(after) {}

// after picks the value to put back: after_ for redo, before_ for undo.
void TKnobStep::Apply(bool after) {
    const std::int32_t value = after ? after_ : before_;
    if (effect_) {
        Document().SetEffect(effectKnob_, value);
    } else {
        InstrumentAt(Document(), place_).SetKnob(instrumentKnob_, value);
    }
}

// mergeWith has already checked typeid, so later is a TKnobStep; only the end value is taken and
// before_ stays the first value.
void TKnobStep::Absorb(const TChangeStep& later) {
    after_ = static_cast<const TKnobStep&>(later).after_;
}

// The WavesetName and Notes subjects carry the default place, so their targets still compare equal
// across merges.
TTextStep::TTextStep(TEditHistory& history, const QString& name, TextField field,
                     InstrumentPlace place, std::string before, std::string after,
                     GestureKind gesture)
    : TChangeStep(history, name,
                  {field == TextField::WavesetName ? NameSubject
                   : field == TextField::Notes     ? NotesSubject
                                                   : WaveSubject,
                   place},
                  gesture),
      field_(field), place_(place), before_(std::move(before)), after_(std::move(after)) {}

void TTextStep::Apply(bool after) {
    const std::string& value = after ? after_ : before_;
    switch (field_) {
    case TextField::WavesetName:
        Document().SetWavesetName(value);
        break;
    case TextField::Notes:
        Document().SetNotes(value);
        break;
    case TextField::Wave:
        InstrumentAt(Document(), place_).SetWave(value);
        break;
    }
}

void TTextStep::Absorb(const TChangeStep& later) {
    after_ = static_cast<const TTextStep&>(later).after_;
}

TWavesetFileStep::TWavesetFileStep(TEditHistory& history, State before, State after,
                                   std::vector<WaveChange> waves, GestureKind gesture)
    : TChangeStep(history, QStringLiteral("Waveset File"), {WavesetFileSubject, {}}, gesture),
      before_(std::move(before)), after_(std::move(after)), waves_(std::move(waves)) {}

void TWavesetFileStep::Apply(bool after) {
    // The waves first, so that the file's listing marks them as they will stand; the
    // file then lists its entries without filling any wave.
    for (const WaveChange& change : waves_) {
        InstrumentAt(Document(), change.Place).SetWave(after ? change.After : change.Before);
    }
    const State& state = after ? after_ : before_;
    Document().RestoreWavesetFile(state.File);
    Document().SetWavesetName(state.Name);
}

// Waves are keyed by place. A wave already held keeps its first Before and takes the latest After;
// for example, a wave that goes a→b and then b→c is kept as a→c. Waves not yet held are appended.
void TWavesetFileStep::Absorb(const TChangeStep& later) {
    const auto& step = static_cast<const TWavesetFileStep&>(later);
    after_ = step.after_;
    for (const WaveChange& change : step.waves_) {
        const auto known = std::find_if(waves_.begin(), waves_.end(), [&](const WaveChange& held) {
            return held.Place == change.Place;
        });
        if (known == waves_.end()) {
            waves_.push_back(change);
        } else {
            known->After = change.After;
        }
    }
}

// The step is empty only if the file, the name and every wave it touched are all back where they
// began.
bool TWavesetFileStep::ChangesNothing() const {
    return before_.File == after_.File && before_.Name == after_.Name &&
           std::all_of(waves_.begin(), waves_.end(),
                       [](const WaveChange& change) { return change.Before == change.After; });
}

TAddInstrumentStep::TAddInstrumentStep(TEditHistory& history, int box)
    : QUndoCommand(QStringLiteral("Add Instrument")), history_(history), box_(box) {}

// The fresh values are made once, on the first redo. Later redos insert the same values at the end
// of the box.
void TAddInstrumentStep::redo() {
    history_.Restore([this] {
        TSarvikWaveset& document = history_.Document();
        // Again as it was first added, whatever the waveset lists now.
        if (!std::exchange(done_, true)) {
            added_ = document.FreshInstrument();
        }
        document.InsertInstruments(box_, document.Oscillator(box_).Count(), {added_});
    });
}

// The added instrument is taken to be last, since any step made after it is undone first.
void TAddInstrumentStep::undo() {
    history_.Restore([this] {
        TSarvikWaveset& document = history_.Document();
        document.RemoveInstruments(box_, document.Oscillator(box_).Count() - 1, 1);
    });
}

// Values and wasOnly_ must be read before the instrument is removed, which is why they are taken
// here.
TDeleteInstrumentStep::TDeleteInstrumentStep(TEditHistory& history, InstrumentPlace place)
    : QUndoCommand(QStringLiteral("Delete Instrument")), history_(history), place_(place),
      deleted_(InstrumentAt(history.Document(), place).Values()),
      wasOnly_(history.Document().Oscillator(place.Box).Count() == 1) {}

// When the last instrument goes, the document is expected to hold a new one at index 0. The first
// run records its values; later runs overwrite it with them, so every redo gives the same
// document.
void TDeleteInstrumentStep::redo() {
    history_.Restore([this] {
        TSarvikWaveset& document = history_.Document();
        document.RemoveInstruments(place_.Box, place_.Index, 1);
        if (!wasOnly_) {
            return;
        }
        TSarvikInstrument& fresh = document.Instrument(place_.Box, 0);
        if (std::exchange(done_, true)) {
            fresh.SetValues(replacement_);
            return;
        }
        replacement_ = fresh.Values();
        // An instrument as fresh as the one that replaces it: nothing to take back.
        setObsolete(replacement_ == deleted_);
    });
}

// Inserting at place_.Index pushes the replacement one place down, so with index 0 it sits at 1
// and is removed there.
void TDeleteInstrumentStep::undo() {
    history_.Restore([this] {
        TSarvikWaveset& document = history_.Document();
        document.InsertInstruments(place_.Box, place_.Index, {deleted_});
        if (wasOnly_) {
            document.RemoveInstruments(place_.Box, place_.Index + 1, 1);
        }
    });
}

TRevertStep::TRevertStep(TEditHistory& history, SarvikSnapshot before, SarvikSnapshot after)
    : QUndoCommand(QStringLiteral("Revert")), history_(history), before_(std::move(before)),
      after_(std::move(after)) {}

// Later redos replay the loaded snapshot.
void TRevertStep::redo() {
    // The first time is the load itself.
    if (std::exchange(done_, true)) {
        history_.Restore([this] { history_.Document().RestoreSnapshot(after_); });
    }
}

// before_ holds the document as the edits had left it before the revert.
void TRevertStep::undo() {
    history_.Restore([this] { history_.Document().RestoreSnapshot(before_); });
}
