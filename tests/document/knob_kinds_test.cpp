/*
 * Checks how each KnobKind turns a knob position into its read-out and its file value, and turns
 * typed text back into a position. Positions are finer than file values: the cases show a volume
 * or effect unit spanning four positions and a semitone spanning eight, and FileValue drops the
 * remainder toward zero. ReadKnobEntry and SteppedPosition both start from the current position
 * and the file value it stands for. So a typed value or step that leaves the file value alone can
 * leave the position alone too.
 */
#include "document/KnobKinds.h"
#include "document/KnobValueText.h"

#include <gtest/gtest.h>

TEST(KnobKinds, ReadoutsAndFileValuesFollowEachKind) {
    struct Case {
        const char* what;
        const KnobKind& kind;
        std::int32_t position;
        const char* readout;
        std::int32_t fileValue;
    };
    // Effect 511 saves 127, as 511 over 4 is 127.75 cut down, yet it still reads 100%, so read-out
    // and file value can part near the top. Transpose -15 is -1.875 semitones, cut toward zero to
    // -1.
    const Case cases[] = {
        {"effect at its end", EffectKnob, 512, "100%", 128},
        {"effect one step below", EffectKnob, 511, "100%", 127},
        {"volume", VolumeKnob, 400, "78%", 100},
        {"hold", TimeKnob, 1581, "250 ms", 250},
        {"blend at its end", TimeKnob, 10000, "10000 ms", 10000},
        {"transpose an octave down", TransposeKnob, -96, "-12", -12},
        {"transpose half a semitone", TransposeKnob, 4, "0", 0},
        {"transpose one and a half", TransposeKnob, 12, "1", 1},
        {"transpose below zero truncates toward it", TransposeKnob, -4, "0", 0},
        {"transpose just short of two below", TransposeKnob, -15, "-1", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadoutText(c.kind, c.position), c.readout) << c.what;
        EXPECT_EQ(FileValue(c.kind, c.position), c.fileValue) << c.what;
    }
}

TEST(KnobKinds, TheTransposeReadoutIsTheSavedSemitoneAtEveryPosition) {
    // Every position from -192 to 192 is walked, so read-out and file value must agree on the
    // truncation on both sides of 0.
    for (std::int32_t position = TransposeKnob.Min; position <= TransposeKnob.Max; ++position) {
        EXPECT_EQ(ReadoutText(TransposeKnob, position),
                  std::to_string(FileValue(TransposeKnob, position)))
            << position;
    }
}

TEST(KnobKinds, StoredValuesGiveTheirPositions) {
    EXPECT_EQ(PositionOfFileValue(EffectKnob, 128), 512);
    EXPECT_EQ(PositionOfFileValue(TransposeKnob, -12), -96);
    EXPECT_EQ(PositionOfFileValue(TimeKnob, 250), 1581);
    EXPECT_EQ(PositionOfFileValue(TimeKnob, -5), 0);
    // Volume's file value times its four positions a unit would pass the int32 range. The result
    // stays at the largest int32 and, as the case shows, is not cut to the knob's Max either.
    EXPECT_EQ(PositionOfFileValue(VolumeKnob, 0x7FFFFFFF), 0x7FFFFFFF); // held, not wrapped
    EXPECT_EQ(KindOf(InstrumentKnob::Blend).Max, 10000);
    EXPECT_EQ(KindOf(InstrumentKnob::Transpose).Min, -192);
}

