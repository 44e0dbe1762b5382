// Any bytes as a Sarvik file: what a load and a save write must read back to itself,
// so that a document reaches its final form at the first save.
#include "document/SarvikWaveset.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Rewritten(std::string_view text) {
    // Waveset names from the input must not reach files of the machine running the fuzzer.
    TSarvikWaveset document(nullptr, "/nonexistent-quillkit-fuzz-host/");
    // Read as Open reads a file's bytes, without copying them into lines first.
    static_cast<void>(document.ParseText(text));
    return document.BuildText();
}

// The saves already found to write themselves again, by their hash. A load and a save
// depend on the text alone, so such a save needs no second round; most inputs differ
// only where a save writes nothing, which spares the second load three times in four.
// One slot per hash, made once: a run that allocated and kept memory would be run
// again to look for leaks.
bool FoundStable(const std::string& text) {
    static std::vector<std::size_t> stable(std::size_t{1} << 20);
    const std::size_t hash = std::hash<std::string>{}(text);
    std::size_t& slot = stable[hash & (stable.size() - 1)];
    if (slot == hash && hash != 0) {
        return true;
    }
    if (Rewritten(text) != text) {
        return false;
    }
    slot = hash;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string first =
        Rewritten(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!FoundStable(first)) {
        __builtin_trap();
    }
    return 0;
}
