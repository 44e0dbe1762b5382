/*
 * Tests RenderStep against a small sine bank written to a temporary folder: pitch at several keys
 * with each instrument's own tuning, volume's square law and silence at zero, a release that ends
 * with no voice left, error messages for an unknown wave or a missing bank, and the 16-bit stereo
 * layout of WavFileBytes. SineBankFile writes the bank once and hands out TStepSound values that
 * point at it, and KeyHz gives the pitch each key should sound. All measures read the left channel
 * of interleaved stereo.
 */
#include "sound/StepRender.h"
#include "support/SineBank.h"
#include "support/SoundMeasure.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using sound_measure::Cents;
using sound_measure::PitchOf;
using sound_measure::RootMeanSquare;

// The bank written where a step's sound looks for it.
class SineBankFile {
  public:
    explicit SineBankFile(int instruments = 3) {
        std::ofstream(dir_ / "sine.sf2", std::ios::binary) << sine_bank::Bytes(instruments);
    }
    // Bank is the full path used for loading, while BankName is only the file name that error
    // messages quote.
    TStepSound Sound(const std::string& wave, int key, int volume = 128) const {
        TStepSound sound;
        sound.Bank = dir_ / "sine.sf2";
        sound.BankName = "sine.sf2";
        sound.Wave = wave;
        sound.Key = key;
        sound.Levels.Volume = volume;
        return sound;
    }

  private:
    TempDir dir_;
};

double KeyHz(int key, double semitonesOfTuning = 0) {
    // For example, key 57 with 2 semitones of tuning gives 440 * 2^((57 - 69 + 2) / 12) = 440 *
    // 2^(-10/12), about 246.9 Hz.
    return sine_bank::SineHz * std::pow(2.0, (key - sine_bank::SineKey + semitonesOfTuning) / 12);
}

} // namespace

TEST(StepRender, PlaysTheInstrumentAtTheKeyWithItsOwnTuning) {
    // 131 instruments reach index 130, so "Extra130" lies past the first 128.
    const SineBankFile bank(131);
    const struct {
        const char* wave;
        int key;
        double tuning; // the instrument's own, in semitones
    } cases[] = {
        {"Sine", 69, 0},
        {"Sine", 60, 0},
        {"Sine", 81, 0},
        {"Sine", 45, 0},
        {"TunedSine", 69, 2},
        {"TunedSine", 57, 2},
        {"Orphan", 72, 0},
        // Past the first 128 instruments, presets go on in the next bank.
        {"Extra130", 64, 0},
    };
    for (const auto& c : cases) {
        const std::vector<float> sound = RenderStep(bank.Sound(c.wave, c.key), 1.0);
        // Measuring from 0.2 to 0.9 seconds leaves out the attack and the release, and 3 cents is
        // the allowed error.
        const double pitch = PitchOf(sound, 0.2, 0.9);
        EXPECT_NEAR(Cents(pitch, KeyHz(c.key, c.tuning)), 0, 3)
            << c.wave << " at key " << c.key << ": " << pitch << " Hz";
    }
}

TEST(StepRender, VolumeFollowsItsSquareAndZeroIsSilence) {
    const SineBankFile bank;
    const std::vector<float> full = RenderStep(bank.Sound("Sine", 69, 128), 1.0);
    const std::vector<float> half = RenderStep(bank.Sound("Sine", 69, 64), 1.0);
    const std::vector<float> none = RenderStep(bank.Sound("Sine", 69, 0), 1.0);
    const double ratio = RootMeanSquare(full, 0.3, 0.9) / RootMeanSquare(half, 0.3, 0.9);
    // (128 / 64)^2 = 4, within a tenth of a decibel or so.
    EXPECT_NEAR(ratio, 4.0, 0.1);
    EXPECT_GT(RootMeanSquare(full, 0.3, 0.9), 0.05);
    // A silent one-second step yields exactly one second of stereo frames, two floats each, with
    // no tail.
    EXPECT_EQ(none.size(), std::size_t{TSoundSynth::SampleRate} * 2);
    // Silent as a 16-bit file holds it: every sample rounds to zero.
    EXPECT_TRUE(std::all_of(none.begin(), none.end(),
                            [](float sample) { return std::fabs(sample) < 0.5F / 32768; }));
}

TEST(StepRender, EndsSilentAfterTheReleaseWithNoVoiceLeft) {
    const SineBankFile bank;
    TSoundSynth synth;
    TStepSound sound = bank.Sound("Sine", 69);
    sound.Levels.Reverb = 128;
    sound.Levels.Chorus = 128;
    const std::vector<float> out = RenderStep(synth, sound, 0.5);
    // Half a second of frames times two channels.
    const auto held = std::size_t{TSoundSynth::SampleRate} / 2 * 2;
    // The release and the reverb's tail follow the half second held, and end.
    ASSERT_GT(out.size(), held);
    // The tail must end within 20 seconds of the held part.
    EXPECT_LT(out.size(), held + std::size_t{TSoundSynth::SampleRate} * 20);
    EXPECT_EQ(synth.ActiveVoices(), 0);
    // A further 1024 frames rendered straight from the same synth must stay near silence, since no
    // voice is left.
    std::vector<float> after(1024 * 2);
    synth.Render(after.data(), 1024);
    EXPECT_LT(RootMeanSquare(after, 0, 1024.0 / TSoundSynth::SampleRate), 1e-4);
}

TEST(StepRender, NamesTheWaveAndTheBankItCannotPlay) {
    const SineBankFile bank;
    // Gives the BankError message, or "played" when RenderStep throws nothing.
    const auto reason = [&](const TStepSound& sound) {
        try {
            RenderStep(sound, 0.1);
        } catch (const BankError& error) {
            return std::string(error.what());
        }
        return std::string("played");
    };
    EXPECT_EQ(reason(bank.Sound("Piano", 60)), "\"Piano\" is not an instrument of \"sine.sf2\".");
    TStepSound missing = bank.Sound("Sine", 60);
    // The changed path no longer exists, but BankName is unchanged, so the message still names
    // "sine.sf2".
    missing.Bank += ".gone";
    EXPECT_NE(reason(missing).find("\"sine.sf2\" cannot be played"), std::string::npos)
        << reason(missing);
}

TEST(StepRender, WavFileIsSixteenBitStereo) {
    const std::string wav = WavFileBytes({0.0F, 1.0F, -1.0F, 0.5F});
    // Four floats make two stereo frames: 8 data bytes after the 44-byte header.
    ASSERT_EQ(wav.size(), 44U + 8);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.substr(22, 2), std::string("\x02\0", 2));       // channels
    EXPECT_EQ(wav.substr(24, 4), std::string("\x44\xAC\0\0", 4)); // 44100 Hz
    EXPECT_EQ(wav.substr(34, 2), std::string("\x10\0", 2));       // 16 bits
    // Little-endian samples: 0.0 becomes 0, 1.0 becomes 32767, -1.0 becomes -32767 and 0.5 becomes
    // 16384.
    EXPECT_EQ(wav.substr(44), std::string("\0\0\xFF\x7F\x01\x80\x00\x40", 8));
}
