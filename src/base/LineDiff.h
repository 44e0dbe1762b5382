#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Lines here are the pieces of a text split at '\n', the breaks left out; the last
// piece is a line too, even when empty, so "a\r\nb\r\n" has the lines "a\r", "b\r" and
// "", and "" has one line: a plain text view's blocks, line i being block i. Lines
// compare by their bytes, '\r' included.

// A run of lines that differ: OldCount lines from OldFirst of the old text stand where
// NewCount lines from NewFirst of the new text stand (either count may be 0).
struct LineHunk {
    std::size_t OldFirst = 0;
    std::size_t OldCount = 0;
    std::size_t NewFirst = 0;
    std::size_t NewCount = 0;

    bool operator==(const LineHunk&) const = default;
};

// Beyond this many lines added plus removed DiffLines stops looking for the fine diff,
// so that a view can diff on each edit: with it, two unrelated texts of 28 673 lines
// take about 13 ms in a Release build, and the costliest texts found (lines drawn at
// random from two, where every diagonal holds short runs) about 30 ms; 2500 would make
// those 40 ms. bench/line_diff_bench prints the figures.
inline constexpr std::size_t DefaultMaxLineEdits = 2000;

// The hunks that turn `before` into `after`, in order, none adjacent to another
// (adjacent runs merge), minimal in lines added plus removed. Where more than
// `maxEdits` lines would have to be added or removed, the part between the common
// first and last lines is given as one hunk instead: never wrong, only coarse, and
// the time stays O((N + M) * maxEdits), the memory O(maxEdits^2 + N + M).
std::vector<LineHunk> DiffLines(std::string_view before, std::string_view after,
                                std::size_t maxEdits = DefaultMaxLineEdits);
