#pragma once

#include "base/LineDiff.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Which lines of a text shown in a view differ from its baseline, the text as last
// loaded or saved, kept up to date as the text changes. An edit that keeps the number
// of lines it touches (a knob turn rewrites one line) costs the lines it touched plus
// the hunks; one that adds or removes lines diffs the whole text again.
class TChangeMarks {
  public:
    // The text as loaded or saved: no marks.
    void SetBaseline(std::string text);
    const std::string& Baseline() const { return baseline_; }

    // The shown text went from `before` to `after`. `before` is the text Update was
    // last told, or the baseline; the caller keeps both.
    void Update(std::string_view before, std::string_view after);

    // The hunks that turn the baseline into the shown text: those of DiffLines, or as
    // valid a set. None exactly when the shown text is the baseline.
    const std::vector<LineHunk>& Hunks() const { return hunks_; }

  private:
    std::string_view BaselineLine(std::size_t line) const;
    void Rediff(std::string_view shown);
    bool TakeInPlace(std::size_t firstLine, const std::vector<std::string_view>& lines);

    std::string baseline_;
    std::vector<std::size_t> lineStarts_{0};
    // Outside the hunks each line equals its baseline line; inside a hunk of equal
    // counts each line differs from its counterpart, so that hunks of equal counts
    // alone never add up to the baseline text, and the text need not be compared.
    std::vector<LineHunk> hunks_;
    // Hunks of unequal counts joined into one of equal counts, whose lines were never
    // compared with their counterparts: until the next full diff, compare the text.
    bool pairsMayMatch_ = false;
};
