#include "document/SarvikWaveset.h"
#include "wavesets/WavesetListing.h"

#include <string>

std::optional<SaveProblem> TSarvikWaveset::SaveProblemOf() const {
    if (wavesetFile_.empty()) {
        return SaveProblem{
            {"You need to give a waveset file name before saving.", "Save", ProblemIcon::Stop},
            SarvikPage::Waveset,
            SarvikField::Waveset};
    }
    for (const auto& oscillator : oscillators_) {
        for (const auto& instrument : oscillator->Instruments()) {
            if (instrument->Wave().empty()) {
                return SaveProblem{{"One of the instrument wave names has not been given.", "Save",
                                    ProblemIcon::Stop},
                                   SarvikPage::Oscillators,
                                   SarvikField::Waveset,
                                   oscillator->Box(),
                                   instrument->Index()};
            }
        }
    }
    return std::nullopt;
}

std::string TSarvikWaveset::NoSamplesDetail() const {
    if (wavesetFile_.empty()) {
        return "No waveset file has been chosen.";
    }
    const std::string path = PathText(WavesetPath());
    // A file that is not there is told of first, whatever its name.
    if (!IsRegularFile(WavesetPath())) {
        return "No waveset file was found at \"" + path + "\".";
    }
    if (WavesetFormatOf(wavesetFile_) == WavesetFormat::None) {
        return "\"" + path +
               "\" is neither a SoundFont 2 bank (.sf2) nor a Norvex Sampler program (.nsp).";
    }
    if (wavesetUnreadable_) {
        return "\"" + path + "\" could not be read.";
    }
    return "\"" + path + "\" lists no samples.";
}
