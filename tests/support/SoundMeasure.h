#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

// Measures of rendered or recorded interleaved stereo, taken on the left channel.
namespace sound_measure {

inline constexpr double Rate = 44100;

// The pitch over a stretch, from its rising zero crossings; 0 without two of them.
inline double PitchOf(const std::vector<float>& sound, double from, double to) {
    const auto first = static_cast<std::size_t>(from * Rate);
    const auto last = static_cast<std::size_t>(to * Rate);
    double start = -1;
    double end = -1;
    int crossings = 0;
    for (std::size_t i = first; i + 1 < last && (i + 1) * 2 < sound.size(); ++i) {
        const float a = sound[i * 2];
        const float b = sound[(i + 1) * 2];
        if (a < 0 && b >= 0) {
            const double at = static_cast<double>(i) + a / (a - b);
            start = start < 0 ? at : start;
            end = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0 : (crossings - 1) * Rate / (end - start);
}

inline double Cents(double pitch, double expected) {
    return 1200 * std::log2(pitch / expected);
}

inline double RootMeanSquare(const std::vector<float>& sound, double from, double to) {
    const auto first = std::min(sound.size(), static_cast<std::size_t>(from * Rate) * 2);
    const auto last = std::min(sound.size(), static_cast<std::size_t>(to * Rate) * 2);
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) {
        sum += double{sound[i]} * sound[i];
    }
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0;
}

// The samples of a 16-bit WAV file's data chunk, as written by the project (44 bytes of
// header); empty for anything shorter.
inline std::vector<float> WavSamples(const std::string& bytes) {
    std::vector<float> samples;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        const auto value = static_cast<std::int16_t>(
            static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
        samples.push_back(static_cast<float>(value) / 32768.0F);
    }
    return samples;
}

} // namespace sound_measure
