#pragma once

#include "sound/SoundSynth.h"

#include <memory>
#include <string>

// The synthesizer's sound sent to the desktop: PulseAudio first (which PipeWire also
// serves, and which honours PULSE_SERVER), then ALSA, then JACK, each with a buffer of
// at most 25 ms.
class TLiveOutput {
  public:
    // Tries each output in turn; Started() tells whether one took, Text() which or why
    // none did.
    explicit TLiveOutput(TSoundSynth& synth);
    ~TLiveOutput();
    TLiveOutput(const TLiveOutput&) = delete;
    TLiveOutput& operator=(const TLiveOutput&) = delete;

    bool Started() const { return driver_ != nullptr; }
    // "PulseAudio", or "No sound output: " and each driver's reason.
    const std::string& Text() const { return text_; }

  private:
    fluid_audio_driver_t* driver_ = nullptr;
    std::string text_;
};

// Frames of one period and periods of the buffer: 2 x 384 frames, 17.4 ms at 44.1 kHz,
// which a busy machine still fills in time.
inline constexpr int LivePeriodFrames = 384;
inline constexpr int LivePeriods = 2;
