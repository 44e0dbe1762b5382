#include "document/KnobKinds.h"

#include "base/TextRules.h"
#include "document/Scaling.h"

#include <algorithm>

const KnobKind& KindOf(InstrumentKnob knob) {
    switch (knob) {
    case InstrumentKnob::Volume:
        return VolumeKnob;
    case InstrumentKnob::Transpose:
        return TransposeKnob;
    case InstrumentKnob::Hold:
    case InstrumentKnob::Blend:
        break;
    }
    return TimeKnob;
}

std::int32_t FileValue(const KnobKind& kind, std::int32_t position) {
    if (kind.Scale == KnobScale::SquareLaw) {
        return SquareLawValue(position, kind.Range(), kind.FileFactor);
    }
    return position / kind.FileFactor;
}

std::int32_t PositionOfFileValue(const KnobKind& kind, std::int32_t value) {
    if (kind.Scale == KnobScale::SquareLaw) {
        // A negative time has no position on the curve; it means no time at all.
        return value <= 0 ? 0 : SquareLawPos(value, kind.Range(), kind.FileFactor);
    }
    return SaturatedMultiply(value, kind.FileFactor);
}

std::int32_t ReadoutNumber(const KnobKind& kind, std::int32_t position) {
    switch (kind.Readout) {
    case KnobReadout::Percent:
        return StepPercent(position, kind.ReadoutSteps, kind.Range());
    case KnobReadout::Milliseconds:
        return SquareLawValue(position, kind.Range(), kind.FileFactor);
    case KnobReadout::Semitones:
        break;
    }
    // The semitone the file gets: truncated toward zero, never rounded.
    return position / (kind.Range() / kind.ReadoutSteps);
}

std::string ReadoutText(const KnobKind& kind, std::int32_t position) {
    std::string text;
    AppendInteger(text, ReadoutNumber(kind, position));
    if (kind.Readout == KnobReadout::Percent) {
        text += '%';
    } else if (kind.Readout == KnobReadout::Milliseconds) {
        text += " ms";
    }
    return text;
}

std::int32_t SteppedPosition(const KnobKind& kind, std::int32_t position, KnobStep step,
                             int direction) {
    const std::int64_t sign = direction < 0 ? -1 : 1;
    position = std::clamp(position, kind.Min, kind.Max);
    std::int64_t target = position;
    if (step == KnobStep::Fine) {
        target += sign;
    } else if (kind.Scale == KnobScale::SquareLaw) {
        if (step == KnobStep::Page) {
            target += sign * kind.KeyPage;
        } else {
            // Many positions read the same near zero, few near the end: walk to the
            // first one that reads otherwise.
            const std::int32_t shown = ReadoutNumber(kind, position);
            do {
                target += sign;
            } while (target > kind.Min && target < kind.Max &&
                     ReadoutNumber(kind, static_cast<std::int32_t>(target)) == shown);
        }
    } else {
        // From the value the file holds, so that a position between two whole units
        // still moves the file's value by one.
        const std::int64_t units = step == KnobStep::Page ? kind.KeyPage : 1;
        const std::int64_t value =
            std::clamp<std::int64_t>(FileValue(kind, position) + sign * units,
                                     FileValue(kind, kind.Min), FileValue(kind, kind.Max));
        target = PositionOfFileValue(kind, static_cast<std::int32_t>(value));
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(target, kind.Min, kind.Max));
}
