/*
 * Runs one FluidSynth synthesizer that never opens a bank file by path. LoadBank reads the bank's
 * layout, builds a TInstrumentView and registers it in ViewRegistry under a made-up name, then
 * passes that name to fluid_synth_sfload. The library then calls OpenView, ReadView, SeekView,
 * TellView and CloseView, which serve the view's bytes from the file or from memory. Library
 * errors are caught by KeepError into LastError so callers can put the reason into their own
 * messages. Views stay registered until their synthesizer is destroyed, because the library
 * reopens them whenever an instrument is selected.
 */
#include "sound/SoundSynth.h"

#include "base/NativeFiles.h"
#include "base/TextFile.h"
#include "sound/InstrumentView.h"
#include "wavesets/FileStream.h"

#include "sound/FluidLibrary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <mutex>

namespace {

// The library's file callbacks name a file only by the text given to its load, and
// read the bank again whenever an instrument is selected: the views live here, under
// the names given to the loads, as long as their synthesizer does.
class ViewRegistry {
  public:
    // A function-local static: one registry for the process, shared by every synthesizer.
    static ViewRegistry& Instance() {
        static ViewRegistry registry;
        return registry;
    }

    std::string Add(std::shared_ptr<const TInstrumentView> view) {
        const std::scoped_lock lock(mutex_);
        // Never a path: the library's own loader, tried after ours, opens nothing.
        std::string name = "quillkit-view:\n" + std::to_string(++counter_);
        views_[name] = std::move(view);
        return name;
    }
    void Remove(const std::string& name) {
        const std::scoped_lock lock(mutex_);
        views_.erase(name);
    }
    // The returned shared_ptr keeps the view alive for an open reader even after Remove.
    std::shared_ptr<const TInstrumentView> Find(const std::string& name) {
        const std::scoped_lock lock(mutex_);
        const auto view = views_.find(name);
        return view == views_.end() ? nullptr : view->second;
    }

  private:
    std::mutex mutex_;
    std::uint64_t counter_ = 0;
    std::map<std::string, std::shared_ptr<const TInstrumentView>> views_;
};

// One open view: its pieces read from the bank's file or from memory.
struct ViewReader {
    std::shared_ptr<const TInstrumentView> View;
    FilePtr File;
    std::int64_t Position = 0;

    // A read past the end fails as a whole rather than coming back short. Otherwise each piece
    // that overlaps the range supplies its part: with Position 10 and count 8, bytes 10..12 come
    // from the 12-byte header in Own() and bytes 12..18 come from the file, starting at
    // Info.Start.
    bool Read(char* buffer, std::int64_t count) {
        if (count < 0 || Position + count > View->Size()) {
            return false;
        }
        for (const TInstrumentView::Piece& piece : View->Pieces()) {
            const std::int64_t from = std::max(Position, piece.Start);
            const std::int64_t to = std::min(Position + count, piece.Start + piece.Length);
            if (from >= to) {
                continue;
            }
            char* target = buffer + (from - Position);
            const std::int64_t source = piece.Source + (from - piece.Start);
            const auto length = static_cast<std::size_t>(to - from);
            if (!piece.FromFile) {
                std::copy_n(View->Own().data() + source, length, target);
            } else if (!ReadFile(target, source, length)) {
                return false;
            }
        }
        // Position moves only when every piece was read.
        Position += count;
        return true;
    }

