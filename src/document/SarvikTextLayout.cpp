#include "document/SarvikTextLayout.h"

#include "base/TextRules.h"
#include "document/NotesWrap.h"
#include "document/SarvikWaveset.h"

#include <algorithm>
#include <iterator>

std::string_view HeldName(std::string_view name) {
    // The reader trims the name's line: blanks at its ends would not come back.
    if (!TrimBlanks(name).starts_with('-')) {
        return TrimBlanks(name);
    }
    std::size_t start = 0;
    while (start < name.size() &&
           (name[start] == '-' || static_cast<unsigned char>(name[start]) <= 32)) {
        ++start;
    }
    return TrimBlanks(name.substr(start));
}

std::string_view HeldWavesetFile(std::string_view file) {
    const std::size_t end = file.find_first_of(",'");
    return end == std::string_view::npos ? file : TrimRightBlanks(file.substr(0, end));
}

std::string_view HeldValue(std::string_view value) {
    // The reader trims the value after the '=' as well as before a comment.
    const std::size_t apostrophe = value.find('\'');
    return TrimBlanks(apostrophe == std::string_view::npos ? value : value.substr(0, apostrophe));
}

SarvikTextLines::SarvikTextLines(const TSarvikWaveset& document) {
    // As the writer lays out the header: the name and its underline, or the underline
    // alone where notes or a waveset file follow; the notes; an empty line.
    std::size_t notes = 0;
    ForEachLine(WrapNotes(document.Notes()), [&notes](std::string_view) {
        ++notes;
        return true;
    });
    const bool named = !HeldName(document.WavesetName()).empty();
    const bool file = !HeldWavesetFile(document.WavesetFile()).empty();
    nameLines_ = named ? 2 : (notes > 0 || file ? 1 : 0);
    notesLines_ = notes;
    wavesetLine_ = nameLines_ + notesLines_ + (named || notes > 0 || file ? 1 : 0);
    // The waveset line and an empty line, then the oscillators.
    std::size_t line = wavesetLine_ + 2;
    const auto& oscillators = document.Oscillators();
    for (std::size_t box = 0; box < oscillatorFirst_.size(); ++box) {
        oscillatorFirst_[box] = line;
        instruments_[box] =
            box < oscillators.size() ? static_cast<std::size_t>(oscillators[box]->Count()) : 0;
        line += OscillatorLineCount + InstrumentLineCount * instruments_[box];
    }
}

TextLineOwner SarvikTextLines::OwnerOf(std::size_t line) const {
    if (line < nameLines_) {
        return {TextLineRole::Name};
    }
    if (line < nameLines_ + notesLines_) {
        return {TextLineRole::Notes};
    }
    if (line == wavesetLine_) {
        return {TextLineRole::Waveset};
    }
    if (line < oscillatorFirst_[0]) {
        return {};
    }
    // The last oscillator whose heading is at or above the line.
    const auto after = std::upper_bound(oscillatorFirst_.begin(), oscillatorFirst_.end(), line);
    const auto box = static_cast<std::size_t>(std::distance(oscillatorFirst_.begin(), after) - 1);
    const std::size_t within = line - oscillatorFirst_[box];
    if (within < OscillatorLineCount) {
        return {TextLineRole::Oscillator, static_cast<int>(box)};
    }
    const std::size_t index = (within - OscillatorLineCount) / InstrumentLineCount;
    if (index >= instruments_[box]) {
        return {};
    }
    return {TextLineRole::Instrument, static_cast<int>(box), static_cast<std::int32_t>(index),
            static_cast<InstrumentLine>((within - OscillatorLineCount) % InstrumentLineCount)};
}

TextLineSpan SarvikTextLines::OscillatorLines(int box) const {
    return {oscillatorFirst_.at(static_cast<std::size_t>(box)), OscillatorLineCount - 1};
}

std::size_t SarvikTextLines::LineOf(int box, std::int32_t index, InstrumentLine line) const {
    return oscillatorFirst_.at(static_cast<std::size_t>(box)) + OscillatorLineCount +
           InstrumentLineCount * static_cast<std::size_t>(std::max(index, 0)) +
           static_cast<std::size_t>(line);
}

TextLineSpan SarvikTextLines::InstrumentLines(int box, std::int32_t index) const {
    return {LineOf(box, index, InstrumentLine::Wave), InstrumentLineCount - 1};
}

std::optional<SarvikKnob> EffectAtColumn(std::string_view wavesetLine, std::size_t column) {
    // The three last commas open the fields of chorus, reverb and delay; a caret after a
    // comma up to and at the next one (or the line's end) stands on that field.
    std::array<std::size_t, 4> starts{};
    std::size_t end = wavesetLine.size();
    for (std::size_t field = 3; field > 0; --field) {
        const std::size_t comma =
            end == 0 ? std::string_view::npos : wavesetLine.rfind(',', end - 1);
        if (comma == std::string_view::npos) {
            return std::nullopt;
        }
        starts[field - 1] = comma;
        end = comma;
    }
    starts[3] = wavesetLine.size();
    constexpr std::array effects{SarvikKnob::Chorus, SarvikKnob::Reverb, SarvikKnob::Delay};
    for (std::size_t field = 0; field < effects.size(); ++field) {
        if (column > starts[field] && column <= starts[field + 1]) {
            return effects[field];
        }
    }
    return std::nullopt;
}
