/*
 * Tests how a document finds and lists its waveset: the name given is looked up under the host's
 * Samples folder with any letter case and either slash, the samples are listed in sorted order,
 * waves left empty take the first listed sample, and waves the list lacks get a note. The fixture
 * writes a few banks into a temporary host folder, and each test builds a TSarvikWaveset on it,
 * sometimes with a RecordingView that logs notifications and errors. Loads are checked to read
 * each waveset again, report a damaged bank once, and still load the rest of the file.
 */
#include "RecordingView.h"
#include "support/RiffBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// A host installation whose Samples folder holds a few wavesets, as the host's own
// file system would have them, letters in any case.
class HostWithWavesets : public ::testing::Test {
  protected:
    // bank.sf2 and bank.wav hold the same bytes, so the empty listing expected for bank.wav shows
    // that only the extension picks the format; the expected lists never include the "EOI" record.
    void SetUp() override {
        fs::create_directories(host_ / "Samples" / "Pads");
        const std::string bank = Bank(InstRecords({"Piano", "bass", "Organ", "EOI"}));
        WriteBytes(host_ / "Samples" / "bank.sf2", bank);
        WriteBytes(host_ / "Samples" / "Pads" / "Soft.sf2", Bank(InstRecords({"Warm", "Air"})));
        WriteBytes(host_ / "Samples" / "layers.nsp", NspProgram(12));
        WriteBytes(host_ / "Samples" / "bank.wav", bank);
        // The copy is cut just before the first "Organ", so reading cut.sf2 fails with the stream
        // read error that CutMessage spells out.
        WriteBytes(host_ / "Samples" / "cut.sf2", bank.substr(0, bank.find("Organ")));
    }

    TempDir host_;
    // Appending an empty path leaves the host folder with a trailing separator.
    const fs::path installDir_ = host_.Path() / "";

    // The exact error the view gets for cut.sf2, naming the bank by its full path under Samples.
    std::string CutMessage() const {
        return "Cannot read file \"" + (host_ / "Samples" / "cut.sf2").string() +
               "\". Stream read error";
    }
};

// Flattens every instrument's wave, oscillator by oscillator, instruments in their order, so one
// vector compare checks the whole document.
std::vector<std::string> Waves(const TSarvikWaveset& document) {
    std::vector<std::string> waves;
    for (const auto& oscillator : document.Oscillators()) {
        for (const auto& instrument : oscillator->Instruments()) {
            waves.push_back(instrument->Wave());
        }
    }
    return waves;
}

} // namespace

