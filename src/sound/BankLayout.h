#pragma once

#include "wavesets/Stream.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Why a bank cannot be played; what() names what is wrong with it, in the user's words.
class BankError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The nine chunks of a bank's preset data, in the order a bank stores them.
enum class HydraChunk { phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr };
inline constexpr std::size_t HydraChunkCount = 9;
// Their ids, by HydraChunk.
inline constexpr std::array<std::string_view, HydraChunkCount> HydraChunkIds = {
    "phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};

// Where a chunk lies in the bank's file: its header and data, `Length` bytes in all.
struct TFileRange {
    std::int64_t Start = 0;
    std::int64_t Length = 0;
};

// What a bank's player needs of a SoundFont 2 bank: where its information and sample
// lists lie (they are read from the file as they are) and its preset data, read and
// checked by the project's own readers before any synthesizer sees the bank.
struct TBankLayout {
    // The whole "LIST" chunks of form types "INFO" and "sdta".
    TFileRange Info;
    TFileRange SampleData;
    // The data of each preset-data chunk, by HydraChunk, terminal records included.
    std::array<std::string, HydraChunkCount> Hydra;

    // The bank's instruments, the terminal record left out.
    std::size_t InstrumentCount() const;
    // The name of instrument `index`, cut before its first zero byte.
    std::string_view InstrumentName(std::size_t index) const;
    // The first instrument called exactly `name`, or -1.
    std::int64_t InstrumentIndexOf(std::string_view name) const;
};

// The most instruments a bank may have to be played: each becomes a preset of its own,
// and presets are numbered by 128 banks of 128 programs.
inline constexpr std::size_t MaxPlayableInstruments = 128 * 128;

// Reads the layout of the bank on `stream`. Throws BankError when it is not a
// SoundFont 2 bank, is cut short, lacks a chunk a player needs, has records that do not
// fit their chunks or point past them, or has more than MaxPlayableInstruments.
TBankLayout ReadBankLayout(TStream& stream);