  private:
    // The file is opened at the first read that needs it and stays open until the reader is
    // deleted.
    bool ReadFile(char* target, std::int64_t source, std::size_t length) {
        if (!File) {
            File = OpenForReading(View->File());
        }
        return File && std::fseek(File.get(), static_cast<long>(source), SEEK_SET) == 0 &&
               std::fread(target, 1, length, File.get()) == length;
    }
};

// Names always begin with the prefix, so a name that is null or foreign finds nothing, and the
// null return leaves the name to the next loader.
void* OpenView(const char* name) {
    auto view = ViewRegistry::Instance().Find(name ? name : "");
    return view ? new ViewReader{std::move(view), nullptr, 0} : nullptr;
}

int ReadView(void* buffer, fluid_long_long_t count, void* handle) {
    return static_cast<ViewReader*>(handle)->Read(static_cast<char*>(buffer), count) ? FLUID_OK
                                                                                     : FLUID_FAILED;
}

// SEEK_SET keeps base 0; the target may equal Size() (the end) but not pass it or go below zero.
int SeekView(void* handle, fluid_long_long_t offset, int origin) {
    auto* reader = static_cast<ViewReader*>(handle);
    std::int64_t base = 0;
    if (origin == SEEK_CUR) {
        base = reader->Position;
    } else if (origin == SEEK_END) {
        base = reader->View->Size();
    }
    const std::int64_t target = base + offset;
    if (target < 0 || target > reader->View->Size()) {
        return FLUID_FAILED;
    }
    reader->Position = target;
    return FLUID_OK;
}

fluid_long_long_t TellView(void* handle) {
    return static_cast<ViewReader*>(handle)->Position;
}

// Deleting the reader also closes any file it opened.
int CloseView(void* handle) {
    // The library hands back what OpenView made, once.
    const std::unique_ptr<ViewReader> reader(static_cast<ViewReader*>(handle));
    return FLUID_OK;
}

std::mutex LastErrorMutex;
std::string LastError;

// Only the latest message is kept; each one overwrites the last.
void KeepError(int, const char* message, void*) {
    const std::scoped_lock lock(LastErrorMutex);
    LastError = message ? message : "";
}

void IgnoreMessage(int, const char*, void*) {}

// The library prints to stderr unless told otherwise; its errors become reasons instead.
void RouteLibraryMessages() {
    // The log functions are global to the library, so they are set once for every synthesizer.
    static std::once_flag once;
    std::call_once(once, [] {
        Fluid().fluid_set_log_function(FLUID_PANIC, KeepError, nullptr);
        Fluid().fluid_set_log_function(FLUID_ERR, KeepError, nullptr);
        for (const int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            Fluid().fluid_set_log_function(level, IgnoreMessage, nullptr);
        }
    });
}

constexpr int Channels = 16;

// 0..128 as the file stores it, to a controller's 0..127.
int ControllerValue(int value) {
    // Rounds to the nearest step: 128 gives 16320 / 128 = 127, 64 gives 64, and 0 gives 0.
    return (std::clamp(value, 0, 128) * 127 + 64) / 128;
}

constexpr int VolumeController = 7;
constexpr int ReverbController = 91;
constexpr int ChorusController = 93;

} // namespace

std::string LastSynthError() {
    const std::scoped_lock lock(LastErrorMutex);
    return LastError;
}

void ClearSynthError() {
    const std::scoped_lock lock(LastErrorMutex);
    LastError.clear();
}

// Fluid() throws before anything is allocated, and the settings must be complete before
// new_fluid_synth reads them.
TSoundSynth::TSoundSynth() : fluid_(Fluid()) {
    RouteLibraryMessages();
    volumes_.fill(128);
    settings_ = fluid_.new_fluid_settings();
    if (!settings_) {
        throw SoundUnavailable("FluidSynth could not be started");
    }
    fluid_.fluid_settings_setnum(settings_, "synth.sample-rate", SampleRate);
    // Samples are loaded when a preset is selected, not when the bank is loaded.
    fluid_.fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    fluid_.fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = fluid_.new_fluid_synth(settings_);
    if (!synth_) {
        // The destructor does not run for a constructor that throws, so the settings are freed
        // here.
        fluid_.delete_fluid_settings(settings_);
        throw SoundUnavailable("FluidSynth could not be started: " + LastSynthError());
    }
    // The default loader parses the bank as usual but reads its bytes through the view callbacks.
    fluid_sfloader_t* loader = fluid_.new_fluid_defsfloader(settings_);
    fluid_.fluid_sfloader_set_callbacks(loader, OpenView, ReadView, SeekView, TellView, CloseView);
    // The synthesizer owns the loader from here on, and tries it before its own.
    fluid_.fluid_synth_add_sfloader(synth_, loader);
}

TSoundSynth::~TSoundSynth() {
    fluid_.delete_fluid_synth(synth_);
    fluid_.delete_fluid_settings(settings_);
    // Views are removed only after the synthesizer is deleted, since it may read them until then.
    for (const std::string& name : viewNames_) {
        ViewRegistry::Instance().Remove(name);
    }
}

namespace {

// A file's size and time, or nothing that equals a real one when it cannot be read.
std::pair<std::uintmax_t, std::filesystem::file_time_type>
StampOf(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const auto time = std::filesystem::last_write_time(file, error);
    // An error from either call gives size 0 and the earliest time, so the stamp differs from a
    // readable file's.
    return error ? std::pair{std::uintmax_t{0}, std::filesystem::file_time_type::min()}
                 : std::pair{size, time};
}

} // namespace

