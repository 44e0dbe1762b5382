/*
 * Tests DiffLines, which gives the hunks that turn one text's lines into another's, and
 * TChangeMarks, which keeps such hunks between a baseline and a text as it is edited step by step.
 * Table cases check exact hunks. Seeded random cases check that the hunks apply, through Turns,
 * and for DiffLines that their changed-line count matches a longest-common-subsequence minimum.
 * Split and Join define a line as the piece between '\n's, so a trailing break gives an empty last
 * line and a '\r' stays inside its line. Other cases pass a cap on edits and expect the differing
 * middle as one coarse hunk.
 */
#include "base/ChangeMarks.h"
#include "base/LineDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Hunks as failures show them.
void PrintTo(const LineHunk& h, std::ostream* out) {
    *out << "{" << h.OldFirst << ", " << h.OldCount << ", " << h.NewFirst << ", " << h.NewCount
         << "}";
}

namespace {

using Lines = std::vector<std::string>;

// The lines as the tests read them, on their own: the pieces between '\n's.
Lines Split(const std::string& text) {
    // Starting with one empty line makes N breaks give N + 1 lines: an empty text is one empty
    // line and "a\n" is {"a", ""}, so Join(Split(t)) gives t back.
    Lines lines(1);
    for (const char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::string Join(const Lines& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    return text;
}

// Whether the hunks are in order, none empty nor adjacent to another, within both
// texts, and turn `before` into `after` when done: the old lines between hunks kept,
// each hunk's old lines replaced by its new ones.
testing::AssertionResult Turns(const std::vector<LineHunk>& hunks, const std::string& before,
                               const std::string& after) {
    const Lines oldLines = Split(before);
    const Lines newLines = Split(after);
    Lines done;
    // oldAt is the first old line that no hunk has yet passed; each hunk's old range must start at
    // or after it.
    std::size_t oldAt = 0;
    for (std::size_t i = 0; i < hunks.size(); ++i) {
        const LineHunk& h = hunks[i];
        const std::string which = "hunk " + std::to_string(i) + " {" + std::to_string(h.OldFirst) +
                                  ", " + std::to_string(h.OldCount) + ", " +
                                  std::to_string(h.NewFirst) + ", " + std::to_string(h.NewCount) +
                                  "}";
        if (h.OldCount + h.NewCount == 0) {
            return testing::AssertionFailure() << which << " is empty";
        }
        // Past the first hunk, a hunk starting right where the previous one ended would touch it,
        // so it is rejected as adjacent; the first hunk may start at 0.
        if (h.OldFirst < oldAt || (i > 0 && h.OldFirst == oldAt)) {
            return testing::AssertionFailure() << which << " is out of order or adjacent";
        }
        if (h.OldFirst + h.OldCount > oldLines.size() ||
            h.NewFirst + h.NewCount > newLines.size()) {
            return testing::AssertionFailure() << which << " reaches past a text's end";
        }
        done.insert(done.end(), oldLines.begin() + static_cast<std::ptrdiff_t>(oldAt),
                    oldLines.begin() + static_cast<std::ptrdiff_t>(h.OldFirst));
        if (done.size() != h.NewFirst) {
            return testing::AssertionFailure() << which << " lands on new line " << done.size();
        }
        done.insert(done.end(), newLines.begin() + static_cast<std::ptrdiff_t>(h.NewFirst),
                    newLines.begin() + static_cast<std::ptrdiff_t>(h.NewFirst + h.NewCount));
        oldAt = h.OldFirst + h.OldCount;
    }
    // The old lines after the last hunk are kept. Comparing the joined text, rather than the
    // lines, also checks the last break.
    done.insert(done.end(), oldLines.begin() + static_cast<std::ptrdiff_t>(oldAt), oldLines.end());
    if (Join(done) != after) {
        return testing::AssertionFailure() << "the hunks make\n" << Join(done);
    }
    return testing::AssertionSuccess();
}

// Counts lines removed plus lines added, so a line changed in place counts twice, as in {3, 1, 3,
// 1}.
std::size_t ChangedLineCount(const std::vector<LineHunk>& hunks) {
    std::size_t count = 0;
    for (const LineHunk& h : hunks) {
        count += h.OldCount + h.NewCount;
    }
    return count;
}

// The fewest lines added plus removed, from the longest common subsequence of lines
// found the plain O(N * M) way.
std::size_t FewestChangedLines(const std::string& before, const std::string& after) {
    const Lines a = Split(before);
    const Lines b = Split(after);
    // common[i][j] holds the LCS length of a from i and b from j, filled backwards from the ends;
    // the extra row and column of zeros stand for an empty rest.
    std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                                 std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    // Counts the lines outside the LCS on both sides: for "a\nb" against "a\nc" the LCS is 1, so
    // the result is 2 + 2 - 2 = 2.
    return a.size() + b.size() - 2 * common[0][0];
}

std::string Block(const std::string& wave, int hold) {
    return "instrument = " + wave +
           "\r\nvolume = 100\r\ntranspose = 0\r\nhold = " + std::to_string(hold) +
           "\r\nblend = 1000\r\nrelease = 30\r\nloop = 0\r\n";
}

// A text in the shape the editor shows: blocks of seven lines, most of them repeated
// from block to block, as the diff meets them.
class TRandomText {
  public:
    explicit TRandomText(unsigned seed) : random_(seed) {}

    // Uniform over 0 to bound - 1; bound must be at least 1.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    Lines MakeLines(int blocks) {
        Lines lines;
        for (int i = 0; i < blocks; ++i) {
            const Lines block = Split(Block(Wave(), Hold()));
            // Dropping each block's empty last piece joins blocks without blank lines. The single
            // empty line appended afterwards stands for the final break, so 2 blocks give 15
            // lines.
            lines.insert(lines.end(), block.begin(), block.end() - 1);
        }
        lines.emplace_back();
        return lines;
    }

    // One random edit: a value rewritten, a block added or taken away, a line
    // repeated or dropped, two lines swapped, or the last break added or taken away.
    void Edit(Lines& lines) {
        // Gives a random index below size + extra; an extra of 1 also allows the position just
        // past the end, for inserting.
        const auto at = [&](std::size_t extra) {
            return static_cast<std::size_t>(Below(static_cast<int>(lines.size() + extra)));
        };
        const auto place = [&](std::size_t i) {
            return lines.begin() + static_cast<std::ptrdiff_t>(i);
        };
        // lines is never empty here: MakeLines ends with a line and no case below empties the
        // list, so at(0) always has a range.
        switch (Below(7)) {
        // Two of the seven outcomes rewrite a value line, so that edit comes twice as often as
        // each other kind; the '\r' keeps the CR LF shape.
        case 0:
        case 1:
            lines[at(0)] = "hold = " + std::to_string(Hold()) + "\r";
            break;
        case 2: {
            const Lines block = Split(Block(Wave(), Hold()));
            lines.insert(place(at(1)), block.begin(), block.end() - 1);
            break;
        }
        case 3: {
            const std::size_t first = at(0);
            // Removes up to seven lines but stops before the last one, so the last piece, and with
            // it the final break or unbroken line, stays.
            lines.erase(place(first), place(std::min(lines.size() - 1, first + 7)));
            break;
        }
        case 4: {
            const std::size_t i = at(0);
            if (Below(2) == 0) {
                lines.insert(place(i), lines[i]);
            } else if (lines.size() > 1) {
                lines.erase(place(i));
            }
            break;
        }
        case 5:
            // The two indices are drawn separately and may be equal, which leaves the lines as
            // they were.
            std::swap(lines[at(0)], lines[at(0)]);
            break;
        default:
            // An empty last piece means the text ends in a break, so this takes that break away or
            // adds it.
            if (lines.back().empty() && lines.size() > 1) {
                lines.pop_back();
            } else {
                lines.emplace_back();
            }
        }
    }

  private:
    // Waves are A, B or C and holds are 250, 260 or 270, so blocks often repeat and the diff meets
    // equal lines far apart.
    std::string Wave() { return std::string(1, static_cast<char>('A' + Below(3))); }
    int Hold() { return 250 + 10 * Below(3); }

    std::mt19937 random_;
};

} // namespace

TEST(LineDiff, FindsTheHunksOfSmallEdits) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
        std::vector<LineHunk> hunks;
    };
    const std::string a = Block("A", 250);
    const std::string b = Block("B", 260);
    const std::string z = Block("C", 270);
    const Case cases[] = {
        {"a changed value line", a + z, Block("A", 255) + z, {{3, 1, 3, 1}}},
        {"an inserted block of 7 lines", a + z, a + b + z, {{7, 0, 7, 7}}},
        {"a removed block", a + b + z, a + z, {{7, 7, 7, 0}}},
        {"changes at the start and the end",
         "a\nb\nc\nd",
         "z\nb\nc\ny",
         {{0, 1, 0, 1}, {3, 1, 3, 1}}},
        {"two changes with a common line between",
         "a\nb\nc\nd\n",
         "a\nB\nc\nD\n",
         {{1, 1, 1, 1}, {3, 1, 3, 1}}},
        {"a line replaced next to a line removed", "a\nb\nc\nd\n", "a\nB\nd\n", {{1, 2, 1, 1}}},
        {"a line moved to the end", "a\nb\nc\nd", "b\nc\nd\na", {{0, 1, 0, 0}, {4, 0, 3, 1}}},
        {"both empty", "", "", {}},
        {"from nothing", "", "a\nb\n", {{0, 0, 0, 2}}},
        {"to nothing", "a\nb\n", "", {{0, 2, 0, 0}}},
        {"the same text", a + b, a + b, {}},
        {"the unbroken last line changed", "a\nb", "a\nc", {{1, 1, 1, 1}}},
        {"a last break added", "a\nb", "a\nb\n", {{2, 0, 2, 1}}},
        {"a last break taken away", "a\nb\n", "a\nb", {{2, 1, 2, 0}}},
        {"CR LF against LF", "a\r\nb\r\nc\r\n", "a\r\nb\nc\r\n", {{1, 1, 1, 1}}},
        {"a break inside a line", "ab\nc\n", "a\nb\nc\n", {{0, 1, 0, 2}}},
    };
    for (const Case& c : cases) {
        const std::vector<LineHunk> hunks = DiffLines(c.before, c.after);
        EXPECT_EQ(hunks, c.hunks) << c.what;
        EXPECT_TRUE(Turns(hunks, c.before, c.after)) << c.what;
    }
}

