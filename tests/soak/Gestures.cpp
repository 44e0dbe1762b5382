/*
 * Turns a seed and a step number into one gesture, and a gesture into a line a reader can follow.
 * MakeGesture seeds a Draws from both numbers, picks the gesture's kind by the Weights table, then
 * draws the numbers that kind needs in a fixed order; TypedText draws the characters of typed
 * text. Describe renders each kind from the same fields, with Quoted, Place and Typing for the
 * shared parts, and GestureTypeName names a kind. Every draw moves the state, so changing the
 * order or the count of draws changes every gesture replayed from an old seed.
 */
#include "soak/Gestures.h"

#include <array>

namespace {

// SplitMix64: a well mixed number from the seed and the step, the same on every
// machine and library (the standard distributions are not).
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// A stream of draws for one gesture. MakeGesture builds a fresh one from the seed and the step, so
// a gesture never depends on the gestures before it and any step can be made alone.
class Draws {
  public:
    // Seed and step are each mixed before they are joined, so the states of neighbouring steps of
    // one seed are not a fixed distance apart.
    Draws(std::uint64_t seed, std::uint64_t step) : state_(Mix(seed) ^ Mix(step + 0x51ED)) {}
    std::uint32_t Next() {
        // Each draw mixes the state again, and the high 32 bits of the new state become the draw.
        state_ = Mix(state_);
        return static_cast<std::uint32_t>(state_ >> 32);
    }
    // 0 .. count-1.
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint32_t>(count)); }
    // Both ends are included: Between(1, 4) adds Below(4) to 1 for 1 to 4, and Between(-30, 30)
    // draws Below(61).
    int Between(int low, int high) { return low + Below(high - low + 1); }

  private:
    // Advanced once by each Next; Below and Between each draw through Next exactly once.
    std::uint64_t state_;
};

// How often each kind comes, out of the sum: edits most, questions of files less.
constexpr std::array<int, GestureTypeCount> Weights{
    6,  // EffectKnobKeys
    4,  // EffectKnobWheel
    3,  // EffectKnobDrag
    8,  // StripKnobKeys
    5,  // StripKnobWheel
    4,  // StripKnobDrag
    4,  // TypeName
    4,  // TypeNotes
    5,  // TypeWave
    3,  // WavesetFile
    6,  // SelectStep
    14, // SequenceCommand
    8,  // Undo
    6,  // Redo
    3,  // Save
    2,  // Revert
    1,  // Reopen
    2,  // OutsideChange
};

// What a user might type, with letters the file's code page holds beyond ASCII and
// the characters the file gives a meaning to.
std::string TypedText(Draws& draws, int length, bool lineBreaks) {
    // Picked when the first draw of a character is 18 or 19, or 17 where no line breaks are
    // allowed. Several entries are more than one byte long, so the text can be longer in bytes
    // than `length`.
    static const std::array<const char*, 12> Specials{
        "\xC3\xA9", "\xC3\xBC", "\xC3\x9F", "\xE2\x82\xAC", ",",  "=",
        "'",        ";",        "\"",       "\t",           "  ", "#"};
    std::string text;
    for (int i = 0; i < length; ++i) {
        // Out of 20: 0 to 10 give a lowercase letter, 11 and 12 uppercase, 13 and 14 a digit, 15
        // and 16 a space, 17 a line break when allowed, and the rest a special. Each letter, digit
        // or special takes a second draw.
        const int kind = draws.Below(20);
        if (kind < 11) {
            text += static_cast<char>('a' + draws.Below(26));
        } else if (kind < 13) {
            text += static_cast<char>('A' + draws.Below(26));
        } else if (kind < 15) {
            text += static_cast<char>('0' + draws.Below(10));
        } else if (kind < 17) {
            text += ' ';
        } else if (kind == 17 && lineBreaks) {
            text += '\n';
        } else {
            text +=
                Specials[static_cast<std::size_t>(draws.Below(static_cast<int>(Specials.size())))];
        }
    }
    return text;
}

} // namespace

