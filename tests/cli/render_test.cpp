/*
 * Tests the render command end to end. RenderFixture builds a temporary host whose Samples folder
 * holds the sine bank and an empty layers.nsp. Song writes a song of oscillator steps, and Run
 * prepends the render command and install dir and keeps stderr. Each rendered WAV is read back and
 * measured for pitch in cents and for loudness, while a refused render must leave no output file.
 */
#include "cli/CliCommands.h"
#include "support/ScopedSettings.h"
#include "support/SineBank.h"
#include "support/SoundMeasure.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// A host whose Samples folder holds the sine bank, and a Sarvik file whose first
// oscillator's steps are given as (wave, transpose, volume).
class RenderFixture {
  public:
    RenderFixture() {
        std::filesystem::create_directories(dir_ / "host" / "Samples");
        WriteBytes(dir_ / "host" / "Samples" / "sine.sf2", sine_bank::Bytes());
        WriteBytes(dir_ / "host" / "Samples" / "layers.nsp", "");
    }
    // Every call rewrites the same song.txt, so a returned path holds only the latest song.
    std::string Song(const std::string& waveset,
                     const std::vector<std::tuple<std::string, int, int>>& steps) const {
        std::string text = "waveset = " + waveset + ", 0, 0, 0\r\nosc = 0\r\n";
        for (const auto& [wave, transpose, volume] : steps) {
            text += "instrument = " + wave + "\r\ntranspose = " + std::to_string(transpose) +
                    "\r\nvolume = " + std::to_string(volume) + "\r\n";
        }
        const std::filesystem::path path = dir_ / "song.txt";
        WriteBytes(path, text);
        return path.string();
    }
    // The install dir is prepended to every case, and Err is overwritten on each run.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"render", "--install-dir", (dir_ / "host").string()});
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunCli(args, out, err);
        Err = err.str();
        return code;
    }
    std::string Out() const { return (dir_ / "out.wav").string(); }

    std::string Err;

  private:
    // Held for the fixture's lifetime because the --install-dir option changes the shared
    // settings.
    const ScopedSettings settings_;
    TempDir dir_;
};

} // namespace

TEST(CliRender, WritesTheStepAtTheKeyPlusItsTransposeAndVolume) {
    RenderFixture host;
    const std::string song =
        host.Song("sine.sf2", {{"Sine", 3, 128}, {"TunedSine", -12, 64}, {"Sine", 0, 0}});
    ASSERT_EQ(host.Run({song, "1", "1", host.Out()}), 0) << host.Err;
    // Expected pitch: key 60 plus 3 is 63, six semitones under 69, so 440 × 2^(-6/12) ≈ 311.1 Hz,
    // to within 3 cents.
    const std::vector<float> loud = sound_measure::WavSamples(ReadBytes(host.Out()));
    // Key 60 and 3 semitones up, from a sine of 440 Hz at key 69.
    EXPECT_NEAR(sound_measure::Cents(sound_measure::PitchOf(loud, 0.2, 0.9),
                                     440 * std::pow(2.0, (63 - 69) / 12.0)),
                0, 3);

    // The instrument's own tuning of 2 semitones, and not the preset's 5 more.
    ASSERT_EQ(host.Run({"--key", "72", "--seconds", "0.5", song, "1", "2", host.Out()}), 0);
    // Key 72, transpose -12 and tuning +2 give 62, seven semitones under 69, so 440 × 2^(-7/12) ≈
    // 293.7 Hz.
    const std::vector<float> soft = sound_measure::WavSamples(ReadBytes(host.Out()));
    EXPECT_NEAR(sound_measure::Cents(sound_measure::PitchOf(soft, 0.1, 0.45),
                                     440 * std::pow(2.0, (72 - 12 + 2 - 69) / 12.0)),
                0, 3);
    // Volume 64 against 128 must leave less than a third of the loud step's RMS.
    EXPECT_LT(sound_measure::RootMeanSquare(soft, 0.1, 0.45),
              sound_measure::RootMeanSquare(loud, 0.1, 0.45) / 3);

    // Volume 0: a second of silence.
    ASSERT_EQ(host.Run({song, "1", "3", host.Out()}), 0);
    const std::vector<float> silence = sound_measure::WavSamples(ReadBytes(host.Out()));
    // One second by default: 44100 × 2 = 88,200 values, every one zero.
    EXPECT_EQ(silence.size(), 44100U * 2);
    EXPECT_EQ(sound_measure::RootMeanSquare(silence, 0, 1), 0);
}

TEST(CliRender, RefusesWhatCannotBePlayedWithoutWritingAFile) {
    RenderFixture host;
    const std::string missing = host.Song("sine.sf2", {{"Piano", 0, 100}});
    // A wave missing from the bank, a sampler program and an absent bank each exit 1, and none of
    // them may create out.wav.
    EXPECT_EQ(host.Run({missing, "1", "1", host.Out()}), 1);
    EXPECT_EQ(host.Err, "\"Piano\" is not an instrument of \"sine.sf2\".\n");
    const std::string program = host.Song("layers.nsp", {{"1", 0, 100}});
    EXPECT_EQ(host.Run({program, "1", "1", host.Out()}), 1);
    EXPECT_NE(host.Err.find("\"layers.nsp\" is a Norvex Sampler program"), std::string::npos);
    const std::string noBank = host.Song("gone.sf2", {{"Sine", 0, 100}});
    EXPECT_EQ(host.Run({noBank, "1", "1", host.Out()}), 1);
    EXPECT_NE(host.Err.find("No waveset file was found at"), std::string::npos) << host.Err;
    EXPECT_FALSE(std::filesystem::exists(host.Out()));

    const std::string song = host.Song("sine.sf2", {{"Sine", 0, 100}});
    const struct {
        std::vector<std::string> args;
        const char* message;
    } usage[] = {
        {{song, "5", "1", host.Out()}, "render: OSC must be 1, 2, 3 or 4, not \"5\"\n"},
        {{song, "1", "2", host.Out()}, "render: oscillator 1 has steps 1 to 1, not \"2\"\n"},
        {{"--key", "128", song, "1", "1", host.Out()},
         "render: --key must be a whole number from 0 to 127, not \"128\"\n"},
        {{"--seconds", "x", song, "1", "1", host.Out()},
         "render: --seconds must be a number from 0 to 60, not \"x\"\n"},
        {{"--seconds", "nan", song, "1", "1", host.Out()},
         "render: --seconds must be a number from 0 to 60, not \"nan\"\n"},
        {{song, "1", "1"}, "usage: "},
    };
    // A bad OSC, a step beyond the oscillator's single step, a key above 127, a non-number or nan
    // for --seconds, and a missing OUT are usage errors with exit 2, again writing nothing.
    for (const auto& c : usage) {
        EXPECT_EQ(host.Run(c.args), 2) << c.message;
        EXPECT_TRUE(host.Err.starts_with(c.message)) << host.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(host.Out()));
}
