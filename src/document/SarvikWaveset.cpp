/*
 * Holds the document: the waveset file, its name, the notes, three effects and a fixed number of
 * oscillators, each with an ordered list of instruments that removals never leave empty. A setter
 * that changes something marks the document modified and tells the observers. UpdateGuard and
 * ChangeBatch fold many changes into one Reloaded or ChangesEnded message when the outermost of
 * them ends. Loading clears the document inside one update and hands the text to the parser, whose
 * setters call back into this class. Saving writes BuildText and keeps a fingerprint of the
 * written text for ChangedOnDisk.
 */
#include "document/SarvikWaveset.h"

#include "base/TextFile.h"
#include "base/TextRules.h"
#include "document/KnobKinds.h"
#include "document/SarvikTextParser.h"
#include "document/WavesetCache.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include <utility>

namespace {

// Points the document at the listings of this parse for as long as it lasts.
class ListingsInUse {
  public:
    // The destructor clears the reference even when the parse throws, so listings_ does not
    // outlive the cache it points to.
    ListingsInUse(WavesetCache*& current, WavesetCache& listings) : current_(current) {
        current_ = &listings;
    }
    ~ListingsInUse() { current_ = nullptr; }
    ListingsInUse(const ListingsInUse&) = delete;
    ListingsInUse& operator=(const ListingsInUse&) = delete;

  private:
    WavesetCache*& current_;
};

} // namespace

TSarvikWaveset::TSarvikWaveset(DocumentReporter* reporter, std::filesystem::path installDir)
    : installDir_(std::move(installDir)), reporter_(reporter) {
    // Each oscillator starts with one instrument, made from FreshInstrument as the listing stands
    // when the document is built.
    for (std::size_t box = 0; box < OscillatorCount; ++box) {
        auto& oscillator = *oscillators_.emplace_back(
            std::make_unique<TSarvikOscillator>(*this, static_cast<int>(box)));
        oscillator.instruments_.push_back(MakeInstrument(oscillator, FreshInstrument()));
    }
}

TSarvikWaveset::~TSarvikWaveset() = default;

void TSarvikWaveset::AddObserver(DocumentObserver& observer) {
    observers_.push_back(&observer);
}

void TSarvikWaveset::RemoveObserver(DocumentObserver& observer) {
    // While observers are being told, the entry is nulled in place rather than erased, so the list
    // being walked keeps its length and positions.
    if (telling_ > 0) {
        std::replace(observers_.begin(), observers_.end(), &observer,
                     static_cast<DocumentObserver*>(nullptr));
    } else {
        std::erase(observers_, &observer);
    }
}

void TSarvikWaveset::NotifyInstrumentChanged(int box, std::int32_t index) {
    Notify([&](DocumentObserver& observer) { observer.InstrumentChanged(box, index); });
}

// Tells only when the flag differs from what observers last heard, and never during an update;
// EndUpdate calls this when the update ends, so setting and clearing the flag within one update
// tells nothing.
void TSarvikWaveset::NotifyModifiedIfChanged() {
    if (IsUpdating() || modified_ == modifiedTold_) {
        return;
    }
    modifiedTold_ = modified_;
    TellObservers([](DocumentObserver& observer) { observer.ModifiedChanged(); });
}

// Only the outermost EndUpdate acts. With `tell` false nothing is told, and reloadUntold_ records
// that pending changes went untold.
void TSarvikWaveset::EndUpdate(bool tell) {
    if (--updateCount_ > 0) {
        return;
    }
    if (!tell) {
        reloadUntold_ = reloadUntold_ || changesPending_;
        return;
    }
    reloadUntold_ = false;
    if (changesPending_) {
        // One Reloaded stands for all the changes made during the update.
        Notify([](DocumentObserver& observer) { observer.Reloaded(); });
    }
    NotifyModifiedIfChanged();
}

void TSarvikWaveset::EndBatch(bool tell) {
    // Only the outermost batch tells, and only when asked to.
    if (--batchCount_ == 0 && tell) {
        TellChangesEnded();
    }
}

