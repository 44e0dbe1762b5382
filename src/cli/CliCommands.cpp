/*
 * Dispatches quillkit-cli command lines through one static table that gives each command its
 * options, its operands, whether it needs the host installation, its help text and the function
 * that runs it. RunCli handles a lone --help or --version, then finds the entry named by the first
 * argument and parses the rest with Parse. It checks that FILE is readable, sets
 * Settings.InstallDir from --install-dir or from the registry, and finally calls the entry's Run.
 * Usage and per-command help are built from the same table. A usage error or an unreadable file
 * exits 2; any other exit code is the command's own.
 */
#include "cli/CliCommands.h"

#include "base/TextFile.h"
#include "base/Version.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "host/HostInstallation.h"
#include "host/Settings.h"
#include "sound/StepSound.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// Name is compared exactly with an argument. When TakesValue is set, the next argument is consumed
// as the value.
struct OptionRule {
    std::string_view Name;
    bool TakesValue;
    std::string_view Help;
    // What the value is called in the usage.
    std::string_view ValueName = "DIR";
};

// UsesHost is consulted only when --install-dir is absent. Run gets the parsed Invocation and
// returns the exit code.
struct CommandEntry {
    std::string_view Name;
    std::vector<OptionRule> Options;
    bool TakesFile;
    // What follows FILE, by name.
    std::vector<std::string_view> MoreOperands = {};
    // Needs the host's installation, found in the registry unless --install-dir gives it.
    bool UsesHost;
    std::string_view Summary;
    int (*Run)(const Invocation&, std::ostream&, std::ostream&);
};

// Shared by format, check and render, the only commands that accept --install-dir.
constexpr OptionRule InstallDirOption{"--install-dir", true,
                                      "where the host is installed (default: where the "
                                      "editor finds it)"};

// Built on first call. The order of the entries is the order of the usage lines, and render is
// listed only in builds with QUILLKIT_RENDER.
const std::vector<CommandEntry>& Commands() {
    static const std::vector<CommandEntry> commands = {
        {.Name = "format",
         .Options = {InstallDirOption},
         .TakesFile = true,
         .UsesHost = true,
         .Summary = "Prints the bytes that saving FILE after loading it in the editor would\n"
                    "write. Exit 1 when a message arose while loading (each on stderr).",
         .Run = FormatCommand},
        {.Name = "check",
         .Options = {InstallDirOption},
         .TakesFile = true,
         .UsesHost = true,
         .Summary = "Loads FILE as the editor does and checks that it could be saved (a waveset\n"
                    "file, a wave for every instrument), that the waveset file is in the host's\n"
                    "Samples folder and can be read, and that it holds every wave named. Exit 1\n"
                    "with the reasons on stderr otherwise.",
         .Run = CheckCommand},
        {.Name = "samples",
         .Options = {{"--menu", false, "the sample chooser's captions instead"}},
         .TakesFile = true,
         .UsesHost = false,
         .Summary = "Lists the entries of the waveset file FILE (.sf2, .nsp), one a line, sorted\n"
                    "as the editor sorts them. Exit 1 when the file is damaged.",
         .Run = SamplesCommand},
        {.Name = "detect",
         .Options = {},
         .TakesFile = true,
         .UsesHost = false,
         .Summary = "Prints how Open judges FILE: 1 a Sarvik file, 2 another Norvex text file,\n"
                    "-1 neither.",
         .Run = DetectCommand},
#ifdef QUILLKIT_RENDER
        {.Name = "render",
         .Options = {InstallDirOption,
                     {"--key", true,
                      "the key pressed, 0-127, before the step's transpose "
                      "(default 60)",
                      "K"},
                     {"--seconds", true, "how long the key is held, up to 60 (default 1)", "S"}},
         .TakesFile = true,
         .MoreOperands = {"OSC", "STEP", "OUT.wav"},
         .UsesHost = true,
         .Summary =
             "Writes what the editor's Play control plays for step STEP (from 1) of\n"
             "oscillator OSC (1-4) of FILE to OUT.wav: the step's wave from its bank at the\n"
             "key plus the step's transpose and at its volume, held, then released until\n"
             "silent, 16-bit stereo at 44.1 kHz. Exit 1 with the reason, and no file\n"
             "written, when the step cannot be played.",
         .Run = RenderCommand},
#endif
        {.Name = "host",
         .Options = {},
         .TakesFile = false,
         .UsesHost = false,
         .Summary = "Prints the host's installation folder as the editor finds it, or an empty\n"
                    "line when there is none.",
         .Run = HostCommand},
    };
    return commands;
}

// For render this gives "quillkit-cli render [--install-dir DIR] [--key K] [--seconds S] FILE OSC
// STEP OUT.wav".
std::string UsageLine(const CommandEntry& command) {
    std::string line = "quillkit-cli ";
    line += command.Name;
    for (const OptionRule& option : command.Options) {
        line += " [";
        line += option.Name;
        if (option.TakesValue) {
            line += ' ';
            line += option.ValueName;
        }
        line += ']';
    }
    line += command.TakesFile ? " FILE" : "";
    for (const std::string_view operand : command.MoreOperands) {
        line += " ";
        line += operand;
    }
    line += '\n';
    return line;
}

