/*
 * Turns a knob position into the texts a value field shows, and reads typed text back into a
 * position. ReadKnobEntry trims the text, strips a unit suffix suited to the kind's read-out, and
 * parses a number rounded to a whole one. A percentage goes through FromPercent, using the
 * read-out's steps; anything else goes through FromFileValue, clamped to the file's range. The
 * result carries the position, or none, and a message saying why the text was refused or how the
 * value was adjusted. A value the knob already shows returns `current` untouched.
 */
#include "document/KnobValueText.h"

#include "base/TextRules.h"

#include <algorithm>
#include <array>

namespace {

// UTF-8 byte sequences; RoundedNumber also accepts the minus sign as input, so a field's own text
// can be read back.
constexpr std::string_view EnDash = "\u2013";
constexpr std::string_view MinusSign = "\u2212";

// Numbers as the field's texts show them: a minus sign, not a hyphen, below zero.
std::string Shown(std::int64_t value) {
    std::string text;
    if (value < 0) {
        text += MinusSign;
        value = -value;
    }
    AppendInteger(text, value);
    return text;
}

std::int32_t LowestValue(const KnobKind& kind) {
    return FileValue(kind, kind.Min);
}

std::int32_t HighestValue(const KnobKind& kind) {
    return FileValue(kind, kind.Max);
}

std::string Range(const KnobKind& kind) {
    const std::int32_t low = LowestValue(kind);
    const std::int32_t high = HighestValue(kind);
    // With a negative low end an en dash would read like a minus, so "to" joins the ends:
    // TransposeKnob gives "−24 to 24", while EffectKnob gives "0–128".
    return low < 0 ? Shown(low) + " to " + Shown(high)
                   : Shown(low) + std::string(EnDash) + Shown(high);
}

// What a field of this kind takes, for the messages.
std::string Expected(const KnobKind& kind) {
    const std::string from =
        " from " + Shown(LowestValue(kind)) + " to " + Shown(HighestValue(kind));
    switch (kind.Readout) {
    case KnobReadout::Percent:
        return "a number" + from + ", or a percentage such as 85%";
    case KnobReadout::Milliseconds:
        return "milliseconds" + from;
    case KnobReadout::Semitones:
        break;
    }
    return "semitones" + from;
}

// The suffix matches in any letter case; on a match `text` shrinks to the trimmed part before the
// unit, so "250 MS" leaves "250".
bool EndsWithUnit(std::string_view& text, std::string_view unit) {
    if (text.size() < unit.size() ||
        !EqualsIgnoringAsciiCase(text.substr(text.size() - unit.size()), unit)) {
        return false;
    }
    text = TrimBlanks(text.substr(0, text.size() - unit.size()));
    return true;
}

// A signed decimal number, rounded to a whole one; nothing when the text is none.
std::optional<std::int64_t> RoundedNumber(std::string_view text) {
    bool negative = false;
    if (text.substr(0, MinusSign.size()) == MinusSign) {
        negative = true;
        text.remove_prefix(MinusSign.size());
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits beyond what any range needs only push the value further past its end.
    constexpr std::int64_t Far = std::int64_t{1} << 40;
    std::int64_t whole = 0;
    bool digits = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = std::min(whole * 10 + (text[i] - '0'), Far);
        digits = true;
    }
    bool roundsUp = false;
    // Only the first decimal digit decides the rounding, and it applies to the magnitude before
    // the sign: "12.5" gives 13, "12.49" gives 12, "-12.5" gives -13, and ".5" gives 1.
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            roundsUp = text[i] >= '5';
        }
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits = true;
        }
    }
    // Refuses text with no digit at all ("-", ".") and text with anything left after the number,
    // such as a unit that was not stripped.
    if (!digits || i != text.size()) {
        return std::nullopt;
    }
    const std::int64_t magnitude = whole + (roundsUp ? 1 : 0);
    return negative ? -magnitude : magnitude;
}

// The number as the user wrote it, with a minus sign where a hyphen was typed.
std::string Echoed(std::string_view typed) {
    if (!typed.empty() && typed.front() == '-') {
        return std::string(MinusSign) + std::string(typed.substr(1));
    }
    return std::string(typed);
}

// Empty text gets only the hint of what to type; any other text is quoted back before the hint.
KnobEntry Refused(const KnobKind& kind, std::string_view text) {
    if (text.empty()) {
        return {std::nullopt, "Type " + Expected(kind) + "."};
    }
    // Named: a literal put before a temporary string makes g++ 12 -O3 report a false
    // -Wrestrict.
    const std::string typed(text);
    return {std::nullopt, "\"" + typed + "\" is not a value: type " + Expected(kind) + "."};
}

