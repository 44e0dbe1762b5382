#include "editor/EditHistory.h"

#include "base/TextFile.h"
#include "base/TextRules.h"
#include "document/SarvikFile.h"
#include "editor/EditSteps.h"
#include "uikit/ErrorHandler.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QUndoStack>
#include <QWidget>

#include <memory>
#include <vector>

TEditHistory::TEditHistory(TSarvikWaveset& document, QObject* parent)
    : QObject(parent), document_(document), stack_(new QUndoStack(this)) {
    connect(stack_, &QUndoStack::cleanChanged, this, [this] { SyncModifiedMark(); });
    // A run of keys or typing ends where the focus leaves its control.
    connect(qApp, &QApplication::focusChanged, this, [this] { EndGesture(); });
    document_.AddObserver(*this);
}

TEditHistory::~TEditHistory() {
    document_.RemoveObserver(*this);
    // The steps go before the document they point into.
    stack_->disconnect(this);
    stack_->clear();
}

void TEditHistory::ChangedElsewhere() {
    if (ownChange_ || resetting_) {
        return;
    }
    document_.SetModified(true);
    Reset();
}

void TEditHistory::Reloaded() {
    // Filled anew (a load, a clear): the document's own flag says whether that is a
    // state of a file.
    if (!ownChange_ && !resetting_) {
        Reset();
    }
}

bool TEditHistory::IsModified() const {
    return !stack_->isClean();
}

void TEditHistory::EndGesture() {
    ++gesture_;
}

void TEditHistory::Reset() {
    const bool wasModified = IsModified();
    resetting_ = true;
    stack_->clear();
    // No undo leads back to a state that is in a file when the document differs from
    // every file; an empty stack keeps the clean index it had, so it is set either way.
    if (document_.Modified()) {
        stack_->resetClean();
    } else {
        stack_->setClean();
    }
    resetting_ = false;
    EndGesture();
    if (wasModified != IsModified()) {
        emit ModifiedMarkChanged();
    }
}

void TEditHistory::MarkSaved() {
    stack_->setClean();
    EndGesture();
}

bool TEditHistory::Recording() const {
    return !restoring_ && !document_.IsUpdating();
}

void TEditHistory::SyncModifiedMark() {
    if (resetting_) {
        return;
    }
    // Without a window the document keeps its own flag; here it follows the history.
    document_.SetModified(IsModified());
    emit ModifiedMarkChanged();
}