// Each of the 300 seeds makes 1 to 6 blocks and 1 to 8 edits. The hunks must apply and their count
// must equal the LCS minimum. ASSERT_TRUE leaves the test at the first seed whose hunks do not
// apply.
TEST(LineDiff, RandomEditsGiveFewestChangedLinesInHunksThatApply) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandomText random(seed);
        const Lines start = random.MakeLines(1 + random.Below(6));
        Lines edited = start;
        const int edits = 1 + random.Below(8);
        for (int i = 0; i < edits; ++i) {
            random.Edit(edited);
        }
        const std::string before = Join(start);
        const std::string after = Join(edited);
        const std::vector<LineHunk> hunks = DiffLines(before, after);
        ASSERT_TRUE(Turns(hunks, before, after)) << "seed " << seed;
        EXPECT_EQ(ChangedLineCount(hunks), FewestChangedLines(before, after)) << "seed " << seed;
    }
}

TEST(LineDiff, PastTheCapGivesTheDifferingMiddleAsOneHunk) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
        std::size_t maxEdits;
        std::vector<LineHunk> hunks;
    };
    const std::string twoChanges[] = {"h\na\nb\nc\nd\nt", "h\na\nX\nc\nY\nt"};
    // Between the common "h" and the common "b", "t", old "a" faces new X, a, Y, Z, W; past the
    // cap these become the single hunk {1, 1, 1, 5}.
    const std::string fourAdded[] = {"h\na\nb\nt", "h\nX\na\nY\nZ\nW\nb\nt"};
    // Even a cap of 0 gives exact hunks when the texts differ by one run of added or removed lines
    // between a common head and tail.
    const Case cases[] = {
        {"4 edits, at most 4", twoChanges[0], twoChanges[1], 4, {{2, 1, 2, 1}, {4, 1, 4, 1}}},
        {"4 edits, at most 3", twoChanges[0], twoChanges[1], 3, {{2, 3, 2, 3}}},
        {"4 lines added around others, at most 4",
         fourAdded[0],
         fourAdded[1],
         4,
         {{1, 0, 1, 1}, {2, 0, 3, 3}}},
        {"4 lines longer, at most 3", fourAdded[0], fourAdded[1], 3, {{1, 1, 1, 5}}},
        {"only lines added, at most 0", "a\nb\n", "a\nX\nY\nZ\nb\n", 0, {{1, 0, 1, 3}}},
        {"only lines removed, at most 0", "a\nX\nY\nZ\nb\n", "a\nb\n", 0, {{1, 3, 1, 0}}},
        {"the same text, at most 0", "a\nb\n", "a\nb\n", 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<LineHunk> hunks = DiffLines(c.before, c.after, c.maxEdits);
        EXPECT_EQ(hunks, c.hunks) << c.what;
        EXPECT_TRUE(Turns(hunks, c.before, c.after)) << c.what;
    }

    // Two texts with nothing in common but their first and last lines, long enough to
    // pass the default cap.
    std::string before = "first\n";
    std::string after = "first\n";
    for (int i = 0; i < 2000; ++i) {
        before += "old " + std::to_string(i) + "\n";
        after += "new " + std::to_string(i) + "\n";
    }
    before += "last";
    after += "new one more\nlast";
    const std::vector<LineHunk> hunks = DiffLines(before, after);
    EXPECT_EQ(hunks, (std::vector<LineHunk>{{1, 2000, 1, 2001}}));
    EXPECT_TRUE(Turns(hunks, before, after));
}