// `typed` is the number as the user wrote it, for the messages.
KnobEntry FromPercent(const KnobKind& kind, std::string_view typed, std::int64_t percent,
                      std::int32_t current) {
    std::string message;
    // A percentage outside 0–100 is set to the nearer end and the message says so: "150%" becomes
    // 100%.
    if (percent < 0 || percent > 100) {
        const std::int64_t kept = std::clamp<std::int64_t>(percent, 0, 100);
        message = Echoed(typed) + "% is beyond 0" + std::string(EnDash) + "100%: set to " +
                  Shown(kept) + "%.";
        percent = kept;
    }
    // Several positions can read as the same percentage; keeping the current one means confirming
    // a shown value moves nothing.
    if (ReadoutNumber(kind, current) == percent) {
        return {current, message};
    }
    // The first whole step that reads as the percentage: a value the file stores exactly.
    const std::int64_t steps = (percent * kind.ReadoutSteps + 99) / 100;
    const std::int64_t position = kind.Min + steps * (kind.Range() / kind.ReadoutSteps);
    return {static_cast<std::int32_t>(std::clamp<std::int64_t>(position, kind.Min, kind.Max)),
            message};
}

KnobEntry FromFileValue(const KnobKind& kind, std::string_view typed, std::int64_t value,
                        std::int32_t current) {
    std::string message;
    // Out-of-range values are clamped to the file's own ends: -30 semitones on TransposeKnob
    // becomes -24, and the message says so.
    const std::int64_t kept =
        std::clamp<std::int64_t>(value, LowestValue(kind), HighestValue(kind));
    if (kept != value) {
        message = Echoed(typed) + " is beyond " + Range(kind) + ": set to " + Shown(kept) + ".";
    }
    if (FileValue(kind, current) == kept) {
        return {current, message};
    }
    // Converting back checks that the knob can hold the value exactly; when it cannot, the held
    // value is reported. A clamp message already written takes precedence.
    const std::int32_t position = PositionOfFileValue(kind, static_cast<std::int32_t>(kept));
    const std::int32_t held = FileValue(kind, position);
    if (held != kept && message.empty()) {
        // Near its end the square-law knob skips values: its positions lie 2 ms apart.
        message = "The knob cannot hold " + Shown(kept) + ": set to " + Shown(held) +
                  ", the nearest it can.";
    }
    return {position, message};
}

} // namespace

std::string FileValueText(const KnobKind& kind, std::int32_t position) {
    std::string text;
    AppendInteger(text, FileValue(kind, position));
    return text;
}

// Goes through Shown, so a negative value gets the minus sign rather than a hyphen.
std::string FileValueWords(const KnobKind& kind, std::int32_t position) {
    const std::string value = Shown(FileValue(kind, position));
    // On a percent knob the file holds a plain number (0–128 on EffectKnob), not a percentage, so
    // no unit follows.
    switch (kind.Readout) {
    case KnobReadout::Percent:
        break;
    case KnobReadout::Milliseconds:
        return value + " ms";
    case KnobReadout::Semitones:
        return value + " semitones";
    }
    return value;
}

std::string FileRangeText(const KnobKind& kind) {
    switch (kind.Readout) {
    case KnobReadout::Percent:
        break;
    case KnobReadout::Milliseconds:
        return "ms of " + Range(kind);
    case KnobReadout::Semitones:
        return "semitones of " + Range(kind);
    }
    return "of " + Range(kind);
}

// Only a percent knob gives its suffix a meaning. "ms" and the semitone units name the file's own
// unit, so they are simply dropped.
KnobEntry ReadKnobEntry(const KnobKind& kind, std::string_view text, std::int32_t current) {
    const std::string_view typed = TrimBlanks(text);
    std::string_view number = typed;
    bool percent = false;
    switch (kind.Readout) {
    case KnobReadout::Percent:
        percent = EndsWithUnit(number, "%");
        break;
    case KnobReadout::Milliseconds:
        EndsWithUnit(number, "ms");
        break;
    case KnobReadout::Semitones:
        // At most one unit is removed: the loop stops at the first one that matches.
        for (const std::string_view unit :
             std::array<std::string_view, 3>{"semitones", "semitone", "st"}) {
            if (EndsWithUnit(number, unit)) {
                break;
            }
        }
        break;
    }
    const std::optional<std::int64_t> value = RoundedNumber(number);
    if (!value) {
        return Refused(kind, typed);
    }
    // Refusals quote the whole trimmed text, unit included, while the adjustment messages echo
    // only the number.
    return percent ? FromPercent(kind, number, *value, current)
                   : FromFileValue(kind, number, *value, current);
}