void TSoundSynth::LoadBank(const std::filesystem::path& file) {
    // A bank written anew since must be read anew: its instruments and samples moved.
    const auto stamp = StampOf(file);
    // A reload is skipped only when the bank is loaded from the same path with an unchanged size
    // and time.
    if (HasBank() && file == bankFile_ && stamp == bankStamp_) {
        return;
    }
    // A FileError from reading becomes a BankError that keeps its text.
    TBankLayout layout = [&] {
        try {
            TFileStream stream(file);
            return ReadBankLayout(stream);
        } catch (const FileError& error) {
            throw BankError(std::string("it could not be read (") + error.what() + ")");
        }
    }();
    auto view = std::make_shared<const TInstrumentView>(file, layout);
    const std::string name = ViewRegistry::Instance().Add(std::move(view));
    viewNames_.push_back(name);
    // The old bank's notes are stopped and the bank unloaded before the new load; if that load
    // fails, HasBank() is false afterwards.
    if (HasBank()) {
        fluid_.fluid_synth_all_sounds_off(synth_, -1);
        fluid_.fluid_synth_sfunload(synth_, bankId_, 1);
        bankId_ = -1;
        bankFile_.clear();
    }
    // Cleared so that a reason read after a failure comes from this load.
    ClearSynthError();
    // Counted before the load, so a failed attempt counts too, and its channels have lost the old
    // bank all the same.
    ++bankLoads_;
    const int id = fluid_.fluid_synth_sfload(synth_, name.c_str(), 1);
    if (id == FLUID_FAILED) {
        const std::string reason = LastSynthError();
        throw BankError(reason.empty() ? "the synthesizer could not read it"
                                       : "the synthesizer could not read it (" + reason + ")");
    }
    bankId_ = id;
    bankFile_ = file;
    bankStamp_ = stamp;
    layout_ = std::move(layout);
}

void TSoundSynth::Select(int channel, std::int64_t index) {
    // The index is checked against the layout before the library sees it; the message numbers
    // instruments from 1.
    if (!HasBank() || index < 0 || index >= static_cast<std::int64_t>(layout_.InstrumentCount()) ||
        fluid_.fluid_synth_program_select(synth_, channel, bankId_, ViewBankOf(index),
                                          ViewProgramOf(index)) != FLUID_OK) {
        throw BankError("the synthesizer could not select instrument " + std::to_string(index + 1));
    }
}

void TSoundSynth::SetLevels(int channel, const TChannelLevels& levels) {
    if (channel < 0 || channel >= Channels) {
        return;
    }
    // Kept so NoteOn can skip notes while the volume is 0.
    volumes_[static_cast<std::size_t>(channel)] = levels.Volume;
    fluid_.fluid_synth_cc(synth_, channel, VolumeController, ControllerValue(levels.Volume));
    fluid_.fluid_synth_cc(synth_, channel, ReverbController, ControllerValue(levels.Reverb));
    fluid_.fluid_synth_cc(synth_, channel, ChorusController, ControllerValue(levels.Chorus));
}

void TSoundSynth::NoteOn(int channel, int key, int velocity) {
    // Volume 0 is silence, which the controller's lowest level is not quite.
    if (channel < 0 || channel >= Channels || volumes_[static_cast<std::size_t>(channel)] <= 0) {
        return;
    }
    // Velocity 0 means note-off in MIDI, so the lowest allowed is 1.
    fluid_.fluid_synth_noteon(synth_, channel, std::clamp(key, 0, 127),
                              std::clamp(velocity, 1, 127));
}

void TSoundSynth::NoteOff(int channel, int key) {
    fluid_.fluid_synth_noteoff(synth_, channel, std::clamp(key, 0, 127));
}

void TSoundSynth::Silence() {
    fluid_.fluid_synth_all_sounds_off(synth_, -1);
}

int TSoundSynth::ActiveVoices() const {
    return fluid_.fluid_synth_get_active_voice_count(synth_);
}

void TSoundSynth::Render(float* interleaved, int frames) {
    // Left goes to offset 0 and right to offset 1 of the same buffer, each with stride 2, which
    // interleaves them; the buffer must hold 2 × frames floats.
    fluid_.fluid_synth_write_float(synth_, frames, interleaved, 0, 2, interleaved, 1, 2);
}