void TSarvikWaveset::TellChangesEnded() {
    // Clears changesPending_ as it reads it, so one ChangesEnded answers every change since the
    // last one; nothing is told while an update is open.
    if (IsUpdating() || !std::exchange(changesPending_, false)) {
        return;
    }
    TellObservers([](DocumentObserver& observer) { observer.ChangesEnded(); });
}

void TSarvikWaveset::SetModified(bool value) {
    modified_ = value;
    NotifyModifiedIfChanged();
}

TSarvikOscillator& TSarvikWaveset::Oscillator(int box) const {
    if (box < 0 || static_cast<std::size_t>(box) >= oscillators_.size()) {
        throw std::out_of_range("no such oscillator");
    }
    return *oscillators_[static_cast<std::size_t>(box)];
}

const TSarvikInstrument& TSarvikWaveset::Instrument(int box, std::int32_t index) const {
    const auto& instruments = Oscillator(box).Instruments();
    if (index < 0 || static_cast<std::size_t>(index) >= instruments.size()) {
        throw std::out_of_range("no such instrument");
    }
    return *instruments[static_cast<std::size_t>(index)];
}

TSarvikInstrument& TSarvikWaveset::Instrument(int box, std::int32_t index) {
    // Shares the const overload's bounds checks.
    return const_cast<TSarvikInstrument&>(std::as_const(*this).Instrument(box, index));
}

const std::string& TSarvikWaveset::Text(SarvikField field) const {
    // Notes, and any field not listed, give notes_.
    switch (field) {
    case SarvikField::Waveset:
        return wavesetFile_;
    case SarvikField::WavesetName:
        return wavesetName_;
    case SarvikField::Notes:
        break;
    }
    return notes_;
}

std::int32_t TSarvikWaveset::Effect(SarvikKnob knob) const {
    switch (knob) {
    case SarvikKnob::Chorus:
        return chorus_;
    case SarvikKnob::Reverb:
        return reverb_;
    case SarvikKnob::Delay:
        break;
    }
    return delay_;
}

void TSarvikWaveset::SetEffect(SarvikKnob knob, std::int32_t value) {
    // The value is clamped first, so a value that clamps to the one already held marks nothing and
    // tells nothing. Any knob other than chorus or reverb sets the delay.
    value = std::clamp(value, EffectKnob.Min, EffectKnob.Max);
    std::int32_t& held = knob == SarvikKnob::Chorus   ? chorus_
                         : knob == SarvikKnob::Reverb ? reverb_
                                                      : delay_;
    if (held == value) {
        return;
    }
    held = value;
    SetModified(true);
    Notify([knob](DocumentObserver& observer) { observer.EffectChanged(knob); });
}

// The File getters and setters convert, through EffectKnob, between the knob position held here
// and the number the file holds.
std::int32_t TSarvikWaveset::FileReverb() const {
    return FileValue(EffectKnob, reverb_);
}

std::int32_t TSarvikWaveset::FileChorus() const {
    return FileValue(EffectKnob, chorus_);
}

std::int32_t TSarvikWaveset::FileDelay() const {
    return FileValue(EffectKnob, delay_);
}

void TSarvikWaveset::SetFileReverb(std::int32_t value) {
    SetReverb(PositionOfFileValue(EffectKnob, value));
}

void TSarvikWaveset::SetFileChorus(std::int32_t value) {
    SetChorus(PositionOfFileValue(EffectKnob, value));
}

void TSarvikWaveset::SetFileDelay(std::int32_t value) {
    SetDelay(PositionOfFileValue(EffectKnob, value));
}

void TSarvikWaveset::SetWavesetName(const std::string& value) {
    if (wavesetName_ == value) {
        return;
    }
    wavesetName_ = value;
    SetModified(true);
    Notify([](DocumentObserver& observer) { observer.TextChanged(SarvikField::WavesetName); });
}

