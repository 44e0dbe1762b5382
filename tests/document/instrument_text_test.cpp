/*
 * Checks the text form of instruments. InstrumentsText writes a list of InstrumentValues as the
 * file's instrument blocks, and ParseInstrumentsText reads pasted text back into a list no longer
 * than its given limit. The first test builds instruments through a TSarvikWaveset and finds the
 * same text inside BuildText's output. The others feed hand-written text and compare whole lists,
 * so equality of InstrumentValues covers the wave and every knob.
 */
#include "document/InstrumentText.h"
#include "document/SarvikFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Knobs holds knob positions, not file values: the cases below pair volume 100 with 400 and
// transpose -2 with -16. Each knob's index is its enum value.
InstrumentValues Values(const std::string& wave, std::int32_t transpose, std::int32_t hold,
                        std::int32_t blend, std::int32_t volume) {
    InstrumentValues values{wave, {}};
    values.Knobs[static_cast<std::size_t>(InstrumentKnob::Transpose)] = transpose;
    values.Knobs[static_cast<std::size_t>(InstrumentKnob::Hold)] = hold;
    values.Knobs[static_cast<std::size_t>(InstrumentKnob::Blend)] = blend;
    values.Knobs[static_cast<std::size_t>(InstrumentKnob::Volume)] = volume;
    return values;
}

} // namespace

TEST(InstrumentText, IsTheFilesOwnBlockOfEachInstrument) {
    TSarvikWaveset document;
    TSarvikInstrument& first = document.Instrument(1, 0);
    first.SetWave("Strings");
    first.SetFileTranspose(-2);
    first.SetFileHold(250);
    first.SetFileBlend(1000);
    first.SetFileVolume(100);
    TSarvikInstrument& second = document.Oscillator(1).AddInstrument();
    // Only "Pad" is written: an apostrophe starts a comment in the file, so the wave is cut there
    // and the blank before it is dropped.
    second.SetWave("Pad ' soft");
    const std::string text = InstrumentsText({first.Values(), second.Values()});
    // Blocks are parted by one empty line, with none after the last. Knobs left unset write 0, and
    // every block ends with reserved = 0, 0.
    EXPECT_EQ(text, "instrument = Strings\r\ntranspose = -2\r\nhold = 250\r\nblend = 1000\r\n"
                    "volume = 100\r\nreserved = 0, 0\r\n\r\n"
                    "instrument = Pad\r\ntranspose = 0\r\nhold = 0\r\nblend = 0\r\nvolume = 0\r\n"
                    "reserved = 0, 0\r\n");
    // The same bytes the file holds for them.
    EXPECT_NE(document.BuildText().find(text), std::string::npos);
    // An empty list gives no text at all, not a lone line end.
    EXPECT_EQ(InstrumentsText({}), "");
}

TEST(InstrumentText, PastedTextIsReadByTheFilesRules) {
    const InstrumentValues strings = Values("Strings", -16, 2500, 5000, 400);
    struct Case {
        const char* what;
        std::string text;
        std::vector<InstrumentValues> read;
    };
    const Case cases[] = {
        {"as copied", InstrumentsText({strings, strings}), {strings, strings}},
        {"LF line ends",
         "instrument = Strings\ntranspose = -2\nhold = 625\nblend = 2500\nvolume = 100\n",
         {strings}},
        {"CR line ends",
         "instrument = Strings\rtranspose = -2\rhold = 625\rblend = 2500\rvolume = 100",
         {strings}},
        {"no empty lines between, keys in any case, blanks around",
         "INSTRUMENT=Strings\r\n  Transpose =-2\r\nHOLD= 625\r\nblend=2500\r\nVolume = 100\r\n"
         "instrument = Bass\r\n",
         {strings, Values("Bass", 0, 0, 0, 0)}},
        {"missing value lines are 0, other keys and comments are passed over",
         "' a comment\r\ninstrument = Strings ' the pad\r\nunknown = 7\r\nvolume = 100\r\n"
         "no equals sign\r\nreserved = 0, 0\r\n",
         {Values("Strings", 0, 0, 0, 400)}},
        {"a waveset or osc line inside is passed over",
         "waveset = other.sf2, 1, 2, 3\r\nosc = 3\r\ninstrument = A\r\nosc = 1\r\nvolume = 8\r\n",
         {Values("A", 0, 0, 0, 32)}},
        {"values beyond the knobs' ranges are kept at their ends, as a load keeps them",
         "instrument = X\r\nvolume = 129\r\ntranspose = -30\r\nhold = 20000\r\nblend = -1\r\n",
         {Values("X", -192, 10000, 0, 512)}},
        {"value lines before any instrument are passed over",
         "volume = 100\r\ninstrument = Y\r\n",
         {Values("Y", 0, 0, 0, 0)}},
        {"an empty wave is an instrument too", "instrument =\r\n", {Values("", 0, 0, 0, 0)}},
        {"no instrument line: nothing", "volume = 100\r\nhello\r\n", {}},
        {"empty text: nothing", "", {}},
    };
    for (const Case& c : cases) {
        // The limit of 1000 is far above any case, so only the reading rules decide these lists. A
        // file volume of 129 becomes position 512 and -30 semitones becomes -192, the ends of
        // those knobs.
        EXPECT_EQ(ParseInstrumentsText(c.text, 1000), c.read) << c.what;
    }
}

TEST(InstrumentText, ReadsNoMoreThanItIsAllowed) {
    std::string text;
    for (int i = 0; i < 50; ++i) {
        text += "instrument = " + std::to_string(i) + "\nvolume = 1\n";
    }
    // Fifty blocks against a limit of ten: reading stops after the tenth, so the last one read is
    // wave "9", and its volume 1 is position 4.
    const std::vector<InstrumentValues> read = ParseInstrumentsText(text, 10);
    ASSERT_EQ(read.size(), 10u);
    EXPECT_EQ(read.back().Wave, "9");
    EXPECT_EQ(read.back().Knob(InstrumentKnob::Volume), 4);
}
