/*
 * Runs the command-line tool in process through RunCli with string streams, checking exit code,
 * stdout and stderr together. The cases show its conventions. A malformed command line exits 2
 * with the usage on stderr, and so does a file that cannot be opened, with the system's message
 * instead. A file that loads or reads badly, or a check that finds problems, exits 1. Everything
 * else exits 0, with help and the version on stdout. Tests that pass --install-dir hold a
 * ScopedSettings, since that option writes the shared Settings object.
 */
#include "base/TextRules.h"
#include "base/Version.h"
#include "cli/CliCommands.h"
#include "sound/StepSound.h"
#include "support/RiffBytes.h"
#include "support/ScopedEnv.h"
#include "support/ScopedSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct CliRun {
    int Code;
    std::string Out;
    std::string Err;
};

// Captures both streams so a case can compare everything the tool printed, not only its exit code.
CliRun RunWith(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

// The conditional lines make the expected usage follow the build: the render line appears only
// where render support is compiled in.
const std::string Usage = "usage: quillkit-cli format [--install-dir DIR] FILE\n"
                          "       quillkit-cli check [--install-dir DIR] FILE\n"
                          "       quillkit-cli samples [--menu] FILE\n"
                          "       quillkit-cli detect FILE\n"
#ifdef QUILLKIT_RENDER
                          "       quillkit-cli render [--install-dir DIR] [--key K] [--seconds S] "
                          "FILE OSC STEP OUT.wav\n"
#endif
                          "       quillkit-cli host\n"
                          "       quillkit-cli COMMAND --help\n"
                          "       quillkit-cli --help | --version\n";

// The formatted form of a document with nothing in it: an empty waveset line and four oscillator
// blocks, headed 1 to 4 while their osc values run 0 to 3.
std::string NewDocumentText() {
    std::string text = "waveset = , 0, 0, 0\r\n\r\n";
    for (int i = 0; i < 4; ++i) {
        text += "'------------ OSCILLATOR " + std::to_string(i + 1) +
                " ------------\r\nosc = " + std::to_string(i) +
                "\r\n\r\ninstrument = \r\ntranspose = 0\r\nhold = 0\r\nblend = 0\r\nvolume = 0\r\n"
                "reserved = 0, 0\r\n\r\n";
    }
    return text;
}

} // namespace

TEST(CliFormat, RunsGiveExitCodeStdoutAndMessages) {
    TempDir dir;
    WriteBytes(dir / "empty.txt", "\r\n\r\n");
    WriteBytes(dir / "bad.txt", "waveset = , 0, 0, 0\r\nhold = 5\r\n");
    WriteBytes(dir / "other.txt", "'comment\r\nW1 = 2\r\n");
    WriteBytes(dir / "no-wave.txt", "waveset = b.sf2\r\nosc = 0\r\ninstrument = Piano\r\n");
    WriteBytes(dir / "complete.txt",
               "waveset = b.sf2\r\nosc = 0\r\ninstrument = Piano\r\nosc = 1\r\n"
               "instrument = Bass\r\nosc = 2\r\ninstrument = A\r\nosc = 3\r\n"
               "instrument = B\r\n");
    // A path inside a fresh temporary dir, so it cannot exist.
    const std::string missing = (dir / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        CliRun expected;
    };
    // Options after the file, unknown options and a dangling --install-dir are usage errors. A
    // file that loads badly still yields the formatted empty document on stdout, with exit 1 and
    // the load message on stderr.
    const Case cases[] = {
        {{}, {2, "", Usage}},
        {{"bogus"}, {2, "", Usage}},
        {{"format"}, {2, "", Usage}},
        {{"format", "--verbose", (dir / "empty.txt").string()}, {2, "", Usage}},
        {{"format", (dir / "empty.txt").string(), "extra"}, {2, "", Usage}},
        {{"format", (dir / "empty.txt").string(), "--install-dir", "x"}, {2, "", Usage}},
        {{"format", "--install-dir"}, {2, "", Usage}},
        {{"format", missing},
         {2, "", "Cannot open file \"" + missing + "\". No such file or directory\n"}},
        {{"format", dir.Path().string()},
         {2, "", "Cannot open file \"" + dir.Path().string() + "\". Is a directory\n"}},
        {{"format", (dir / "empty.txt").string()}, {0, NewDocumentText(), ""}},
        {{"format", "--install-dir", "", (dir / "empty.txt").string()}, {0, NewDocumentText(), ""}},
        {{"format", (dir / "bad.txt").string()},
         {1, NewDocumentText(), "Error while loading Sarvik file!\n"}},
    };
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.args);
        // back() on an empty vector is undefined, so the no-argument case needs its own label.
        const std::string label = c.args.empty() ? "(no arguments)" : c.args.back();
        EXPECT_EQ(run.Code, c.expected.Code) << label;
        EXPECT_EQ(run.Out, c.expected.Out) << label;
        EXPECT_EQ(run.Err, c.expected.Err) << label;
    }
}

