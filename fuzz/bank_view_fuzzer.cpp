// Any bytes as a bank to play: a reason, or a layout whose instrument view is itself a
// bank with the same instruments, zones and samples.
#include "sound/BankLayout.h"
#include "sound/InstrumentView.h"
#include "wavesets/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bank(reinterpret_cast<const char*>(data), size);
    TBankLayout layout;
    try {
        TMemoryStream stream(bank);
        layout = ReadBankLayout(stream);
    } catch (const BankError&) {
        return 0;
    }
    const TInstrumentView view("bank.sf2", layout);
    std::string bytes;
    for (const TInstrumentView::Piece& piece : view.Pieces()) {
        const std::string& from = piece.FromFile ? bank : view.Own();
        if (piece.Source < 0 ||
            piece.Source + piece.Length > static_cast<std::int64_t>(from.size())) {
            __builtin_trap();
        }
        bytes.append(from, static_cast<std::size_t>(piece.Source),
                     static_cast<std::size_t>(piece.Length));
    }
    TMemoryStream viewStream(bytes);
    const TBankLayout seen = ReadBankLayout(viewStream);
    if (seen.InstrumentCount() != layout.InstrumentCount() || seen.Hydra[4] != layout.Hydra[4] ||
        seen.Hydra[8] != layout.Hydra[8]) {
        __builtin_trap();
    }
    return 0;
}
