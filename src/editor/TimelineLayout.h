#pragma once

#include <cstdint>
#include <vector>

// Where each step of an oscillator lies on its timeline, in pixels from the start: its
// hold, then its blend into the next step.
struct TTimelineStep {
    double Left = 0;
    double HoldWidth = 0;
    double BlendWidth = 0;
    double Right() const { return Left + HoldWidth + BlendWidth; }
};

// What a step lasts, in the file's milliseconds.
struct TStepTimes {
    std::int32_t HoldMs = 0;
    std::int32_t BlendMs = 0;
};

// The narrowest a step is drawn, so that one of hold and blend 0 can still be clicked.
inline constexpr double TimelineSliver = 4;

// The steps laid out at `pixelsPerSecond`, one after the other.
std::vector<TTimelineStep> TimelineSteps(const std::vector<TStepTimes>& steps,
                                         double pixelsPerSecond);

// The oscillator's length: the sum of its holds and blends.
std::int64_t SequenceLengthMs(const std::vector<TStepTimes>& steps);

// The step under `x`, or -1.
int TimelineStepAt(const std::vector<TTimelineStep>& steps, double x);
