#include "base/ChangeMarks.h"

#include "base/LineChange.h"

#include <algorithm>
#include <utility>

namespace {

// Appends `hunk`, joined to the last hunk when no line lies between them. True when
// that joined hunks of unequal counts into one of equal counts.
bool Append(std::vector<LineHunk>& hunks, const LineHunk& hunk) {
    if (hunk.OldCount == 0 && hunk.NewCount == 0) {
        return false;
    }
    if (!hunks.empty()) {
        LineHunk& last = hunks.back();
        if (last.OldFirst + last.OldCount == hunk.OldFirst &&
            last.NewFirst + last.NewCount == hunk.NewFirst) {
            const bool wereUnequal = last.OldCount != last.NewCount;
            last.OldCount += hunk.OldCount;
            last.NewCount += hunk.NewCount;
            return wereUnequal && last.OldCount == last.NewCount;
        }
    }
    hunks.push_back(hunk);
    return false;
}

// Up to `count` lines of `text` from `at`, a line start.
std::vector<std::string_view> LinesFrom(std::string_view text, std::size_t at, std::size_t count) {
    std::vector<std::string_view> lines;
    while (lines.size() < count) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

} // namespace

void TChangeMarks::SetBaseline(std::string text) {
    baseline_ = std::move(text);
    lineStarts_.assign(1, 0);
    for (std::size_t at = baseline_.find('\n'); at != std::string::npos;
         at = baseline_.find('\n', at + 1)) {
        lineStarts_.push_back(at + 1);
    }
    hunks_.clear();
    pairsMayMatch_ = false;
}

std::string_view TChangeMarks::BaselineLine(std::size_t line) const {
    const std::size_t start = lineStarts_[line];
    const std::size_t end =
        line + 1 < lineStarts_.size() ? lineStarts_[line + 1] - 1 : baseline_.size();
    return std::string_view(baseline_).substr(start, end - start);
}

void TChangeMarks::Update(std::string_view before, std::string_view after) {
    const LineChange change = ChangedLines(before, after);
    if (change.None()) {
        return;
    }
    const auto newBreaks = static_cast<std::size_t>(
        std::count(after.begin() + static_cast<std::ptrdiff_t>(change.Begin),
                   after.begin() + static_cast<std::ptrdiff_t>(change.NewEnd), '\n'));
    // The change rewrote its OldLines broken lines and, when it runs to the end, the
    // unbroken last line too.
    const std::size_t rewritten = change.OldLines + (change.OldEnd == before.size() ? 1 : 0);
    if (newBreaks == change.OldLines &&
        TakeInPlace(change.FirstLine, LinesFrom(after, change.Begin, rewritten))) {
        const bool unequal = std::any_of(hunks_.begin(), hunks_.end(), [](const LineHunk& h) {
            return h.OldCount != h.NewCount;
        });
        if ((unequal || pairsMayMatch_) && after.size() == baseline_.size() && after == baseline_) {
            hunks_.clear();
            pairsMayMatch_ = false;
        }
        return;
    }
    Rediff(after);
}

// Where lines were rewritten in place, each keeps its counterpart: the baseline line
// it is aligned with outside the hunks, or its place in a hunk of equal counts, and is
// marked exactly when it differs from it. A line in a hunk of unequal counts has no
// counterpart of its own and stays there. Every other hunk is kept as it was, so this
// costs the lines plus the hunks. False, with nothing changed, when the lines do not
// fit the hunks: then `before` was not the text Update was last told.
bool TChangeMarks::TakeInPlace(std::size_t firstLine, const std::vector<std::string_view>& lines) {
    std::vector<LineHunk> result;
    result.reserve(hunks_.size() + lines.size());
    bool mixed = false;
    const std::size_t end = firstLine + lines.size();
    std::size_t line = firstLine;
    const auto take = [&](std::size_t baselineLine) {
        if (baselineLine >= lineStarts_.size()) {
            return false;
        }
        if (lines[line - firstLine] != BaselineLine(baselineLine)) {
            mixed |= Append(result, {baselineLine, 1, line, 1});
        }
        ++line;
        return true;
    };
    // Lines added and removed by the hunks so far: a line between hunks is aligned with
    // baseline line `line + removed - added`.
    std::size_t added = 0;
    std::size_t removed = 0;
    const auto takeBetween = [&](std::size_t upTo) {
        while (line < end && line < upTo) {
            if (line + removed < added || !take(line + removed - added)) {
                return false;
            }
        }
        return true;
    };
    for (const LineHunk& hunk : hunks_) {
        if (!takeBetween(hunk.NewFirst)) {
            return false;
        }
        const std::size_t hunkEnd = hunk.NewFirst + hunk.NewCount;
        if (line < end && line < hunkEnd && hunk.OldCount == hunk.NewCount) {
            std::size_t from = hunk.NewFirst; // the first line not yet given back
            while (line < end && line < hunkEnd) {
                const std::size_t before = line - from;
                mixed |=
                    Append(result, {hunk.OldFirst + (from - hunk.NewFirst), before, from, before});
                if (!take(hunk.OldFirst + (line - hunk.NewFirst))) {
                    return false;
                }
                from = line;
            }
            const std::size_t rest = hunkEnd - from;
            mixed |= Append(result, {hunk.OldFirst + (from - hunk.NewFirst), rest, from, rest});
        } else {
            mixed |= Append(result, hunk);
            line = std::max(line, hunkEnd);
        }
        added += hunk.NewCount;
        removed += hunk.OldCount;
    }
    if (!takeBetween(end)) {
        return false;
    }
    hunks_ = std::move(result);
    pairsMayMatch_ = pairsMayMatch_ || mixed;
    return true;
}

void TChangeMarks::Rediff(std::string_view shown) {
    // A coarse hunk of equal counts may hold lines equal to their counterparts; they
    // leave it, as TakeInPlace expects.
    std::vector<LineHunk> hunks;
    std::size_t line = 0;
    std::size_t at = 0;
    const auto next = [&] {
        const std::size_t lineEnd = std::min(shown.find('\n', at), shown.size());
        const std::string_view text = shown.substr(at, lineEnd - at);
        at = std::min(lineEnd + 1, shown.size());
        ++line;
        return text;
    };
    for (const LineHunk& hunk : DiffLines(baseline_, shown)) {
        if (hunk.OldCount != hunk.NewCount) {
            Append(hunks, hunk);
            continue;
        }
        while (line < hunk.NewFirst) {
            next();
        }
        std::size_t from = 0;
        for (std::size_t i = 0; i < hunk.NewCount; ++i) {
            if (next() == BaselineLine(hunk.OldFirst + i)) {
                Append(hunks, {hunk.OldFirst + from, i - from, hunk.NewFirst + from, i - from});
                from = i + 1;
            }
        }
        const std::size_t rest = hunk.NewCount - from;
        Append(hunks, {hunk.OldFirst + from, rest, hunk.NewFirst + from, rest});
    }
    hunks_ = std::move(hunks);
    pairsMayMatch_ = false;
}
