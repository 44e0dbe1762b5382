#pragma once

#include "document/KnobKinds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A knob's value as the file stores it, in words: what a value field shows and takes.
// Texts are UTF-8.

// The number the file stores at `position`, as a field holds it: "110", "250", "-12".
std::string FileValueText(const KnobKind& kind, std::int32_t position);
// That number with its unit, for reading: "110", "250 ms", "−12 semitones".
std::string FileValueWords(const KnobKind& kind, std::int32_t position);
// The unit and range beside that number: "of 0–128", "ms of 0–10000",
// "semitones of −24 to 24".
std::string FileRangeText(const KnobKind& kind);

// What a typed text comes to.
struct KnobEntry {
    // The position to set; nothing when the text was refused.
    std::optional<std::int32_t> Position;
    // Why the text was refused, or how its value was changed to fit the knob (clamped
    // to the range, the nearest value the knob can hold); empty when taken as typed.
    std::string Message;
};

// Reads a value typed for a knob standing at `current`: the number the file stores,
// with an optional sign, decimals (rounded, halves away from zero) and the unit
// ("250 ms", "-12 semitones"); on a percent knob also the read-out's form ("85%").
// A value the knob already shows gives `current`, so that confirming it changes
// nothing.
KnobEntry ReadKnobEntry(const KnobKind& kind, std::string_view text, std::int32_t current);