#ifndef QUILLKIT_RENDER
// Without sound, render is still known by name and says why it cannot run, whatever
// follows it.
TEST(CliRender, SaysSoundIsMissingWhereTheBuildHasNone) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"render"}, {"render", "--help"}, {"render", "a.txt", "1", "1", "out.wav"}}) {
        // Each argument list, even --help alone, must give the same message and exit 1.
        const CliRun run = RunWith(args);
        EXPECT_EQ(run.Code, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, std::string(SoundMissingText) + "\n");
    }
}
#endif

// Asked for, help and the version go to stdout with exit 0; a wrong command line gets
// the usage on stderr and exit 2.
TEST(CliHelp, HelpAndVersionAnswerOnStdout) {
    TempDir dir;
    const std::string file = (dir / "missing.txt").string();
    // A command's --help is honoured among its options but not after FILE, and a top-level --help
    // or --version must stand alone. Every case has arguments, so front() and back() in the label
    // are defined.
    const struct {
        std::vector<std::string> args;
        int code;
        // The start of stdout; stderr is the usage where stdout is empty.
        std::string out;
    } cases[] = {
        {{"--help"}, 0, Usage},
        {{"--version"}, 0, std::string("quillkit-cli ") + ApplicationVersion + "\n"},
        {{"format", "--help"}, 0, "usage: quillkit-cli format [--install-dir DIR] FILE\nPrints"},
        {{"check", "--install-dir", "x", "--help", file},
         0,
         "usage: quillkit-cli check [--install-dir DIR] FILE\nLoads"},
        {{"samples", "--help"}, 0, "usage: quillkit-cli samples [--menu] FILE\nLists"},
        {{"detect", "--help"}, 0, "usage: quillkit-cli detect FILE\nPrints"},
        {{"host", "--help"}, 0, "usage: quillkit-cli host\nPrints"},
        {{"--help", "format"}, 2, ""},
        {{"--version", "--help"}, 2, ""},
        {{"-h"}, 2, ""},
        {{"--verbose"}, 2, ""},
        {{"check", file, "--help"}, 2, ""},
        {{"host", "--install-dir", "x"}, 2, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunWith(c.args);
        const std::string label = c.args.front() + " " + c.args.back();
        EXPECT_EQ(run.Code, c.code) << label;
        EXPECT_TRUE(run.Out.starts_with(c.out)) << label << ": " << run.Out;
        EXPECT_EQ(run.Out.empty(), c.out.empty()) << label;
        EXPECT_EQ(run.Err, c.out.empty() ? Usage : "") << label;
    }
    // Each command's help lists its options, one a line.
    const std::string installDir = "\n  --install-dir DIR  where the host is installed (default: "
                                   "where the editor finds it)\n";
    EXPECT_TRUE(RunWith({"format", "--help"}).Out.ends_with(installDir));
}

TEST(CliFormat, InstallDirGainsItsTrailingSeparator) {
    const ScopedSettings settings;
    TempDir dir;
    WriteBytes(dir / "empty.txt", "");
    EXPECT_EQ(RunWith({"format", "--install-dir", "/opt/host", (dir / "empty.txt").string()}).Code,
              0);
    // A trailing separator is appended to a non-empty dir, so /opt/host becomes /opt/host/, while
    // an empty value stays empty.
    EXPECT_EQ(Settings.InstallDir, std::filesystem::path("/opt/host/"));
    RunWith({"format", "--install-dir", "", (dir / "empty.txt").string()});
    EXPECT_TRUE(Settings.InstallDir.empty());
}

TEST(CliSamples, RunsListTheWavesetOrReportTheReaderError) {
    TempDir dir;
    // Names after EOI, here After, must not appear; the listed instruments are the four before it.
    const std::string bank =
        Bank(InstRecords({"Piano", "bass", "\xC9tude", "Organ", "EOI", "After"}));
    WriteBytes(dir / "bank.sf2", bank);
    WriteBytes(dir / "Upper.SF2", bank);
    WriteBytes(dir / "bank.txt", bank);
    WriteBytes(dir / "noinst.sf2", List("RIFF", "sfbk", List("LIST", "pdta", "")));
    WriteBytes(dir / "cut.sf2", bank.substr(0, bank.find("EOI") + 10));
    WriteBytes(dir / "empty.sf2", "");
    WriteBytes(dir / "twelve.nsp", NspProgram(12));
    // Two layers followed by a SIFS chunk whose declared size, 0xFFFFFF00, reaches far beyond the
    // file.
    WriteBytes(dir / "negative.nsp", NspProgram(2) + ChunkSized("SIFS", 0xFFFFFF00U, ""));
    WriteBytes(dir / "empty.nsp", "");
    const auto file = [&dir](const char* name) { return (dir / name).string(); };
    const std::string missing = file("missing.sf2");
    // Names come out in ASCII order ignoring case, bass before Organ and Piano, with the name that
    // starts with a non-ASCII byte last.
    const std::string names = "bass\nOrgan\nPiano\n\xC9tude\n";
    struct Case {
        std::vector<std::string> args;
        CliRun expected;
    };
    // The .sf2 extension is matched without regard to case, and other extensions list nothing with
    // exit 0. A truncated or empty SoundFont is a read error with exit 1, while an empty .nsp
    // lists nothing. Layer numbers sort as text, so 10 and 11 come before 2.
    const Case cases[] = {
        {{"samples"}, {2, "", Usage}},
        {{"samples", "--install-dir", "x", file("bank.sf2")}, {2, "", Usage}},
        {{"samples", file("bank.sf2"), "--menu"}, {2, "", Usage}},
        {{"samples", missing},
         {2, "", "Cannot open file \"" + missing + "\". No such file or directory\n"}},
        {{"samples", file("bank.sf2")}, {0, names, ""}},
        {{"samples", file("Upper.SF2")}, {0, names, ""}},
        {{"samples", "--menu", file("bank.sf2")},
         {0, "000: bass\n001: Organ\n002: Piano\n003: \xC9tude\n", ""}},
        {{"samples", file("bank.txt")}, {0, "", ""}},
        {{"samples", file("noinst.sf2")}, {0, "", ""}},
        {{"samples", "--menu", file("noinst.sf2")}, {0, "", ""}},
        {{"samples", file("cut.sf2")},
         {1, "", "Cannot read file \"" + file("cut.sf2") + "\". Stream read error\n"}},
        {{"samples", file("empty.sf2")},
         {1, "", "Cannot read file \"" + file("empty.sf2") + "\". Stream read error\n"}},
        {{"samples", file("twelve.nsp")}, {0, "0\n1\n10\n11\n2\n3\n4\n5\n6\n7\n8\n9\n", ""}},
        {{"samples", "--menu", file("twelve.nsp")},
         {0,
          "000: Layer 0\n001: Layer 1\n002: Layer 10\n003: Layer 11\n004: Layer 2\n"
          "005: Layer 3\n006: Layer 4\n007: Layer 5\n008: Layer 6\n009: Layer 7\n"
          "010: Layer 8\n011: Layer 9\n",
          ""}},
        {{"samples", file("negative.nsp")},
         {1, "", "Cannot read file \"" + file("negative.nsp") + "\". Range check error\n"}},
        {{"samples", file("empty.nsp")}, {0, "", ""}},
    };
    for (const Case& c : cases) {
        const CliRun run = RunWith(c.args);
        const std::string label = c.args.back();
        EXPECT_EQ(run.Code, c.expected.Code) << label;
        EXPECT_EQ(run.Out, c.expected.Out) << label;
        EXPECT_EQ(run.Err, c.expected.Err) << label;
    }
}

#ifndef _WIN32
TEST(CliHost, PrintsTheInstallationOfTheWinePrefix) {
    TempDir prefix;
    std::filesystem::create_directories(prefix / "drive_c" / "Norvex");
    // Two Uninstall keys, written in the file's doubled-backslash escaping. One has an
    // UninstallString that is a dword; the other holds a quoted uninstaller path on drive C, which
    // the tool maps into the prefix's drive_c folder.
    WriteBytes(
        prefix / "system.reg",
        "WINE REGISTRY Version 2\n\n"
        "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\"
        "Norvex Zephal] 1\n\"UninstallString\"=dword:00000001\n\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Norvex Tarnis] 1\n"
        "\"UninstallString\"=\"\\\"C:\\\\Norvex\\\\uninstall.exe\\\" /S\"\n");
    // canonical() resolves any links in the temporary path so it compares with the tool's answer,
    // which ends with a trailing slash.
    const std::string installDir =
        std::filesystem::canonical(prefix / "drive_c" / "Norvex").string() + "/";

    const ScopedEnv wine("WINEPREFIX", prefix.Path().string());
    const CliRun found = RunWith({"host"});
    // Set switches the variable within the same scope; a prefix that does not exist gives an empty
    // line and exit 0, not an error.
    wine.Set((prefix / "none").string());
    const CliRun none = RunWith({"host"});

    // Exit 1 comes from the wrong-typed value, yet the directory found through the other key is
    // still printed.
    EXPECT_EQ(found.Code, 1) << "a value of the wrong type was reported";
    EXPECT_EQ(found.Out, installDir + "\n");
    EXPECT_EQ(found.Err, "Invalid data type for 'UninstallString'\n");
    EXPECT_EQ(none.Code, 0);
    EXPECT_EQ(none.Out, "\n");
    EXPECT_EQ(none.Err, "");
}
#endif

TEST(CliFormat, WavesetsResolveInTheInstallDirWithoutRegardToCase) {
    const ScopedSettings settings;
    TempDir host;
    std::filesystem::create_directories(host / "samples");
    WriteBytes(host / "samples" / "bank.sf2", Bank(InstRecords({"Piano", "bass", "EOI"})));
    const std::string bank = Bank(InstRecords({"Piano", "Organ"}));
    WriteBytes(host / "samples" / "cut.sf2", bank.substr(0, bank.find("Organ")));
    // The song names Bank.SF2 and the folder is samples in lower case, so both folder and file
    // must be found without regard to case.
    WriteBytes(host / "song.txt", "waveset = Bank.SF2\r\nosc = 1\r\ninstrument = Piano\r\n");
    WriteBytes(host / "damaged.txt", "waveset = cut.sf2\r\nosc = 1\r\ninstrument = Piano\r\n");
    const std::string dir = host.Path().string();

    const CliRun format = RunWith({"format", "--install-dir", dir, (host / "song.txt").string()});
    EXPECT_EQ(format.Code, 0) << format.Err;
    // Oscillator 1, osc 0, which the song never sets, comes out with the bank's wave bass, while
    // the song's Piano stays on osc 1.
    EXPECT_NE(format.Out.find("'------------ OSCILLATOR 1 ------------\r\nosc = 0\r\n\r\n"
                              "instrument = bass\r\n"),
              std::string::npos);
    EXPECT_NE(format.Out.find("osc = 1\r\n\r\ninstrument = Piano\r\n"), std::string::npos);
    EXPECT_EQ(RunWith({"check", "--install-dir", dir, (host / "song.txt").string()}).Code, 0);

    const CliRun damaged =
        RunWith({"check", "--install-dir", dir, (host / "damaged.txt").string()});
    EXPECT_EQ(damaged.Code, 1);
    // The message names the bank as it was found ("samples" here, "Samples" where the
    // name is taken as written because the file system ignores case).
    const std::string found = (host / "samples").string();
    EXPECT_EQ(damaged.Err.rfind("Cannot read file \"", 0), 0u) << damaged.Err;
    // Dropping the last 7 characters removes "samples" from the expected path, and the ends_with
    // check starts at "amples", so both pass whichever case the tool reports for the folder.
    EXPECT_NE(damaged.Err.find(found.substr(0, found.size() - 7)), std::string::npos)
        << damaged.Err;
    EXPECT_TRUE(damaged.Err.ends_with(
        "amples" + std::string(1, std::filesystem::path::preferred_separator) +
        "cut.sf2\". Stream read error\nOne of the instrument wave names has not been given.\n"))
        << damaged.Err;
}

// Saving takes a waveset that is not there; the host could play nothing of it.
TEST(CliCheck, NamesAWavesetThatIsNotInTheSamplesFolder) {
    const ScopedSettings settings;
    TempDir dir;
    // folder.sf2 is made a directory, so a folder with a waveset's name must not be taken for the
    // file.
    std::filesystem::create_directories(dir / "host" / "Samples" / "folder.sf2");
    std::filesystem::create_directories(dir / "bare");
    const std::string song = (dir / "song.txt").string();
    const auto songText = [](const std::string& waveset) {
        std::string text = "waveset = " + waveset + "\r\n";
        for (int box = 0; box < 4; ++box) {
            text += "osc = " + std::to_string(box) + "\r\ninstrument = Piano\r\n";
        }
        return text;
    };
    const struct {
        const char* what;
        const char* installDir;
        const char* waveset;
    } cases[] = {
        {"no such file", "host", "GM.sf2"},
        {"no Samples folder at all", "bare", "GM.sf2"},
        {"a folder of that name", "host", "folder.sf2"},
        {"a name of neither kind", "host", "gm.txt"},
    };
    for (const auto& c : cases) {
        WriteBytes(song, songText(c.waveset));
        const CliRun run = RunWith({"check", "--install-dir", (dir / c.installDir).string(), song});
        // The message names the waveset in lower case, so GM.sf2 is expected as gm.sf2 under the
        // install dir's Samples folder.
        const std::string file = AsciiLower(c.waveset);
        const std::string path = (dir / c.installDir / "Samples" / file).string();
        EXPECT_EQ(run.Code, 1) << c.what;
        const std::string samples = (dir / c.installDir / "Samples").string();
        // Only where the install dir has no Samples folder does the message add this clause.
        const std::string noFolder = std::string(c.installDir) == "bare"
                                         ? ": there is no Samples folder at \"" + samples + "\""
                                         : "";
        EXPECT_EQ(run.Err, "Waveset \"" + file + "\": No waveset file was found at \"" + path +
                               "\"" + noFolder + ".\n")
            << c.what;
        // Formatting is about the text alone.
        EXPECT_EQ(RunWith({"format", "--install-dir", (dir / c.installDir).string(), song}).Code, 0)
            << c.what;
    }
}

TEST(CliCheck, NamesEveryWaveTheBankDoesNotHold) {
    const ScopedSettings settings;
    TempDir host;
    std::filesystem::create_directories(host / "Samples");
    WriteBytes(host / "Samples" / "bank.sf2", Bank(InstRecords({"Piano", "bass", "EOI"})));
    WriteBytes(host / "Samples" / "empty.sf2", Bank(InstRecords({"EOI"})));
    const struct {
        const char* what;
        const char* text;
        int code;
        std::string err;
    } cases[] = {
        {"all present", "waveset = bank.sf2\r\nosc = 0\r\ninstrument = Piano\r\n", 0, ""},
        {"one missing",
         "waveset = bank.sf2\r\nosc = 0\r\ninstrument = Piano\r\ninstrument = Bass\r\n", 1,
         "Oscillator 1, instrument 2: \"Bass\" is not a sample of \"bank.sf2\".\n"},
        {"several missing",
         "waveset = bank.sf2\r\nosc = 1\r\ninstrument = Pian\r\nosc = 3\r\ninstrument = bass\r\n"
         "instrument = Organ\r\n",
         1,
         "Oscillator 2, instrument 1: \"Pian\" is not a sample of \"bank.sf2\".\n"
         "Oscillator 4, instrument 2: \"Organ\" is not a sample of \"bank.sf2\".\n"},
        // Only the empty waves of the other oscillators are reported.
        {"a bank that lists nothing judges no wave",
         "waveset = empty.sf2\r\nosc = 0\r\ninstrument = Piano\r\n", 1,
         "One of the instrument wave names has not been given.\n"},
    };
    // Wave names are compared with case, so Bass is missing where bass is present. Messages number
    // oscillators and instruments from 1, so the first instrument of osc 1 is Oscillator 2,
    // instrument 1.
    for (const auto& c : cases) {
        WriteBytes(host / "song.txt", c.text);
        const CliRun run =
            RunWith({"check", "--install-dir", host.Path().string(), (host / "song.txt").string()});
        EXPECT_EQ(run.Code, c.code) << c.what;
        EXPECT_EQ(run.Err, c.err) << c.what;
    }
}
