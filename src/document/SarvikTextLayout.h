#pragma once

#include "document/DocumentObserver.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class TSarvikWaveset;

// How the file's text is laid out: what the writer keeps of a name and a waveset file,
// and which lines hold what, so that a line of the text view leads to the control that
// writes it and a control to its lines. Lines are counted from 0, as the text view's.

// A name line that begins with a hyphen would read as the underline: such a name is
// written without its leading hyphens (and the blanks among them). Blanks at the ends
// of a name are not written, as the reader would drop them.
std::string_view HeldName(std::string_view name);
// The waveset file ends at a comma, where the effects begin, and at an apostrophe.
std::string_view HeldWavesetFile(std::string_view file);
// A body line ends at an apostrophe (a comment follows): a value holding one is written
// as the file will read it back, and so is one with blanks at its ends.
std::string_view HeldValue(std::string_view value);

// What writes a line.
enum class TextLineRole {
    None,       // an empty line between parts
    Name,       // the name and its underline, or the underline alone
    Notes,      // a comment line of the notes
    Waveset,    // "waveset = file, chorus, reverb, delay"
    Oscillator, // an oscillator's heading, its "osc = N" line and the empty line after
    Instrument, // a line of an instrument, or the empty line after it
};
// The lines of an instrument, in the file's order.
enum class InstrumentLine { Wave, Transpose, Hold, Blend, Volume, Reserved, Gap };
inline constexpr std::size_t InstrumentLineCount = 7; // with the empty line after

struct TextLineOwner {
    TextLineRole Role = TextLineRole::None;
    int Box = -1;
    std::int32_t Index = -1;
    InstrumentLine Line = InstrumentLine::Wave;
    bool operator==(const TextLineOwner&) const = default;
};

// A run of lines; Count 0 where the part writes none.
struct TextLineSpan {
    std::size_t First = 0;
    std::size_t Count = 0;
    bool operator==(const TextLineSpan&) const = default;
};

// The lines of a document's text as BuildText writes it now: worked out from the header
// and the number of instruments of each oscillator, never from the text.
class SarvikTextLines {
  public:
    explicit SarvikTextLines(const TSarvikWaveset& document);

    // What writes `line`; Role None past the text's end.
    TextLineOwner OwnerOf(std::size_t line) const;
    TextLineSpan NameLines() const { return {0, nameLines_}; }
    TextLineSpan NotesLines() const { return {nameLines_, notesLines_}; }
    std::size_t WavesetLine() const { return wavesetLine_; }
    // The heading and "osc = N" lines.
    TextLineSpan OscillatorLines(int box) const;
    // The six lines of an instrument, "instrument = ..." to "reserved = 0, 0".
    TextLineSpan InstrumentLines(int box, std::int32_t index) const;
    std::size_t LineOf(int box, std::int32_t index, InstrumentLine line) const;

  private:
    static constexpr std::size_t OscillatorLineCount = 3; // heading, "osc = N", empty
    std::size_t nameLines_ = 0;
    std::size_t notesLines_ = 0;
    std::size_t wavesetLine_ = 0;
    // Where each oscillator's heading stands, and its number of instruments.
    std::array<std::size_t, 4> oscillatorFirst_{};
    std::array<std::size_t, 4> instruments_{};
};

// The effect whose number the byte `column` of the waveset line stands on: the three
// last comma-separated fields are chorus, reverb and delay. None elsewhere.
std::optional<SarvikKnob> EffectAtColumn(std::string_view wavesetLine, std::size_t column);