Gesture MakeGesture(std::uint64_t seed, std::uint64_t step) {
    Draws draws(seed, step);
    // The sum of Weights, 88 with the table as it stands; the pick is drawn below it.
    int total = 0;
    for (const int weight : Weights) {
        total += weight;
    }
    int pick = draws.Below(total);
    int type = 0;
    // Weights are taken off in enum order until what is left falls inside one. A pick of 12 loses
    // 6 and 4, leaving 2, which is under EffectKnobDrag's 3, so the type is 2.
    while (pick >= Weights[static_cast<std::size_t>(type)]) {
        pick -= Weights[static_cast<std::size_t>(type)];
        ++type;
    }
    Gesture gesture;
    gesture.Type = static_cast<GestureType>(type);
    // Mostly quick succession, now and then a pause that ends a run of keys.
    gesture.PauseMs = draws.Below(4) == 0 ? 1500 : 200;
    // Box and Place are drawn for every kind before its own draws, and kinds that don't use them
    // still spend those draws.
    gesture.Box = draws.Below(4);
    // All 32 bits are kept: the driver takes Place modulo the steps the oscillator has at that
    // time, and Describe shows it as drawn.
    gesture.Place = draws.Next();
    switch (gesture.Type) {
    case GestureType::EffectKnobKeys:
    case GestureType::StripKnobKeys:
        // The three effect knobs get a draw below 3 of their own; a strip keeps the Box drawn
        // above.
        gesture.Box = gesture.Type == GestureType::EffectKnobKeys ? draws.Below(3) : gesture.Box;
        gesture.Choice = draws.Below(4);
        // Way indexes both KnobKeyNames and the driver's key table, which share their order.
        gesture.Way = draws.Below(KnobKeyCount);
        gesture.Amount = draws.Between(1, 4);
        break;
    case GestureType::EffectKnobWheel:
    case GestureType::StripKnobWheel:
        gesture.Box = gesture.Type == GestureType::EffectKnobWheel ? draws.Below(3) : gesture.Box;
        gesture.Choice = draws.Below(4);
        // No keys, Ctrl or Shift held.
        gesture.Way = draws.Below(3);
        // One to three notches, then a sign: a magnitude of 2 with a sign draw of 1 gives -2, two
        // notches down.
        gesture.Amount = draws.Between(1, 3) * (draws.Below(2) == 0 ? 1 : -1);
        break;
    case GestureType::EffectKnobDrag:
    case GestureType::StripKnobDrag:
        gesture.Box = gesture.Type == GestureType::EffectKnobDrag ? draws.Below(3) : gesture.Box;
        gesture.Choice = draws.Below(4);
        // Moves of the mouse while held.
        gesture.Way = draws.Between(1, 4);
        // Pixels per move, so a negative Amount moves the mouse down; every move of one drag is
        // the same size.
        gesture.Amount = draws.Between(-30, 30);
        break;
    case GestureType::TypeName:
    case GestureType::TypeNotes:
    case GestureType::TypeWave:
        // Append at the end, erase from the end, or replace everything.
        gesture.Way = draws.Below(3);
        // Read only when Way is 1, as the number of characters erased from the end.
        gesture.Amount = draws.Between(1, 6);
        if (gesture.Type == GestureType::TypeWave && draws.Below(2) == 0) {
            // The name of a sample the banks hold, as a user mostly types.
            static const std::array<const char*, 5> Waves{"Strings", "Piano", "Organ", "Harp",
                                                          "bass"};
            gesture.Text = Waves[static_cast<std::size_t>(draws.Below(5))];
            // A name from the list replaces the whole text, so Way is forced to 2 and the draw
            // above is discarded.
            gesture.Way = 2;
        } else {
            // One to eight characters; only the notes field gets line breaks.
            gesture.Text =
                TypedText(draws, draws.Between(1, 8), gesture.Type == GestureType::TypeNotes);
        }
        break;
    case GestureType::WavesetFile:
        gesture.Choice = draws.Below(WavesetFileCount);
        // Typed, or chosen with the Browse button (a file that is there).
        gesture.Way = draws.Below(3) == 0 ? 1 : 0;
        if (gesture.Way == 1) {
            // Browse redraws Choice below 2, so it keeps to the first two names of the table.
            gesture.Choice = draws.Below(2);
        }
        break;
    case GestureType::SelectStep:
        // A click, with Shift, or with Ctrl.
        gesture.Way = draws.Below(3);
        break;
    case GestureType::SequenceCommand:
        // Amount is read only for the last command, Move to Oscillator, where it picks the target
        // among four.
        gesture.Choice = draws.Below(SequenceCommandCount);
        // By the Instrument menu, or by the command's key where the steps are.
        gesture.Way = draws.Below(2);
        gesture.Amount = draws.Below(4);
        break;
    case GestureType::Undo:
    case GestureType::Redo:
        // Edit menu, or the key (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z).
        gesture.Way = draws.Below(3);
        // Each repeat is one press or click: an Amount of 3 undoes up to three steps.
        gesture.Amount = draws.Between(1, 6);
        break;
    case GestureType::Save:
        // File > Save or Ctrl+S; asked whether to overwrite another program's change:
        // Overwrite, or Cancel.
        gesture.Way = draws.Below(2);
        // Cancel one time in four.
        gesture.Choice = draws.Below(4) == 0 ? 1 : 0;
        break;
    case GestureType::Revert:
        // Asked whether to revert: Yes, or No.
        gesture.Choice = draws.Below(5) == 0 ? 1 : 0;
        break;
    case GestureType::Reopen:
        // Asked whether to close a modified file: Yes, or Save.
        gesture.Choice = draws.Below(3) == 0 ? 1 : 0;
        break;
    case GestureType::OutsideChange:
        // Rewritten in place or replaced by a rename; asked: Reload, or Keep mine.
        gesture.Way = draws.Below(2);
        gesture.Choice = draws.Below(2);
        // The chorus value the other program writes, from 0 to 512.
        gesture.Amount = draws.Between(0, 512);
        break;
    }
    return gesture;
}

