#pragma once

#include "base/FileFingerprint.h"
#include "base/TextFile.h"
#include "document/DocumentObserver.h"
#include "document/SarvikOscillator.h"
#include "wavesets/SampleList.h"

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WavesetCache;

// Everything a document holds besides its file: what an undo of a load puts back.
struct SarvikSnapshot {
    std::string WavesetFile;
    std::string WavesetName;
    std::string Notes;
    std::array<std::int32_t, 3> Effects{};
    std::array<std::vector<InstrumentValues>, 4> Oscillators;
    bool operator==(const SarvikSnapshot&) const = default;
};

// What keeps a document from being saved, and where the user mends it: a field of
// the Waveset page, or the wave of an instrument on the Oscillators page.
struct SaveProblem {
    Problem Message;
    SarvikPage Page = SarvikPage::Waveset;
    SarvikField Field = SarvikField::Waveset;
    int Oscillator = -1;
    std::int32_t Index = -1;
};

// One Sarvik instrument-description file in memory: the waveset reference, the
// global effects, the name and notes, and four oscillators. Every text is a byte
// string exactly as it stands in the file. The document is the one authority over its
// values and the order of its instruments: its setters keep every value within the
// range of the knob that edits it, mark the document changed and tell its observers
// what changed. All of it works without a window.
class TSarvikWaveset {
  public:
    static constexpr std::size_t OscillatorCount = 4;
    // A damaged file must not build an endless column of strips.
    static constexpr std::size_t MaxInstrumentsPerOscillator = 1024;

    // Messages go to `reporter` (none: they are dropped). Wavesets are looked up in the
    // Samples folder of the host installed in `installDir` (empty: relative to the
    // current directory).
    explicit TSarvikWaveset(DocumentReporter* reporter = nullptr,
                            std::filesystem::path installDir = {});
    ~TSarvikWaveset();
    TSarvikWaveset(const TSarvikWaveset&) = delete;
    TSarvikWaveset& operator=(const TSarvikWaveset&) = delete;

    void AddObserver(DocumentObserver& observer);
    void RemoveObserver(DocumentObserver& observer);

    // Raises the updating counter for its lifetime. While the document is updating its
    // observers hear nothing; when the last guard goes and anything changed, they are
    // told the document was filled anew.
    // An observer's error goes on to the caller, except while another error is already
    // on its way out, when the observers are not told.
    class UpdateGuard {
      public:
        explicit UpdateGuard(TSarvikWaveset& waveset)
            : waveset_(waveset), exceptions_(std::uncaught_exceptions()) {
            ++waveset_.updateCount_;
        }
        ~UpdateGuard() noexcept(false) {
            waveset_.EndUpdate(std::uncaught_exceptions() == exceptions_);
        }
        UpdateGuard(const UpdateGuard&) = delete;
        UpdateGuard& operator=(const UpdateGuard&) = delete;

      private:
        TSarvikWaveset& waveset_;
        int exceptions_;
    };
    // Makes the changes made during its lifetime one run: observers are told when it
    // ends, once, that the changes are over.
    class ChangeBatch {
      public:
        explicit ChangeBatch(TSarvikWaveset& waveset)
            : waveset_(waveset), exceptions_(std::uncaught_exceptions()) {
            ++waveset_.batchCount_;
        }
        ~ChangeBatch() noexcept(false) {
            waveset_.EndBatch(std::uncaught_exceptions() == exceptions_);
        }
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

      private:
        TSarvikWaveset& waveset_;
        int exceptions_;
    };

    const std::string& WavesetFile() const { return wavesetFile_; }
    const std::string& WavesetName() const { return wavesetName_; }
    const std::string& Notes() const { return notes_; }
    const std::string& Text(SarvikField field) const;
    const std::filesystem::path& FileName() const { return fileName_; }
    bool Modified() const { return modified_; }
    std::int32_t UpdateCount() const { return updateCount_; }
    bool IsUpdating() const { return updateCount_ > 0; }
    std::int32_t Delay() const { return delay_; }
    std::int32_t Chorus() const { return chorus_; }
    std::int32_t Reverb() const { return reverb_; }

    const std::vector<std::unique_ptr<TSarvikOscillator>>& Oscillators() const {
        return oscillators_;
    }
    // The oscillator at `box`; throws std::out_of_range when there is none.
    TSarvikOscillator& Oscillator(int box) const;
    // The instrument at `index` of oscillator `box`; throws std::out_of_range when
    // there is none.
    const TSarvikInstrument& Instrument(int box, std::int32_t index) const;
    TSarvikInstrument& Instrument(int box, std::int32_t index);
    const TSampleList& Samples() const { return samples_; }
    TSampleList& Samples() { return samples_; }
    // What to tell of `wave` when the waveset lists samples but none of that name:
    // "\"Pian\" is not a sample of \"GM.sf2\"."; empty when the name is listed or
    // the waveset lists nothing to judge by.
    std::string MissingWaveNote(const std::string& wave) const;
    // That note for every instrument whose wave is missing, in the file's order, led
    // by where the instrument is: "Oscillator 2, instrument 3: ...".
    std::vector<std::string> MissingWaves() const;
    // Where the waveset file is looked for: in the host's Samples folder, with letter
    // case matched to what is on disk. Empty without a waveset file.
    std::filesystem::path WavesetPath() const;
    // Whether the last listing found the waveset file there.
    bool WavesetFound() const { return wavesetFound_; }
    // Why there is nothing to choose from, naming the path looked up.
    std::string NoSamplesDetail() const;