void TSarvikWaveset::SetNotes(const std::string& value) {
    if (notes_ == value) {
        return;
    }
    notes_ = value;
    SetModified(true);
    Notify([](DocumentObserver& observer) { observer.TextChanged(SarvikField::Notes); });
}

void TSarvikWaveset::SetWavesetFile(const std::string& value) {
    const std::string file = value; // `value` may be one of our own fields
    // The batch folds the name's change and the file's into one ChangesEnded.
    const ChangeBatch batch(*this);
    // The name follows the file for as long as the user has not given one of its own.
    if (wavesetName_ == wavesetFile_) {
        // For example, after Clear both are empty, so the first file set, say "pads", also becomes
        // the name; a name that differs from the file is kept.
        SetWavesetName(file);
    }
    TakeWavesetFile(file, true);
}

void TSarvikWaveset::RestoreWavesetFile(const std::string& value) {
    // Unlike SetWavesetFile, the name does not follow the file and RebuildSamples is told not to
    // fill empty waves, so restored values stay as they were saved.
    TakeWavesetFile(value, false);
}

void TSarvikWaveset::TakeWavesetFile(const std::string& file, bool fillEmptyWaves) {
    const ChangeBatch batch(*this);
    const bool changed = wavesetFile_ != file;
    wavesetFile_ = file;
    // Marked modified even when the name is unchanged, as the listing is taken again.
    SetModified(true);
    if (changed) {
        Notify([](DocumentObserver& observer) { observer.TextChanged(SarvikField::Waveset); });
    }
    // Listed again even when the name is the same: the file on disk may have changed.
    RebuildSamples(fillEmptyWaves);
}

InstrumentValues TSarvikWaveset::FreshInstrument() const {
    // A new instrument takes the first sample of the listing, or an empty wave when there is none,
    // with default knobs.
    return {samples_.empty() ? std::string() : samples_.front(), {}};
}

std::unique_ptr<TSarvikInstrument>
TSarvikWaveset::MakeInstrument(TSarvikOscillator& oscillator,
                               const InstrumentValues& values) const {
    auto instrument = std::make_unique<TSarvikInstrument>(oscillator);
    // Values are held within the knob ranges, whatever the caller passes.
    instrument->values_ = WithinKnobRanges(values);
    return instrument;
}

void TSarvikWaveset::InsertInstruments(int box, std::int32_t index,
                                       const std::vector<InstrumentValues>& run) {
    // The box is checked, and may throw, even for an empty run.
    TSarvikOscillator& oscillator = Oscillator(box);
    if (run.empty()) {
        return;
    }
    // Room is checked before anything changes: a run that would pass the maximum throws
    // std::length_error and leaves the oscillator as it was.
    CheckRoom(oscillator, run.size());
    // An index out of range is clamped: with 3 instruments, 9 becomes 3 and appends, and -2
    // becomes 0; observers are told the clamped place.
    const std::int32_t place = std::clamp(index, 0, oscillator.Count());
    std::vector<std::unique_ptr<TSarvikInstrument>> made;
    made.reserve(run.size());
    for (const InstrumentValues& values : run) {
        made.push_back(MakeInstrument(oscillator, values));
    }
    auto& instruments = oscillator.instruments_;
    instruments.insert(instruments.begin() + place, std::make_move_iterator(made.begin()),
                       std::make_move_iterator(made.end()));
    // Every instrument from `place` on has moved, so from there on the indexes are set again.
    oscillator.RenumberFrom(static_cast<std::size_t>(place));
    SetModified(true);
    const auto count = static_cast<int>(run.size());
    Notify([&](DocumentObserver& observer) { observer.InstrumentsInserted(box, place, count); });
}

