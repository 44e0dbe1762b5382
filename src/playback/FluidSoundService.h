#pragma once

#include "playback/SoundService.h"

#include <QElapsedTimer>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// The sound service on FluidSynth. One worker thread owns the synthesizer and its
// output and does everything that may take time (starting FluidSynth and the output,
// loading a bank, reading an instrument's samples), in the order asked: the windows'
// thread never waits for it. Nothing is started before the first press.
class TFluidSoundService final : public TSoundService {
    Q_OBJECT
  public:
    // Before its worker starts, it sees to it that an output of JACK asks a running
    // server and never starts one of its own (the environment is not for threads).
    explicit TFluidSoundService(QObject* parent = nullptr);
    ~TFluidSoundService() override;

    void Prepare(TSoundSource source, const TPlayableStep& step) override;
    bool Started() const override { return started_; }
    void Press(TSoundSource source, int key, int velocity) override;
    void Release(TSoundSource source, int key) override;
    void ReleaseAll(TSoundSource source) override;
    QString OutputText() const override { return output_; }

  private:
    struct Engine;
    static constexpr std::size_t Sources = 3;

    // Runs `work` on the worker thread, after everything asked before it.
    void Post(std::function<void(Engine&)> work);
    void Tell(const std::string& text);
    void SendRelease(TSoundSource source, int key);
    // Releases press `press` of the key after `ms`, if it is still held then.
    void ReleaseLater(TSoundSource source, int key, std::uint64_t press, int ms);

    std::unique_ptr<Engine> engine_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void(Engine&)>> queue_;
    bool stopping_ = false;
    std::thread worker_;

    // The windows' side.
    bool started_ = false;
    std::array<TPlayableStep, Sources> prepared_;
    QString output_;
    // Each key held, with when it was pressed and which press it was, so that a late
    // release of an earlier press leaves a later one sounding.
    struct Held {
        QElapsedTimer Since;
        std::uint64_t Press = 0;
        // The key sounding: the one pressed moved by the step's transpose at the press.
        int Played = 0;
    };
    std::map<std::pair<TSoundSource, int>, Held> held_;
    std::uint64_t presses_ = 0;
};
