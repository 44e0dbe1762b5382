/*
 * Tests SarvikTextLines, which maps every line of the text BuildText writes to the part of the
 * document that wrote it, and EffectAtColumn, which names the effect number under a column of the
 * waveset line. Each source is parsed and written again, split into the view's lines and walked in
 * order. The walk follows the oscillator box and instrument index from the keys it meets and
 * checks OwnerOf and the span and line lookups against them.
 */
#include "base/TextRules.h"
#include "document/SarvikTextLayout.h"
#include "document/SarvikWaveset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    // The text view's lines: every CR LF ends one, and an empty one follows the last.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            lines.emplace_back();
            ++i;
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

std::string Instrument(const std::string& wave, int hold) {
    return "instrument = " + wave + "\r\ntranspose = 3\r\nhold = " + std::to_string(hold) +
           "\r\nblend = 0\r\nvolume = 80\r\nreserved = 0, 0\r\n\r\n";
}

// Documents whose headers differ in every way the writer lays them out.
std::vector<std::string> Texts() {
    // Oscillator 0 holds two instruments and oscillator 2 one, so the writer fills in new blocks
    // for oscillators 1 and 3.
    const std::string body = "waveset = pad.sf2, 10, 20, 0\r\n\r\nosc = 0\r\n" +
                             Instrument("Strings", 250) + Instrument("Choir", 0) + "osc = 2\r\n" +
                             Instrument("Bells", 12);
    const std::string longNotes = "'" + std::string(50, 'a') + " " + std::string(50, 'b') + " " +
                                  std::string(30, 'c') + "\r\n'\r\n'Second paragraph.\r\n";
    return {
        "'Pad\r\n'---\r\n'Soft.\r\n\r\n" + body,
        "'Pad\r\n'---\r\n\r\n" + body,
        "'-\r\n" + longNotes + "\r\n" + body,
        "osc = 1\r\n" + Instrument("Solo", 5), // no name, notes or waveset file
        "'--- Dashes first\r\n'----\r\n\r\n" + body,
    };
}

} // namespace

// Every line of the text leads to what wrote it, and what wrote it back to the line.
TEST(TextLayout, EveryLineHasTheOwnerThatWroteIt) {
    for (const std::string& source : Texts()) {
        TSarvikWaveset document;
        document.ParseText(source);
        const std::vector<std::string> lines = Lines(document.BuildText());
        const SarvikTextLines layout(document);
        // An oscillator header line advances box and resets index, and each instrument line
        // advances index, following the order the writer uses.
        int box = -1;
        std::int32_t index = -1;
        bool header = true;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            SCOPED_TRACE(source + "\nline " + std::to_string(line) + ": " + lines[line]);
            const std::string& text = lines[line];
            const TextLineOwner owner = layout.OwnerOf(line);
            if (text.starts_with("waveset = ")) {
                header = false;
                EXPECT_EQ(owner.Role, TextLineRole::Waveset);
                EXPECT_EQ(layout.WavesetLine(), line);
            } else if (text.starts_with("'------------ OSCILLATOR")) {
                ++box;
                index = -1;
                EXPECT_EQ(owner, (TextLineOwner{TextLineRole::Oscillator, box}));
                // Each oscillator owns two lines: its header comment and its osc line.
                EXPECT_EQ(layout.OscillatorLines(box), (TextLineSpan{line, 2}));
            } else if (text.starts_with("osc = ")) {
                EXPECT_EQ(owner, (TextLineOwner{TextLineRole::Oscillator, box}));
            } else if (header && text.starts_with("'")) {
                const TextLineSpan name = layout.NameLines();
                const TextLineSpan notes = layout.NotesLines();
                // Header comments up to the end of the name span belong to the name and the rest
                // to the notes; none may lie past the notes span.
                EXPECT_EQ(owner.Role, line < name.First + name.Count ? TextLineRole::Name
                                                                     : TextLineRole::Notes);
                EXPECT_LT(line, notes.First + notes.Count);
            } else if (!header && !text.empty()) {
                const std::string key = text.substr(0, text.find(" = "));
                // The keys are listed in the order of the InstrumentLine values, since the
                // position found is cast to that enum; an instrument spans these six lines.
                const std::vector<std::string> keys = {"instrument", "transpose", "hold",
                                                       "blend",      "volume",    "reserved"};
                const auto at = std::find(keys.begin(), keys.end(), key);
                ASSERT_NE(at, keys.end());
                if (at == keys.begin()) {
                    ++index;
                    EXPECT_EQ(layout.InstrumentLines(box, index), (TextLineSpan{line, 6}));
                }
                const auto kind = static_cast<InstrumentLine>(at - keys.begin());
                EXPECT_EQ(owner, (TextLineOwner{TextLineRole::Instrument, box, index, kind}));
                EXPECT_EQ(layout.LineOf(box, index, kind), line);
            } else if (text.empty() && index >= 0 && line + 1 < lines.size()) {
                // The empty line after an instrument is its own.
                EXPECT_EQ(owner, (TextLineOwner{TextLineRole::Instrument, box, index,
                                                InstrumentLine::Gap}));
            }
        }
        // Four oscillator blocks are written for every text, even one that names only oscillator
        // 1.
        EXPECT_EQ(box, 3);
        // The empty line after the text's last break, and past it, are no one's.
        EXPECT_EQ(layout.OwnerOf(lines.size() - 1).Role, TextLineRole::None);
        EXPECT_EQ(layout.OwnerOf(lines.size()).Role, TextLineRole::None);
    }
}

TEST(TextLayout, EffectAtColumnNamesTheNumberUnderIt) {
    const std::string line = "waveset = demo.sf2, 32, 48, 8";
    struct Case {
        std::size_t column;
        std::optional<SarvikKnob> effect;
    };
    // In this line "32" sits at columns 20 and 21. Columns 19 to 22, its blank, digits and comma,
    // give Chorus, and 23 to 26 give Reverb. Column 18, the comma after the file name, gives none.
    // The column just past the end still gives Delay, but one five columns beyond it gives none.
    const Case cases[] = {
        {0, std::nullopt},
        {12, std::nullopt},
        {18, std::nullopt},
        {19, SarvikKnob::Chorus},
        {21, SarvikKnob::Chorus},
        {22, SarvikKnob::Chorus},
        {23, SarvikKnob::Reverb},
        {25, SarvikKnob::Reverb},
        {27, SarvikKnob::Delay},
        {line.size(), SarvikKnob::Delay},
        {line.size() + 5, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EffectAtColumn(line, c.column), c.effect) << "column " << c.column;
    }
    EXPECT_EQ(EffectAtColumn("waveset = , 1", 12), std::nullopt);
    EXPECT_EQ(EffectAtColumn("", 0), std::nullopt);
}