TEST(KnobKinds, ATypedValueIsTheFilesNumberOrThePercentShown) {
    struct Case {
        const char* what;
        const KnobKind& kind;
        const char* text;
        std::int32_t current;
        std::optional<std::int32_t> fileValue; // nothing: refused
        // A null message leaves the message unchecked. An empty one means the entry is taken as
        // typed, with nothing to tell.
        const char* message;
    };
    // Volume 110 reads "85%"; hold 250 ms stands at 1581.
    const Case cases[] = {
        {"the file's number", VolumeKnob, "110", 0, 110, ""},
        {"the percent shown keeps the value", VolumeKnob, "85%", 440, 110, ""},
        {"the same number keeps a position between two units", VolumeKnob, "110", 442, 110, ""},
        {"another percent: its first step", VolumeKnob, " 20 % ", 0, 26, ""},
        {"a decimal rounds", VolumeKnob, "110.4", 0, 110, ""},
        {"a half rounds away from zero", VolumeKnob, "15.5", 0, 16, ""},
        {"a decimal of nothing", EffectKnob, "10.0", 0, 10, ""},
        {"a plus", VolumeKnob, "+3", 0, 3, ""},
        {"below the range", VolumeKnob, "-5", 40, 0, "\u22125 is beyond 0\u2013128: set to 0."},
        {"above the range", EffectKnob, "200", 0, 128, "200 is beyond 0\u2013128: set to 128."},
        {"a percent above 100", EffectKnob, "150%", 0, 128,
         "150% is beyond 0\u2013100%: set to 100%."},
        {"milliseconds with the unit", TimeKnob, "250 ms", 0, 250, ""},
        {"a time the knob skips", TimeKnob, "9999", 0, 9998,
         "The knob cannot hold 9999: set to 9998, the nearest it can."},
        {"a time far past the end", TimeKnob, "99999999999999999999", 0, 10000,
         "99999999999999999999 is beyond 0\u201310000: set to 10000."},
        {"semitones with a minus sign", TransposeKnob, "\u221212 semitones", 0, -12, ""},
        {"semitones beyond", TransposeKnob, "-30", 0, -24,
         "\u221230 is beyond \u221224 to 24: set to \u221224."},
        {"not a number", VolumeKnob, "abc", 0, std::nullopt,
         "\"abc\" is not a value: type a number from 0 to 128, or a percentage such as 85%."},
        {"empty", TimeKnob, " ", 0, std::nullopt, "Type milliseconds from 0 to 10000."},
        {"a unit alone", TimeKnob, "ms", 0, std::nullopt,
         "\"ms\" is not a value: type milliseconds from 0 to 10000."},
        {"a percent on semitones", TransposeKnob, "3%", 0, std::nullopt,
         "\"3%\" is not a value: type semitones from \u221224 to 24."},
        {"two points", VolumeKnob, "1.2.3", 0, std::nullopt, nullptr},
        {"a point alone", VolumeKnob, ".", 0, std::nullopt, nullptr},
    };
    // A typed value equal to the current file value keeps the current position: 442 is 110 and a
    // half units, so typing 110 there moves nothing. A refused entry has no position. Messages use
    // the Unicode minus and en dash of the read-outs, and 9999 ms becomes 9998 because the knob
    // has no position for 9999.
    for (const Case& c : cases) {
        const KnobEntry entry = ReadKnobEntry(c.kind, c.text, c.current);
        ASSERT_EQ(entry.Position.has_value(), c.fileValue.has_value()) << c.what;
        if (entry.Position) {
            EXPECT_EQ(FileValue(c.kind, *entry.Position), *c.fileValue) << c.what;
        }
        if (c.message != nullptr) {
            EXPECT_EQ(entry.Message, c.message) << c.what;
        }
    }
    EXPECT_EQ(ReadKnobEntry(VolumeKnob, "110", 442).Position, 442); // no move at all
    // Here the typed percent is the one 440 already shows, so the position stays. In the next
    // line, 11 and 8 both save as 2, yet 11 does not read 1%, so the knob goes to 8.
    EXPECT_EQ(ReadKnobEntry(VolumeKnob, "85%", 440).Position, 440);
    // A percent that reads otherwise moves the knob, even within one file unit.
    EXPECT_EQ(ReadKnobEntry(VolumeKnob, "1%", 11).Position, 8);
}

TEST(KnobKinds, EveryFileValueCanBeTypedAndEveryPercentShownLeadsBackToIt) {
    // Volume is left out of this walk. For each other kind, every file value is typed at the
    // knob's lowest position. A value that comes with a message, such as a time the knob skips,
    // only has to give some position.
    for (const KnobKind* kind : {&EffectKnob, &TransposeKnob, &TimeKnob}) {
        for (std::int32_t value = FileValue(*kind, kind->Min); value <= FileValue(*kind, kind->Max);
             ++value) {
            const KnobEntry entry = ReadKnobEntry(*kind, std::to_string(value), kind->Min);
            ASSERT_TRUE(entry.Position) << value;
            if (entry.Message.empty()) {
                EXPECT_EQ(FileValue(*kind, *entry.Position), value);
            }
        }
    }
    // Each effect read-out typed back must read the same again, though it may land on another
    // position within that percent.
    for (std::int32_t position = 0; position <= EffectKnob.Max; ++position) {
        const std::string readout = ReadoutText(EffectKnob, position);
        const KnobEntry entry = ReadKnobEntry(EffectKnob, readout, 0);
        ASSERT_TRUE(entry.Position) << readout;
        EXPECT_EQ(ReadoutText(EffectKnob, *entry.Position), readout) << position;
    }
}

