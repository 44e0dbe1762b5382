// Times what playing a wave costs: opening banks with their samples left on disk,
// selecting instruments (which reads their samples), the first sample after a press,
// the processor time of rendering, and `quillkit-cli render` as a whole process. The
// banks are Debian's FluidR3_GM and the biggest ".sf2" in /usr/share/sounds/sf2.
#include "BiggestBank.h"
#include "playback/LiveOutput.h"
#include "sound/SoundSynth.h"
#include "wavesets/LittleEndian.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// posix_spawn takes the environment explicitly; passing this one gives the child the same
// variables as the bench.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The second field of statm is the resident page count; times the page size it gives megabytes (of
// 10^6 bytes). It reads 0 if the file cannot be read.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Processor time of the whole process, all threads included, so rendering done on other threads is
// counted too.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::uint16_t Word(const std::string& data, std::size_t offset) {
    return LoadU16(reinterpret_cast<const unsigned char*>(data.data()) + offset);
}

std::uint32_t Long(const std::string& data, std::size_t offset) {
    return LoadU32(reinterpret_cast<const unsigned char*>(data.data()) + offset);
}

// Bytes of sample data each instrument's zones name, counting a sample once.
std::vector<std::uint64_t> SampleBytes(const TBankLayout& layout) {
    const std::string& inst = layout.Hydra[static_cast<std::size_t>(HydraChunk::inst)];
    const std::string& ibag = layout.Hydra[static_cast<std::size_t>(HydraChunk::ibag)];
    const std::string& igen = layout.Hydra[static_cast<std::size_t>(HydraChunk::igen)];
    const std::string& shdr = layout.Hydra[static_cast<std::size_t>(HydraChunk::shdr)];
    std::vector<std::uint64_t> bytes(layout.InstrumentCount());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::map<std::uint16_t, std::uint64_t> samples;
        // Each inst record is 22 bytes with its first bag index at byte 20; the next record's
        // index at byte 42 ends this instrument's bags.
        for (std::size_t bag = Word(inst, i * 22 + 20); bag < Word(inst, i * 22 + 42); ++bag) {
            // Each ibag record is 4 bytes and starts with its first generator index; the next
            // bag's index bounds the run.
            for (std::size_t gen = Word(ibag, bag * 4); gen < Word(ibag, bag * 4 + 4); ++gen) {
                const std::uint16_t sample = Word(igen, gen * 4 + 2);
                // Generator 53 is the SoundFont sampleID. The size test keeps the whole 46-byte
                // header of that sample inside the shdr chunk.
                if (Word(igen, gen * 4) == 53 && (sample + 1U) * 46 <= shdr.size()) {
                    // Start and end at bytes 20 and 24 count 16-bit sample points, so start 1000
                    // and end 1500 give 1000 bytes. Keying by sample index stores a sample shared
                    // by several zones only once.
                    samples[sample] =
                        2ULL * (Long(shdr, sample * 46U + 24) - Long(shdr, sample * 46U + 20));
                }
            }
        }
        for (const auto& [sample, size] : samples) {
            bytes[i] += size;
        }
    }
    return bytes;
}

void OpenAndSelect(const fs::path& bank, const char* flute) {
    // The synthesizer is built before the clock starts and after this reading, so only the growth
    // caused by LoadBank is reported.
    const double before = ResidentMb();
    TSoundSynth synth;
    const auto opening = Clock::now();
    synth.LoadBank(bank);
    const double openMs = MsSince(opening);
    const double openMb = ResidentMb() - before;
    std::printf("open %s (%.0f MB, %zu instruments): %.1f ms, %.1f MB resident (targets: "
                "under 50 ms and 40 MB)\n",
                bank.filename().c_str(), static_cast<double>(fs::file_size(bank)) / 1e6,
                synth.Layout().InstrumentCount(), openMs, openMb);

    const std::vector<std::uint64_t> bytes = SampleBytes(synth.Layout());
    // The index of the instrument with the most sample bytes; on a tie, the first such instrument.
    const auto biggest =
        static_cast<std::int64_t>(std::max_element(bytes.begin(), bytes.end()) - bytes.begin());
    auto selecting = Clock::now();
    synth.Select(0, biggest);
    std::printf(
        "select the biggest instrument of %s, \"%s\" (%.1f MB of samples): %.1f ms\n",
        bank.filename().c_str(),
        std::string(synth.Layout().InstrumentName(static_cast<std::size_t>(biggest))).c_str(),
        static_cast<double>(bytes[static_cast<std::size_t>(biggest)]) / 1e6, MsSince(selecting));
    const std::int64_t flutes = synth.Layout().InstrumentIndexOf(flute);
    // InstrumentIndexOf gives a negative index when the name is absent, and the flute line is then
    // left out.
    if (flutes >= 0) {
        selecting = Clock::now();
        synth.Select(1, flutes);
        std::printf("select \"%s\" of %s (%.2f MB of samples): %.2f ms (target: under 5 ms)\n",
                    flute, bank.filename().c_str(),
                    static_cast<double>(bytes[static_cast<std::size_t>(flutes)]) / 1e6,
                    MsSince(selecting));
    }
}