    const std::filesystem::path& InstallDir() const { return installDir_; }
    void SetFileName(const std::filesystem::path& fileName) { fileName_ = fileName; }

    void SetModified(bool value);
    // Clamped to the effect knobs' range.
    void SetReverb(std::int32_t value) { SetEffect(SarvikKnob::Reverb, value); }
    void SetChorus(std::int32_t value) { SetEffect(SarvikKnob::Chorus, value); }
    void SetDelay(std::int32_t value) { SetEffect(SarvikKnob::Delay, value); }
    // The same three, by the knob that edits them.
    std::int32_t Effect(SarvikKnob knob) const;
    void SetEffect(SarvikKnob knob, std::int32_t value);
    void SetWavesetName(const std::string& value);
    void SetNotes(const std::string& value);
    void SetWavesetFile(const std::string& value);
    // Puts back a waveset file an edit had replaced: its entries are listed again, but
    // no wave is filled in and the name stays; what the edit changed of those is put
    // back on its own.
    void RestoreWavesetFile(const std::string& value);

    std::int32_t FileReverb() const;
    std::int32_t FileChorus() const;
    std::int32_t FileDelay() const;
    void SetFileReverb(std::int32_t value);
    void SetFileChorus(std::int32_t value);
    void SetFileDelay(std::int32_t value);

    // What a new instrument holds: the waveset's first entry, every value 0.
    InstrumentValues FreshInstrument() const;
    // Puts instruments holding `run` at `index` of oscillator `box` (clamped to its
    // list); those below move down. Throws std::length_error, changing nothing, where
    // the oscillator would hold more than MaxInstrumentsPerOscillator.
    void InsertInstruments(int box, std::int32_t index, const std::vector<InstrumentValues>& run);
    // Takes `count` instruments from `first` of oscillator `box` out (clamped to its
    // list) and returns what they held; an oscillator left empty gets a fresh one.
    std::vector<InstrumentValues> RemoveInstruments(int box, std::int32_t first,
                                                    std::int32_t count);
    // Moves `count` instruments from `first` of oscillator `from` to `to` of oscillator
    // `into`, a place counted once the run is taken out (clamped to the list); an
    // oscillator left empty gets a fresh one. Throws as InsertInstruments does.
    void MoveInstruments(int from, std::int32_t first, std::int32_t count, int into,
                         std::int32_t to);

    // Makes this a new, empty document without unsaved changes; FileName stays.
    void Clear();
    // What the document holds now, and that put back, told as a fill anew. The waveset
    // file is listed again, but no wave is filled in: the snapshot holds every wave.
    SarvikSnapshot Snapshot() const;
    void RestoreSnapshot(const SarvikSnapshot& snapshot);

    // What keeps the document from being saved: no waveset file, or an instrument
    // without a wave (the first one). Nothing when it can be saved.
    std::optional<SaveProblem> SaveProblemOf() const;
    bool CanSave() const { return !SaveProblemOf(); }

    // The whole content of the file as saving writes it.
    std::string BuildText() const;
    // False only when there is no file at `name`.
    bool LoadFromFile(const std::filesystem::path& name);
    // A load of `bytes`, read from the file `name`, into the document made empty first.
    void LoadFromBytes(const std::filesystem::path& name, std::string_view bytes);
    // The text of unsaved work kept for recovery, put back into the document made empty
    // first: bound to `name` (empty: untitled) as it knew the file then (`known`), and
    // modified, since it differs from the file. False when not every line could be read:
    // the document is then untitled, so that Save cannot overwrite the file with less.
    bool LoadRecovered(const std::filesystem::path& name,
                       const std::optional<FileFingerprint>& known, std::string_view text);
    // Fills the document from the lines of a file, or from its whole text read in
    // place; false when a line cannot be placed.
    bool ParseLines(const std::vector<std::string>& lines);
    bool ParseText(std::string_view text);
    // An empty name means FileName; false when both are empty. Replaces the file
    // atomically; on failure throws and leaves the old file as it was.
    bool SaveToFile(const std::filesystem::path& name = {});
    // What the last save could not keep of the file it replaced.
    const OwnershipKept& LastSaveKept() const { return lastSaveKept_; }