TEST(KnobKinds, TheFieldsWordsNameTheFilesUnitAndRange) {
    // FileValueText gives the bare number with an ASCII minus. FileValueWords and the range words
    // use the Unicode minus and add the unit, and volume has no unit.
    EXPECT_EQ(FileRangeText(VolumeKnob), "of 0\u2013128");
    EXPECT_EQ(FileRangeText(TimeKnob), "ms of 0\u201310000");
    EXPECT_EQ(FileRangeText(TransposeKnob), "semitones of \u221224 to 24");
    EXPECT_EQ(FileValueText(TransposeKnob, -96), "-12");
    EXPECT_EQ(FileValueWords(TransposeKnob, -96), "\u221212 semitones");
    EXPECT_EQ(FileValueWords(TimeKnob, 1581), "250 ms");
    EXPECT_EQ(FileValueWords(VolumeKnob, 440), "110");
}

TEST(KnobKinds, KeyStepsMoveTheFilesValue) {
    struct Case {
        const char* what;
        const KnobKind& kind;
        std::int32_t position;
        KnobStep step;
        int direction;
        std::int32_t expected;
    };
    // Small and Page steps move by file units from the unit the position stands in. 442 is unit
    // 110, so up goes to 111 at 444 and down goes to 109 at 436, and a volume page is 8 units, or
    // 32 positions. Transpose -3 stands for semitone 0, so it steps to 8 or -8. Position -8 is
    // semitone -1, so an octave down gives -13, that is -104. Position 150 is semitone 18, so an
    // octave up stops at 24, position 192. Fine moves one position, and a time page moves 1000.
    const Case cases[] = {
        {"volume: one file unit up", VolumeKnob, 440, KnobStep::Small, 1, 444},
        {"volume: up from between two units", VolumeKnob, 442, KnobStep::Small, 1, 444},
        {"volume: down from between two units leaves its unit", VolumeKnob, 442, KnobStep::Small,
         -1, 436},
        {"volume: a page of 8 units", VolumeKnob, 440, KnobStep::Page, 1, 472},
        {"effect: a page down stops at 0", EffectKnob, 20, KnobStep::Page, -1, 0},
        {"effect: up at the end", EffectKnob, 512, KnobStep::Small, 1, 512},
        {"effect: fine is one position", EffectKnob, 128, KnobStep::Fine, 1, 129},
        {"transpose: a semitone", TransposeKnob, 0, KnobStep::Small, 1, 8},
        {"transpose: up from below zero between two", TransposeKnob, -3, KnobStep::Small, 1, 8},
        {"transpose: down from below zero between two", TransposeKnob, -3, KnobStep::Small, -1, -8},
        {"transpose: an octave", TransposeKnob, -8, KnobStep::Page, -1, -104},
        {"transpose: an octave past the end", TransposeKnob, 150, KnobStep::Page, 1, 192},
        {"time: the next millisecond near 250", TimeKnob, 1579, KnobStep::Small, 1, 1580},
        {"time: from zero to the first millisecond", TimeKnob, 0, KnobStep::Small, 1, 71},
        {"time: a page of positions", TimeKnob, 1581, KnobStep::Page, 1, 2581},
        {"time: down at zero", TimeKnob, 0, KnobStep::Small, -1, 0},
        {"time: fine", TimeKnob, 9999, KnobStep::Fine, 1, 10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SteppedPosition(c.kind, c.position, c.step, c.direction), c.expected) << c.what;
    }
    // Hold reaches every value its read-out shows by keys, one at a time, 250 ms among them.
    std::int32_t position = 0;
    std::int32_t steps = 0;
    bool reached250 = false;
    // Each small time step must raise the read-out number, never leave it unchanged, until the
    // position reaches Max. More than 5000 steps over 0 to 10000 ms means the steps average under
    // 2 ms.
    while (position < TimeKnob.Max) {
        const std::int32_t next = SteppedPosition(TimeKnob, position, KnobStep::Small, 1);
        ASSERT_GT(ReadoutNumber(TimeKnob, next), ReadoutNumber(TimeKnob, position));
        reached250 = reached250 || ReadoutNumber(TimeKnob, next) == 250;
        position = next;
        ++steps;
    }
    EXPECT_TRUE(reached250);
    EXPECT_GT(steps, 5000);
}
