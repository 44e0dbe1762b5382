/*
 * Reads the file's text back into a TSarvikWaveset, line by line, in three stages. Comment lines
 * of the header give the name up to an underline, and comment lines after the underline give the
 * notes. The first line starting with the waveset key begins the body of key lines. Feed routes
 * each trimmed line by its stage. ParseBodyLine keeps track of the oscillator and instrument that
 * the next key lines go to, and ParseWavesetValue splits the waveset line into its file and three
 * effects. ParseInstrumentsText reads a run of instrument blocks on its own, without a document,
 * using the same key lines.
 */
#include "document/SarvikTextParser.h"

#include "base/TextRules.h"
#include "document/InstrumentText.h"
#include "document/KnobKinds.h"
#include "document/NotesWrap.h"
#include "document/SarvikWaveset.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Any line whose first seven bytes spell the key in any ASCII case matches, so "Waveset=" and
// "WAVESET = x" both end the header; no "=" is needed for the check.
bool StartsWithWavesetKey(std::string_view line) {
    return line.size() >= 7 && EqualsIgnoringAsciiCase(line.substr(0, 7), "waveset");
}

enum class BodyKey { Other, Waveset, Osc, Instrument, Transpose, Hold, Blend, Volume };

// Keys match whole and in any ASCII case; a key not in the table, such as "reserved", gives Other
// and its line is skipped.
BodyKey KeyOf(std::string_view key) {
    struct Name {
        std::string_view Text;
        BodyKey Key;
    };
    static constexpr Name Names[] = {
        {"instrument", BodyKey::Instrument},
        {"transpose", BodyKey::Transpose},
        {"hold", BodyKey::Hold},
        {"blend", BodyKey::Blend},
        {"volume", BodyKey::Volume},
        {"osc", BodyKey::Osc},
        {"waveset", BodyKey::Waveset},
    };
    for (const Name& name : Names) {
        if (EqualsIgnoringAsciiCase(key, name.Text)) {
            return name.Key;
        }
    }
    return BodyKey::Other;
}

// A line of the body: its key and its value, without a comment.
struct KeyLine {
    BodyKey Key;
    std::string_view Value;
};

// Nothing for a comment line or a line without "=".
std::optional<KeyLine> ReadKeyLine(std::string_view line) {
    // A trailing comment is cut off and both sides of "=" are trimmed: "  Hold = 12 ' long" gives
    // Hold with value "12".
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '\'') {
        return std::nullopt;
    }
    if (const std::size_t apostrophe = line.find('\''); apostrophe != std::string_view::npos) {
        line = TrimRightBlanks(line.substr(0, apostrophe));
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{KeyOf(TrimBlanks(line.substr(0, equals))), TrimBlanks(line.substr(equals + 1))};
}

// Takes the next comma-separated field off `rest`; "0" when no comma is left.
std::string_view TakeField(std::string_view& rest) {
    // The last field stays in `rest` for the caller, since it has no comma after it: for "1, 2"
    // the first call gives "1" and leaves "2", and a second call finds no comma and gives "0" with
    // "2" still in `rest`.
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        return "0";
    }
    const std::string_view field = TrimBlanks(rest.substr(0, comma));
    rest = TrimBlanks(rest.substr(comma + 1));
    return field;
}

enum class ParseStage { Header, Notes, Body };

// Reads the lines of a file into a document, one stage of the file after another.
class SarvikTextParser {
  public:
    explicit SarvikTextParser(TSarvikWaveset& document) : document_(document) {}
    // One line of the file; false when it cannot be placed.
    bool Feed(std::string_view rawLine);

  private:
    bool ParseBodyLine(std::string_view line);
    void ParseWavesetValue(std::string_view value);
    TSarvikInstrument* ParsedInstrument() const;

    TSarvikWaveset& document_;
    struct {
        ParseStage Stage = ParseStage::Header;
        NotesReader Notes;
        // The oscillator the body's lines go to, as set by the last "osc" line; it is
        // range-checked only when used.
        std::int32_t Oscillator = 0;
        // Index of the last instrument line read in that oscillator; -1 before its first, so the
        // next one goes to index 0.
        std::int32_t Instrument = -1;
        // An underline below no name: the name was cleared on purpose, and stays so
        // when the waveset line would otherwise make the name follow the file.
        bool EmptyNameGiven = false;
    } state_;
};

} // namespace