std::chrono::steady_clock::time_point TEditHistory::Now() const {
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

void TEditHistory::Restore(const std::function<void()>& change) {
    bool failed = false;
    // Undo and Redo are run by the toolkit's actions: an error is shown, not thrown
    // through the event loop, also one of the views at the end of the run.
    try {
        const QScopedValueRollback restoring(restoring_, true);
        const QScopedValueRollback own(ownChange_, true);
        const TSarvikWaveset::ChangeBatch batch(document_);
        change();
    } catch (const std::exception& error) {
        failed = true;
        ReportUnhandledError(error);
    }
    EndGesture();
    if (failed) {
        // Not while the stack is still running the step that failed.
        QMetaObject::invokeMethod(
            this, [this] { GiveUp(); }, Qt::QueuedConnection);
    }
}

void TEditHistory::GiveUp() {
    document_.SetModified(true);
    Reset();
}

void TEditHistory::Push(QUndoCommand* step) {
    stack_->push(step);
}

void TEditHistory::Revert(const std::filesystem::path& file) {
    // Read first, and tried on a document of its own: a file that cannot be read, or
    // not whole, changes nothing.
    const std::string bytes = ReadFileBytes(file);
    {
        TSarvikWaveset trial(nullptr, document_.InstallDir());
        if (!trial.ParseText(bytes)) {
            throw FileError(PathText(file) +
                            " has lines that cannot be read: reverting to it would lose them. "
                            "Nothing was changed; open the file in a window of its own to see "
                            "what it holds.");
        }
    }
    SarvikSnapshot before = document_.Snapshot();
    {
        const QScopedValueRollback own(ownChange_, true);
        document_.LoadFromBytes(file, bytes);
    }
    Push(new TRevertStep(*this, std::move(before), document_.Snapshot()));
    // The file, read whole as tried above, is the saved state.
    stack_->setClean();
    EndGesture();
}

void TEditHistory::SetEffect(SarvikKnob knob, std::int32_t value, bool dragging) {
    const QScopedValueRollback own(ownChange_, true);
    const std::int32_t before = document_.Effect(knob);
    document_.SetEffect(knob, value);
    const std::int32_t after = document_.Effect(knob);
    if (Recording() && before != after) {
        Push(new TKnobStep(*this, knob, before, after, dragging));
    }
}

void TEditHistory::SetInstrumentKnob(InstrumentPlace place, InstrumentKnob knob, std::int32_t value,
                                     bool dragging) {
    const QScopedValueRollback own(ownChange_, true);
    TSarvikInstrument& instrument = document_.Instrument(place.Box, place.Index);
    const std::int32_t before = instrument.Knob(knob);
    instrument.SetKnob(knob, value);
    const std::int32_t after = instrument.Knob(knob);
    if (Recording() && before != after) {
        Push(new TKnobStep(*this, place, knob, before, after, dragging));
    }
}

void TEditHistory::SetWave(InstrumentPlace place, const std::string& wave, bool chosen) {
    const QScopedValueRollback own(ownChange_, true);
    TSarvikInstrument& instrument = document_.Instrument(place.Box, place.Index);
    std::string before = instrument.Wave();
    if (before == wave) {
        return;
    }
    instrument.SetWave(wave);
    if (!Recording()) {
        return;
    }
    if (chosen) {
        EndGesture(); // a choice is a step of its own, never part of typing
    }
    Push(new TTextStep(*this, chosen ? QStringLiteral("Sample") : QStringLiteral("Wave"),
                       TextField::Wave, place, std::move(before), wave, GestureKind::Typing));
    if (chosen) {
        EndGesture();
    }
}

void TEditHistory::ChangeWavesetFile(const std::string& typed, GestureKind gesture) {
    // The reader lowers the file's name, as the host reads it: stored so from the first
    // save, the file reads back as written. A load keeps what the reader gives.
    const std::string file = AsciiLower(typed);
    const QScopedValueRollback own(ownChange_, true);
    if (!Recording()) {
        document_.SetWavesetFile(file);
        return;
    }
    // The waves the new file's first entry fills belong to the step.
    std::vector<InstrumentPlace> places;
    std::vector<std::string> wavesBefore;
    for (const auto& oscillator : document_.Oscillators()) {
        for (const auto& instrument : oscillator->Instruments()) {
            places.push_back({oscillator->Box(), instrument->Index()});
            wavesBefore.push_back(instrument->Wave());
        }
    }
    const TWavesetFileStep::State before{document_.WavesetFile(), document_.WavesetName()};
    document_.SetWavesetFile(file);
    std::vector<TWavesetFileStep::WaveChange> waves;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string& wave = document_.Instrument(places[i].Box, places[i].Index).Wave();
        if (wave != wavesBefore[i]) {
            waves.push_back({places[i], wavesBefore[i], wave});
        }
    }
    const TWavesetFileStep::State after{document_.WavesetFile(), document_.WavesetName()};
    if (before.File != after.File || before.Name != after.Name || !waves.empty()) {
        Push(new TWavesetFileStep(*this, before, after, std::move(waves), gesture));
    }
}

void TEditHistory::ChangeWavesetName(const std::string& name) {
    ChangeText(QStringLiteral("Waveset Name"), TextField::WavesetName, SarvikField::WavesetName,
               &TSarvikWaveset::SetWavesetName, name);
}

void TEditHistory::ChangeNotes(const std::string& notes) {
    ChangeText(QStringLiteral("Notes"), TextField::Notes, SarvikField::Notes,
               &TSarvikWaveset::SetNotes, notes);
}

void TEditHistory::ChangeText(const QString& name, TextField field, SarvikField text,
                              void (TSarvikWaveset::*setText)(const std::string&),
                              const std::string& value) {
    const QScopedValueRollback own(ownChange_, true);
    std::string before = document_.Text(text);
    (document_.*setText)(value);
    if (Recording() && before != document_.Text(text)) {
        Push(new TTextStep(*this, name, field, {}, std::move(before), document_.Text(text),
                           GestureKind::Typing));
    }
}

void TEditHistory::AddInstrument(int box) {
    EndGesture();
    Push(new TAddInstrumentStep(*this, box));
}

void TEditHistory::DeleteInstrument(InstrumentPlace place) {
    EndGesture();
    Push(new TDeleteInstrumentStep(*this, place));
}
