#include "sound/StepSound.h"

#include "document/KnobKinds.h"
#include "document/SarvikInstrument.h"
#include "document/SarvikWaveset.h"
#include "wavesets/WavesetListing.h"

TPlayableStep PlayableStep(const TSarvikWaveset& document, const TSarvikInstrument& instrument,
                           int key) {
    return PlayableWave(document, instrument, instrument.Wave(), key);
}

TPlayableStep PlayableWave(const TSarvikWaveset& document, const TSarvikInstrument& instrument,
                           const std::string& wave, int key) {
    TPlayableStep step;
    step.Sound.Bank = document.WavesetPath();
    step.Sound.BankName = document.WavesetFile();
    step.Sound.Wave = wave;
    step.Sound.Key = key + instrument.FileTranspose();
    step.Sound.Levels = {instrument.FileVolume(), FileValue(EffectKnob, document.Chorus()),
                         FileValue(EffectKnob, document.Reverb())};
    if (WavesetFormatOf(document.WavesetFile()) == WavesetFormat::NspProgram) {
        step.Problem = "\"" + document.WavesetFile() +
                       "\" is a Norvex Sampler program: its sample data is not a format "
                       "Quillkit reads, so its waves cannot be played here.";
    } else if (document.Samples().empty()) {
        step.Problem = document.NoSamplesDetail();
    } else if (wave.empty()) {
        step.Problem = "This step has no wave to play.";
    } else if (!document.Samples().Contains(wave)) {
        step.Problem = MissingInstrumentText(wave, document.WavesetFile());
    }
    return step;
}

std::string BankProblemText(const std::string& bankName, const std::string& reason) {
    return "\"" + bankName + "\" cannot be played: " + reason + ".";
}

std::string MissingInstrumentText(const std::string& wave, const std::string& bankName) {
    return "\"" + wave + "\" is not an instrument of \"" + bankName + "\".";
}
