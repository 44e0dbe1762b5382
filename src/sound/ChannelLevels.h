#pragma once

// What one channel plays at: the step's volume and the document's effect amounts, each
// 0..128 as the file stores them.
struct TChannelLevels {
    int Volume = 128;
    int Chorus = 0;
    int Reverb = 0;

    bool operator==(const TChannelLevels&) const = default;
};
