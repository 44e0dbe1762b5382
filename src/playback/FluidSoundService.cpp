#include "playback/FluidSoundService.h"

#include "playback/LiveOutput.h"

#include <QMetaObject>
#include <QTimer>

#include <stdlib.h>

#include <exception>
#include <utility>

namespace {

int ChannelOf(TSoundSource source) {
    return static_cast<int>(source);
}

std::size_t SlotOf(TSoundSource source) {
    return static_cast<std::size_t>(source);
}

} // namespace

// What the worker thread owns: the synthesizer, its output, and what each source's
// channel has selected.
struct TFluidSoundService::Engine {
    std::unique_ptr<TSoundSynth> Synth;
    std::unique_ptr<TLiveOutput> Output;
    std::string OutputText;
    // Whether the status bar tells why a press could not sound, which the next press
    // that sounds takes back.
    bool ToldProblem = false;

    struct Channel {
        TPlayableStep Step;
        // The problem found on loading the bank or selecting the wave, else empty.
        std::string Problem;
        std::filesystem::path SelectedBank;
        std::string SelectedWave;
        // Which load of a bank the selection was made on.
        std::uint64_t SelectedLoad = 0;
        bool Selected = false;
    };
    std::array<Channel, Sources> Channels;

    // Starts FluidSynth and an output if there is none yet; a missing sound server may
    // have come since the last press. What to tell the user, if anything new.
    std::string Start() {
        if (!Synth) {
            try {
                Synth = std::make_unique<TSoundSynth>();
            } catch (const SoundUnavailable& error) {
                return "No sound output: " + std::string(error.what());
            }
        }
        if (!Output || !Output->Started()) {
            Output.reset();
            Output = std::make_unique<TLiveOutput>(*Synth);
            if (Output->Text() != OutputText) {
                OutputText = Output->Text();
                return Output->Started() ? "Sound output: " + OutputText : OutputText;
            }
        }
        return {};
    }

    // Loads the bank and selects the wave `source` is to play, if not done yet.
    void Select(TSoundSource source) {
        Channel& channel = Channels[SlotOf(source)];
        if (!Synth || !channel.Step.Problem.empty()) {
            return;
        }
        const TStepSound& sound = channel.Step.Sound;
        if (channel.Selected && channel.SelectedBank == sound.Bank &&
            channel.SelectedWave == sound.Wave && channel.SelectedLoad == Synth->BankLoads() &&
            Synth->BankFile() == sound.Bank) {
            Synth->SetLevels(ChannelOf(source), sound.Levels);
            return;
        }
        channel.Problem.clear();
        channel.Selected = false;
        try {
            Synth->LoadBank(sound.Bank);
        } catch (const BankError& error) {
            channel.Problem = BankProblemText(sound.BankName, error.what());
            return;
        }
        const std::int64_t index = Synth->Layout().InstrumentIndexOf(sound.Wave);
        if (index < 0) {
            channel.Problem = MissingInstrumentText(sound.Wave, sound.BankName);
            return;
        }
        try {
            Synth->Select(ChannelOf(source), index);
        } catch (const BankError& error) {
            channel.Problem = BankProblemText(sound.BankName, error.what());
            return;
        }
        Synth->SetLevels(ChannelOf(source), sound.Levels);
        channel.SelectedBank = sound.Bank;
        channel.SelectedWave = sound.Wave;
        channel.SelectedLoad = Synth->BankLoads();
        channel.Selected = true;
    }
};

TFluidSoundService::TFluidSoundService(QObject* parent)
    : TSoundService(parent), engine_(std::make_unique<Engine>()) {
    setenv("JACK_NO_START_SERVER", "1", 0);
    worker_ = std::thread([this] {
        for (;;) {
            std::function<void(Engine&)> work;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) {
                    break;
                }
                work = std::move(queue_.front());
                queue_.pop_front();
            }
            // Nothing that goes wrong with one sound may end the editor.
            try {
                work(*engine_);
            } catch (const std::exception& error) {
                Tell(std::string("Cannot play: ") + error.what());
            }
        }
        // The output first: it pulls sound from the synthesizer until it is gone.
        engine_->Output.reset();
        engine_->Synth.reset();
    });
}

