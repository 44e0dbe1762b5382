#pragma once

#include "playback/SoundService.h"

#include <memory>

// The application's sound: FluidSynth's where the build has it, otherwise one that tells
// why nothing sounds.
std::unique_ptr<TSoundService> MakeSoundService();
