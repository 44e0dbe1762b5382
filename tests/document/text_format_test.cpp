/*
 * Tests the text form of a waveset document. BuildText writes a header of name and notes comment
 * lines, a waveset line and four oscillator blocks, and ParseLines reads such lines back into the
 * document. The helpers build the expected oscillator blocks and describe a parsed document on one
 * line, so parse results can be compared as strings. Most tests write, read back and write again,
 * and require the second text to equal the first, so a file settles at its first save. Failing
 * parses must keep the lines read before the failing one and report the document modified exactly
 * once.
 */
#include "RecordingView.h"

#include "base/TextRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The oscillator block of an oscillator holding only a new instrument.
std::string EmptyOscillatorBlock(int number) {
    // The header counts oscillators from 1 while the osc line keeps the zero-based index, so
    // EmptyOscillatorBlock(1) gives "OSCILLATOR 2" over "osc = 1"; every block, like the
    // instrument lines, ends with an empty line.
    return "'------------ OSCILLATOR " + std::to_string(number + 1) + " ------------\r\n" +
           "osc = " + std::to_string(number) + "\r\n\r\n" +
           "instrument = \r\ntranspose = 0\r\nhold = 0\r\nblend = 0\r\nvolume = 0\r\n"
           "reserved = 0, 0\r\n\r\n";
}

// The first oscillator is written in full and the other three as new blocks. The underline has as
// many hyphens as the name has characters, three for "Pad", and the header ends with one empty
// line.
const std::string PadText = "'Pad\r\n"
                            "'---\r\n"
                            "'Soft.\r\n"
                            "\r\n"
                            "waveset = pad.sf2, 10, 20, 0\r\n"
                            "\r\n"
                            "'------------ OSCILLATOR 1 ------------\r\n"
                            "osc = 0\r\n"
                            "\r\n"
                            "instrument = Strings\r\n"
                            "transpose = -12\r\n"
                            "hold = 250\r\n"
                            "blend = 0\r\n"
                            "volume = 100\r\n"
                            "reserved = 0, 0\r\n"
                            "\r\n" +
                            EmptyOscillatorBlock(1) + EmptyOscillatorBlock(2) +
                            EmptyOscillatorBlock(3);

// What a document holds beyond a new one, in file units, on one line.
std::string Describe(const TSarvikWaveset& document) {
    // Parts are joined with "; " at the end, so a document holding nothing beyond a new one
    // describes as the empty string.
    std::vector<std::string> parts;
    if (!document.WavesetName().empty()) {
        parts.push_back("name=" + document.WavesetName());
    }
    if (!document.Notes().empty()) {
        parts.push_back("notes=" + document.Notes());
    }
    // The waveset part appears when a file name is set or any effect is nonzero, so a new document
    // adds no part here.
    if (!document.WavesetFile().empty() || document.Chorus() || document.Reverb() ||
        document.Delay()) {
        parts.push_back("waveset=" + document.WavesetFile() + " " +
                        std::to_string(document.FileChorus()) + " " +
                        std::to_string(document.FileReverb()) + " " +
                        std::to_string(document.FileDelay()));
    }
    for (std::size_t i = 0; i < document.Oscillators().size(); ++i) {
        const auto& instruments = document.Oscillators()[i]->Instruments();
        std::string osc;
        // An oscillator is left out only when it holds exactly one instrument with no wave and all
        // four values zero; two empty instruments, "/0/0/0/0,/0/0/0/0", are still listed.
        bool isNew = instruments.size() == 1;
        for (const auto& instrument : instruments) {
            const std::string values = std::to_string(instrument->FileTranspose()) + "/" +
                                       std::to_string(instrument->FileHold()) + "/" +
                                       std::to_string(instrument->FileBlend()) + "/" +
                                       std::to_string(instrument->FileVolume());
            isNew = isNew && instrument->Wave().empty() && values == "0/0/0/0";
            // Each instrument reads as wave/transpose/hold/blend/volume, and instruments of one
            // oscillator are separated by commas, e.g. "A/0/0/0/0,B/0/0/0/0".
            osc += (osc.empty() ? "" : ",") + instrument->Wave() + "/" + values;
        }
        if (!isNew) {
            // The key uses the zero-based index, matching the osc line of the file rather than its
            // header.
            parts.push_back("osc" + std::to_string(i) + "=" + osc);
        }
    }
    std::string description;
    for (const std::string& part : parts) {
        description += (description.empty() ? "" : "; ") + part;
    }
    return description;
}