TFluidSoundService::~TFluidSoundService() {
    {
        const std::scoped_lock lock(mutex_);
        // Notes still asked for are of no use now.
        queue_.clear();
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void TFluidSoundService::Post(std::function<void(Engine&)> work) {
    {
        const std::scoped_lock lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void TFluidSoundService::Tell(const std::string& text) {
    QMetaObject::invokeMethod(
        this,
        [this, text = QString::fromStdString(text)] {
            if (!text.startsWith(QStringLiteral("Cannot play"))) {
                output_ = text;
            }
            emit StatusChanged(text);
        },
        Qt::QueuedConnection);
}

void TFluidSoundService::Prepare(TSoundSource source, const TPlayableStep& step) {
    prepared_[SlotOf(source)] = step;
    if (!started_) {
        return;
    }
    Post([source, step](Engine& engine) {
        engine.Channels[SlotOf(source)].Step = step;
        engine.Select(source);
    });
}

void TFluidSoundService::Press(TSoundSource source, int key, int velocity) {
    started_ = true;
    const TPlayableStep step = prepared_[SlotOf(source)];
    // The same key again (another strip's Play within its second, Space and a click):
    // the earlier note ends, whatever key it sounds at, before this one begins.
    SendRelease(source, key);
    Held& held = held_[{source, key}];
    held.Since.start();
    held.Press = ++presses_;
    held.Played = step.Sound.Key - 60 + key;
    Post([this, source, velocity, step, played = held.Played](Engine& engine) {
        if (std::string told = engine.Start(); !told.empty()) {
            Tell(told);
        }
        Engine::Channel& channel = engine.Channels[SlotOf(source)];
        channel.Step = step;
        engine.Select(source);
        const std::string& problem = step.Problem.empty() ? channel.Problem : step.Problem;
        if (!problem.empty()) {
            Tell("Cannot play: " + problem);
            engine.ToldProblem = true;
        } else if (engine.Output && engine.Output->Started()) {
            engine.Synth->NoteOn(ChannelOf(source), played, velocity);
            if (std::exchange(engine.ToldProblem, false)) {
                Tell("Sound output: " + engine.OutputText);
            }
        }
    });
    if (source == TSoundSource::Preview) {
        ReleaseLater(source, key, held.Press, PreviewSoundMs);
    }
}

void TFluidSoundService::ReleaseLater(TSoundSource source, int key, std::uint64_t press, int ms) {
    QTimer::singleShot(ms, this, [this, source, key, press] {
        // A later press of the key is its own, and ends by its own release.
        const auto found = held_.find({source, key});
        if (found != held_.end() && found->second.Press == press) {
            SendRelease(source, key);
        }
    });
}

void TFluidSoundService::Release(TSoundSource source, int key) {
    const auto found = held_.find({source, key});
    if (found == held_.end()) {
        return;
    }
    const qint64 left =
        source == TSoundSource::Step ? ShortestStepSoundMs - found->second.Since.elapsed() : 0;
    if (left <= 0) {
        SendRelease(source, key);
        return;
    }
    // A click is heard for the shortest time whole, unless the key is pressed again.
    ReleaseLater(source, key, found->second.Press, static_cast<int>(left));
}

void TFluidSoundService::SendRelease(TSoundSource source, int key) {
    const auto found = held_.find({source, key});
    if (found == held_.end()) {
        return;
    }
    const int played = found->second.Played;
    held_.erase(found);
    Post([source, played](Engine& engine) {
        if (engine.Synth) {
            engine.Synth->NoteOff(ChannelOf(source), played);
        }
    });
}

void TFluidSoundService::ReleaseAll(TSoundSource source) {
    for (auto it = held_.begin(); it != held_.end();) {
        const auto [heldSource, key] = it->first;
        ++it;
        if (heldSource == source) {
            SendRelease(source, key);
        }
    }
}
