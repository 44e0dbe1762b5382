#pragma once

#include "sound/SoundSynth.h"
#include "sound/StepSound.h"

#include <string>
#include <vector>

// The longest a release is followed before rendering stops: a bank can make a release
// last minutes, and a render must end.
inline constexpr double MaxReleaseSeconds = 30.0;

// `sound` pressed for `seconds`, then released until it is silent, as interleaved
// stereo at TSoundSynth::SampleRate. Throws BankError with the whole reason, the bank
// and the wave named, when it cannot be played.
std::vector<float> RenderStep(const TStepSound& sound, double seconds);

// The same on a synthesizer of the caller's, whose bank may already be loaded.
std::vector<float> RenderStep(TSoundSynth& synth, const TStepSound& sound, double seconds);

// A 16-bit stereo WAV file of `interleaved` at TSoundSynth::SampleRate.
std::string WavFileBytes(const std::vector<float>& interleaved);