namespace {

// A view's marks fed a sequence of texts: each one Update() from the one before.
std::vector<LineHunk> MarksAfter(const std::string& baseline,
                                 const std::vector<std::string>& texts) {
    // Each Update is given the text shown so far and the next one, as a view would report an edit;
    // the hunks are kept against the baseline.
    TChangeMarks marks;
    marks.SetBaseline(baseline);
    std::string shown = baseline;
    for (const std::string& text : texts) {
        marks.Update(shown, text);
        shown = text;
    }
    return marks.Hunks();
}

} // namespace

TEST(ChangeMarks, MarkEachLineThatDiffersFromItsCounterpart) {
    struct Case {
        const char* what;
        std::string baseline;
        std::vector<std::string> texts;
        std::vector<LineHunk> hunks;
    };
    const std::string a = Block("A", 250);
    const std::string b = Block("B", 250);
    // Marks compare each line with its counterpart in the baseline. A line rewritten to its
    // baseline value loses its mark, while a line rewritten with the same changed text keeps it.
    // Touching changes form one hunk, as {1, 1, 1, 2} for a line changed next to an added one. A
    // line between two marked ones that is back as it was splits them.
    const Case cases[] = {
        {"a knob turn", a + b, {Block("A", 260) + b}, {{3, 1, 3, 1}}},
        {"a knob turn and its reverse", a + b, {Block("A", 260) + b, a + b}, {}},
        {"a knob turned on and back", a + b, {a + Block("B", 260), a + Block("B", 270), a + b}, {}},
        {"two neighbouring lines, one at a time",
         "a\nb\nc\nd\n",
         {"a\nB\nc\nd\n", "a\nB\nC\nd\n"},
         {{1, 2, 1, 2}}},
        {"the middle of three changed lines back",
         "a\nb\nc\nd\ne\n",
         {"a\nB\nC\nD\ne\n", "a\nB\nc\nD\ne\n"},
         {{1, 1, 1, 1}, {3, 1, 3, 1}}},
        {"a line rewritten as it was", "a\nb\nc\n", {"a\nB\nc\n", "a\nB\nc\n"}, {{1, 1, 1, 1}}},
        {"a line after an added line",
         "a\nb\nc\nd\n",
         {"a\nx\nb\nc\nd\n", "a\nx\nb\nC\nd\n"},
         {{1, 0, 1, 1}, {2, 1, 3, 1}}},
        {"a line next to an added line",
         "a\nb\nc\nd\n",
         {"a\nx\nb\nc\nd\n", "a\nx\nB\nc\nd\n"},
         {{1, 1, 1, 2}}},
        {"a line among added lines",
         "a\nb\nc\n",
         {"a\nx\ny\nb\nc\n", "a\nz\ny\nb\nc\n"},
         {{1, 0, 1, 2}}},
        {"a line after a removed line",
         "a\nb\nc\nd\n",
         {"a\nc\nd\n", "a\nc\nD\n"},
         {{1, 1, 1, 0}, {3, 1, 2, 1}}},
        {"a block rewritten in one edit, one line as it was",
         a + b,
         {Block("X", 250) + b, a + b, Block("X", 260) + b},
         {{0, 1, 0, 1}, {3, 1, 3, 1}}},
        {"the unbroken last line and back", "a\nb", {"a\nc", "a\nb"}, {}},
        {"text put on an empty last line", "a\n", {"a\nb"}, {{1, 1, 1, 1}}},
        {"added and removed lines rewritten back to the baseline",
         "a\nb\nc\nd",
         {"x\na\nb\nc\nd", "x\na\nb\nd", "a\na\nb\nd", "a\nb\nb\nd", "a\nb\nc\nd"},
         {}},
        {"lines rotated in one edit, each against its counterpart",
         "a\nb\nc\nd\n",
         {"b\nc\na\nd\n"},
         {{0, 3, 0, 3}}},
        {"a removed line typed back", "a\nb\nc\n", {"a\nc\n", "a\n\nc\n", "a\nb\nc\n"}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<LineHunk> hunks = MarksAfter(c.baseline, c.texts);
        EXPECT_EQ(hunks, c.hunks) << c.what;
        EXPECT_TRUE(Turns(hunks, c.baseline, c.texts.back())) << c.what;
    }
}

TEST(ChangeMarks, RandomEditsKeepHunksThatTurnTheBaselineIntoTheText) {
    // Over 60 seeds of 80 steps each: 6 in 10 steps rewrite one line, half of them to the
    // baseline's line where there is one; 3 in 10 make a random Edit; and 1 in 10 restore the
    // baseline.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandomText random(seed);
        const Lines baseline = random.MakeLines(2 + random.Below(10));
        const std::string baselineText = Join(baseline);
        TChangeMarks marks;
        marks.SetBaseline(baselineText);
        Lines shown = baseline;
        for (int step = 0; step < 80; ++step) {
            Lines next = shown;
            const int kind = random.Below(10);
            if (kind < 6) {
                // A knob turn: a value line rewritten in place, often to the baseline's.
                const auto line =
                    static_cast<std::size_t>(random.Below(static_cast<int>(next.size())));
                // line < baseline.size() guards the baseline lookup, since edits can make the text
                // longer than the baseline.
                next[line] = line < baseline.size() && random.Below(2) == 0
                                 ? baseline[line]
                                 : "hold = " + std::to_string(250 + 10 * random.Below(3)) + "\r";
            } else if (kind < 9) {
                random.Edit(next);
            } else {
                next = baseline;
            }
            const std::string before = Join(shown);
            const std::string after = Join(next);
            marks.Update(before, after);
            shown = next;
            ASSERT_TRUE(Turns(marks.Hunks(), baselineText, after))
                << "seed " << seed << ", step " << step;
            // Hunks must be empty exactly when the text equals the baseline, so no mark may
            // outlive its change.
            ASSERT_EQ(marks.Hunks().empty(), after == baselineText)
                << "seed " << seed << ", step " << step;
        }
    }
}

