#pragma once

#include "sound/BankLayout.h"
#include "sound/ChannelLevels.h"
#include "sound/FluidLibrary.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One FluidSynth synthesizer that plays the instruments of one SoundFont 2 bank as
// they are (see TInstrumentView), 16-bit stereo at SampleRate. Samples are read from
// the bank when an instrument is selected, not when the bank is loaded. Not
// thread-safe: its owner calls it from one thread at a time.
class TSoundSynth {
  public:
    static constexpr int SampleRate = 44100;

    // Throws SoundUnavailable when FluidSynth cannot be loaded or started.
    TSoundSynth();
    ~TSoundSynth();
    TSoundSynth(const TSoundSynth&) = delete;
    TSoundSynth& operator=(const TSoundSynth&) = delete;

    // Makes the bank in `file` the one played, unless it already is (the same file,
    // unchanged in size and time since it was loaded). Throws BankError
    // (the bank's name is the caller's to add) when it cannot be read or played.
    void LoadBank(const std::filesystem::path& file);
    bool HasBank() const { return bankId_ >= 0; }
    // Counts the banks loaded: a load rebinds every channel to the new bank's presets,
    // so what a channel selected before is gone.
    std::uint64_t BankLoads() const { return bankLoads_; }
    const std::filesystem::path& BankFile() const { return bankFile_; }
    const TBankLayout& Layout() const { return layout_; }

    // Makes instrument `index` of the bank the one `channel` plays, reading its
    // samples. Throws BankError when the synthesizer refuses it.
    void Select(int channel, std::int64_t index);
    void SetLevels(int channel, const TChannelLevels& levels);
    // `key` is kept within 0..127 and `velocity` within 1..127.
    void NoteOn(int channel, int key, int velocity);
    void NoteOff(int channel, int key);
    // Every note of every channel ends at once, releases and all.
    void Silence();
    int ActiveVoices() const;

    // The next `frames` frames, interleaved left and right.
    void Render(float* interleaved, int frames);

    // For an audio driver, which pulls the sound from the synthesizer itself.
    fluid_synth_t* Native() const { return synth_; }
    fluid_settings_t* Settings() const { return settings_; }

  private:
    const FluidLibrary& fluid_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    int bankId_ = -1;
    std::filesystem::path bankFile_;
    // The size and time of the bank's file when it was loaded.
    std::pair<std::uintmax_t, std::filesystem::file_time_type> bankStamp_;
    std::uint64_t bankLoads_ = 0;
    TBankLayout layout_;
    // The names of the views loaded; the library may read them until it is deleted.
    std::vector<std::string> viewNames_;
    std::array<int, 16> volumes_{};
};

// The last error the synthesizer library told of since ClearSynthError (it prints
// nothing itself), for a reason shown to the user; empty when there was none.
std::string LastSynthError();
void ClearSynthError();