// Blank lines are skipped in every stage. Before the body, lines that are not comments are
// ignored; once a line starting with the waveset key is seen, every later line is read as a body
// line.
bool SarvikTextParser::Feed(std::string_view rawLine) {
    const std::string_view line = TrimBlanks(rawLine);
    if (line.empty()) {
        return true;
    }
    if (state_.Stage != ParseStage::Body && StartsWithWavesetKey(line)) {
        // The notes gathered so far are stored once, as the body begins; a file with no waveset
        // line leaves them unstored.
        document_.SetNotes(StableNotes(state_.Notes.Notes()));
        state_.Stage = ParseStage::Body;
    }
    if (state_.Stage == ParseStage::Body) {
        return ParseBodyLine(line);
    }
    if (line.front() != '\'') {
        return true;
    }
    const std::string_view comment = TrimBlanks(line.substr(1));
    if (state_.Stage == ParseStage::Header) {
        if (!comment.empty() && comment.front() == '-') {
            state_.Stage = ParseStage::Notes;
            // Written for notes under no name; a longer underline is an old file's.
            state_.EmptyNameGiven = comment == "-" && document_.WavesetName().empty();
        } else {
            // Every comment line before the underline sets the name again, so the last one stands.
            document_.SetWavesetName(std::string(comment));
        }
    } else {
        state_.Notes.Add(comment);
    }
    return true;
}

// Null while the state names no existing oscillator or no instrument yet, so the caller refuses
// knob lines that come before the oscillator's first instrument line.
TSarvikInstrument* SarvikTextParser::ParsedInstrument() const {
    if (state_.Oscillator < 0 ||
        static_cast<std::size_t>(state_.Oscillator) >= document_.Oscillators().size() ||
        state_.Instrument < 0) {
        return nullptr;
    }
    const auto& instruments =
        document_.Oscillators()[static_cast<std::size_t>(state_.Oscillator)]->Instruments();
    const auto index = static_cast<std::size_t>(state_.Instrument);
    return index < instruments.size() ? instruments[index].get() : nullptr;
}

bool SarvikTextParser::ParseBodyLine(std::string_view line) {
    const std::optional<KeyLine> keyLine = ReadKeyLine(line);
    if (!keyLine) {
        return true;
    }
    const BodyKey key = keyLine->Key;
    const std::string_view value = keyLine->Value;

    switch (key) {
    case BodyKey::Other:
        return true;
    case BodyKey::Waveset:
        ParseWavesetValue(value);
        return true;
    case BodyKey::Osc:
        // A new oscillator restarts the instrument count; its number is checked only when an
        // instrument line comes.
        state_.Oscillator = ParseIntegerOr0(value);
        state_.Instrument = -1;
        return true;
    case BodyKey::Instrument: {
        if (state_.Oscillator < 0 ||
            static_cast<std::size_t>(state_.Oscillator) >= document_.Oscillators().size()) {
            return false;
        }
        TSarvikOscillator& oscillator =
            *document_.Oscillators()[static_cast<std::size_t>(state_.Oscillator)];
        // The count the oscillator needs for the next index. After "osc", Instrument is -1, so the
        // first line needs 1, which an oscillator already holding its one instrument meets. The
        // second line needs 2 and adds one instrument.
        const auto wanted = static_cast<std::size_t>(state_.Instrument + 1) + 1;
        // Refused only when the oscillator would have to grow past the maximum; instruments it
        // already holds are reused.
        if (wanted > oscillator.Instruments().size() &&
            wanted > TSarvikWaveset::MaxInstrumentsPerOscillator) {
            return false;
        }
        ++state_.Instrument;
        while (oscillator.Instruments().size() < wanted) {
            oscillator.AddInstrument();
        }
        ParsedInstrument()->SetWave(std::string(value));
        return true;
    }
    case BodyKey::Transpose:
    case BodyKey::Hold:
    case BodyKey::Blend:
    case BodyKey::Volume:
        break;
    }

    // Knob lines go to the instrument of the last instrument line; a knob line before any
    // instrument line in the oscillator fails the parse.
    TSarvikInstrument* instrument = ParsedInstrument();
    if (!instrument) {
        return false;
    }
    const std::int32_t number = ParseIntegerOr0(value);
    switch (key) {
    case BodyKey::Transpose:
        instrument->SetFileTranspose(number);
        break;
    case BodyKey::Hold:
        instrument->SetFileHold(number);
        break;
    case BodyKey::Blend:
        instrument->SetFileBlend(number);
        break;
    default:
        instrument->SetFileVolume(number);
        break;
    }
    return true;
}

