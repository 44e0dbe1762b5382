// Any bytes as steps pasted from the clipboard, where room is left for a given number:
// never more than that, every knob within its range, and the steps read are copied as
// text that pastes as the same steps.
#include "document/InstrumentText.h"
#include "document/KnobKinds.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return -1;
    }
    // The first two bytes say how many steps the oscillator has room for, as the
    // editor's paste asks for one more than fit (up to a whole sequence of 1024).
    const std::size_t most = (std::size_t{data[0]} | std::size_t{data[1]} << 8) % 1100;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::vector<InstrumentValues> run = ParseInstrumentsText(text, most);
    if (run.size() > most) {
        __builtin_trap();
    }
    for (const InstrumentValues& values : run) {
        if (!(WithinKnobRanges(values) == values)) {
            __builtin_trap();
        }
    }
    if (ParseInstrumentsText(InstrumentsText(run), most) != run) {
        __builtin_trap();
    }
    return 0;
}
