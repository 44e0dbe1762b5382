/*
 * Turns step durations into pixel spans laid end to end, and finds the span under an x position.
 */
#include "editor/TimelineLayout.h"

std::vector<TTimelineStep> TimelineSteps(const std::vector<TStepTimes>& steps,
                                         double pixelsPerSecond) {
    std::vector<TTimelineStep> laid;
    laid.reserve(steps.size());
    double left = 0;
    for (const TStepTimes& step : steps) {
        TTimelineStep block;
        block.Left = left;
        // 500 ms at 80 pixels per second gives 40 pixels.
        block.HoldWidth = step.HoldMs * pixelsPerSecond / 1000;
        block.BlendWidth = step.BlendMs * pixelsPerSecond / 1000;
        // A step too short to see keeps a sliver, its hold's.
        if (block.HoldWidth + block.BlendWidth < TimelineSliver) {
            block.HoldWidth = TimelineSliver - block.BlendWidth;
        }
        left = block.Right();
        laid.push_back(block);
    }
    return laid;
}

std::int64_t SequenceLengthMs(const std::vector<TStepTimes>& steps) {
    std::int64_t length = 0;
    for (const TStepTimes& step : steps) {
        // Added in 64 bits, so sums of many 32-bit times do not overflow.
        length += std::int64_t{step.HoldMs} + step.BlendMs;
    }
    return length;
}

int TimelineStepAt(const std::vector<TTimelineStep>& steps, double x) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Left edge inclusive, right exclusive: a point on a shared edge belongs to the later
        // step.
        if (x >= steps[i].Left && x < steps[i].Right()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
