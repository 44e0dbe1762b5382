#pragma once

#include "playback/SoundService.h"

// The sound service of a build without FluidSynth: nothing sounds, and a press says why.
class TNoSoundService final : public TSoundService {
    Q_OBJECT
  public:
    using TSoundService::TSoundService;

    void Prepare(TSoundSource, const TPlayableStep&) override {}
    bool Started() const override { return false; }
    void Press(TSoundSource source, int key, int velocity) override;
    void Release(TSoundSource, int) override {}
    void ReleaseAll(TSoundSource) override {}
    QString OutputText() const override { return Missing(); }
    QString Missing() const override;
};