// The "lone CR and lone LF end lines too" case relies on SplitLines ending lines at CR, at LF and
// at CR LF alike.
std::vector<std::string> LinesOf(const std::string& text) {
    return SplitLines(text);
}

} // namespace

TEST(SarvikText, PadDocumentIsWrittenByteForByte) {
    TSarvikWaveset document;
    document.SetWavesetName("Pad");
    document.SetNotes("Soft.");
    document.SetWavesetFile("pad.sf2");
    document.SetFileChorus(10);
    document.SetFileReverb(20);
    document.SetFileDelay(0);
    // A new document already holds one instrument in oscillator 0, which is edited in place; its
    // blend stays 0, as PadText expects.
    TSarvikInstrument& strings = *document.Oscillators()[0]->Instruments()[0];
    strings.SetWave("Strings");
    strings.SetFileTranspose(-12);
    strings.SetFileHold(250);
    strings.SetFileVolume(100);

    // Comparing the whole text pins spacing, CR LF endings and the empty lines between blocks.
    EXPECT_EQ(document.BuildText(), PadText);
}

TEST(SarvikText, NewDocumentIsWrittenWithoutHeader) {
    // With no name or notes nothing precedes the waveset line, and an empty file name still writes
    // all three effect fields as 0.
    EXPECT_EQ(TSarvikWaveset().BuildText(), "waveset = , 0, 0, 0\r\n\r\n" +
                                                EmptyOscillatorBlock(0) + EmptyOscillatorBlock(1) +
                                                EmptyOscillatorBlock(2) + EmptyOscillatorBlock(3));
}

TEST(SarvikText, HeaderWritesNameUnderlineNotesAndOneEmptyLine) {
    struct Case {
        const char* name;
        const char* notes;
        const char* header;
    };
    // Each notes line becomes its own comment line and an empty notes line a lone apostrophe;
    // notes "\r\n" thus give "'-", "'" and the closing empty line. The underline follows the
    // name's length, one hyphen for "N".
    const Case cases[] = {
        {"", "", ""},
        {"Pad", "", "'Pad\r\n'---\r\n\r\n"},
        // A lone underline, or the reader would take the notes for the name.
        {"", "Only notes", "'-\r\n'Only notes\r\n\r\n"},
        {"N", "one\r\n\r\ntwo\r\n", "'N\r\n'-\r\n'one\r\n'\r\n'two\r\n\r\n"},
        {"", "\r\n", "'-\r\n'\r\n\r\n"},
    };
    for (const Case& c : cases) {
        TSarvikWaveset document;
        document.SetWavesetName(c.name);
        document.SetNotes(c.notes);
        const std::string text = document.BuildText();
        // Only the text before the waveset line is compared, so the header is checked apart from
        // the body.
        EXPECT_EQ(text.substr(0, text.find("waveset = ")), c.header) << c.name << "|" << c.notes;
    }
}

TEST(SarvikText, NamesAndNotesComeBackAsWrittenAndTheSecondWriteIsTheFirst) {
    const std::string longNotes = [] {
        std::string notes;
        // Numbered words give notes of exactly 1024 characters, too long for one line, so the
        // writer must break them and the reader join them back.
        while (notes.size() < 1024) {
            notes += "word" + std::to_string(notes.size()) + " ";
        }
        notes.resize(1024);
        notes.back() = 'x'; // a trailing blank is trimmed like any other
        return notes;
    }();
    struct Case {
        const char* what;
        std::string header; // as a file holds it, before the waveset line
        std::string name;
        std::string notes; // as read back
    };
    // Each header is followed by an empty line and "waveset = a.sf2". Where no name is read, the
    // name reads back as the waveset file, "a.sf2". A comment beginning with a hyphen is taken as
    // the underline, so the lines after it are notes.
    const Case cases[] = {
        {"no header: the name follows the waveset file", "", "a.sf2", ""},
        {"a name alone", "'Pad\r\n'---\r\n", "Pad", ""},
        {"notes without a name", "'-\r\n'Soft and slow.\r\n", "", "Soft and slow.\r\n"},
        {"notes of one line", "'Pad\r\n'---\r\n'Soft.\r\n", "Pad", "Soft.\r\n"},
        {"paragraphs", "'Pad\r\n'---\r\n'one\r\n'\r\n'two\r\n", "Pad", "one\r\n\r\ntwo\r\n"},
        {"single breaks are joined", "'-\r\n'one\r\n'two\r\n", "", "one two\r\n"},
        {"a hand-made name with a leading hyphen is the underline",
         "'-Dark Pad\r\n'---------\r\n'Soft.\r\n", "a.sf2", "--------- Soft.\r\n"},
        {"notes of 1024 characters, wrapped and joined", "'-\r\n'" + longNotes + "\r\n", "",
         longNotes + "\r\n"},
    };
    for (const Case& c : cases) {
        TSarvikWaveset document;
        // Both reads must give the same name and notes, and the second write the same text as the
        // first.
        ASSERT_TRUE(document.ParseLines(LinesOf(c.header + "\r\nwaveset = a.sf2\r\n"))) << c.what;
        EXPECT_EQ(document.WavesetName(), c.name) << c.what;
        EXPECT_EQ(document.Notes(), c.notes) << c.what;
        const std::string first = document.BuildText();
        TSarvikWaveset reread;
        ASSERT_TRUE(reread.ParseLines(LinesOf(first))) << c.what;
        EXPECT_EQ(reread.WavesetName(), c.name) << c.what;
        EXPECT_EQ(reread.Notes(), c.notes) << c.what;
        EXPECT_EQ(reread.BuildText(), first) << c.what;
    }
}