const char* GestureTypeName(GestureType type) {
    // Names follows GestureType's order one for one, so adding or moving a kind means changing
    // both.
    static constexpr std::array<const char*, GestureTypeCount> Names{"effect knob keys",
                                                                     "effect knob wheel",
                                                                     "effect knob drag",
                                                                     "strip knob keys",
                                                                     "strip knob wheel",
                                                                     "strip knob drag",
                                                                     "type name",
                                                                     "type notes",
                                                                     "type wave",
                                                                     "waveset file",
                                                                     "select step",
                                                                     "sequence command",
                                                                     "undo",
                                                                     "redo",
                                                                     "save",
                                                                     "revert",
                                                                     "reopen",
                                                                     "outside change"};
    return Names[static_cast<std::size_t>(type)];
}

namespace {

// Escapes line breaks, tabs, quotes and backslashes, so typed text stays on one line of the
// description and its ends are visible.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Place(const Gesture& gesture) {
    // Shows the oscillator one-based and Place as drawn, before the driver takes it modulo the
    // step count; the driver's note gives the step it reached.
    return "osc " + std::to_string(gesture.Box + 1) + " step #" + std::to_string(gesture.Place);
}

std::string Typing(const Gesture& gesture) {
    // Way is read as the driver's Type reads it: 0 appends, 1 erases Amount characters and types
    // no text, and anything else replaces.
    switch (gesture.Way) {
    case 0:
        return "append " + Quoted(gesture.Text);
    case 1:
        return "erase " + std::to_string(gesture.Amount) + " from the end";
    default:
        return "replace all by " + Quoted(gesture.Text);
    }
}

} // namespace