std::vector<InstrumentValues> TSarvikWaveset::RemoveInstruments(int box, std::int32_t first,
                                                                std::int32_t count) {
    TSarvikOscillator& oscillator = Oscillator(box);
    // Out-of-range requests shrink to what exists. With 5 instruments, first 3 with count 10
    // removes 2, and first 7 removes nothing and tells nothing.
    first = std::clamp(first, 0, oscillator.Count());
    count = std::clamp(count, 0, oscillator.Count() - first);
    std::vector<InstrumentValues> removed;
    if (count == 0) {
        return removed;
    }
    const ChangeBatch batch(*this);
    auto& instruments = oscillator.instruments_;
    const auto begin = instruments.begin() + first;
    for (auto it = begin; it != begin + count; ++it) {
        // Values are copied out before the erase destroys the instruments, so they can be
        // returned.
        removed.push_back((*it)->Values());
    }
    instruments.erase(begin, begin + count);
    oscillator.RenumberFrom(static_cast<std::size_t>(first));
    SetModified(true);
    {
        // The oscillator is never left empty, whatever an observer does.
        const KeptNonEmpty kept(*this, oscillator);
        Notify([&](DocumentObserver& observer) { observer.InstrumentsRemoved(box, first, count); });
    }
    return removed;
}

void TSarvikWaveset::MoveInstruments(int from, std::int32_t first, std::int32_t count, int into,
                                     std::int32_t to) {
    TSarvikOscillator& source = Oscillator(from);
    TSarvikOscillator& target = Oscillator(into);
    first = std::clamp(first, 0, source.Count());
    count = std::clamp(count, 0, source.Count() - first);
    if (count == 0) {
        return;
    }
    // Within one oscillator the count does not change, so only a move into another oscillator
    // needs room.
    if (&source != &target) {
        CheckRoom(target, static_cast<std::size_t>(count));
    }
    const ChangeBatch batch(*this);
    auto& taken = source.instruments_;
    std::vector<std::unique_ptr<TSarvikInstrument>> run(
        std::make_move_iterator(taken.begin() + first),
        std::make_move_iterator(taken.begin() + first + count));
    taken.erase(taken.begin() + first, taken.begin() + first + count);
    // `to` counts positions after the run is taken out. With 5 instruments, moving 2 from 1 to 3
    // leaves 3, puts the run at the end and gives the order 0, 3, 4, 1, 2.
    to = std::clamp(to, 0, target.Count());
    if (&source == &target && to == first) {
        // Nothing changed, so it returns before marking or telling anything.
        taken.insert(taken.begin() + first, std::make_move_iterator(run.begin()),
                     std::make_move_iterator(run.end()));
        return; // back where it was
    }
    for (const auto& instrument : run) {
        // The moved instruments now belong to the target.
        instrument->oscillator_ = &target;
    }
    auto& placed = target.instruments_;
    placed.insert(placed.begin() + to, std::make_move_iterator(run.begin()),
                  std::make_move_iterator(run.end()));
    // Within one oscillator, everything from the lower of the two places may have moved.
    source.RenumberFrom(static_cast<std::size_t>(&source == &target ? std::min(first, to) : first));
    target.RenumberFrom(static_cast<std::size_t>(&source == &target ? std::min(first, to) : to));
    SetModified(true);
    // Moving every instrument out leaves the source empty; once observers have heard of the move,
    // the source is given a fresh instrument.
    const KeptNonEmpty kept(*this, source);
    Notify([&](DocumentObserver& observer) {
        observer.InstrumentsMoved(from, first, count, into, to);
    });
}

void TSarvikWaveset::CheckRoom(const TSarvikOscillator& oscillator, std::size_t more) const {
    if (oscillator.instruments_.size() + more > MaxInstrumentsPerOscillator) {
        // The message counts oscillators from 1.
        throw std::length_error("Oscillator " + std::to_string(oscillator.Box() + 1) +
                                " cannot hold more than " +
                                std::to_string(MaxInstrumentsPerOscillator) + " instruments.");
    }
}

void TSarvikWaveset::AppendFresh(TSarvikOscillator& oscillator) {
    CheckRoom(oscillator, 1);
    auto instrument = MakeInstrument(oscillator, FreshInstrument());
    // The new instrument takes the next index before it is pushed, so no renumbering is needed.
    instrument->index_ = oscillator.Count();
    oscillator.instruments_.push_back(std::move(instrument));
    SetModified(true);
    const int box = oscillator.Box();
    const int place = oscillator.Count() - 1;
    Notify([&](DocumentObserver& observer) { observer.InstrumentsInserted(box, place, 1); });
}

