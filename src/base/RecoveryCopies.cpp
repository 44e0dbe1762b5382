/*
 * Saves unsaved work as recovery copies and reads it back. RecoveryBytes writes a signature line,
 * key=value header lines, a blank line, then the raw text; ParseRecoveryBytes reverses this within
 * fixed size bounds. WriteRecoveryCopy stores one copy atomically in an owner-only folder.
 * RecoveryCopies lists every parseable copy in that folder. WriterRunning checks the host, then
 * the boot, then the process id, to judge whether the copy's editor may still be running.
 */
#include "base/RecoveryCopies.h"

#include "base/TextFile.h"
#include "base/TextRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

// Every copy begins with these bytes, and ParseRecoveryBytes refuses anything without them, so
// unrelated files in the folder are passed over.
constexpr std::string_view Signature = "Quillkit recovery copy 1\n";
constexpr std::string_view Extension = ".recovery";
// A copy larger than this is no copy of ours: four oscillators of 1024 steps with long
// waves and notes stay far below it.
constexpr std::size_t MostCopyBytes = 64u << 20;
// The parser allows at most 16 keyed header lines plus the blank one, each up to 16384 bytes
// without its newline. WriteRecoveryCopy sets this 16 × 16384 = 262144 bytes aside from
// MostCopyBytes, so text may be 67108864 − 262144 = 66846720 bytes.
constexpr std::size_t MostHeaderLines = 16;
constexpr std::size_t MostHeaderLine = 16384;

// Two lowercase digits per byte, high half first: byte 0x2F gives "2f".
std::string Hex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Accepts only the lowercase digits Hex writes; odd length or any other character gives nothing.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// A whole decimal number of type T, or nothing.
template <typename T>
std::optional<T> Number(std::string_view text) {
    // from_chars must consume the whole text, so "12x", "", "+5" and an out-of-range value all
    // give nothing, while "-3" is accepted for signed T.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// No '/', '\\' or '.' can appear, so the id plus Extension names a file directly inside the
// folder.
bool ValidId(std::string_view id) {
    return !id.empty() && id.size() <= 128 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// A boot's name: the kernel's is a UUID; anything else is not taken.
bool ValidBoot(std::string_view boot) {
    return !boot.empty() && boot.size() <= 64 && std::all_of(boot.begin(), boot.end(), [](char c) {
        return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9') || c == '-';
    });
}

// A machine's name as host names are written: letters, digits, '.', '-' and '_'.
bool ValidHost(std::string_view host) {
    return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
}

// Throws before any path is built, so neither writing nor removing reaches a file outside
// `folder`.
std::filesystem::path CopyPath(const std::filesystem::path& folder, std::string_view id) {
    if (!ValidId(id)) {
        throw FileError("\"" + std::string(id) + "\" is no name for a recovery copy.");
    }
    return folder / (std::string(id) + std::string(Extension));
}

#ifdef _WIN32
// Read wide: the narrow environment holds the ANSI code page's bytes, which a user name
// outside it does not survive.
std::filesystem::path FromEnvironment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
#else
std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}
#endif

} // namespace

bool RecoveryCopy::operator==(const RecoveryCopy& other) const {
    // Two empty fingerprints are equal, an empty and a set one differ, and otherwise size, time
    // and hash must all match.
    const auto same = [](const std::optional<FileFingerprint>& a,
                         const std::optional<FileFingerprint>& b) {
        return a.has_value() == b.has_value() &&
               (!a || (a->Size == b->Size && a->Time == b->Time && a->Hash == b->Hash));
    };
    return Id == other.Id && File == other.File && same(Known, other.Known) &&
           SavedAt == other.SavedAt && Pid == other.Pid && Boot == other.Boot &&
           Host == other.Host && Text == other.Text;
}

std::filesystem::path RecoveryFolder() {
#ifdef _WIN32
    std::filesystem::path base = FromEnvironment(L"LOCALAPPDATA");
#else
    // A relative XDG_STATE_HOME falls back to HOME; with no HOME either the path stays empty and
    // no app folders are added.
    std::filesystem::path base = FromEnvironment("XDG_STATE_HOME");
    // The variable must name an absolute folder; otherwise the default holds.
    if (base.empty() || !base.is_absolute()) {
        const std::filesystem::path home = FromEnvironment("HOME");
        base = home.empty() ? std::filesystem::path() : home / ".local" / "state";
    }
#endif
    return base.empty() ? base : base / "Norvex" / "Quillkit" / "recovery";
}

