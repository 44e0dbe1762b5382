// Prints how long the line diff and the change marks of a text view take on a text of
// 4 oscillators x 1024 instruments, seven lines each.
#include "base/ChangeMarks.h"
#include "base/LineChange.h"
#include "base/LineDiff.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Seven CRLF lines made from `i`: oscillator 1, i = 5 and hold 35 give "Wave 1.5", volume 5,
// transpose 5 % 49 − 24 = −19, blend 65 and release 35.
std::string Block(int oscillator, int i, int hold) {
    return "instrument = Wave " + std::to_string(oscillator) + "." + std::to_string(i % 97) +
           "\r\nvolume = " + std::to_string(i % 129) +
           "\r\ntranspose = " + std::to_string(i % 49 - 24) + "\r\nhold = " + std::to_string(hold) +
           "\r\nblend = " + std::to_string(i * 13 % 10000) +
           "\r\nrelease = " + std::to_string(i * 7 % 500) + "\r\nloop = 0\r\n";
}

// The blocks of a text; `hold` gives each block's hold value.
std::vector<std::string> Blocks(const std::function<int(int)>& hold) {
    // 4 × 1024 = 4096 blocks, oscillator by oscillator, so block k is Block(k / 1024, k % 1024,
    // ...).
    std::vector<std::string> blocks;
    for (int oscillator = 0; oscillator < 4; ++oscillator) {
        for (int i = 0; i < 1024; ++i) {
            blocks.push_back(Block(oscillator, i, hold(i)));
        }
    }
    return blocks;
}

std::string Joined(const std::vector<std::string>& blocks) {
    std::string text;
    for (const std::string& block : blocks) {
        text += block;
    }
    return text;
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The median time of `runs` calls; `work` returns a count that is printed, so that
// nothing timed can be left out.
double Median(int runs, const std::function<std::size_t()>& work, std::size_t& result) {
    // `result` keeps the count from the last run, which is the one printed.
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        result = work();
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A hunk that replaces one line counts 1 + 1 = 2.
std::size_t Changed(const std::vector<LineHunk>& hunks) {
    std::size_t lines = 0;
    for (const LineHunk& hunk : hunks) {
        lines += hunk.OldCount + hunk.NewCount;
    }
    return lines;
}

void PrintDiff(const char* what, const std::string& before, const std::string& after, int runs) {
    std::size_t changed = 0;
    std::size_t hunks = 0;
    const double time = Median(
        runs,
        [&] {
            // The hunk count is taken inside the timed work, so building the vector is timed too.
            const std::vector<LineHunk> found = DiffLines(before, after);
            hunks = found.size();
            return Changed(found);
        },
        changed);
    std::printf("DiffLines, %s: %.2f ms (%zu hunks, %zu lines added plus removed; median of %d)\n",
                what, time, hunks, changed, runs);
}

} // namespace

int main() {
    const std::vector<std::string> blocks = Blocks([](int i) { return i * 7 % 10000; });
    const std::string text = Joined(blocks);
    // The text ends with "\r\n", so the +1 counts an empty last line: 4096 × 7 = 28 672 newlines
    // give 28 673.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::printf("text: 4 x 1024 blocks of 7 lines, %zu lines, %zu bytes; cap %zu lines added "
                "plus removed\n",
                lines, text.size(), DefaultMaxLineEdits);

    // Block 2000 is Block(1, 976, 6832); only its hold line changes, to 12345.
    std::vector<std::string> oneChanged = blocks;
    oneChanged[2000] = Block(1, 2000 - 1024, 12345);
    PrintDiff("one line changed", text, Joined(oneChanged), 21);

    // Spread out, so that the trimming of common first and last lines leaves them all.
    std::vector<std::string> inserted;
    // i % 41 == 20 holds at 20, 61, ... up to 4079, 100 places; each new block goes in before
    // blocks[i].
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 41 == 20) {
            inserted.push_back(Block(9, static_cast<int>(i), 777));
        }
        inserted.push_back(blocks[i]);
    }
    PrintDiff("100 blocks (700 lines) inserted at 100 places", text, Joined(inserted), 11);

    std::string unrelated;
    // 28 672 lines, as many as the text has lines before its empty last one, none of them shared
    // with it.
    for (std::size_t i = 0; i + 1 < lines; ++i) {
        unrelated += "unrelated line " + std::to_string(i) + "\r\n";
    }
    PrintDiff("at the cap, two unrelated texts", text, unrelated, 11);
    PrintDiff("at the cap, every block's hold changed", text,
              Joined(Blocks([](int i) { return i * 7 % 10000 + 1; })), 11);
    // The costliest texts found: short slides along the diagonals, and many of them.
    std::mt19937 random(1);
    std::string twoLines[2];
    for (std::string& drawn : twoLines) {
        for (std::size_t i = 0; i < lines; ++i) {
            drawn += random() % 2 == 0 ? "loop = 0\r\n" : "loop = 1\r\n";
        }
    }
    PrintDiff("at the cap, lines drawn at random from two", twoLines[0], twoLines[1], 11);

    // 50 scattered knob turns marked, then one more line turned and back, alternately.
    std::vector<std::string> turned = blocks;
    // Blocks 40, 120, ... 3960 keep their oscillator and index but get hold 5000, a value i × 7 %
    // 10000 never takes below i = 1024, so each turn changes exactly one line: 50 hunks.
    for (std::size_t i = 0; i < 50; ++i) {
        const std::size_t at = 40 + i * 80;
        turned[at] = Block(static_cast<int>(at / 1024), static_cast<int>(at % 1024), 5000);
    }
    const std::string shown = Joined(turned);
    // Block 2001 lies between two turned blocks (2001 − 40 is not a multiple of 80), so it changes
    // a 51st line on its own.
    turned[2001] = Block(1, 2001 - 1024, 4321);
    const std::string knob = Joined(turned);
    // Updating from the unchanged text to `shown` marks the 50 hunks before any timing.
    TChangeMarks marks;
    marks.SetBaseline(text);
    marks.Update(text, shown);
    const std::size_t hunksBefore = marks.Hunks().size();
    bool forth = true;
    std::size_t hunks = 0;
    const int runs = 201;
    const double time = Median(
        runs,
        [&] {
            // The direction alternates, so each timed Update changes the one line of block 2001 in
            // place, once forward and once back.
            marks.Update(forth ? shown : knob, forth ? knob : shown);
            forth = !forth;
            return marks.Hunks().size();
        },
        hunks);
    std::size_t firstLine = 0;
    // ChangedLines alone on the same pair, to show how much of the Update time is its share.
    const double scan = Median(
        runs, [&] { return ChangedLines(shown, knob).FirstLine; }, firstLine);
    std::printf("TChangeMarks::Update, one line changed in place with %zu hunks marked: %.3f ms, "
                "of which ChangedLines %.3f ms (then %zu hunks; line %zu; medians of %d)\n",
                hunksBefore, time, scan, hunks, firstLine, runs);
    return 0;
}