TSarvikWaveset::KeptNonEmpty::~KeptNonEmpty() noexcept(false) {
    // When no more exceptions are in flight than exceptions_, the refill goes through KeepNonEmpty
    // and observers hear of it; that path may throw from this destructor.
    if (std::uncaught_exceptions() == exceptions_) {
        waveset_.KeepNonEmpty(oscillator_);
    } else if (oscillator_.instruments_.empty()) {
        // Quietly: an error is on its way out, and the observers hear of this with the
        // next change.
        waveset_.reloadUntold_ = true;
        oscillator_.instruments_.push_back(
            waveset_.MakeInstrument(oscillator_, waveset_.FreshInstrument()));
    }
}

void TSarvikWaveset::KeepNonEmpty(TSarvikOscillator& oscillator) {
    if (oscillator.instruments_.empty()) {
        // Goes through InsertInstruments so observers are told of the new instrument like any
        // other insertion.
        InsertInstruments(oscillator.Box(), 0, {FreshInstrument()});
    }
}

void TSarvikWaveset::Clear() {
    {
        // The update folds every change below into one Reloaded at its end.
        UpdateGuard updating(*this);
        SetReverb(0);
        SetChorus(0);
        SetDelay(0);
        // The file is cleared before the name, so a name that followed the file empties with it,
        // and both end equal and empty, letting the next file give the name.
        SetWavesetFile({});
        SetWavesetName({});
        SetNotes({});
        for (const auto& oscillator : oscillators_) {
            // Instruments are dropped without being told one by one; the Reloaded at the update's
            // end covers them.
            oscillator->instruments_.clear();
            KeepNonEmpty(*oscillator);
        }
        // Told as a fill anew, even where nothing differed.
        changesPending_ = true;
        ++revision_;
        // Cleared last, as the setters above mark the document modified.
        SetModified(false);
    }
}

// Returns true once the file has been read, even when its text could not all be parsed; that
// failure is reported through the reporter instead.
bool TSarvikWaveset::LoadFromFile(const std::filesystem::path& name) {
    if (!IsRegularFile(name)) {
        return false;
    }
    LoadFromBytes(name, ReadFileBytes(name));
    return true;
}

void TSarvikWaveset::LoadFromBytes(const std::filesystem::path& name, std::string_view bytes) {
    // The file is read into an empty document; the observers hear of one fill anew.
    UpdateGuard updating(*this);
    // Clear runs inside this update, so clearing and parsing reach observers as one reload.
    Clear();
    // The fingerprint is of the bytes read, for ChangedOnDisk to compare with later.
    disk_ = FingerprintOf(name, bytes);
    diskFile_ = name;
    fileName_ = name;
    if (!ParseText(bytes)) {
        // A later Save must ask for a name rather than overwrite a file we could not
        // fully read.
        fileName_.clear();
        if (reporter_) {
            reporter_->ReportProblem(
                {"Error while loading Sarvik file!", "Open", ProblemIcon::Warning});
        }
    }
}

bool TSarvikWaveset::LoadRecovered(const std::filesystem::path& name,
                                   const std::optional<FileFingerprint>& known,
                                   std::string_view text) {
    UpdateGuard updating(*this);
    Clear();
    // A fingerprint is kept only with a file name, so an unnamed recovery never reports a change
    // on disk.
    disk_ = name.empty() ? std::nullopt : known;
    diskFile_ = name;
    fileName_ = name;
    const bool whole = ParseText(text);
    if (!whole) {
        fileName_.clear();
    }
    // Recovered text is not what the file holds, so the document always counts as modified,
    // overriding the flag ParseFrom set.
    SetModified(true);
    return whole;
}