std::string RecoveryBytes(const RecoveryCopy& copy) {
    std::string bytes(Signature);
    const auto line = [&bytes](std::string_view key, std::string_view value) {
        bytes += key;
        bytes += '=';
        bytes += value;
        bytes += '\n';
    };
    // The path goes in as hex of its UTF-8 bytes, so a newline or '=' in a file name cannot break
    // a header line.
    const std::u8string file = copy.File.u8string();
    line("file", Hex(std::string_view(reinterpret_cast<const char*>(file.data()), file.size())));
    // Size, time and hash are written together or not at all, which the parser requires.
    if (copy.Known) {
        line("size", std::to_string(copy.Known->Size));
        line("time", std::to_string(copy.Known->Time.time_since_epoch().count()));
        line("hash", std::to_string(copy.Known->Hash));
    }
    line("saved", std::to_string(copy.SavedAt));
    line("pid", std::to_string(copy.Pid));
    // Boot and host are written only when the parser would accept them, so a copy never becomes
    // unreadable by its own header.
    if (ValidBoot(copy.Boot)) {
        line("boot", copy.Boot);
    }
    if (ValidHost(copy.Host)) {
        line("host", copy.Host);
    }
    // The blank line ends the header; the text follows unescaped, since the parser takes all the
    // rest.
    bytes += '\n';
    bytes += copy.Text;
    return bytes;
}

std::optional<RecoveryCopy> ParseRecoveryBytes(std::string_view bytes, std::string id) {
    if (!bytes.starts_with(Signature)) {
        return std::nullopt;
    }
    RecoveryCopy copy;
    copy.Id = std::move(id);
    std::size_t at = Signature.size();
    std::optional<std::int64_t> size;
    std::optional<std::int64_t> time;
    std::optional<std::uint64_t> hash;
    bool file = false;
    bool pid = false;
    // Each header line must end in a newline within the bounds, so bytes with no blank line are
    // refused.
    for (std::size_t lines = 0;; ++lines) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos || lines > MostHeaderLines || end - at > MostHeaderLine) {
            return std::nullopt;
        }
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (line.empty()) {
            break;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "file") {
            const std::optional<std::string> path = FromHex(value);
            if (!path) {
                return std::nullopt;
            }
            copy.File = std::filesystem::path(std::u8string(path->begin(), path->end()));
            file = true;
            continue;
        }
        if (key == "boot") {
            if (!ValidBoot(value)) {
                return std::nullopt;
            }
            copy.Boot = std::string(value);
            continue;
        }
        if (key == "host") {
            if (!ValidHost(value)) {
                return std::nullopt;
            }
            copy.Host = std::string(value);
            continue;
        }
        if (key == "hash") {
            hash = Number<std::uint64_t>(value);
            if (!hash) {
                return std::nullopt;
            }
            continue;
        }
        // Unknown keys are skipped but still count against the line limits.
        if (key != "size" && key != "time" && key != "saved" && key != "pid") {
            continue; // a later version's: passed over
        }
        const std::optional<std::int64_t> number = Number<std::int64_t>(value);
        if (!number) {
            return std::nullopt;
        }
        // A negative size is read but not stored, leaving the fingerprint incomplete; a pid of
        // zero or less leaves `pid` false, so the copy is refused.
        if (key == "size" && *number >= 0) {
            size = number;
        } else if (key == "time") {
            time = number;
        } else if (key == "saved") {
            copy.SavedAt = *number;
        } else if (key == "pid" && *number > 0) {
            copy.Pid = *number;
            pid = true;
        }
    }
    // The file and the pid are required, and size, time and hash must be all or none: size and
    // time without hash give true != false, so nothing.
    if (!file || !pid || (size || time || hash) != (size && time && hash)) {
        return std::nullopt;
    }
    if (size) {
        // The time is a raw count of file_time_type ticks, as RecoveryBytes wrote it.
        copy.Known = FileFingerprint{
            static_cast<std::uintmax_t>(*size),
            std::filesystem::file_time_type(std::filesystem::file_time_type::duration(*time)),
            *hash};
    }
    copy.Text = std::string(bytes.substr(at));
    return copy;
}