// A name typed with blanks at its ends ("Pad " while the next word is being typed) is
// written as the reader takes it back: trimmed, its underline as long.
TEST(SarvikText, ANameWithBlanksAtItsEndsIsWrittenAsItReadsBack) {
    // The last name is only blanks and trims to nothing; for each one only equal first and second
    // writes are required.
    for (const char* typed : {"Pad ", " Pad", "\tPad  ", "   "}) {
        TSarvikWaveset document;
        document.SetWavesetName(typed);
        document.SetWavesetFile("a.sf2");
        const std::string first = document.BuildText();
        TSarvikWaveset reread;
        ASSERT_TRUE(reread.ParseLines(LinesOf(first))) << typed;
        EXPECT_EQ(reread.BuildText(), first) << typed;
    }
    TSarvikWaveset document;
    document.SetWavesetName(" Pad ");
    const std::string text = document.BuildText();
    // " Pad " is written trimmed, with an underline of three hyphens.
    EXPECT_EQ(text.substr(0, text.find("waveset = ")), "'Pad\r\n'---\r\n\r\n");
}

// So is a wave typed with blanks at its ends.
TEST(SarvikText, AWaveWithBlanksAtItsEndsIsWrittenAsItReadsBack) {
    // In "Or gan 'x" the apostrophe starts a comment for the reader, so only "Or gan" comes back;
    // the first write must already be what reads back.
    for (const char* typed : {"Organ ", " Organ", "Organ\t", "Or gan 'x"}) {
        TSarvikWaveset document;
        document.SetWavesetFile("a.sf2");
        document.Oscillators()[0]->Instruments()[0]->SetWave(typed);
        const std::string first = document.BuildText();
        TSarvikWaveset reread;
        ASSERT_TRUE(reread.ParseLines(LinesOf(first))) << typed;
        EXPECT_EQ(reread.BuildText(), first) << typed;
    }
}

