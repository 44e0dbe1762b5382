/*
 * Opens a FluidSynth audio driver for the synthesizer: it sets a short buffer on the synthesizer's
 * settings, then tries PulseAudio, ALSA and JACK in that order, keeping the first that opens and
 * its name. If none opens, each driver's reason is gathered into one text. ALSA's own error
 * printing is silenced once per process before any try.
 */
#include "playback/LiveOutput.h"

#include <dlfcn.h>

#include <array>
#include <mutex>
#include <string_view>

namespace {

struct Driver {
    const char* Setting;
    std::string_view Name;
};

constexpr std::array<Driver, 3> Drivers = {{
    {"pulseaudio", "PulseAudio"},
    {"alsa", "ALSA"},
    {"jack", "JACK"},
}};

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints its own lines to stderr when a device is missing; the reason
// is shown to the user instead.
void QuietAlsa() {
    static std::once_flag once;
    std::call_once(once, [] {
        // RTLD_NOLOAD takes the library only if it is already loaded; otherwise it is loaded here,
        // and if neither works nothing is silenced.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (!alsa) {
            alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        }
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = alsa ? reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))
                            : nullptr) {
            set(SilentAlsa);
        }
    });
}

} // namespace

TLiveOutput::TLiveOutput(TSoundSynth& synth) {
    QuietAlsa();
    const FluidLibrary& fluid = Fluid();
    fluid_settings_t* settings = synth.Settings();
    fluid.fluid_settings_setint(settings, "audio.period-size", LivePeriodFrames);
    fluid.fluid_settings_setint(settings, "audio.periods", LivePeriods);
    std::string reasons;
    for (const Driver& driver : Drivers) {
        fluid.fluid_settings_setstr(settings, "audio.driver", driver.Setting);
        // Cleared before each try so that a reason read after a failure belongs to this driver
        // alone.
        ClearSynthError();
        driver_ = fluid.new_fluid_audio_driver(settings, synth.Native());
        if (driver_) {
            text_ = driver.Name;
            return;
        }
        const std::string reason = LastSynthError();
        reasons += (reasons.empty() ? "" : "; ") + std::string(driver.Name) + ": " +
                   (reason.empty() ? "not available" : reason);
    }
    text_ = "No sound output: " + reasons;
}

TLiveOutput::~TLiveOutput() {
    if (driver_) {
        Fluid().delete_fluid_audio_driver(driver_);
    }
}
