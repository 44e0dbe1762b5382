#pragma once

#include "playback/SoundService.h"

#include <string>
#include <vector>

// A sound service that plays nothing and notes every call, in order.
class RecordingSound final : public TSoundService {
  public:
    struct Call {
        std::string What; // "Prepare", "Press", "Release", "ReleaseAll"
        TSoundSource Source = TSoundSource::Step;
        int Key = 0;
        int Velocity = 0;
        TPlayableStep Step;
    };

    void Prepare(TSoundSource source, const TPlayableStep& step) override {
        Calls.push_back({"Prepare", source, 0, 0, step});
    }
    // As a service whose sound has started: every step is prepared ahead.
    bool Started() const override { return true; }
    void Press(TSoundSource source, int key, int velocity) override {
        Calls.push_back({"Press", source, key, velocity, {}});
    }
    void Release(TSoundSource source, int key) override {
        Calls.push_back({"Release", source, key, 0, {}});
    }
    void ReleaseAll(TSoundSource source) override {
        Calls.push_back({"ReleaseAll", source, 0, 0, {}});
    }
    QString OutputText() const override { return Output; }

    // The calls of `source`, each as "What key velocity" (a Prepare as "Prepare WAVE");
    // without Prepare calls when `prepares` is false.
    std::vector<std::string> Of(TSoundSource source, bool prepares = true) const {
        std::vector<std::string> calls;
        for (const Call& call : Calls) {
            if (call.Source != source || (!prepares && call.What == "Prepare")) {
                continue;
            }
            calls.push_back(call.What == "Prepare" ? "Prepare " + call.Step.Sound.Wave
                            : call.What == "Press" ? "Press " + std::to_string(call.Key) + " " +
                                                         std::to_string(call.Velocity)
                                                   : call.What + " " + std::to_string(call.Key));
        }
        return calls;
    }
    // The step last prepared for `source`.
    TPlayableStep LastPrepared(TSoundSource source) const {
        for (auto call = Calls.rbegin(); call != Calls.rend(); ++call) {
            if (call->What == "Prepare" && call->Source == source) {
                return call->Step;
            }
        }
        return {};
    }

    std::vector<Call> Calls;
    QString Output;
};