// The expected lists are sorted without regard to letter case ("bass" before "Organ") and as text
// rather than numbers, so the twelve nsp programs come out as "0", "1", "10", "11", "2" and so on.
TEST_F(HostWithWavesets, TheWavesetFileIsListedByItsExtension) {
    struct Case {
        const char* file;
        std::vector<std::string> samples;
    };
    const Case cases[] = {
        {"bank.sf2", {"bass", "Organ", "Piano"}},
        {"Bank.SF2", {"bass", "Organ", "Piano"}}, // any letter case, in the name and on disk
        {"Pads\\soft.sf2", {"Air", "Warm"}},
        {"pads/SOFT.sf2", {"Air", "Warm"}},
        {"layers.NSP", {"0", "1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"bank.wav", {}},
        {"missing.sf2", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        RecordingView view;
        TSarvikWaveset document(&view, installDir_);
        view.Observe(document);
        // "stale" is put there first, so an empty result proves the list was replaced even when
        // nothing could be read.
        document.Samples().Assign({"stale"});
        document.SetWavesetFile(c.file);
        EXPECT_EQ(document.WavesetFile(), c.file);
        EXPECT_EQ(document.Samples().Names(), c.samples) << c.file;
        // Listed afresh, also for the same name: the file on disk may have changed.
        EXPECT_EQ(std::count(view.Log.begin(), view.Log.end(), "relisted"), 1) << c.file;
        // All notifications of one SetWavesetFile call form a single run: exactly one "ended", and
        // it comes last.
        EXPECT_EQ(view.Log.back(), "ended") << "one run of changes";
        EXPECT_EQ(std::count(view.Log.begin(), view.Log.end(), "ended"), 1) << c.file;
        EXPECT_TRUE(view.Errors.empty()) << c.file;
    }
}

// Each oscillator starts with one instrument whose wave is empty; only empty waves take "bass",
// the first sorted entry, while "Piano" and a name the bank lacks are kept as given.
TEST_F(HostWithWavesets, EmptyWavesGetTheFirstEntryAndGivenOnesStay) {
    TSarvikWaveset document(nullptr, installDir_);
    document.Oscillators()[1]->Instruments()[0]->SetWave("Piano");
    document.Oscillators()[2]->AddInstrument().SetWave("Not in the bank");
    document.SetWavesetFile("bank.sf2");
    EXPECT_EQ(Waves(document),
              (std::vector<std::string>{"bass", "Piano", "bass", "Not in the bank", "bass"}));
    // An instrument added after the waveset is chosen is filled as well.
    EXPECT_EQ(document.Oscillators()[3]->AddInstrument().Wave(), "bass");
}

TEST_F(HostWithWavesets, ADamagedBankIsReportedAndTheFileStillLoadsWhole) {
    // The waveset line carries three numbers after the file; the third comes back as FileDelay 3,
    // and osc 1 addresses Oscillators()[1].
    WriteBytes(host_ / "song.txt", "'Song\r\n'-\r\n\r\nwaveset = cut.sf2, 1, 2, 3\r\nosc = 1\r\n"
                                   "instrument = Strings\r\nvolume = 100\r\n");
    RecordingView view;
    TSarvikWaveset document(&view, installDir_);
    ASSERT_TRUE(document.LoadFromFile(host_ / "song.txt"));
    // The message names the bank it came from.
    EXPECT_EQ(view.Errors, std::vector<std::string>{"Cannot read file \"" +
                                                    (host_ / "Samples" / "cut.sf2").string() +
                                                    "\". Stream read error"});
    // The damaged bank goes to Errors only, leaves the sample list empty, and the loaded document
    // counts as unmodified.
    EXPECT_TRUE(view.Problems.empty());
    EXPECT_EQ(document.FileName(), host_ / "song.txt");
    EXPECT_EQ(document.Oscillators()[1]->Instruments()[0]->Wave(), "Strings");
    EXPECT_EQ(document.Oscillators()[1]->Instruments()[0]->FileVolume(), 100);
    EXPECT_EQ(document.FileDelay(), 3);
    EXPECT_TRUE(document.Samples().empty());
    EXPECT_FALSE(document.Modified());
}

TEST_F(HostWithWavesets, LoadingFillsEmptyWavesWithTheFirstSortedEntry) {
    // "Bank.sf2" differs from the file on disk in letter case only; osc 2 gets "Organ" and then an
    // instrument whose line leaves its wave empty.
    WriteBytes(host_ / "song.txt", "waveset = Bank.sf2\r\nosc = 2\r\ninstrument = Organ\r\n"
                                   "instrument =\r\n");
    TSarvikWaveset document(nullptr, installDir_);
    ASSERT_TRUE(document.LoadFromFile(host_ / "song.txt"));
    // Waves the file leaves empty take "bass"; an explicit empty line empties one again.
    EXPECT_EQ(Waves(document), (std::vector<std::string>{"bass", "bass", "Organ", "", "bass"}));
}

// Traced: cut.sf2 fails; bank.sf2 fills all four default waves with "bass"; osc 1 gets an empty
// wave, which Pads\soft.sf2 then fills with "Air"; osc 2 gets an empty wave, which BANK.sf2 fills
// with "bass". cut.sf2 is named twice but reported once.
TEST_F(HostWithWavesets, WavesetsNamedOnManyLinesAreEachReadAndReportedOnce) {
    WriteBytes(host_ / "song.txt", "waveset = cut.sf2\r\nwaveset = bank.sf2\r\n"
                                   "osc = 1\r\ninstrument =\r\nwaveset = Pads\\soft.sf2\r\n"
                                   "osc = 2\r\ninstrument =\r\nwaveset = cut.sf2\r\n"
                                   "waveset = BANK.sf2\r\n");
    RecordingView view;
    TSarvikWaveset document(&view, installDir_);
    ASSERT_TRUE(document.LoadFromFile(host_ / "song.txt"));
    EXPECT_EQ(view.Errors, std::vector<std::string>{CutMessage()});
    // Each line fills the waves left empty with what its own waveset lists.
    EXPECT_EQ(Waves(document), (std::vector<std::string>{"bass", "Air", "bass", "bass"}));
    // The sample list left after the load is that of the last waveset line.
    EXPECT_EQ(document.Samples().Names(), (std::vector<std::string>{"bass", "Organ", "Piano"}));

    // The next load reads the files again.
    WriteBytes(host_ / "Samples" / "bank.sf2", Bank(InstRecords({"Harp", "EOI"})));
    view.Errors.clear();
    ASSERT_TRUE(document.LoadFromFile(host_ / "song.txt"));
    EXPECT_EQ(view.Errors, std::vector<std::string>{CutMessage()});
    EXPECT_EQ(document.Samples().Names(), std::vector<std::string>{"Harp"});
    document.SetWavesetFile("cut.sf2");
    // The second error comes from choosing cut.sf2 by hand, which reads the bank again.
    EXPECT_EQ(view.Errors.size(), 2u) << "outside a load every choice is read afresh";
}

// ParseText fills the document before the view observes it, so the view logs only the changes made
// afterwards.
TEST_F(HostWithWavesets, WavesTheWavesetDoesNotHoldAreMarkedAfterEveryChange) {
    TSarvikWaveset document(nullptr, installDir_);
    ASSERT_TRUE(document.ParseText("waveset = bank.sf2\r\nosc = 1\r\ninstrument = Pian\r\n"
                                   "instrument = piano\r\ninstrument = Piano\r\n"));
    RecordingView view;
    view.Observe(document);
    const auto& box = document.Oscillators()[1]->Instruments();
    ASSERT_EQ(box.size(), 3u);
    // MissingWaveNote gives the message for a wave the current waveset lacks and an empty string
    // for a wave it holds.
    const auto note = [&](std::size_t at) { return document.MissingWaveNote(box[at]->Wave()); };
    // Exact bytes: a name that differs in letter case only is another name.
    EXPECT_EQ(note(0), "\"Pian\" is not a sample of \"bank.sf2\".");
    EXPECT_EQ(note(1), "\"piano\" is not a sample of \"bank.sf2\".");
    EXPECT_EQ(note(2), "");
    // MissingWaves numbers oscillators and instruments from 1: the box at Oscillators()[1] is
    // "Oscillator 2".
    EXPECT_EQ(document.MissingWaves(),
              (std::vector<std::string>{
                  "Oscillator 2, instrument 1: \"Pian\" is not a sample of \"bank.sf2\".",
                  "Oscillator 2, instrument 2: \"piano\" is not a sample of \"bank.sf2\"."}));

    box[0]->SetWave("Piano"); // typed or chosen
    EXPECT_EQ(note(0), "");
    // The view reports the changed instrument by oscillator index and instrument index.
    EXPECT_EQ(view.Changes(), std::vector<std::string>{"instrument 1 0"}) << "its mark is judged";
    box[2]->SetWave("Pianos");
    EXPECT_EQ(note(2), "\"Pianos\" is not a sample of \"bank.sf2\".");
    box[1]->SetWave(""); // told of on saving, as no wave at all
    EXPECT_EQ(note(1), "");

    // Another waveset judges every wave afresh; one that lists nothing judges none.
    view.Log.clear();
    // Soft.sf2 lists only "Air" and "Warm", so "Piano" becomes missing there.
    document.SetWavesetFile("Pads\\Soft.sf2");
    EXPECT_EQ(std::count(view.Log.begin(), view.Log.end(), "relisted"), 1);
    EXPECT_EQ(note(0), "\"Piano\" is not a sample of \"Pads\\Soft.sf2\".");
    // missing.sf2 cannot be found, so it lists nothing and no wave is judged missing.
    document.SetWavesetFile("missing.sf2");
    for (std::size_t at = 0; at < box.size(); ++at) {
        EXPECT_EQ(note(at), "") << at;
    }
    EXPECT_TRUE(document.MissingWaves().empty());
}