std::string Usage() {
    std::string usage = "usage: ";
    for (const CommandEntry& command : Commands()) {
        // Each usage line ends in a newline, and the seven spaces that follow align the next one
        // under the text after "usage: ".
        usage += UsageLine(command) + "       ";
    }
    usage += "quillkit-cli COMMAND --help\n"
             "       quillkit-cli --help | --version\n";
    return usage;
}

std::string CommandHelp(const CommandEntry& command) {
    std::string help = "usage: " + UsageLine(command);
    help += command.Summary;
    help += '\n';
    for (const OptionRule& option : command.Options) {
        std::string name(option.Name);
        if (option.TakesValue) {
            name += ' ';
            name += option.ValueName;
        }
        // Pads to 19 columns with at least two spaces: "--install-dir DIR" (17) gets two, "--menu"
        // gets thirteen. A name longer than 17 keeps only two spaces and falls out of the column.
        name.resize(std::max<std::size_t>(name.size() + 2, 19), ' '); // one column for all
        help += "  " + name + std::string(option.Help) + '\n';
    }
    return help;
}

// Options come before FILE; anything else is a usage error. "--help", which every
// command takes, ends the parsing: nothing else is needed then.
std::optional<Invocation> Parse(const CommandEntry& command, const std::vector<std::string>& args) {
    Invocation invocation;
    // Index 0 holds the command's name.
    std::size_t i = 1;
    // Options end at the first argument not starting with "--", so every later argument is an
    // operand.
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        if (args[i] == "--help") {
            // Stores an empty value so that Has("--help") holds. Everything after --help is
            // ignored, including unknown options and a missing FILE.
            invocation.Options[args[i]];
            return invocation;
        }
        const OptionRule* known = nullptr;
        for (const OptionRule& option : command.Options) {
            if (args[i] == option.Name) {
                known = &option;
            }
        }
        // An unknown option, or a value-taking option with nothing after it, makes RunCli print
        // the usage and exit 2.
        if (!known || (known->TakesValue && i + 1 >= args.size())) {
            return std::nullopt;
        }
        const std::string& name = args[i];
        // A repeated option overwrites the earlier value.
        invocation.Options[name] = known->TakesValue ? args[i + 1] : std::string();
        // Skips the consumed value; the loop's own increment then moves past it.
        i += known->TakesValue ? 1U : 0U;
    }
    const std::size_t operands = args.size() - i;
    // The count must match exactly: render needs four operands (FILE, OSC, STEP, OUT.wav), host
    // none.
    if (operands != (command.TakesFile ? 1U + command.MoreOperands.size() : 0U)) {
        return std::nullopt;
    }
    if (command.TakesFile) {
        invocation.File = ArgumentPath(args[i]);
        // Holds exactly MoreOperands.size() entries, so commands may index them without a size
        // check.
        invocation.Operands.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    }
    return invocation;
}

} // namespace

// --help and --version count only as the sole argument. With anything after them, no command
// matches and the usage is printed with exit 2.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && args[0] == "--help") {
        out << Usage();
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "quillkit-cli " << ApplicationVersion << '\n';
        return 0;
    }
#ifndef QUILLKIT_RENDER
    // Known by name, so that a script meant for a build with sound learns why it fails.
    if (!args.empty() && args[0] == "render") {
        // Exits 1, not the usage error 2, because the command line itself is well formed.
        err << SoundMissingText << '\n';
        return 1;
    }
#endif
    // Empty args leave command null, which leads to the usage and exit 2.
    const CommandEntry* command = nullptr;
    for (const CommandEntry& candidate : Commands()) {
        if (!args.empty() && args[0] == candidate.Name) {
            command = &candidate;
        }
    }
    std::optional<Invocation> invocation =
        command ? Parse(*command, args) : std::optional<Invocation>();
    if (!invocation) {
        err << Usage();
        return 2;
    }
    // Checked before the file, so "check --help" works without a FILE.
    if (invocation->Has("--help")) {
        out << CommandHelp(*command);
        return 0;
    }
    if (command->TakesFile) {
        try {
            // Throws FileError when FILE is not a readable regular file.
            EnsureReadableFile(invocation->File);
        } catch (const FileError& error) {
            err << error.what() << '\n';
            return 2;
        }
    }
    // Parse accepts --install-dir only for commands that list it, so only those can reach this
    // branch.
    if (const auto dir = invocation->Options.find("--install-dir");
        dir != invocation->Options.end()) {
        Settings.InstallDir = WithTrailingSeparator(ArgumentPath(dir->second));
    } else if (command->UsesHost) {
        // The lookup's messages go to stderr and are counted in EarlierMessages, which check adds
        // to its own count to choose its exit code.
        Settings.InstallDir =
            FindHostInstallation(*MakeSystemRegistryReader(), [&](const std::string& message) {
                err << message << '\n';
                ++invocation->EarlierMessages;
            });
    }
    return command->Run(*invocation, out, err);
}