void PressAndRender(const fs::path& bank, const char* wave) {
    TSoundSynth synth;
    synth.LoadBank(bank);
    const std::int64_t index = synth.Layout().InstrumentIndexOf(wave);
    // A bank without this instrument prints nothing at all.
    if (index < 0) {
        return;
    }
    synth.Select(0, index);
    // Press to the first sample that is not silent, in frames of audio.
    synth.NoteOn(0, 60, 127);
    // The blocks hold 64 stereo frames, interleaved, so they are 128 floats.
    std::vector<float> block(64 * 2);
    int frames = 0;
    // The search gives up after one second of audio; the result then reads as a second or slightly
    // more.
    for (; frames < TSoundSynth::SampleRate; frames += 64) {
        synth.Render(block.data(), 64);
        const auto loud = std::find_if(block.begin(), block.end(),
                                       [](float sample) { return std::fabs(sample) > 1e-4F; });
        if (loud != block.end()) {
            // Half the float index is the frame inside the block. For example, a loud value at
            // index 10 of the third block gives 128 + 5 = 133 frames.
            frames += static_cast<int>((loud - block.begin()) / 2);
            break;
        }
    }
    std::printf("press to first sample of \"%s\", offline: %.2f ms of audio\n", wave,
                1000.0 * frames / TSoundSynth::SampleRate);
    // Silencing the pressed note keeps it from adding a voice to the load runs below.
    synth.Silence();

    constexpr int Seconds = 10;
    std::vector<float> second(static_cast<std::size_t>(TSoundSynth::SampleRate) * 2);
    for (const int voices : {1, 8}) {
        for (int note = 0; note < voices; ++note) {
            // The notes are spaced three apart: 48 alone, or 48 up to 69 for eight.
            synth.NoteOn(0, 48 + note * 3, 100);
        }
        const double start = CpuSeconds();
        for (int s = 0; s < Seconds; ++s) {
            synth.Render(second.data(), TSoundSynth::SampleRate);
        }
        std::printf("processor time per second of audio, \"%s\", %d note%s: %.2f %% of a core\n",
                    wave, voices, voices == 1 ? "" : "s", 100 * (CpuSeconds() - start) / Seconds);
        synth.Silence();
    }
    // The latency of the live buffer is periods times frames, divided by the rate.
    std::printf("live buffer: %d x %d frames, %.1f ms (target: at most 25 ms)\n", LivePeriods,
                LivePeriodFrames,
                1000.0 * LivePeriods * LivePeriodFrames / TSoundSynth::SampleRate);
}

// `quillkit-cli render` of one second of `wave` from `bank`, as a whole process.
void RenderProcess(const fs::path& bank, const char* wave) {
    // The process id in the folder name keeps benches that run at the same time apart.
    const fs::path host =
        fs::temp_directory_path() / ("quillkit-sound-bench-" + std::to_string(getpid()));
    fs::create_directories(host / "Samples");
    // A link rather than a copy, so the bank's size adds no setup time.
    fs::create_symlink(bank, host / "Samples" / "gm.sf2");
    std::ofstream(host / "song.txt", std::ios::binary)
        << "waveset = gm.sf2, 0, 0, 0\r\nosc = 0\r\ninstrument = " << wave
        << "\r\nvolume = 128\r\n";
    // The command line tool is looked for beside this executable.
    const fs::path cli = fs::read_symlink("/proc/self/exe").parent_path() / "quillkit-cli";
    std::vector<std::string> command{cli.string(),
                                     "render",
                                     "--install-dir",
                                     host.string(),
                                     (host / "song.txt").string(),
                                     "1",
                                     "1",
                                     (host / "out.wav").string()};
    // The pointers point into command's strings, which must outlive the spawn. The list is
    // null-terminated as exec requires.
    std::vector<char*> argv;
    for (std::string& argument : command) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    // The wait happens only when the spawn succeeded. ran is true only for a normal exit with
    // status 0, and wait4 fills in the child's resource usage.
    const bool ran = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
                     wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    const double ms = MsSince(start);
    const auto written = ran ? fs::file_size(host / "out.wav") : 0;
    // The folder is removed whether or not the render succeeded.
    fs::remove_all(host);
    if (!ran) {
        std::printf("quillkit-cli render failed\n");
        return;
    }
    // On Linux ru_maxrss is in kilobytes. The output's size less the 44-byte WAV header, divided
    // by 4 bytes per stereo 16-bit frame, gives seconds.
    std::printf("quillkit-cli render of one second of \"%s\" of %s: %.0f ms, %.1f MB peak, %.2f s "
                "of audio written (targets: within a second and 80 MB)\n",
                wave, bank.filename().c_str(), ms, static_cast<double>(usage.ru_maxrss) / 1000,
                static_cast<double>(written - 44) / 4 / TSoundSynth::SampleRate);
}

} // namespace

int main() {
    const fs::path fluid = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    const fs::path biggest = BiggestBank("/usr/share/sounds/sf2");
    // A missing bank ends with status 0, so a machine without it does not count as failing.
    if (!fs::exists(fluid) || biggest.empty()) {
        std::printf("no FluidR3_GM.sf2 in /usr/share/sounds/sf2 (Debian's fluid-soundfont-gm)\n");
        return 0;
    }
    // First, while this process is small: a child's peak counts what it was spawned from.
    RenderProcess(fluid, "Flute");
    const auto loading = Clock::now();
    { const TSoundSynth first; }
    std::printf("FluidSynth loaded and a synthesizer started: %.1f ms\n", MsSince(loading));
    OpenAndSelect(fluid, "Flute");
    // The biggest bank is opened separately only when it is not FluidR3_GM itself.
    if (biggest != fs::canonical(fluid)) {
        OpenAndSelect(biggest, "Flute");
    }
    PressAndRender(fluid, "Flute");
    return 0;
}
