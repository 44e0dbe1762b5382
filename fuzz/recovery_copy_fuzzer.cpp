// Any bytes as a file of the recovery folder: a copy, or none; never a crash, and a copy
// read is written back as bytes that read as the same copy.
#include "base/RecoveryCopies.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<RecoveryCopy> copy = ParseRecoveryBytes(bytes, "fuzz-1");
    if (copy) {
        const std::optional<RecoveryCopy> again =
            ParseRecoveryBytes(RecoveryBytes(*copy), "fuzz-1");
        if (!again || !(*again == *copy)) {
            __builtin_trap();
        }
    }
    return 0;
}