void SarvikTextParser::ParseWavesetValue(std::string_view value) {
    std::string_view rest = value;
    std::string file;
    if (const std::size_t comma = value.find(','); comma != std::string_view::npos) {
        // The file name is lowered and cut at the first comma; the effects follow it.
        file = AsciiLower(TrimBlanks(value.substr(0, comma)));
        rest = TrimBlanks(value.substr(comma + 1));
    } else {
        // Lowered like a file named before a comma: what is written has the comma.
        file = AsciiLower(value);
    }
    // Setting the file makes the name follow it when the two were equal. After a "'-" underline
    // both are empty, so the name would become the file, and it is cleared again below.
    document_.SetWavesetFile(file);
    if (state_.EmptyNameGiven && !document_.WavesetName().empty()) {
        document_.SetWavesetName({});
    }
    // For "pads, 1, 2, 3" chorus, reverb and delay get 1, 2 and 3. For "pads, 1, 2" reverb finds
    // no comma and reads "0", and delay takes the 2.
    const std::int32_t chorus = ParseIntegerOr0(TakeField(rest));
    const std::int32_t reverb = ParseIntegerOr0(TakeField(rest));
    const std::int32_t delay = ParseIntegerOr0(TrimBlanks(rest));
    // These setters take file values, which TSarvikWaveset turns into knob positions.
    document_.SetFileChorus(chorus);
    document_.SetFileReverb(reverb);
    document_.SetFileDelay(delay);
}

// Stops at the first line Feed cannot place and returns false; whatever the lines before it set
// stays in the document.
bool ParseSarvikText(TSarvikWaveset& document, const std::vector<std::string>& lines) {
    SarvikTextParser parser(document);
    for (const std::string& line : lines) {
        if (!parser.Feed(line)) {
            return false;
        }
    }
    return true;
}

bool ParseSarvikText(TSarvikWaveset& document, std::string_view text) {
    SarvikTextParser parser(document);
    // Same as above, with the lines split out of `text` by ForEachLine; the result is what
    // ForEachLine returns.
    return ForEachLine(text, [&parser](std::string_view line) { return parser.Feed(line); });
}

// Reads instrument blocks, as InstrumentsText writes them, into values with knob positions. An
// instrument line beyond `most` is not added and returns false to ForEachLine. Knob lines before
// the first instrument line are dropped, and a later line for the same knob replaces an earlier
// one.
std::vector<InstrumentValues> ParseInstrumentsText(std::string_view text, std::size_t most) {
    std::vector<InstrumentValues> run;
    ForEachLine(text, [&run, most](std::string_view line) {
        const std::optional<KeyLine> keyLine = ReadKeyLine(line);
        if (!keyLine) {
            return true;
        }
        std::optional<InstrumentKnob> knob;
        switch (keyLine->Key) {
        case BodyKey::Instrument:
            if (run.size() >= most) {
                return false;
            }
            // A new entry starts with its wave and default knobs, which the knob lines after it
            // fill in.
            run.push_back({std::string(keyLine->Value), {}});
            return true;
        case BodyKey::Transpose:
            knob = InstrumentKnob::Transpose;
            break;
        case BodyKey::Hold:
            knob = InstrumentKnob::Hold;
            break;
        case BodyKey::Blend:
            knob = InstrumentKnob::Blend;
            break;
        case BodyKey::Volume:
            knob = InstrumentKnob::Volume;
            break;
        case BodyKey::Other:
        case BodyKey::Waveset:
        case BodyKey::Osc:
            return true;
        }
        if (!run.empty()) {
            const KnobKind& kind = KindOf(*knob);
            // The file value is turned into a position and held to the knob's range, so a number
            // out of range in the text cannot leave the run.
            run.back().Knobs[static_cast<std::size_t>(*knob)] = std::clamp(
                PositionOfFileValue(kind, ParseIntegerOr0(keyLine->Value)), kind.Min, kind.Max);
        }
        return true;
    });
    return run;
}
