#pragma once

#include "base/FileFingerprint.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Copies of unsaved work, kept in the user's state folder (never beside the document,
// whose file they never touch), so that a crash or a killed editor loses nothing: the
// text Save would write, and what is needed to offer it back.
struct RecoveryCopy {
    // The copy's name in its folder: letters, digits, '-' and '_' only.
    std::string Id;
    // The document's file; empty for an untitled one.
    std::filesystem::path File;
    // The file as the document last knew it, to tell whether it changed since.
    std::optional<FileFingerprint> Known;
    // When the copy was written, in seconds since 1970.
    std::int64_t SavedAt = 0;
    // The editor that wrote it, and the system's boot it ran in (empty where the system
    // does not tell): after a restart the same process id may be another program's.
    std::int64_t Pid = 0;
    std::string Boot;
    // The machine it ran on (empty where unknown): a home folder shared by machines
    // holds the copies of editors running elsewhere, which are theirs.
    std::string Host;
    std::string Text;
    bool operator==(const RecoveryCopy& other) const;
};

// The per-user folder of the copies: $XDG_STATE_HOME (or ~/.local/state) off Windows,
// %LOCALAPPDATA% on Windows, then Norvex/Quillkit/recovery. Empty when the environment
// names no home at all.
std::filesystem::path RecoveryFolder();

// A copy as its file holds it, and read back from untrusted bytes: nothing when the bytes
// are not a whole copy (a header of bounded lines, then the text).
std::string RecoveryBytes(const RecoveryCopy& copy);
std::optional<RecoveryCopy> ParseRecoveryBytes(std::string_view bytes, std::string id);

// Writes the copy into `folder` (made when missing) atomically: a crash while writing
// leaves the copy before. Throws FileError.
void WriteRecoveryCopy(const std::filesystem::path& folder, const RecoveryCopy& copy);
// Every whole copy in `folder`, oldest first; damaged or foreign files are passed over.
std::vector<RecoveryCopy> RecoveryCopies(const std::filesystem::path& folder);
// Takes the copy away; nothing when there is none.
void RemoveRecoveryCopy(const std::filesystem::path& folder, std::string_view id);

// Whether a process of that id is running now (the editor that wrote a copy).
bool ProcessRunning(std::int64_t pid);
// This boot of the system, as the kernel names it; empty where it does not.
std::string CurrentBoot();
// This machine's name; empty where it has none a copy can hold.
std::string CurrentHost();
// Whether the editor that wrote `copy` may be running now: its process, in this boot;
// or any editor on another machine, which this one cannot see.
bool WriterRunning(const RecoveryCopy& copy);