TEST(SarvikText, AFileReachesItsFinalFormAtTheFirstSave) {
    struct Case {
        const char* what;
        std::string text;
        std::string firstHeader; // what the first save writes before the oscillators
    };
    // Each input is loaded, written, loaded and written again; the first write must give the
    // expected header and the second must equal it. In the last case a line of 70 characters is
    // broken after its full stop, which is written with a trailing blank.
    const Case cases[] = {
        {"a waveset named by a hyphen, the name following it", "WAVESET=-",
         "'-\r\n\r\nwaveset = -, 0, 0, 0\r\n\r\n"},
        {"notes paragraphs beginning with a hyphen",
         "'-\r\n'- one\r\n'\r\n'- two\r\nwaveset = a.sf2",
         "'-\r\n'- one\r\n'\r\n'- two\r\n\r\nwaveset = a.sf2, 0, 0, 0\r\n\r\n"},
        {"a name that is a line of hyphens", "'Pad\r\n'---\r\n'---\r\nwaveset = a.sf2",
         "'Pad\r\n'---\r\n'---\r\n\r\nwaveset = a.sf2, 0, 0, 0\r\n\r\n"},
        {"a waveset file without a comma, in capitals", "waveset = Pad.SF2",
         "'pad.sf2\r\n'-------\r\n\r\nwaveset = pad.sf2, 0, 0, 0\r\n\r\n"},
        {"a long line broken after a full stop reads back with a space",
         "'N\r\n'-\r\n'" + std::string(69, 'a') + "." + std::string(5, 'b') + "\r\nwaveset = a",
         "'N\r\n'-\r\n'" + std::string(69, 'a') +
             ". \r\n'bbbbb\r\n\r\nwaveset = a, 0, 0, 0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        TSarvikWaveset loaded;
        // The result of parsing is not checked here; input such as "WAVESET=-" only has to settle.
        loaded.ParseLines(LinesOf(c.text));
        const std::string first = loaded.BuildText();
        EXPECT_EQ(first.substr(0, first.find("'------------ OSC")), c.firstHeader) << c.what;
        TSarvikWaveset again;
        again.ParseLines(LinesOf(first));
        EXPECT_EQ(again.BuildText(), first) << c.what;
    }
    // Notes whose full stops each gain a space when broken, moving the next break along
    // the line, so that they settle only after several rounds of write and read back
    // (found by fuzzing).
    {
        const std::string text = "'-\n'rm pad,\x18\x18\x18\x01" + std::string(5, '\0') + "\x04" +
                                 "8\n'---\n" + "'Warm pad,\n'slod paragr" + std::string(28, '.') +
                                 std::string(56, '\xE4') + std::string(39, '.') + "\xD6" +
                                 "4444444" + std::string(69, '.') + "\xD6" + "4444444" +
                                 std::string(94, '.') + "\nWAVESET";
        TSarvikWaveset loaded;
        loaded.ParseLines(LinesOf(text));
        const std::string first = loaded.BuildText();
        TSarvikWaveset again;
        again.ParseLines(LinesOf(first));
        EXPECT_EQ(again.BuildText(), first) << "notes of many full stops";
    }
    // Waves typed with an apostrophe are written as the file reads them back.
    TSarvikWaveset typed;
    typed.Oscillators()[0]->Instruments()[0]->SetWave("Piano 'soft'");
    typed.SetWavesetFile("a.sf2");
    const std::string first = typed.BuildText();
    // The part from the apostrophe on is dropped and the blank before it trimmed, so the text
    // already holds what a reader takes back.
    EXPECT_NE(first.find("instrument = Piano\r\n"), std::string::npos);
    TSarvikWaveset again;
    again.ParseLines(LinesOf(first));
    EXPECT_EQ(again.BuildText(), first);
}

TEST(SarvikText, ParsingFillsTheDocument) {
    struct Case {
        const char* what;
        std::string text;
        std::string description;
    };
    // In the osc case the second "osc = 1" starts the oscillator's list again, so the instrument
    // line "D" lands in the slot "C" held and keeps its volume 4, giving "D/0/0/0/4". Effects are
    // kept within 0 to 128: 600 and 129 become 128 and -3 becomes 0.
    const Case cases[] = {
        {"the Pad document", PadText,
         "name=Pad; notes=Soft.\r\n; waveset=pad.sf2 10 20 0; osc0=Strings/-12/250/0/100"},
        {"keys in any case, with or without blanks, with trailing comments",
         "waveset = b.sf2\r\nosc = 0\r\nInstrument = Piano\r\nVolume = 100\r\nosc=1\r\n"
         "instrument=Bass ' low\r\nvolume=100 ' loud\r\n  HOLD   =   2500  \r\nreserved = 0, 0\r\n"
         "unknown = 5\r\nno equals sign\r\n",
         "name=b.sf2; waveset=b.sf2 0 0 0; osc0=Piano/0/0/0/100; osc1=Bass/0/2500/0/100"},
        {"waveset file before a comma is lowercased", "waveset = MyBank.SF2, 1, 2, 3",
         "name=mybank.sf2; waveset=mybank.sf2 1 2 3"},
        // Lowered too: the file written has the comma, and must read back the same.
        {"waveset file without a comma is lowercased as well", "waveset = MyBank.SF2",
         "name=mybank.sf2; waveset=mybank.sf2 0 0 0"},
        {"a single field after the file is the delay", "waveset = a.sf2, 5",
         "name=a.sf2; waveset=a.sf2 0 0 5"},
        {"fields that are no numbers read as 0", "waveset = a.sf2 , x, 3 ,7, 9",
         "name=a.sf2; waveset=a.sf2 0 3 0"},
        {"effects beyond their range are kept at its ends", "waveset = a.sf2, 600, -3, 129",
         "name=a.sf2; waveset=a.sf2 128 0 128"},
        {"a longer key beginning with waveset ends the header but sets nothing",
         "'Name\r\nWavesetFile = x.sf2\r\nwaveset = r.sf2", "name=Name; waveset=r.sf2 0 0 0"},
        {"a second waveset line sets file and effects again, not name and notes",
         "'Name\r\n'-\r\n'note\r\nwaveset = a.sf2, 1, 2, 3\r\nwaveset = b.sf2, 4, 5, 6\r\n"
         "'late comment",
         "name=Name; notes=note\r\n; waveset=b.sf2 4 5 6"},
        {"osc restarts its instruments and instrument lines grow the list",
         "waveset = w.sf2\r\nosc = 2\r\ninstrument = A\r\ninstrument = B\r\nosc = 1\r\n"
         "instrument = C\r\nvolume = 4\r\nosc = 1\r\ninstrument = D\r\n",
         "name=w.sf2; waveset=w.sf2 0 0 0; osc1=D/0/0/0/4; osc2=A/0/0/0/0,B/0/0/0/0"},
        {"an empty instrument line empties the wave",
         "waveset = w\r\ninstrument = A\r\nosc = 0\r\ninstrument =", "name=w; waveset=w 0 0 0"},
        {"note lines join into paragraphs with single blanks",
         "'Pad\r\n'---\r\n'Soft\r\n'pads.\r\n'\r\n'Second-\r\n'part\r\n\r\nwaveset = p.sf2",
         "name=Pad; notes=Soft pads.\r\n\r\nSecond- part\r\n; waveset=p.sf2 0 0 0"},
        {"every empty comment line is one empty notes line",
         "'N\r\n'-\r\n'\r\n'a\r\n'\r\n'\r\n'b\r\n'\r\nwaveset = x",
         "name=N; notes=\r\na\r\n\r\n\r\nb\r\n\r\n; waveset=x 0 0 0"},
        {"without an underline every comment is a name and the last one wins",
         "'Pad\r\n'Soft.\r\n\r\nwaveset = p.sf2", "name=Soft.; waveset=p.sf2 0 0 0"},
        {"a name beginning with a hyphen reads as the underline",
         "'-Pad\r\n'----\r\n'notes\r\nwaveset = x",
         "name=x; notes=---- notes\r\n; waveset=x 0 0 0"},
        {"lines that are not comments are ignored in the header",
         "junk\r\n'Name\r\nvolume = 3\r\nwaveset = x", "name=Name; waveset=x 0 0 0"},
        {"an apostrophe cuts a value", "waveset = it's.sf2, 1\r\ninstrument = Rock 'n' Roll",
         "name=it; waveset=it 0 0 0; osc0=Rock/0/0/0/0"},
        {"a file of empty lines is a new document", "\r\n\r\n   \r\n\t\r\n", ""},
        {"without a waveset line only the name is read",
         "'Name\r\nosc = 1\r\ninstrument = X\r\nvolume = 3", "name=Name"},
        {"lone CR and lone LF end lines too",
         "'N\r'-\n'note\rwaveset = w.sf2\nosc = 0\rinstrument = I\n\nhold = 1",
         "name=N; notes=note\r\n; waveset=w.sf2 0 0 0; osc0=I/0/1/0/0"},
    };
    for (const Case& c : cases) {
        TSarvikWaveset document;
        // A parse that places every line succeeds without marking the document modified or
        // counting an update.
        EXPECT_TRUE(document.ParseLines(LinesOf(c.text))) << c.what;
        EXPECT_EQ(Describe(document), c.description) << c.what;
        EXPECT_FALSE(document.Modified()) << c.what;
        EXPECT_EQ(document.UpdateCount(), 0) << c.what;
    }
}

TEST(SarvikText, LinesThatCannotBePlacedFailTheParseAndKeepWhatCameBefore) {
    // Oscillator 3 takes 1025 instrument lines; its list stops at 1024 and the parse fails at the
    // one beyond.
    std::string tooMany = "waveset = w\r\nosc = 3\r\n";
    for (int i = 0; i < 1025; ++i) {
        tooMany += "instrument = I" + std::to_string(i) + "\r\n";
    }
    struct Case {
        const char* what;
        std::string text;
        std::string description;
    };
    // Each text fails at one line. Lines before it stay, such as the instrument "A", and later
    // ones such as "instrument = late" are not read. Since osc starts the list again, "volume = 5"
    // right after it has no instrument and A keeps volume 0.
    const Case cases[] = {
        {"instrument of an oscillator beyond 3",
         "waveset = w, 4\r\nosc = 0\r\ninstrument = A\r\nosc = 4\r\ninstrument = X\r\n"
         "osc = 0\r\ninstrument = late",
         "name=w; waveset=w 0 0 4; osc0=A/0/0/0/0"},
        {"value line of a negative oscillator", "waveset = w\r\nosc = -1\r\nvolume = 5",
         "name=w; waveset=w 0 0 0"},
        {"value line before the first instrument", "waveset = w\r\nhold = 5",
         "name=w; waveset=w 0 0 0"},
        {"value line after osc but before its instrument",
         "waveset = w\r\nosc = 0\r\ninstrument = A\r\nosc = 0\r\nvolume = 5",
         "name=w; waveset=w 0 0 0; osc0=A/0/0/0/0"},
    };
    for (const Case& c : cases) {
        TSarvikWaveset document;
        RecordingView view;
        view.Observe(document);
        // A failed parse marks the document modified, and the observing view logs "modified" once
        // while the update count stays 0.
        EXPECT_FALSE(document.ParseLines(LinesOf(c.text))) << c.what;
        EXPECT_EQ(Describe(document), c.description) << c.what;
        EXPECT_TRUE(document.Modified()) << c.what;
        EXPECT_EQ(std::count(view.Log.begin(), view.Log.end(), "modified"), 1) << c.what;
        EXPECT_EQ(document.UpdateCount(), 0) << c.what;
    }

    TSarvikWaveset document;
    EXPECT_FALSE(document.ParseLines(LinesOf(tooMany)));
    EXPECT_EQ(document.Oscillators()[3]->Instruments().size(), 1024u);
}

TEST(SarvikText, RoundTripsKeepEveryByteTheFormatKeeps) {
    std::string highBytes;
    // Every byte from 0x80 to 0xFF goes into the name, the notes and the wave, to check that each
    // passes a write and a read unchanged.
    for (int c = 0x80; c <= 0xFF; ++c) {
        highBytes += static_cast<char>(c);
    }
    TSarvikWaveset original;
    original.SetWavesetName("N\xE9" + highBytes);
    // Three line breaks in a row give two empty note lines, whose number the second generation
    // must keep.
    original.SetNotes("first " + highBytes + "\r\n\r\n\r\nsecond\r\n");
    original.SetWavesetFile("b\xE4nk.sf2");
    TSarvikInstrument& instrument = *original.Oscillators()[1]->Instruments()[0];
    instrument.SetWave(highBytes);
    instrument.SetFileVolume(127);
    instrument.SetFileTranspose(3);
    instrument.SetFileHold(2570);
    instrument.SetFileBlend(9999);

    const std::string text = original.BuildText();
    TSarvikWaveset loaded;
    ASSERT_TRUE(loaded.ParseLines(LinesOf(text)));
    EXPECT_EQ(loaded.WavesetName(), original.WavesetName());
    EXPECT_EQ(loaded.WavesetFile(), original.WavesetFile());
    const TSarvikInstrument& read = *loaded.Oscillators()[1]->Instruments()[0];
    EXPECT_EQ(read.Wave(), highBytes);
    EXPECT_EQ(read.FileVolume(), 127) << "values are written as read";
    EXPECT_EQ(read.FileTranspose(), 3);
    EXPECT_EQ(read.FileHold(), 2570);
    EXPECT_EQ(read.FileBlend(), 9998);

    // The second generation is stable: blank note lines are neither lost nor added.
    const std::string again = loaded.BuildText();
    TSarvikWaveset third;
    ASSERT_TRUE(third.ParseLines(LinesOf(again)));
    EXPECT_EQ(third.BuildText(), again);
    EXPECT_EQ(third.Notes(), loaded.Notes());
}

TEST(SarvikText, LongNotesAreWrappedOnWritingAndJoinedOnReading) {
    std::string notes;
    // Two hundred numbered words make notes far longer than one line, so the writer must wrap
    // them.
    for (int i = 0; i < 200; ++i) {
        notes += "word" + std::to_string(i) + " ";
    }
    TSarvikWaveset document;
    document.SetWavesetName("Name");
    document.SetNotes(notes);
    TSarvikWaveset loaded;
    ASSERT_TRUE(loaded.ParseLines(LinesOf(document.BuildText())));
    // Trailing blanks of the broken lines are trimmed away and the lines joined again.
    EXPECT_EQ(loaded.Notes(), notes.substr(0, notes.size() - 1) + "\r\n");
}