std::string Describe(const Gesture& gesture) {
    // Indexed by Way for wheel turns and step clicks: 0 holds no key, 1 Ctrl, 2 Shift, the same
    // order as the driver's HeldKeys.
    static constexpr const char* Held[] = {"", " with Ctrl", " with Shift"};
    // Pauses are either 1500 or 200 ms, so only the long ones are told, and only knob and typing
    // gestures report them.
    const std::string pause = gesture.PauseMs > 1000 ? " (after a pause)" : "";
    // A strip knob is named by Choice and placed by Box and Place; an effect knob is named by Box
    // alone.
    const auto stripKnob = [&gesture] {
        return std::string("knob ") + StripKnobNames[gesture.Choice] + " of " + Place(gesture);
    };
    const auto effectKnob = [&gesture] {
        return std::string("effect knob ") + EffectKnobNames[gesture.Box];
    };
    switch (gesture.Type) {
    case GestureType::EffectKnobKeys:
    case GestureType::StripKnobKeys:
        return "press " + std::string(KnobKeyNames[gesture.Way]) + " x" +
               std::to_string(gesture.Amount) + " on " +
               (gesture.Type == GestureType::EffectKnobKeys ? effectKnob() : stripKnob()) + pause;
    case GestureType::EffectKnobWheel:
    case GestureType::StripKnobWheel:
        return "wheel " + std::to_string(gesture.Amount) + " notches" + Held[gesture.Way] + " on " +
               (gesture.Type == GestureType::EffectKnobWheel ? effectKnob() : stripKnob()) + pause;
    case GestureType::EffectKnobDrag:
    case GestureType::StripKnobDrag:
        // A negative Amount reads as negative pixels up, that is, a move down.
        return "drag " +
               (gesture.Type == GestureType::EffectKnobDrag ? effectKnob() : stripKnob()) + " by " +
               std::to_string(gesture.Way) + " moves of " + std::to_string(gesture.Amount) +
               " px up" + pause;
    case GestureType::TypeName:
        return "waveset name: " + Typing(gesture) + pause;
    case GestureType::TypeNotes:
        return "notes: " + Typing(gesture) + pause;
    case GestureType::TypeWave:
        return "wave of " + Place(gesture) + ": " + Typing(gesture) + pause;
    case GestureType::WavesetFile:
        return gesture.Way == 1
                   ? "browse for waveset file " + std::string(WavesetFileNames[gesture.Choice])
                   : "type waveset file " + Quoted(WavesetFileNames[gesture.Choice]);
    case GestureType::SelectStep:
        return "click the number of " + Place(gesture) + Held[gesture.Way];
    case GestureType::SequenceCommand: {
        std::string command = SequenceCommandNames[gesture.Choice];
        // Move to Oscillator, the last command, names its target one-based: an Amount of 0 shows
        // 1.
        if (gesture.Choice == SequenceCommandCount - 1) {
            command += " " + std::to_string(gesture.Amount + 1);
        }
        return "Instrument > " + command + (gesture.Way == 0 ? " (menu)" : " (key)");
    }
    case GestureType::Undo:
    case GestureType::Redo: {
        // Undo's Way 2 goes by the menu again, as the driver treats it, so undo uses the menu two
        // times in three; Redo has a key for each of Ways 1 and 2.
        static constexpr const char* UndoWays[] = {"Edit > Undo", "Ctrl+Z", "Edit > Undo"};
        static constexpr const char* RedoWays[] = {"Edit > Redo", "Ctrl+Y", "Ctrl+Shift+Z"};
        return std::string(gesture.Type == GestureType::Undo ? UndoWays[gesture.Way]
                                                             : RedoWays[gesture.Way]) +
               " x" + std::to_string(gesture.Amount);
    }
    case GestureType::Save:
        return std::string(gesture.Way == 0 ? "File > Save" : "Ctrl+S") +
               (gesture.Choice == 0 ? "" : " (cancel an overwrite question)");
    case GestureType::Revert:
        return std::string("File > Revert to Saved, answer ") +
               (gesture.Choice == 0 ? "Yes" : "No");
    case GestureType::Reopen:
        return std::string("close (answer ") + (gesture.Choice == 0 ? "Yes" : "Save") +
               " if asked) and open again";
    case GestureType::OutsideChange:
        return std::string("another program ") +
               (gesture.Way == 0 ? "rewrites the file" : "replaces the file by a rename") +
               " (chorus " + std::to_string(gesture.Amount) + "), answer " +
               (gesture.Choice == 0 ? "Reload" : "Keep mine") + " if asked";
    }
    // Reached only by a value outside GestureType.
    return "?";
}
