/*
 * Picks the sound service at build time: FluidSynth's where QUILLKIT_SOUND is defined, otherwise
 * the silent one.
 */
#include "playback/MakeSoundService.h"

#ifdef QUILLKIT_SOUND
#include "playback/FluidSoundService.h"
#else
#include "playback/NoSoundService.h"
#endif

std::unique_ptr<TSoundService> MakeSoundService() {
#ifdef QUILLKIT_SOUND
    return std::make_unique<TFluidSoundService>();
#else
    return std::make_unique<TNoSoundService>();
#endif
}
