/*
 * Implements render. It checks --key, --seconds and OSC before loading anything, then loads FILE
 * and checks STEP against that oscillator's step count. It gets the step's sound at the key from
 * PlayableStep, renders it for the held time and writes the WAV. Bad arguments exit 2; an
 * unplayable step or a failed render or write exits 1.
 */
#include "base/TextFile.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/LoadedDocument.h"
#include "document/SarvikInstrument.h"
#include "document/SarvikOscillator.h"
#include "host/Settings.h"
#include "sound/StepRender.h"

#include <charconv>
#include <optional>

namespace {

template <typename Number>
std::optional<Number> NumberIn(const std::string& text, Number low, Number high) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "nan" reads as a number that no range check refuses.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= low) ||
        !(value <= high)) {
        return std::nullopt;
    }
    return value;
}

std::string OptionOr(const Invocation& invocation, const std::string& name,
                     const std::string& fallback) {
    const auto found = invocation.Options.find(name);
    return found == invocation.Options.end() ? fallback : found->second;
}

} // namespace

int RenderCommand(const Invocation& invocation, std::ostream&, std::ostream& err) {
    const std::string keyText = OptionOr(invocation, "--key", "60");
    const std::string secondsText = OptionOr(invocation, "--seconds", "1");
    const auto key = NumberIn(keyText, 0, 127);
    const auto seconds = NumberIn(secondsText, 0.0, 60.0);
    // Parse guarantees exactly three operands, so at(0) to at(2) stay in range.
    const auto box = NumberIn(invocation.Operands.at(0), 1, 4);
    if (!key || !seconds || !box) {
        err << (!key       ? "render: --key must be a whole number from 0 to 127, not \"" + keyText
                : !seconds ? "render: --seconds must be a number from 0 to 60, not \"" + secondsText
                           : "render: OSC must be 1, 2, 3 or 4, not \"" + invocation.Operands[0])
            << "\"\n";
        // Returns before the load, so no load messages are printed for bad arguments.
        return 2;
    }
    LoadedDocument loaded(invocation.File, Settings.InstallDir, err);
    const TSarvikWaveset& document = loaded.Document();
    // Turns OSC 1 to 4 into index 0 to 3.
    const auto& steps = document.Oscillator(*box - 1).Instruments();
    // When the oscillator has no steps, the range 1 to 0 refuses every STEP.
    const auto step = NumberIn(invocation.Operands.at(1), std::size_t{1}, steps.size());
    if (!step) {
        err << "render: oscillator " << *box << " has steps 1 to " << steps.size() << ", not \""
            << invocation.Operands[1] << "\"\n";
        return 2;
    }
    const TPlayableStep playable = PlayableStep(document, *steps[*step - 1], *key);
    if (!playable.Problem.empty()) {
        err << playable.Problem << '\n';
        return 1;
    }
    try {
        // Rendering comes first, so a failed render never reaches the write.
        const std::vector<float> sound = RenderStep(playable.Sound, *seconds);
        WriteFileAtomically(ArgumentPath(invocation.Operands.at(2)), WavFileBytes(sound));
    } catch (const std::exception& error) {
        // The bank, the wave or FluidSynth failed, or the file could not be written.
        err << error.what() << '\n';
        return 1;
    }
    return 0;
}
