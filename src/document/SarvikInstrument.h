#pragma once

#include "document/DocumentObserver.h"

#include <array>
#include <cstdint>
#include <string>

class TSarvikOscillator;

// What an instrument holds: its wave and its four knob values, in knob units.
struct InstrumentValues {
    std::string Wave;
    std::array<std::int32_t, 4> Knobs{};
    std::int32_t Knob(InstrumentKnob knob) const { return Knobs[static_cast<std::size_t>(knob)]; }
    bool operator==(const InstrumentValues&) const = default;
};

// `values` with each knob value within the range of the knob that edits it.
InstrumentValues WithinKnobRanges(InstrumentValues values);

// One instrument of an oscillator. Values are kept in the units of the knobs that
// edit them, always within the knob's range; the File* accessors convert to and from
// the units of the text file. A setter that changes a value marks the document and
// tells its observers.
class TSarvikInstrument {
  public:
    explicit TSarvikInstrument(TSarvikOscillator& oscillator);
    TSarvikInstrument(const TSarvikInstrument&) = delete;
    TSarvikInstrument& operator=(const TSarvikInstrument&) = delete;

    std::int32_t Volume() const { return Knob(InstrumentKnob::Volume); }
    std::int32_t Hold() const { return Knob(InstrumentKnob::Hold); }
    std::int32_t Blend() const { return Knob(InstrumentKnob::Blend); }
    std::int32_t Transpose() const { return Knob(InstrumentKnob::Transpose); }
    std::int32_t Knob(InstrumentKnob knob) const { return values_.Knob(knob); }
    const std::string& Wave() const { return values_.Wave; }
    const InstrumentValues& Values() const { return values_; }
    std::int32_t Index() const { return index_; }
    TSarvikOscillator& Oscillator() const { return *oscillator_; }

    // Clamped to the range of the knob that edits the value.
    void SetKnob(InstrumentKnob knob, std::int32_t value);
    void SetVolume(std::int32_t value) { SetKnob(InstrumentKnob::Volume, value); }
    void SetHold(std::int32_t value) { SetKnob(InstrumentKnob::Hold, value); }
    void SetBlend(std::int32_t value) { SetKnob(InstrumentKnob::Blend, value); }
    void SetTranspose(std::int32_t value) { SetKnob(InstrumentKnob::Transpose, value); }
    void SetWave(const std::string& value);
    void SetValues(const InstrumentValues& values);

    std::int32_t FileVolume() const;
    std::int32_t FileTranspose() const;
    std::int32_t FileHold() const;
    std::int32_t FileBlend() const;
    void SetFileVolume(std::int32_t value);
    void SetFileTranspose(std::int32_t value);
    void SetFileHold(std::int32_t value);
    void SetFileBlend(std::int32_t value);

  private:
    friend class TSarvikOscillator;
    friend class TSarvikWaveset;
    void Changed();

    InstrumentValues values_;
    TSarvikOscillator* oscillator_;
    std::int32_t index_ = 0;
};