void WriteRecoveryCopy(const std::filesystem::path& folder, const RecoveryCopy& copy) {
    const std::filesystem::path path = CopyPath(folder, copy.Id);
    // Checked before anything touches the disk, so every written copy stays within the size
    // RecoveryCopies reads back.
    if (copy.Text.size() > MostCopyBytes - MostHeaderLines * MostHeaderLine) {
        throw FileError("The unsaved work of " +
                        (copy.File.empty() ? std::string("a new document") : PathText(copy.File)) +
                        " is too large to be kept for recovery.");
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Unsaved work is the user's alone, whatever the document's file allows.
    if (!ec) {
        // Replaces the folder's mode on each write, including for a folder that already existed.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    if (ec) {
        throw FileError("The recovery folder " + PathText(folder) +
                        " could not be made: " + ec.message());
    }
    WriteFileAtomically(path, RecoveryBytes(copy));
}

std::vector<RecoveryCopy> RecoveryCopies(const std::filesystem::path& folder) {
    std::vector<RecoveryCopy> copies;
    std::error_code ec;
    // Listing stops at the first iteration error; the copies found so far are still sorted and
    // returned.
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::filesystem::path& path = entry->path();
        const std::string id = path.stem().string();
        if (path.extension() != Extension || !ValidId(id) || !entry->is_regular_file(ec)) {
            continue;
        }
        try {
            // One byte more than a copy may hold tells a larger file from a whole one.
            const std::string bytes = ReadFileBytesUpTo(path, MostCopyBytes + 1);
            if (bytes.size() > MostCopyBytes) {
                continue;
            }
            if (std::optional<RecoveryCopy> copy = ParseRecoveryBytes(bytes, id)) {
                copies.push_back(std::move(*copy));
            }
        } catch (const FileError&) {
            // Gone meanwhile, or unreadable: not offered.
        }
    }
    // Ties in SavedAt are ordered by Id, so two listings of the same folder give the same order.
    std::sort(copies.begin(), copies.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        return a.SavedAt != b.SavedAt ? a.SavedAt < b.SavedAt : a.Id < b.Id;
    });
    return copies;
}

void RemoveRecoveryCopy(const std::filesystem::path& folder, std::string_view id) {
    std::error_code ec;
    // Errors are ignored, so a copy that is already gone is not a failure; an invalid id still
    // throws from CopyPath.
    std::filesystem::remove(CopyPath(folder, id), ec);
}

bool ProcessRunning(std::int64_t pid) {
    if (pid <= 0) {
        return false;
    }
#ifdef _WIN32
    // Failing to open the process, for any reason, counts as not running.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) {
        return false;
    }
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // A pid beyond the 32-bit range names no process, and this check keeps it out of the pid_t
    // cast.
    if (pid > static_cast<std::int64_t>(INT32_MAX)) {
        return false;
    }
    // Signal 0 asks only whether the process is there; one of another user's is too.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) {
        return false;
    }
#ifdef __linux__
    // A killed editor whose parent has not yet reaped it is still there, as a zombie:
    // it runs no more. Its state follows the last ')' of /proc/PID/stat.
    try {
        const std::string stat = ReadFileBytesUpTo("/proc/" + std::to_string(pid) + "/stat", 4096);
        // rfind, because the command name in parentheses may itself contain ')'. In "123 (ed) Z 1
        // …" the state sits two places after the last ')', past the space.
        const std::size_t name = stat.rfind(')');
        if (name != std::string::npos && name + 2 < stat.size()) {
            const char state = stat[name + 2];
            return state != 'Z' && state != 'X';
        }
    } catch (const FileError&) {
        // Gone meanwhile, or no /proc: the signal's answer holds.
    }
#endif
    return true;
#endif
}

std::string CurrentBoot() {
#ifdef __linux__
    try {
        std::string boot = ReadFileBytesUpTo("/proc/sys/kernel/random/boot_id", 64);
        // The kernel ends the id with a newline; an id that is still invalid after stripping gives
        // empty, so it is not written.
        while (!boot.empty() && (boot.back() == '\n' || boot.back() == '\r')) {
            boot.pop_back();
        }
        return ValidBoot(boot) ? boot : std::string();
    } catch (const FileError&) {
        return {};
    }
#else
    return {};
#endif
}

std::string CurrentHost() {
#ifdef _WIN32
    // A NetBIOS name: ASCII, which the narrow environment keeps whole.
    const char* name = std::getenv("COMPUTERNAME");
    std::string host = name ? name : "";
#else
    std::array<char, 256> buffer{};
    std::string host;
    // One byte is held back from the zero-filled buffer, so the name stays terminated even if
    // gethostname truncates it without a terminator.
    if (gethostname(buffer.data(), buffer.size() - 1) == 0) {
        host = buffer.data();
    }
#endif
    return ValidHost(host) ? host : std::string();
}

bool WriterRunning(const RecoveryCopy& copy) {
    // A copy from another machine counts as running, because this machine cannot see its
    // processes.
    if (!copy.Host.empty()) {
        // Computed once per process; an empty current host or boot skips its check.
        static const std::string host = CurrentHost();
        if (!host.empty() && host != copy.Host) {
            return true;
        }
    }
    if (!copy.Boot.empty()) {
        static const std::string boot = CurrentBoot();
        // A different boot means the writer's process ended with that boot, and its pid may now
        // belong to another program.
        if (!boot.empty() && boot != copy.Boot) {
            return false;
        }
    }
    return ProcessRunning(copy.Pid);
}
