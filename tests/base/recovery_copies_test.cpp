/*
 * Tests the store of unsaved work. WriteRecoveryCopy writes one file per copy Id into a folder it
 * creates, RecoveryCopies reads the copies back oldest first while skipping files that are not
 * copies, and RemoveRecoveryCopy deletes a copy by Id. Beneath them, RecoveryBytes and
 * ParseRecoveryBytes define the bytes: a signature line, key=value header lines, a blank line,
 * then the text. The other tests fix where the folder lives on each platform. They also check how
 * ProcessRunning and WriterRunning use the pid, boot id and host to decide whether a copy's writer
 * still runs.
 */
#include "base/RecoveryCopies.h"
#include "base/TextFile.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <string>

namespace {

// Every field gets an awkward value, among them a negative file time, a hash with its top bit set
// and text with CR LF and a blank line, so any byte lost on the round trip fails the EXPECT_EQ
// comparisons.
RecoveryCopy Sample() {
    RecoveryCopy copy;
    copy.Id = "4242-1";
    // A name no header line may break: a line feed and bytes that are no UTF-8.
    copy.File = std::filesystem::path("/tmp/odd\nname \xe9.txt");
    copy.Known = FileFingerprint{
        1234, std::filesystem::file_time_type(std::filesystem::file_time_type::duration(-5)),
        0xfedcba9876543210ULL};
    copy.SavedAt = 1'765'000'000;
    copy.Pid = 4242;
    copy.Boot = "0f3c9a52-7d1e-4b8a-9c2d-51e6a7b8c9d0";
    copy.Host = "studio-2.local";
    copy.Text = "'Pad\r\n'---\r\n\r\nwaveset = pad.sf2, 1, 2, 3\r\n";
    return copy;
}

} // namespace

TEST(RecoveryCopies, WrittenCopiesReadBackWhole) {
    TempDir dir;
    const std::filesystem::path folder = dir / "state" / "recovery";
    RecoveryCopy titled = Sample();
    // The untitled copy has no file, no fingerprint and empty text, and a SavedAt 10 lower, so
    // when read back it must come before the titled one.
    RecoveryCopy untitled = Sample();
    untitled.Id = "4242-2";
    untitled.File.clear();
    untitled.Known.reset();
    untitled.SavedAt = titled.SavedAt - 10;
    untitled.Text.clear();
    WriteRecoveryCopy(folder, titled);
    WriteRecoveryCopy(folder, untitled);
    // Foreign and damaged files beside them are passed over.
    std::ofstream(folder / "notes.txt") << "not a copy";
    // This one starts with the signature, but its header never reaches the closing blank line, so
    // it must be rejected as damaged and not returned.
    std::ofstream(folder / "cut.recovery") << "Quillkit recovery copy 1\nfile=41\n";

    const std::vector<RecoveryCopy> copies = RecoveryCopies(folder);
    // Two copies, not four: both extra files were skipped without failing the whole read.
    ASSERT_EQ(copies.size(), 2u);
#ifndef _WIN32
    // Unsaved work is the user's alone.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
#endif
    EXPECT_EQ(copies[0], untitled); // oldest first
    EXPECT_EQ(copies[1], titled);

    // Written again, it replaces the copy; removed, it is gone.
    titled.Text += "osc = 0\r\n";
    WriteRecoveryCopy(folder, titled);
    // back() is the newer, titled copy. Its new text, and the single copy left after removing it,
    // show that a second write under one Id replaces the file.
    EXPECT_EQ(RecoveryCopies(folder).back().Text, titled.Text);
    RemoveRecoveryCopy(folder, titled.Id);
    RemoveRecoveryCopy(folder, "never-there");
    ASSERT_EQ(RecoveryCopies(folder).size(), 1u);
    EXPECT_TRUE(RecoveryCopies(dir / "nowhere").empty());
}

TEST(RecoveryCopies, DamagedBytesAreNoCopy) {
    // The whole sample must parse, so each failure below comes from its damage. Its first 25 bytes
    // are the signature line, 24 characters and a line feed, which the other-signature case swaps
    // while keeping the rest.
    const std::string whole = RecoveryBytes(Sample());
    ASSERT_TRUE(ParseRecoveryBytes(whole, "x"));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another signature", "Quillkit recovery copy 9\n" + whole.substr(25)},
        {"cut in the header", whole.substr(0, 40)},
        {"no pid", "Quillkit recovery copy 1\nfile=\nsaved=1\n\ntext"},
        {"a file name that is no hex", "Quillkit recovery copy 1\nfile=zz\npid=1\n\n"},
        {"half a fingerprint", "Quillkit recovery copy 1\nfile=\nsize=1\npid=1\n\n"},
        {"a number too large", "Quillkit recovery copy 1\nfile=\npid=99999999999999999999\n\n"},
        {"a boot that is no boot's name", "Quillkit recovery copy 1\nfile=\npid=1\nboot=a b\n\n"},
        {"a host that is no host's name", "Quillkit recovery copy 1\nfile=\npid=1\nhost=a/b\n\n"},
        {"a line without a key", "Quillkit recovery copy 1\nfile=\npid=1\nnonsense\n\n"},
        {"endless header", "Quillkit recovery copy 1\nfile=\npid=1\n" +
                               std::string(40, 'a').insert(0, "k=") + "\n" +
                               [] {
                                   // Forty identical k=1 lines follow a key with a 40-character
                                   // value; the test asks only that such a header be refused.
                                   std::string lines;
                                   for (int i = 0; i < 40; ++i) {
                                       lines += "k=1\n";
                                   }
                                   return lines;
                               }() +
                               "\n"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseRecoveryBytes(c.bytes, "x")) << c.what;
    }
    // A later version's keys are passed over.
    EXPECT_TRUE(
        ParseRecoveryBytes("Quillkit recovery copy 1\nfile=\npid=7\ncolour=blue\n\nT", "x"));
}

