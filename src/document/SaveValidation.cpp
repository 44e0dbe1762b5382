/*
 * Tells why the document cannot be saved and why no samples can be chosen. SaveProblemOf checks
 * the waveset file first, then walks the oscillators in order and returns the first instrument
 * with an empty wave, with its box and index. NoSamplesDetail names the absolute path it looked up
 * and gives the first reason that holds: no file, no Samples folder, an unknown format, an
 * unreadable file, or an empty listing.
 */
#include "document/SarvikWaveset.h"
#include "host/HostPaths.h"
#include "wavesets/WavesetListing.h"

#include <filesystem>
#include <string>

std::optional<SaveProblem> TSarvikWaveset::SaveProblemOf() const {
    if (wavesetFile_.empty()) {
        return SaveProblem{
            {"You need to give a waveset file name before saving.", "Save", ProblemIcon::Stop},
            SarvikPage::Waveset,
            SarvikField::Waveset};
    }
    // Only the first instrument without a wave is returned; Field stays Waveset, and the place is
    // given by Oscillator and Index.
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
    // Where it was looked for, whatever the current folder the reader stands in.
    const auto whole = [](const std::filesystem::path& relative) {
        std::error_code ec;
        // With an error code, absolute does not throw; on failure the relative path is named as it
        // stands.
        const std::filesystem::path absolute = std::filesystem::absolute(relative, ec);
        return PathText(ec ? relative : absolute);
    };
    const std::string path = whole(WavesetPath());
    // A file that is not there is told of first, whatever its name.
    if (!IsRegularFile(WavesetPath())) {
        const std::filesystem::path samples = HostPath(installDir_, "Samples");
        std::error_code ec;
        if (!std::filesystem::is_directory(samples, ec)) {
            return "No waveset file was found at \"" + path +
                   "\": there is no Samples folder at \"" + whole(samples) + "\".";
        }
        return "No waveset file was found at \"" + path + "\".";
    }
    // The file is there, so the format is judged from its name alone.
    if (WavesetFormatOf(wavesetFile_) == WavesetFormat::None) {
        return "\"" + path +
               "\" is neither a SoundFont 2 bank (.sf2) nor a Norvex Sampler program (.nsp).";
    }
    // Set by the last listing in RebuildSamples when the bank could not be read.
    if (wavesetUnreadable_) {
        return "\"" + path + "\" could not be read.";
    }
    return "\"" + path + "\" lists no samples.";
}
