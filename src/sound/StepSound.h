#pragma once

#include "sound/ChannelLevels.h"

#include <filesystem>
#include <string>
#include <string_view>

// Why nothing sounds in a build without FluidSynth, which Windows has no package of.
#ifdef _WIN32
inline constexpr std::string_view SoundMissingText = "Sound is not part of the Windows build";
#else
inline constexpr std::string_view SoundMissingText = "Sound is not part of this build";
#endif

class TSarvikWaveset;
class TSarvikInstrument;

// What playing a step sounds: its wave from the document's bank, at a key, with the
// step's volume and the document's effect amounts.
struct TStepSound {
    std::filesystem::path Bank;
    // The waveset file as the document names it, for messages.
    std::string BankName;
    std::string Wave;
    int Key = 60;
    TChannelLevels Levels;

    bool operator==(const TStepSound&) const = default;
};

// A step as it would be played, or why it cannot be.
struct TPlayableStep {
    TStepSound Sound;
    // Empty when the step can be played as far as the document can tell; the bank may
    // still turn out to be unplayable when it is loaded.
    std::string Problem;
};

// The step `instrument` of `document` played at `key` plus its transpose.
TPlayableStep PlayableStep(const TSarvikWaveset& document, const TSarvikInstrument& instrument,
                           int key = 60);
// The same step with another wave of the bank, as the sample chooser previews it.
TPlayableStep PlayableWave(const TSarvikWaveset& document, const TSarvikInstrument& instrument,
                           const std::string& wave, int key = 60);

// Why `wave` of `document` cannot be played, as far as the document can tell; empty
// when it can. It finds the bank's file only to tell that it is missing.
std::string PlayProblem(const TSarvikWaveset& document, const std::string& wave);

// The reason a bank cannot be played, naming the bank: "\"GM.sf2\" cannot be played:
// it is cut short."
std::string BankProblemText(const std::string& bankName, const std::string& reason);
// The reason the bank lacks a wave, naming both.
std::string MissingInstrumentText(const std::string& wave, const std::string& bankName);