TEST(RecoveryCopies, TheFolderFollowsThePlatformsStateLocation) {
#ifndef _WIN32
    {
        const ScopedEnv state("XDG_STATE_HOME", "/srv/state");
        EXPECT_EQ(RecoveryFolder(), std::filesystem::path("/srv/state/Norvex/Quillkit/recovery"));
    }
    {
        // A relative XDG_STATE_HOME is ignored, as the XDG base directory rules require, and the
        // base becomes HOME/.local/state.
        const ScopedEnv state("XDG_STATE_HOME", "relative/state");
        const ScopedEnv home("HOME", "/home/musician");
        EXPECT_EQ(RecoveryFolder(),
                  std::filesystem::path("/home/musician/.local/state/Norvex/Quillkit/recovery"));
    }
#else
    {
        // A user name outside the code page reaches the folder whole.
        const wchar_t* given = _wgetenv(L"LOCALAPPDATA");
        const std::wstring saved = given ? given : L"";
        const std::wstring folder = L"C:\\Users\\\u0160\u00e1rka \u97f3\\AppData\\Local";
        _wputenv_s(L"LOCALAPPDATA", folder.c_str());
        EXPECT_EQ(RecoveryFolder().native(),
                  (std::filesystem::path(folder) / "Norvex" / "Quillkit" / "recovery").native());
        // Restores the value read before, by hand, so later tests see the environment they began
        // with.
        _wputenv_s(L"LOCALAPPDATA", saved.c_str());
    }
    const ScopedEnv local("LOCALAPPDATA", "C:\\Users\\m\\AppData\\Local");
    EXPECT_EQ(RecoveryFolder(), std::filesystem::path("C:\\Users\\m\\AppData\\Local") / "Norvex" /
                                    "Quillkit" / "recovery");
#endif
}

TEST(RecoveryCopies, OnlyARunningEditorCountsAsRunning) {
#ifdef _WIN32
    const auto self = static_cast<std::int64_t>(GetCurrentProcessId());
#else
    const auto self = static_cast<std::int64_t>(getpid());
#endif
    EXPECT_TRUE(ProcessRunning(self));
    // Zero, a negative id and an id too large for a 32-bit pid must all count as not running.
    EXPECT_FALSE(ProcessRunning(0));
    EXPECT_FALSE(ProcessRunning(-3));
    EXPECT_FALSE(ProcessRunning(std::int64_t{1} << 40));
#ifdef __linux__
    // A child killed and not yet reaped is a zombie: it no longer runs.
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    EXPECT_TRUE(ProcessRunning(child));
    ::kill(child, SIGKILL);
    bool zombie = false;
    // Polls up to 500 times at 10 ms, about five seconds, for state Z. In /proc/<pid>/stat the
    // state follows the parenthesised command name, hence the search for ") Z".
    for (int wait = 0; wait < 500 && !zombie; ++wait) {
        zombie = ReadFileBytes("/proc/" + std::to_string(child) + "/stat").find(") Z") !=
                 std::string::npos;
        if (!zombie) {
            usleep(10'000);
        }
    }
    ASSERT_TRUE(zombie);
    // The zombie keeps its pid until waitpid, so the id still exists; ProcessRunning must answer
    // false all the same.
    EXPECT_FALSE(ProcessRunning(child));
    waitpid(child, nullptr, 0);
#endif

    // The same process id in another boot of the system is another program.
    RecoveryCopy copy = Sample();
    copy.Pid = self;
    copy.Boot = CurrentBoot();
    EXPECT_TRUE(WriterRunning(copy));
    copy.Boot.clear();
    EXPECT_TRUE(WriterRunning(copy));
    // An editor of another machine may run there: its copies are its own.
    copy.Pid = std::int64_t{1} << 40;
    copy.Host = CurrentHost();
    EXPECT_FALSE(WriterRunning(copy));
    copy.Host = "another-machine";
    EXPECT_TRUE(WriterRunning(copy));
    copy.Host.clear();
    copy.Pid = self;
#ifdef __linux__
    ASSERT_FALSE(CurrentBoot().empty());
    copy.Boot = "00000000-0000-0000-0000-000000000000";
    // With an empty host the copy is judged on this machine: the pid is this process's own, yet a
    // boot id other than CurrentBoot makes the writer count as gone.
    EXPECT_FALSE(WriterRunning(copy));
#endif
}
