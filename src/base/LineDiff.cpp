#include "base/LineDiff.h"

#include "base/LineChange.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Gives each distinct line a number, so that the search compares numbers. Equal
// hashes are confirmed on the bytes: a collision never makes two lines the same.
class TLineNumbers {
  public:
    explicit TLineNumbers(std::size_t lines) {
        std::size_t capacity = 16;
        while (capacity < 2 * lines) {
            capacity *= 2;
        }
        slots_.resize(capacity);
        lines_.reserve(lines);
    }

    // At most `lines` distinct lines (the constructor's), so that the table is never
    // more than half full and every probe meets an empty slot.
    std::uint32_t Of(std::string_view line) {
        const std::size_t hash = std::hash<std::string_view>{}(line);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.Number == 0) {
                lines_.push_back(line);
                slot = {hash, static_cast<std::uint32_t>(lines_.size())};
                return slot.Number;
            }
            if (slot.Hash == hash && lines_[slot.Number - 1] == line) {
                return slot.Number;
            }
        }
    }

  private:
    struct Slot {
        std::size_t Hash = 0;
        std::uint32_t Number = 0; // 0: empty
    };
    std::vector<Slot> slots_;
    std::vector<std::string_view> lines_;
};

// Line counts and positions as the search keeps them: half the memory of std::size_t
// in the rounds it keeps for the way back. DiffLines hands it no more lines than fit.
using Index = std::int32_t;
constexpr std::size_t MostLines = std::size_t{1} << 29;

// Myers' greedy search for the shortest edit script (1986): round d holds the furthest
// point reached with d lines added or removed on each diagonal k = x - y that such a
// path can end on (-d, -d + 2, ..., d), k at slot (k + d) / 2. All rounds are kept, as
// the way back needs them: O(D^2) memory, each round in a block of its own, so that
// none is ever copied. Past the grid's edges no lines match, so the search runs as if
// on endlessly padded texts, whose shortest path to (n, m) stays inside. Returns false
// when more than `maxEdits` lines would be added or removed.
bool ShortestEdit(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                  std::size_t maxEdits, std::vector<LineHunk>& hunks) {
    const auto n = static_cast<Index>(a.size());
    const auto m = static_cast<Index>(b.size());
    const auto slide = [&](Index x, Index y) {
        while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) {
            ++x;
            ++y;
        }
        return x;
    };
    const auto found = [&](Index x, Index k) { return x >= n && x - k >= m; };
    std::vector<std::vector<Index>> reach{{slide(0, 0)}};
    // Whether the path to slot i of round d came down (a line added) from slot i of the
    // round before, rather than right (a line removed) from slot i - 1.
    const auto cameDown = [&](std::size_t d, std::size_t i) {
        return i == 0 || (i != d && reach[d - 1][i - 1] < reach[d - 1][i]);
    };

    std::size_t end = 0; // the slot of (n, m) in the last round
    bool done = found(reach[0][0], 0);
    const std::size_t most = std::min(maxEdits, a.size() + b.size());
    while (!done) {
        const std::size_t d = reach.size();
        if (d > most) {
            return false;
        }
        const std::vector<Index>& previous = reach.back();
        std::vector<Index> current(d + 1);
        for (std::size_t i = 0; i <= d && !done; ++i) {
            // The further of a step down from diagonal k + 1 and a step right from k - 1,
            // as cameDown tells them apart.
            const Index x = i == 0   ? previous[0]
                            : i == d ? previous[i - 1] + 1
                                     : std::max(previous[i - 1] + 1, previous[i]);
            const Index k = static_cast<Index>(2 * i) - static_cast<Index>(d);
            current[i] = slide(x, x - k);
            done = found(current[i], k);
            end = i;
        }
        reach.push_back(std::move(current));
    }

    // Back from (n, m): each round's step, with the lines slid along after it, is an
    // edit; edits with no common line between them make one hunk.
    hunks.clear();
    Index x = n;
    std::size_t i = end;
    for (std::size_t d = reach.size() - 1; d > 0; --d) {
        const bool down = cameDown(d, i);
        const std::size_t from = down ? i : i - 1;
        const Index fromX = reach[d - 1][from];
        const Index fromY = fromX - (static_cast<Index>(2 * from) - static_cast<Index>(d - 1));
        const Index stepX = down ? fromX : fromX + 1; // where the slide to x began
        const Index stepY = down ? fromY + 1 : fromY;
        const LineHunk edit{
            static_cast<std::size_t>(fromX), static_cast<std::size_t>(stepX - fromX),
            static_cast<std::size_t>(fromY), static_cast<std::size_t>(stepY - fromY)};
        if (!hunks.empty() && stepX == x) {
            LineHunk& next = hunks.back();
            next.OldFirst = edit.OldFirst;
            next.OldCount += edit.OldCount;
            next.NewFirst = edit.NewFirst;
            next.NewCount += edit.NewCount;
        } else {
            hunks.push_back(edit);
        }
        x = fromX;
        i = from;
    }
    std::reverse(hunks.begin(), hunks.end());
    return true;
}

} // namespace

std::vector<LineHunk> DiffLines(std::string_view before, std::string_view after,
                                std::size_t maxEdits) {
    // The lines the bytes show to be common stay out: those before the change and,
    // unless it runs to the end, those after it (the last piece split off is then the
    // empty start of the first of them).
    const LineChange change = ChangedLines(before, after);
    if (change.None()) {
        return {};
    }
    std::vector<std::string_view> oldLines =
        SplitLines(before.substr(change.Begin, change.OldEnd - change.Begin));
    std::vector<std::string_view> newLines =
        SplitLines(after.substr(change.Begin, change.NewEnd - change.Begin));
    if (change.OldEnd != before.size()) {
        oldLines.pop_back();
        newLines.pop_back();
    }
    std::size_t head = 0;
    while (head < oldLines.size() && head < newLines.size() && oldLines[head] == newLines[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < oldLines.size() - head && tail < newLines.size() - head &&
           oldLines[oldLines.size() - 1 - tail] == newLines[newLines.size() - 1 - tail]) {
        ++tail;
    }
    const std::size_t n = oldLines.size() - head - tail;
    const std::size_t m = newLines.size() - head - tail;
    if (n == 0 && m == 0) {
        return {};
    }
    const std::size_t first = change.FirstLine + head;
    const LineHunk middle{first, n, first, m};
    // Only added or only removed lines are one hunk, however many; and no fewer edits
    // than the difference in length can do.
    if (n == 0 || m == 0 || std::max(n, m) - std::min(n, m) > maxEdits || n > MostLines ||
        m > MostLines) {
        return {middle};
    }

    TLineNumbers numbers(n + m);
    std::vector<std::uint32_t> a(n);
    std::vector<std::uint32_t> b(m);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = numbers.Of(oldLines[head + i]);
    }
    for (std::size_t i = 0; i < m; ++i) {
        b[i] = numbers.Of(newLines[head + i]);
    }
    std::vector<LineHunk> hunks;
    if (!ShortestEdit(a, b, maxEdits, hunks)) {
        return {middle};
    }
    for (LineHunk& hunk : hunks) {
        hunk.OldFirst += first;
        hunk.NewFirst += first;
    }
    return hunks;
}
