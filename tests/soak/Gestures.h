#pragma once

#include <cstdint>
#include <string>

// What a user does to the editor in one step of the soak, as plain numbers: where the
// numbers pick a place (an instrument, a knob), the driver resolves them against what
// the window holds then. A gesture depends on the seed and the step number alone, so
// that a run is replayed by its seed.
enum class GestureType {
    EffectKnobKeys,
    EffectKnobWheel,
    EffectKnobDrag,
    StripKnobKeys,
    StripKnobWheel,
    StripKnobDrag,
    TypeName,
    TypeNotes,
    TypeWave,
    WavesetFile,
    SelectStep,
    SequenceCommand,
    Undo,
    Redo,
    Save,
    Revert,
    Reopen,
    OutsideChange,
};
inline constexpr int GestureTypeCount = static_cast<int>(GestureType::OutsideChange) + 1;

struct Gesture {
    GestureType Type = GestureType::Undo;
    // Which effect or oscillator; which instrument (any number, taken modulo the count).
    int Box = 0;
    std::uint32_t Place = 0;
    // The knob of a strip, the command, the waveset file: an index into a table.
    int Choice = 0;
    // How: by menu or key, which key, which keys held, which answer to a question.
    int Way = 0;
    // How often or how far: key presses, wheel notches, pixels dragged, characters erased.
    int Amount = 0;
    // Typed text, as the key events carry it.
    std::string Text;
    // How long the user paused before the gesture, in milliseconds.
    int PauseMs = 0;
};

// The gesture of step `step` of the run with `seed`.
Gesture MakeGesture(std::uint64_t seed, std::uint64_t step);
// One line a reader can follow, such as "turn strip knob Volume of 2/5 by Up x3".
std::string Describe(const Gesture& gesture);
const char* GestureTypeName(GestureType type);

// The tables the numbers index.
inline constexpr const char* KnobKeyNames[] = {"Up",    "Down", "PageUp",   "PageDown",
                                               "Home",  "End",  "Ctrl+Up",  "Ctrl+Down",
                                               "Right", "Left", "Shift+Up", "Shift+Down"};
inline constexpr int KnobKeyCount = 12;
inline constexpr const char* StripKnobNames[] = {"Transpose", "Hold", "Blend", "Volume"};
inline constexpr const char* EffectKnobNames[] = {"Chorus", "Reverb", "Delay"};
inline constexpr const char* WavesetFileNames[] = {"pad.sf2", "other.sf2", "Other.SF2",
                                                   "missing.sf2", ""};
inline constexpr int WavesetFileCount = 5;
// The Instrument menu's commands in its order, then Move to Oscillator.
inline constexpr const char* SequenceCommandNames[] = {
    "Insert Before", "Insert After", "Duplicate", "Move Up",          "Move Down",         "Cut",
    "Copy",          "Paste",        "Delete",    "Select All Steps", "Move to Oscillator"};
inline constexpr int SequenceCommandCount = 11;
