#pragma once

#include <fluidsynth.h>

#include <stdexcept>

// FluidSynth, loaded when the first sound is asked for rather than when a program
// starts: the library and the sound servers' libraries it needs would cost every start
// of the editor and of the command-line tool several milliseconds.
struct FluidLibrary {
#define QUILLKIT_FLUID_FUNCTIONS(X)                                                                \
    X(new_fluid_settings)                                                                          \
    X(delete_fluid_settings)                                                                       \
    X(fluid_settings_setnum)                                                                       \
    X(fluid_settings_setint)                                                                       \
    X(fluid_settings_setstr)                                                                       \
    X(new_fluid_synth)                                                                             \
    X(delete_fluid_synth)                                                                          \
    X(new_fluid_defsfloader)                                                                       \
    X(fluid_sfloader_set_callbacks)                                                                \
    X(fluid_synth_add_sfloader)                                                                    \
    X(fluid_synth_sfload)                                                                          \
    X(fluid_synth_sfunload)                                                                        \
    X(fluid_synth_program_select)                                                                  \
    X(fluid_synth_cc)                                                                              \
    X(fluid_synth_noteon)                                                                          \
    X(fluid_synth_noteoff)                                                                         \
    X(fluid_synth_all_sounds_off)                                                                  \
    X(fluid_synth_get_active_voice_count)                                                          \
    X(fluid_synth_write_float)                                                                     \
    X(fluid_set_log_function)                                                                      \
    X(new_fluid_audio_driver)                                                                      \
    X(delete_fluid_audio_driver)
#define QUILLKIT_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    QUILLKIT_FLUID_FUNCTIONS(QUILLKIT_FLUID_POINTER)
#undef QUILLKIT_FLUID_POINTER
};

// Why there is no synthesizer: the library is missing or is not the one expected.
class SoundUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The library, loaded once for the process. Throws SoundUnavailable.
const FluidLibrary& Fluid();
