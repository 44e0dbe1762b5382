#pragma once

#include "document/SarvikInstrument.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSarvikWaveset;

// One of the document's four oscillators: an ordered list of instruments that is
// never empty after a public operation. `Box` is its place among the oscillators, and
// names the column of the window in which its strips stand. Changes of its shape go
// through the document, which tells its observers of them.
class TSarvikOscillator {
  public:
    TSarvikOscillator(TSarvikWaveset& waveset, int box);
    TSarvikOscillator(const TSarvikOscillator&) = delete;
    TSarvikOscillator& operator=(const TSarvikOscillator&) = delete;

    const std::vector<std::unique_ptr<TSarvikInstrument>>& Instruments() const {
        return instruments_;
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(instruments_.size()); }
    TSarvikWaveset& Waveset() const { return *waveset_; }
    int Box() const { return box_; }

    // A fresh instrument below the others: the waveset's first entry, every value 0.
    TSarvikInstrument& AddInstrument();

  private:
    friend class TSarvikWaveset;
    void RenumberFrom(std::size_t first);

    std::vector<std::unique_ptr<TSarvikInstrument>> instruments_;
    TSarvikWaveset* waveset_;
    int box_;
};
