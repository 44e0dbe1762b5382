/*
 * Holds one instrument's wave and its knob values as knob positions, each clamped to its knob's
 * range. The File* methods convert to and from the text file's units through the knob kinds; Hold
 * and Blend both use TimeKnob. Every setter compares first, and only a real change calls Changed.
 * Changed marks the waveset modified and notifies observers with the oscillator's box and this
 * instrument's index.
 */
#include "document/SarvikInstrument.h"

#include "document/KnobKinds.h"
#include "document/SarvikOscillator.h"
#include "document/SarvikWaveset.h"

#include <algorithm>

TSarvikInstrument::TSarvikInstrument(TSarvikOscillator& oscillator) : oscillator_(&oscillator) {}

void TSarvikInstrument::Changed() {
    TSarvikWaveset& document = oscillator_->Waveset();
    document.SetModified(true);
    // index_ is set by the oscillator's RenumberFrom, so the notice names the instrument's present
    // place.
    document.NotifyInstrumentChanged(oscillator_->Box(), index_);
}

void TSarvikInstrument::SetKnob(InstrumentKnob knob, std::int32_t value) {
    const KnobKind& kind = KindOf(knob);
    value = std::clamp(value, kind.Min, kind.Max);
    std::int32_t& held = values_.Knobs[static_cast<std::size_t>(knob)];
    if (held != value) {
        held = value;
        Changed();
    }
}

void TSarvikInstrument::SetWave(const std::string& value) {
    if (values_.Wave != value) {
        values_.Wave = value;
        Changed();
    }
}

InstrumentValues WithinKnobRanges(InstrumentValues values) {
    for (const InstrumentKnob knob : AllInstrumentKnobs) {
        const KnobKind& kind = KindOf(knob);
        auto& value = values.Knobs[static_cast<std::size_t>(knob)];
        value = std::clamp(value, kind.Min, kind.Max);
    }
    return values;
}

void TSarvikInstrument::SetValues(const InstrumentValues& values) {
    // The comparison is made after clamping, so values that clamp to what is already held change
    // nothing and notify no one.
    InstrumentValues clamped = WithinKnobRanges(values);
    if (values_ != clamped) {
        values_ = std::move(clamped);
        Changed();
    }
}

std::int32_t TSarvikInstrument::FileVolume() const {
    return FileValue(VolumeKnob, Volume());
}

std::int32_t TSarvikInstrument::FileTranspose() const {
    return FileValue(TransposeKnob, Transpose());
}

std::int32_t TSarvikInstrument::FileHold() const {
    return FileValue(TimeKnob, Hold());
}

std::int32_t TSarvikInstrument::FileBlend() const {
    return FileValue(TimeKnob, Blend());
}

// The file value becomes a position, which SetKnob then clamps: a volume of 50 gives position 200.
void TSarvikInstrument::SetFileVolume(std::int32_t value) {
    SetVolume(PositionOfFileValue(VolumeKnob, value));
}

void TSarvikInstrument::SetFileTranspose(std::int32_t value) {
    SetTranspose(PositionOfFileValue(TransposeKnob, value));
}

void TSarvikInstrument::SetFileHold(std::int32_t value) {
    SetHold(PositionOfFileValue(TimeKnob, value));
}

void TSarvikInstrument::SetFileBlend(std::int32_t value) {
    SetBlend(PositionOfFileValue(TimeKnob, value));
}
