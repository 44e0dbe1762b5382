#pragma once

#include "sound/BankLayout.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A bank as a synthesizer that plays presets only must see it to play instruments
// unchanged: preset i (bank i / 128, program i % 128) is one zone that names instrument
// i and nothing else, no generator or modulator of its own that would change it. The
// instruments, zones and samples are the bank's own, and so is the sample data, which
// is read from the bank's file where it lies and never copied.
class TInstrumentView {
  public:
    // A view of the bank in `file`, whose layout is `layout`.
    TInstrumentView(std::filesystem::path file, const TBankLayout& layout);

    // One stretch of the view: bytes of the bank's file, or of the view's own.
    struct Piece {
        std::int64_t Start = 0; // where it begins in the view
        std::int64_t Length = 0;
        bool FromFile = false;
        std::int64_t Source = 0; // where it begins in the file or in Own()
    };

    const std::filesystem::path& File() const { return file_; }
    const std::vector<Piece>& Pieces() const { return pieces_; }
    // The RIFF header and the new preset data.
    const std::string& Own() const { return own_; }
    std::int64_t Size() const;

  private:
    std::filesystem::path file_;
    std::string own_;
    std::vector<Piece> pieces_;
};

// The preset data of the view: the whole "pdta" list, presets made anew, instruments,
// zones and sample headers copied.
std::string InstrumentPresetData(const TBankLayout& layout);

// The preset that plays instrument `index` in the view.
inline int ViewBankOf(std::int64_t index) {
    return static_cast<int>(index / 128);
}
inline int ViewProgramOf(std::int64_t index) {
    return static_cast<int>(index % 128);
}
