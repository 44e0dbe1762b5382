// Drives the real main window with random but reproducible gestures for a while and
// checks after every one that the editor still tells the truth about the file.
#include "soak/Gestures.h"
#include "soak/HistoryModel.h"
#include "soak/SoakChecks.h"
#include "soak/SoakDriver.h"

#include "app/MainWindowFixture.h"
#include "support/RiffBytes.h"

#include "app/Application.h"
#include "editor/SarvikFileFrm.h"
#include "uikit/ErrorHandler.h"

#include <QUndoStack>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Only a sanitizer build has the sanitizers' runtime to tell of a report.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLKIT_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Compilers that report the address sanitizer through __has_feature rather than the predefined
// macro take this branch, so both routes lead to the same flag.
#define QUILLKIT_SOAK_SANITIZED 1
#endif
#endif
#ifdef QUILLKIT_SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>
// The death callback is hooked only where the sanitizer's interface header exists, which is only
// in the sanitized builds detected above.
#define QUILLKIT_SOAK_DEATH_CALLBACK 1
#endif

namespace {

// Steps, when given, replaces Seconds as the end of the run: the loop in main counts gestures then
// and ignores the clock.
struct Options {
    std::uint64_t Seed = 0;
    double Seconds = 60;
    std::optional<std::uint64_t> Steps;
    // The whole history is undone and redone every this many steps, and after every
    // save, revert, reload and outside change.
    int RoundTripEvery = 10;
};

void Usage() {
    std::cerr
        << "usage: quillkit_soak [--seed S] [--seconds T | --steps N] [--round-trip-every K]\n"
           "  --seed S    the gestures' seed (default: a random one, printed)\n"
           "  --seconds T run for T seconds (default 60)\n"
           "  --steps N   run exactly N gestures, whatever the time: a replay\n";
}

// Every option takes a value. A name left without one, an unknown name or a value that
// std::stoull, std::stod or std::stoi rejects returns nullopt, and main then prints the usage and
// exits with 2.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string value = argv[++i];
        try {
            if (name == "--seed") {
                options.Seed = std::stoull(value);
                seeded = true;
            } else if (name == "--seconds") {
                options.Seconds = std::stod(value);
            } else if (name == "--steps") {
                options.Steps = std::stoull(value);
            } else if (name == "--round-trip-every") {
                // The value is later the modulus of the round-trip test in main, so zero or a
                // negative number would be unusable; --round-trip-every 0 becomes 1, a round trip
                // after every step.
                options.RoundTripEvery = std::max(1, std::stoi(value));
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (!seeded) {
        std::random_device device;
        // Two 32-bit draws are joined into one 64-bit number, and the remainder modulo 10^12 keeps
        // the printed seed to at most twelve digits.
        options.Seed = (std::uint64_t{device()} << 32 | device()) % 1000000000000ULL;
    }
    return options;
}

// The gestures so far, a line each, for the report of a failure.
struct Log {
    std::uint64_t Seed = 0;
    std::vector<std::string> Lines;

    // Lines are numbered from 0 like the steps. The replay's --steps is the line count, so a
    // failure at step 7 (eight lines) replays steps 0 to 7, through the failing one.
    void Print(std::FILE* out) const {
        std::fprintf(out, "gestures (seed %llu):\n", static_cast<unsigned long long>(Seed));
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            std::fprintf(out, "  %zu: %s\n", i, Lines[i].c_str());
        }
        std::fprintf(out, "replay: quillkit_soak --seed %llu --steps %zu\n",
                     static_cast<unsigned long long>(Seed), Lines.size());
        std::fflush(out);
    }
};

// A plain global, because the sanitizer's death callback is a bare function with no context; main
// points it at the live log only while gestures run.
Log* ActiveLog = nullptr;

// The gestures written as they run, each at once.
struct TrailFile {
    // The trail is removed by the destructor, so it is left on disk only when the process ends
    // without unwinding main.
    std::filesystem::path Path;
    std::FILE* File;
    explicit TrailFile(std::filesystem::path path)
        : Path(std::move(path)), File(std::fopen(Path.string().c_str(), "w")) {}
    TrailFile(const TrailFile&) = delete;
    TrailFile& operator=(const TrailFile&) = delete;
    ~TrailFile() {
        if (File) {
            std::fclose(File);
        }
        std::error_code ignored;
        std::filesystem::remove(Path, ignored);
    }
    void Add(std::uint64_t step, const std::string& line) const {
        if (File) {
            std::fprintf(File, "%llu: %s\n", static_cast<unsigned long long>(step), line.c_str());
            // Flushed after each line, so a process that is killed mid-gesture still leaves every
            // gesture up to the current one in the file.
            std::fflush(File);
        }
    }
};

#ifdef QUILLKIT_SOAK_DEATH_CALLBACK
// A sanitizer's report ends the process: the gestures that led there go with it.
void PrintLogAtDeath() {
    if (ActiveLog) {
        std::fprintf(stderr, "the soak stopped at a sanitizer report, step %zu\n",
                     ActiveLog->Lines.size() - 1);
        ActiveLog->Print(stderr);
    }
}
#endif

// A host folder with two banks: the document's own and another one.
void MakeHost(const std::filesystem::path& host) {
    // The document's own bank is pad.sf2; other.sf2 is a second bank in the same Samples folder.
    std::filesystem::create_directories(host / "Samples");
    WriteBytes(host / "Samples" / "pad.sf2",
               Bank(InstRecords({"Strings", "A", "B", "C", "Piano", "bass", "EOI"})));
    WriteBytes(host / "Samples" / "other.sf2",
               Bank(InstRecords({"Organ", "Harp", "Zither", "EOI"})));
}

int Fail(const Log& log, std::size_t step, const std::string& what) {
    // stdout is flushed first so the progress line already printed comes out before the failure
    // report on stderr; the 1 returned becomes the exit code.
    std::fflush(stdout);
    std::fprintf(stderr, "SOAK FAILED at step %zu (seed %llu): %s\n", step,
                 static_cast<unsigned long long>(log.Seed), what.c_str());
    log.Print(stderr);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> parsed = ParseOptions(argc, argv);
    if (!parsed) {
        Usage();
        return 2;
    }
    const Options& options = *parsed;
    QuillkitApplication application(argc, argv);
    InstallFontSubstitutes();

    // The fixture is rooted in a fresh temporary host with both banks, and the document soak.txt
    // is written there with SarvikText before it is opened.
    TempDir host;
    MakeHost(host.Path());
    Fixture f(host.Path());
    const std::filesystem::path file = f.Dir / "soak.txt";
    WriteBytes(file, SarvikText);
    f.Open(file);
    TSoakDriver driver(f, file);
    // Events queued by opening the document are run before the soak's clock is attached to the
    // history.
    TSoakDriver::Settle();
    driver.AttachClock();

    Log log;
    log.Seed = options.Seed;
    ActiveLog = &log;
#ifdef QUILLKIT_SOAK_DEATH_CALLBACK
    // Registered only after ActiveLog points at the live log, so a report at any step prints the
    // gestures so far.
    __sanitizer_set_death_callback(PrintLogAtDeath);
#endif
    // A report that ends the process at once (UndefinedBehaviorSanitizer's does, before
    // any callback) leaves the gestures that led there in this file; any other end takes
    // it away, its report holding them.
    const TrailFile trail(std::filesystem::temp_directory_path() /
                          ("quillkit-soak-" + std::to_string(options.Seed) + ".gestures"));
    const std::filesystem::path& trailPath = trail.Path;
    // The temporary strings from the conditional live until the end of the whole printf call, so
    // their c_str pointers stay valid while it runs.
    std::printf("soak: seed %llu, %s; the gestures as they run: %s\n",
                static_cast<unsigned long long>(options.Seed),
                options.Steps ? (std::to_string(*options.Steps) + " steps").c_str()
                              : (std::to_string(options.Seconds) + " s").c_str(),
                trailPath.string().c_str());
    std::fflush(stdout);

    THistoryModel model;
    // The model starts from the bytes the window would save and its modified flag as they are
    // after opening.
    model.Start(driver.Window().TextToSave(), driver.Window().IsModified());
    // Whether the history moved during a gesture; the stack is the window's of the time.
    bool stepped = false;
    QMetaObject::Connection watch;
    // Reconnects to whichever stack the window has now, dropping the old connection; it must run
    // again whenever the document is loaded afresh, or stepped would follow a stack that is no
    // longer used.
    const auto watchStack = [&] {
        QObject::disconnect(watch);
        watch = QObject::connect(&driver.Stack(), &QUndoStack::indexChanged,
                                 [&stepped] { stepped = true; });
    };
    watchStack();

    std::array<int, GestureTypeCount> counts{};
    int saves = 0;
    int reloads = 0;
    int reverts = 0;
    int outsideChanges = 0;
    int roundTrips = 0;
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    std::uint64_t step = 0;
    for (;; ++step) {
        // With --steps the run is exactly that many gestures; otherwise it ends at the first step
        // begun after the time is up.
        if (options.Steps ? step >= *options.Steps : elapsed() >= options.Seconds) {
            break;
        }
        const Gesture gesture = MakeGesture(options.Seed, step);
        // The gesture is logged and written to the trail before it runs, so a crash inside it
        // still names it.
        log.Lines.push_back(Describe(gesture));
        trail.Add(step, log.Lines.back());
        ++counts[static_cast<std::size_t>(gesture.Type)];

        // The state before the gesture (stack, index, count, saved bytes, prompts shown) is kept
        // so the model can compare it with the state after.
        QUndoStack& before = driver.Stack();
        const int index = before.index();
        const int count = before.count();
        const std::string bytes = driver.Window().TextToSave();
        const auto asked = f.Prompts.Messages.size();
        stepped = false;
        const GestureOutcome outcome = driver.Perform(gesture);
        if (!outcome.Note.empty()) {
            log.Lines.back() += "  [" + outcome.Note + "]";
        }
        // Fetched again because a gesture may replace the window or its stack, as a reopen does.
        TFrmSarvikFile& window = driver.Window();
        QUndoStack& stack = driver.Stack();

        // An error the editor did not expect reaches the user as a message of its own.
        for (auto i = asked; i < f.Prompts.Messages.size(); ++i) {
            const MessageRequest& message = f.Prompts.Messages[i];
            if (message.Icon == MessageIcon::Stop &&
                message.Caption == QString::fromLatin1(ApplicationTitle)) {
                return Fail(log, step,
                            "the editor reported an error: " + message.Text.toStdString());
            }
        }
        if (f.Prompts.UnexpectedDialogs != 0) {
            return Fail(log, step, "a file dialog opened that no gesture asked for");
        }

        std::optional<std::string> wrong;
        // A fresh load starts the history over, so the model restarts from the loaded text and the
        // new stack is watched instead of being compared with the old.
        if (outcome.Loaded) {
            ++reloads;
            model.Start(window.TextToSave(), window.IsModified());
            watchStack();
        } else if (gesture.Type == GestureType::Undo || gesture.Type == GestureType::Redo) {
            wrong = model.Moved(stack, window.TextToSave());
        } else {
            // The history counts as moved if indexChanged fired, or if the stack is another object
            // than before the gesture.
            wrong = model.Edited(stack, index, count, stepped || &stack != &before, bytes,
                                 window.TextToSave());
        }
        // A save is checked against the file only when the model agreed with the history. Its
        // saved point is set before the on-disk bytes are compared.
        if (!wrong && outcome.Saved) {
            ++saves;
            model.MarkSaved(stack);
            wrong = CheckSaveLoad(window, driver.File());
        }
        if (outcome.Reverted) {
            ++reverts;
            model.MarkSaved(stack);
        }
        outsideChanges += outcome.OutsideChange ? 1 : 0;
        if (!wrong) {
            wrong = CheckTextView(window);
        }
        if (!wrong) {
            wrong = CheckModifiedMark(window, model);
        }
        const bool fileEvent =
            outcome.Saved || outcome.Loaded || outcome.Reverted || outcome.OutsideChange;
        // With RoundTripEvery 10 the periodic round trips fall on steps 9, 19, 29 and so on; any
        // file event forces one at once. Settle then runs the events that the undo and redo clicks
        // queued.
        if (!wrong && (fileEvent || step % static_cast<std::uint64_t>(options.RoundTripEvery) ==
                                        static_cast<std::uint64_t>(options.RoundTripEvery - 1))) {
            ++roundTrips;
            wrong = CheckRoundTrip(window, model, *f.Window->ActUndo, *f.Window->ActRedo);
            TSoakDriver::Settle();
        }
        if (wrong) {
            return Fail(log, step, *wrong);
        }
    }
    // Cleared so that a sanitizer report after the loop does not print gestures that all passed.
    ActiveLog = nullptr;

    const double seconds = elapsed();
    // step is the number of gestures performed; the guard avoids dividing by zero when no time
    // passed.
    std::printf("soak passed: seed %llu, %.1f s, %llu steps, %.1f steps/s\n",
                static_cast<unsigned long long>(options.Seed), seconds,
                static_cast<unsigned long long>(step),
                seconds > 0 ? static_cast<double>(step) / seconds : 0.0);
    for (int type = 0; type < GestureTypeCount; ++type) {
        std::printf("  %-18s %d\n", GestureTypeName(static_cast<GestureType>(type)),
                    counts[static_cast<std::size_t>(type)]);
    }
    std::printf("saves %d, reloads %d, reverts %d, outside changes %d, full undo/redo round "
                "trips %d\n",
                saves, reloads, reverts, outsideChanges, roundTrips);
    std::printf("replay: quillkit_soak --seed %llu --steps %llu\n",
                static_cast<unsigned long long>(options.Seed),
                static_cast<unsigned long long>(step));
    return 0;
}