    // Whether another program has changed (or removed) FileName since this document
    // loaded or last saved it; false for a document never bound to a file on disk.
    bool ChangedOnDisk() const;
    // Counts the document's changes: equal counts, equal content.
    std::uint64_t Revision() const { return revision_; }
    // What the file was when this document last loaded or saved it.
    const std::optional<FileFingerprint>& DiskFingerprint() const { return disk_; }

  private:
    template <typename Source>
    bool ParseFrom(const Source& source);
    friend class TSarvikInstrument;
    // Tells every observer, unless the document is updating (a load tells nothing
    // until it is over, so it pays for no notice of its values).
    template <typename Call>
    void Notify(const Call& call) {
        changesPending_ = true;
        ++revision_;
        if (IsUpdating()) {
            return;
        }
        // A fill anew that an error kept untold takes in this change too.
        if (std::exchange(reloadUntold_, false)) {
            TellObservers([](DocumentObserver& observer) { observer.Reloaded(); });
        } else {
            TellObservers(call);
        }
        if (batchCount_ == 0) {
            TellChangesEnded();
        }
    }
    // Calls every observer; one that stops observing meanwhile is not called again, and
    // one that starts is called too.
    template <typename Call>
    void TellObservers(const Call& call) {
        struct Telling {
            TSarvikWaveset& Waveset;
            explicit Telling(TSarvikWaveset& waveset) : Waveset(waveset) { ++Waveset.telling_; }
            ~Telling() {
                if (--Waveset.telling_ == 0) {
                    std::erase(Waveset.observers_, nullptr);
                }
            }
            Telling(const Telling&) = delete;
            Telling& operator=(const Telling&) = delete;
        } telling(*this);
        for (std::size_t i = 0; i < observers_.size(); ++i) {
            if (DocumentObserver* observer = observers_[i]) {
                call(*observer);
            }
        }
    }
    void NotifyInstrumentChanged(int box, std::int32_t index);
    void NotifyModifiedIfChanged();
    // The end of an update or a batch; `tell` the observers what it adds up to.
    void EndUpdate(bool tell);
    void EndBatch(bool tell);
    void TellChangesEnded();
    std::unique_ptr<TSarvikInstrument> MakeInstrument(TSarvikOscillator& oscillator,
                                                      const InstrumentValues& values) const;
    // An oscillator left empty gets a fresh instrument.
    void KeepNonEmpty(TSarvikOscillator& oscillator);
    // Keeps the oscillator from staying empty when its scope ends, also by an error.
    class KeptNonEmpty {
      public:
        KeptNonEmpty(TSarvikWaveset& waveset, TSarvikOscillator& oscillator)
            : waveset_(waveset), oscillator_(oscillator), exceptions_(std::uncaught_exceptions()) {}
        ~KeptNonEmpty() noexcept(false);
        KeptNonEmpty(const KeptNonEmpty&) = delete;
        KeptNonEmpty& operator=(const KeptNonEmpty&) = delete;

      private:
        TSarvikWaveset& waveset_;
        TSarvikOscillator& oscillator_;
        int exceptions_;
    };
    // Throws std::length_error where `oscillator` cannot take `more` instruments.
    void CheckRoom(const TSarvikOscillator& oscillator, std::size_t more) const;
    friend class TSarvikOscillator;
    // A fresh instrument below the others of `oscillator`; a load adds every one so.
    void AppendFresh(TSarvikOscillator& oscillator);
    void RebuildSamples(bool fillEmptyWaves);
    // Takes `file` with its field and its listing.
    void TakeWavesetFile(const std::string& file, bool fillEmptyWaves);

    std::filesystem::path installDir_;
    std::string wavesetFile_;
    std::string wavesetName_;
    std::vector<std::unique_ptr<TSarvikOscillator>> oscillators_;
    std::string notes_;
    std::filesystem::path fileName_;
    // What the file was when last loaded or saved, and which file that was.
    std::optional<FileFingerprint> disk_;
    std::filesystem::path diskFile_;
    OwnershipKept lastSaveKept_;
    bool modified_ = false;
    std::uint64_t revision_ = 0;
    // What the observers were last told of Modified.
    bool modifiedTold_ = false;
    std::int32_t updateCount_ = 0;
    std::int32_t batchCount_ = 0;
    // A change was made that the observers have not been told is over (or, while
    // updating, not told of at all).
    bool changesPending_ = false;
    bool wavesetFound_ = false;
    TSampleList samples_;
    // The waveset file was found but could not be read.
    bool wavesetUnreadable_ = false;
    // Set while a file is being parsed.
    WavesetCache* listings_ = nullptr;
    DocumentReporter* reporter_;
    // Stopped observers are blanked while observers are being told, and go after.
    std::vector<DocumentObserver*> observers_;
    std::int32_t telling_ = 0;
    // A load or clear ended by an error: the observers have not heard of it yet.
    bool reloadUntold_ = false;
    std::int32_t delay_ = 0;
    std::int32_t chorus_ = 0;
    std::int32_t reverb_ = 0;
};
