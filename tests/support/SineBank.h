#pragma once

#include "support/RiffBytes.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

// A small SoundFont 2 bank with one looped sine sample: 100 points a cycle, stored at
// 44000 Hz with key 69 as its own, so that key 69 sounds 440 Hz. Its instruments:
// - "Sine": the sample as it is;
// - "TunedSine": the sample tuned up 2 semitones by its own zone;
// - "Orphan": the same sample again (instruments share it), used by no preset.
// The bank's only preset plays "TunedSine" re-tuned 5 semitones further and much
// quieter: a player that plays the instruments themselves must ignore both.
namespace sine_bank {

inline constexpr double SineHz = 440.0;
inline constexpr int SineKey = 69;

inline std::string U16(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string Name20(const std::string& name) {
    std::string field = name.substr(0, 20);
    field.resize(20, '\0');
    return field;
}

inline std::string Generator(std::uint16_t kind, std::int16_t amount) {
    return U16(kind) + U16(static_cast<std::uint16_t>(amount));
}

// `rootKey` is the key at which the sample sounds 440 Hz.
inline std::string Bytes(int instruments = 3, int rootKey = SineKey) {
    constexpr int points = 100;
    constexpr int cycles = 40;
    std::string smpl;
    for (int i = 0; i < points * cycles; ++i) {
        const double value = std::sin(2 * std::numbers::pi * i / points) * 16000;
        smpl += U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
    }
    smpl += std::string(46 * 2, '\0'); // the standard's zero points behind a sample

    const std::vector<std::string> names = {"Sine", "TunedSine", "Orphan"};
    std::string inst;
    std::string ibag;
    std::string igen;
    int generators = 0;
    for (int i = 0; i < instruments; ++i) {
        inst += Name20(i < 3 ? names[static_cast<std::size_t>(i)] : "Extra" + std::to_string(i)) +
                U16(static_cast<std::uint32_t>(i));
        ibag += U16(static_cast<std::uint32_t>(generators)) + U16(0);
        if (i == 1) {
            igen += Generator(51, 2); // coarse tune
            ++generators;
        }
        igen += Generator(54, 1) + Generator(53, 0); // looped; the sample
        generators += 2;
    }
    inst += Name20("EOI") + U16(static_cast<std::uint32_t>(instruments));
    ibag += U16(static_cast<std::uint32_t>(generators)) + U16(0);
    igen += Generator(0, 0);

    const std::string phdr = Name20("Preset") + U16(0) + U16(0) + U16(0) + std::string(12, '\0') +
                             Name20("EOP") + U16(0) + U16(0) + U16(1) + std::string(12, '\0');
    const std::string pbag = U16(0) + U16(0) + U16(3) + U16(0);
    const std::string pgen =
        Generator(51, 5) + Generator(48, 600) + Generator(41, 1) + Generator(0, 0);
    const std::string shdr = Name20("Sine") + U32(0) + U32(points * cycles) + U32(points * 2) +
                             U32(points * (cycles - 2)) + U32(44000) +
                             std::string(1, static_cast<char>(rootKey)) + std::string(1, 0) +
                             U16(0) + U16(1) + Name20("EOS") + std::string(26, '\0');
    return List("RIFF", "sfbk",
                List("LIST", "INFO",
                     Chunk("ifil", U16(2) + U16(1)) + Chunk("isng", std::string("EMU8000\0", 8)) +
                         Chunk("INAM", std::string("Sine test\0\0", 10))) +
                    List("LIST", "sdta", Chunk("smpl", smpl)) +
                    List("LIST", "pdta",
                         Chunk("phdr", phdr) + Chunk("pbag", pbag) +
                             Chunk("pmod", std::string(10, '\0')) + Chunk("pgen", pgen) +
                             Chunk("inst", inst) + Chunk("ibag", ibag) +
                             Chunk("imod", std::string(10, '\0')) + Chunk("igen", igen) +
                             Chunk("shdr", shdr)));
}

} // namespace sine_bank
