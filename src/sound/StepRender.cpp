/*
 * Renders one step offline and encodes the result as a WAV file. RenderStep loads the bank,
 * selects the step's wave as the instrument of channel 0, sets its levels and holds the note for
 * the given time. It then renders the release in 512-frame blocks until a block is below half a
 * 16-bit step and no voice is active, or until MaxReleaseSeconds have passed. WavFileBytes turns
 * the floats into 16-bit PCM.
 */
#include "sound/StepRender.h"

#include "wavesets/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int Block = 512;
// Below half of the smallest 16-bit step, a sample is written as zero.
constexpr float Silent = 0.5F / 32768.0F;

} // namespace

std::vector<float> RenderStep(const TStepSound& sound, double seconds) {
    // A new synthesizer for each call, so the bank is loaded again each time.
    TSoundSynth synth;
    return RenderStep(synth, sound, seconds);
}

std::vector<float> RenderStep(TSoundSynth& synth, const TStepSound& sound, double seconds) {
    constexpr int channel = 0;
    try {
        synth.LoadBank(sound.Bank);
    } catch (const BankError& error) {
        // Each BankError is thrown again with the bank named.
        throw BankError(BankProblemText(sound.BankName, error.what()));
    }
    const std::int64_t index = synth.Layout().InstrumentIndexOf(sound.Wave);
    if (index < 0) {
        throw BankError(MissingInstrumentText(sound.Wave, sound.BankName));
    }
    try {
        synth.Select(channel, index);
    } catch (const BankError& error) {
        throw BankError(BankProblemText(sound.BankName, error.what()));
    }
    synth.SetLevels(channel, sound.Levels);
    // A length that is no number, or beyond any render, holds nothing.
    const double length = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 0.0;
    // 0.25 s gives 11025 frames, so out holds 22050 floats.
    const auto held = static_cast<std::size_t>(std::llround(length * TSoundSynth::SampleRate));
    std::vector<float> out(held * 2);
    synth.NoteOn(channel, sound.Key, 127);
    for (std::size_t done = 0; done < held;) {
        // Only the last block may be shorter than 512 frames.
        const auto frames = static_cast<int>(std::min<std::size_t>(Block, held - done));
        synth.Render(out.data() + done * 2, frames);
        done += static_cast<std::size_t>(frames);
    }
    synth.NoteOff(channel, sound.Key);
    // The release and the effects' tails, until nothing sounds any more.
    const auto maxRelease = static_cast<int>(MaxReleaseSeconds * TSoundSynth::SampleRate);
    std::array<float, Block * 2> block{};
    // The first block that is silent while no voice is active ends the render and is not appended.
    // At most 2584 blocks are rendered, since 30 s is 1323000 frames.
    for (int released = 0; released < maxRelease; released += Block) {
        synth.Render(block.data(), Block);
        const bool silent = std::all_of(block.begin(), block.end(),
                                        [](float sample) { return std::fabs(sample) < Silent; });
        if (silent && synth.ActiveVoices() == 0) {
            return out;
        }
        out.insert(out.end(), block.begin(), block.end());
    }
    // A release longer than any render should wait for.
    synth.Silence();
    return out;
}

std::string WavFileBytes(const std::vector<float>& interleaved) {
    constexpr std::uint32_t channels = 2;
    constexpr std::uint32_t bytesPerSample = 2;
    // Two bytes for each float, left and right alike.
    const auto dataSize = static_cast<std::uint32_t>(interleaved.size() * bytesPerSample);
    std::string bytes;
    bytes.reserve(44 + dataSize);
    bytes += "RIFF";
    // 36 is the rest of the header after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data chunk's header (8).
    AppendU32(bytes, 36 + dataSize);
    bytes += "WAVEfmt ";
    AppendU32(bytes, 16);
    AppendU16(bytes, 1); // integer samples
    AppendU16(bytes, channels);
    AppendU32(bytes, TSoundSynth::SampleRate);
    AppendU32(bytes, TSoundSynth::SampleRate * channels * bytesPerSample);
    AppendU16(bytes, channels * bytesPerSample);
    AppendU16(bytes, bytesPerSample * 8);
    bytes += "data";
    AppendU32(bytes, dataSize);
    for (const float sample : interleaved) {
        // Clamped to -1..1, scaled and rounded: 0.5 gives lround(16383.5) = 16384.
        const long value = std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F);
        AppendU16(bytes, static_cast<std::uint32_t>(value));
    }
    return bytes;
}
