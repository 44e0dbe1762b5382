#pragma once

#include "document/SarvikInstrument.h"

#include <string>
#include <string_view>
#include <vector>

// Instruments as the file writes them, which is also how they travel on the
// clipboard: for each, its six lines ("instrument = ..." to "reserved = 0, 0"), each
// ending in CR LF, with an empty line between one instrument and the next.

// The key of `knob` in the file: "transpose", "hold", "blend", "volume".
std::string_view KnobKey(InstrumentKnob knob);
// Appends the six lines of one instrument.
void AppendInstrumentLines(std::string& text, const InstrumentValues& values);
std::string InstrumentsText(const std::vector<InstrumentValues>& run);

// The instruments of `text`, read by the file's own rules: one for each "instrument"
// line, with the value lines that follow it (keys in any letter case, any line ending,
// comments cut, values kept within their knobs' ranges as a load keeps them); a value
// not given is 0, and every other line (a waveset or osc line among them) is passed
// over. At most `most` instruments are read; none when no line names an instrument.
std::vector<InstrumentValues> ParseInstrumentsText(std::string_view text, std::size_t most);