SarvikSnapshot TSarvikWaveset::Snapshot() const {
    // Copies the header, the effect positions and each oscillator's instrument values, in box
    // order.
    SarvikSnapshot snapshot{wavesetFile_, wavesetName_, notes_, {chorus_, reverb_, delay_}, {}};
    for (std::size_t box = 0; box < oscillators_.size(); ++box) {
        auto& values = snapshot.Oscillators.at(box);
        values.reserve(static_cast<std::size_t>(oscillators_[box]->Count()));
        for (const auto& instrument : oscillators_[box]->Instruments()) {
            values.push_back(instrument->Values());
        }
    }
    return snapshot;
}

void TSarvikWaveset::RestoreSnapshot(const SarvikSnapshot& snapshot) {
    // Every oscillator is checked before anything is restored, so a snapshot that is too large
    // throws and changes nothing.
    for (const std::vector<InstrumentValues>& values : snapshot.Oscillators) {
        if (values.size() > MaxInstrumentsPerOscillator) {
            throw std::length_error("An oscillator cannot hold more than " +
                                    std::to_string(MaxInstrumentsPerOscillator) + " instruments.");
        }
    }
    UpdateGuard updating(*this);
    // The file comes first, without the name following it, so the name restored next stands as
    // saved.
    RestoreWavesetFile(snapshot.WavesetFile);
    SetWavesetName(snapshot.WavesetName);
    SetNotes(snapshot.Notes);
    SetChorus(snapshot.Effects[0]);
    SetReverb(snapshot.Effects[1]);
    SetDelay(snapshot.Effects[2]);
    for (std::size_t box = 0; box < oscillators_.size(); ++box) {
        TSarvikOscillator& oscillator = *oscillators_[box];
        oscillator.instruments_.clear();
        for (const InstrumentValues& values : snapshot.Oscillators.at(box)) {
            oscillator.instruments_.push_back(MakeInstrument(oscillator, values));
        }
        oscillator.RenumberFrom(0);
        // An oscillator that is empty in the snapshot gets a fresh instrument.
        KeepNonEmpty(oscillator);
    }
    // Told as a fill anew, even where nothing differed.
    changesPending_ = true;
    ++revision_;
}

bool TSarvikWaveset::ParseLines(const std::vector<std::string>& lines) {
    return ParseFrom(lines);
}

bool TSarvikWaveset::ParseText(std::string_view text) {
    return ParseFrom(text);
}

template <typename Source>
bool TSarvikWaveset::ParseFrom(const Source& source) {
    UpdateGuard updating(*this);
    // Told as a fill anew, even where the file held nothing.
    changesPending_ = true;
    ++revision_;
    // The cache lives for this parse only, and ListingsInUse points listings_ at it until the
    // function returns.
    WavesetCache listings(installDir_);
    const ListingsInUse inUse(listings_, listings);
    const bool parsed = ParseSarvikText(*this, source);
    // Where a line could not be placed, what the earlier lines set stays, so the
    // document differs from any file.
    SetModified(!parsed);
    return parsed;
}

bool TSarvikWaveset::SaveToFile(const std::filesystem::path& name) {
    // With no name given, the document's own file is used; a document with neither cannot save and
    // returns false.
    const std::filesystem::path target = name.empty() ? fileName_ : name;
    if (target.empty()) {
        return false;
    }
    const std::string text = BuildText();
    // The write's result is kept in lastSaveKept_ rather than returned.
    lastSaveKept_ = WriteFileAtomically(target, text);
    // The fingerprint is of the text written, so the document's own save does not count as a
    // change on disk.
    disk_ = FingerprintOf(target, text);
    diskFile_ = target;
    SetModified(false);
    return true;
}

bool TSarvikWaveset::ChangedOnDisk() const {
    // False when nothing was fingerprinted, when the document has no name, or when the fingerprint
    // belongs to a file other than fileName_.
    if (!disk_ || fileName_.empty() || fileName_ != diskFile_) {
        return false;
    }
    return ChangedSince(fileName_, *disk_);
}