TEST(ChangeMarks, RewritingACoarseHunkBackLeavesNoMarks) {
    // So many lines differ that the diff gives one coarse hunk, which holds lines equal
    // to their counterparts; rewriting the others back one by one must end with none.
    Lines baseline;
    Lines shown;
    for (int i = 0; i < 1000; ++i) {
        baseline.push_back("line " + std::to_string(i));
        // Every fifth line, where i % 5 == 0, is kept as in the baseline; the other 800 differ.
        shown.push_back(i % 5 == 0 ? baseline.back() : "other " + std::to_string(i));
    }
    TChangeMarks marks;
    marks.SetBaseline(Join(baseline));
    // Reached through an edit that takes a line away, so that the whole text is diffed.
    const std::string longer = "one more\n" + Join(baseline);
    marks.Update(Join(baseline), longer);
    std::string text = Join(shown);
    marks.Update(longer, text);
    ASSERT_TRUE(Turns(marks.Hunks(), Join(baseline), text));
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        starts.push_back(starts.back() + shown[i].size() + 1);
    }
    // From the last line up, so that the lines above keep their places in the text.
    for (std::size_t i = shown.size(); i-- > 0;) {
        // Only the differing lines are written back, each as its own one-line Update.
        if (shown[i] != baseline[i]) {
            std::string next = text;
            next.replace(starts[i], shown[i].size(), baseline[i]);
            marks.Update(text, next);
            text = std::move(next);
        }
    }
    ASSERT_EQ(text, Join(baseline));
    // Once the last differing line is back, every line equals its counterpart, so no hunk may
    // remain.
    EXPECT_EQ(marks.Hunks(), std::vector<LineHunk>{});
}

TEST(ChangeMarks, ALinePastTheBaselineIsDiffedWhole) {
    // Told of a text that is not the one shown so far, the marks must neither read past
    // the baseline's lines nor keep hunks that do not fit.
    TChangeMarks marks;
    marks.SetBaseline("a\nb\n");
    const std::string after = "x\ny\nz\nW\n";
    // The before text here is not the baseline that was set and has more lines than it; Turns
    // still checks the hunks against the baseline and the after text.
    marks.Update("x\ny\nz\nw\n", after);
    EXPECT_TRUE(Turns(marks.Hunks(), "a\nb\n", after));
}
