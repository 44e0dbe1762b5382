/*
 * Turns a document's step into what the synthesizer should play and, when it cannot be played, the
 * reason why. PlayableWave takes the bank path and name from the document and the transposed key
 * and volume from the instrument. It takes the chorus and reverb from the document, as file
 * values. PlayProblem checks the bank's format first, then an empty sample list, a step with no
 * wave and a wave the samples lack, and returns the first reason it finds.
 */
#include "sound/StepSound.h"

#include "document/KnobKinds.h"
#include "document/SarvikInstrument.h"
#include "document/SarvikWaveset.h"
#include "wavesets/WavesetListing.h"

TPlayableStep PlayableStep(const TSarvikWaveset& document, const TSarvikInstrument& instrument,
                           int key) {
    // The step plays the instrument's own wave.
    return PlayableWave(document, instrument, instrument.Wave(), key);
}

TPlayableStep PlayableWave(const TSarvikWaveset& document, const TSarvikInstrument& instrument,
                           const std::string& wave, int key) {
    TPlayableStep step;
    step.Sound.Bank = document.WavesetPath();
    step.Sound.BankName = document.WavesetFile();
    step.Sound.Wave = wave;
    // The key is not clamped here; NoteOn keeps it within 0..127.
    step.Sound.Key = key + instrument.FileTranspose();
    step.Sound.Levels = {instrument.FileVolume(), FileValue(EffectKnob, document.Chorus()),
                         FileValue(EffectKnob, document.Reverb())};
    step.Problem = PlayProblem(document, wave);
    return step;
}

// The checks run in this order, so the first reason found is the one reported.
std::string PlayProblem(const TSarvikWaveset& document, const std::string& wave) {
    if (WavesetFormatOf(document.WavesetFile()) == WavesetFormat::NspProgram) {
        return "\"" + document.WavesetFile() +
               "\" is a Norvex Sampler program: its sample data is not a format Quillkit "
               "reads, so its waves cannot be played here.";
    }
    if (document.Samples().empty()) {
        return document.NoSamplesDetail();
    }
    if (wave.empty()) {
        return "This step has no wave to play.";
    }
    if (!document.Samples().Contains(wave)) {
        return MissingInstrumentText(wave, document.WavesetFile());
    }
    return {};
}

std::string BankProblemText(const std::string& bankName, const std::string& reason) {
    return "\"" + bankName + "\" cannot be played: " + reason + ".";
}

std::string MissingInstrumentText(const std::string& wave, const std::string& bankName) {
    return "\"" + wave + "\" is not an instrument of \"" + bankName + "\".";
}
