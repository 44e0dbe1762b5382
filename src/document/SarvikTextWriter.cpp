/*
 * Writes a document, or a run of instruments, as the text the parser reads back. The order is a
 * commented name and underline, commented notes, the waveset line, then each oscillator's heading
 * followed by its instrument blocks. Knob positions are written as file values, and the name, file
 * and waves pass through the Held functions so that only what the reader keeps is written.
 * SarvikTextLines counts exactly these lines, so the two must change together.
 */
#include "base/TextRules.h"
#include "document/InstrumentText.h"
#include "document/KnobKinds.h"
#include "document/NotesWrap.h"
#include "document/SarvikTextLayout.h"
#include "document/SarvikWaveset.h"

#include <string>

namespace {

// Each key line ends in CRLF; the reader trims the blanks around " = ".
void AppendKeyLine(std::string& text, std::string_view key, std::string_view value) {
    text += key;
    text += " = ";
    text += value;
    text += CRLF;
}

void AppendKeyLine(std::string& text, std::string_view key, std::int32_t value) {
    text += key;
    text += " = ";
    AppendInteger(text, value);
    text += CRLF;
}

} // namespace

// The keys must match the parser's key table; any knob not listed is written as volume.
std::string_view KnobKey(InstrumentKnob knob) {
    switch (knob) {
    case InstrumentKnob::Transpose:
        return "transpose";
    case InstrumentKnob::Hold:
        return "hold";
    case InstrumentKnob::Blend:
        return "blend";
    case InstrumentKnob::Volume:
        break;
    }
    return "volume";
}

// Always six lines, in the order of InstrumentLine, which is what SarvikTextLines counts for an
// instrument; "reserved" is written as fixed values and skipped by the reader.
void AppendInstrumentLines(std::string& text, const InstrumentValues& values) {
    AppendKeyLine(text, "instrument", HeldValue(values.Wave));
    for (const InstrumentKnob knob : {InstrumentKnob::Transpose, InstrumentKnob::Hold,
                                      InstrumentKnob::Blend, InstrumentKnob::Volume}) {
        AppendKeyLine(text, KnobKey(knob), FileValue(KindOf(knob), values.Knob(knob)));
    }
    AppendKeyLine(text, "reserved", "0, 0");
}

// Blocks are separated by one empty line with none after the last, so two instruments give
// thirteen lines and an empty run gives an empty string.
std::string InstrumentsText(const std::vector<InstrumentValues>& run) {
    std::string text;
    for (const InstrumentValues& values : run) {
        if (!text.empty()) {
            text += CRLF;
        }
        AppendInstrumentLines(text, values);
    }
    return text;
}

std::string TSarvikWaveset::BuildText() const {
    std::string text;
    // Six key lines with their numbers come to at most 140 bytes besides the wave.
    std::size_t size = 256 + wavesetFile_.size() + 2 * wavesetName_.size() + 2 * notes_.size();
    for (const auto& oscillator : oscillators_) {
        // A heading of 41 bytes, an "osc" line of 9 bytes and the empty line come to 52 bytes,
        // within 64.
        size += 64;
        for (const auto& instrument : oscillator->Instruments()) {
            size += 140 + instrument->Wave().size();
        }
    }
    text.reserve(size);

    // Lines of the wrapped notes are written in place: notes of many lines cost no
    // string for each.
    const std::string wrapped = WrapNotes(notes_);
    const bool hasNotes = !wrapped.empty();
    const std::string_view name = HeldName(wavesetName_);
    const std::string_view file = HeldWavesetFile(wavesetFile_);
    // The underline is as long as the name; HeldName has dropped leading hyphens so that the name
    // line does not read as an underline itself.
    if (!name.empty()) {
        text += '\'';
        text += name;
        text += CRLF;
        text += '\'';
        text.append(name.size(), '-');
        text += CRLF;
    } else if (hasNotes || !file.empty()) {
        // Without an underline the reader would take every notes line for the name,
        // and without a name the name would follow the waveset file.
        text += "'-";
        text += CRLF;
    }
    ForEachLine(wrapped, [&text](std::string_view line) {
        text += '\'';
        text += line;
        text += CRLF;
        return true;
    });
    // The empty line follows the header only when one was written; a document with no name, notes
    // or file starts at the waveset line.
    if (hasNotes || !name.empty() || !file.empty()) {
        text += CRLF;
    }

    text += "waveset = ";
    text += file;
    // Chorus, reverb, delay: the order in which the parser takes the three fields.
    for (const std::int32_t effect : {FileChorus(), FileReverb(), FileDelay()}) {
        text += ", ";
        AppendInteger(text, effect);
    }
    text += CRLF;
    text += CRLF;

    for (std::size_t i = 0; i < oscillators_.size(); ++i) {
        text += "'------------ OSCILLATOR ";
        // Headings count from 1 while the "osc" line holds the 0-based index the parser uses; to
        // the reader the heading is only a comment.
        AppendInteger(text, static_cast<std::int64_t>(i) + 1);
        text += " ------------";
        text += CRLF;
        AppendKeyLine(text, "osc", static_cast<std::int32_t>(i));
        text += CRLF;
        for (const auto& instrument : oscillators_[i]->Instruments()) {
            AppendInstrumentLines(text, instrument->Values());
            text += CRLF;
        }
    }
    return text;
}
