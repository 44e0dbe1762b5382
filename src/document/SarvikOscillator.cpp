/*
 * Manages an oscillator's instrument list: AddInstrument goes through the waveset's AppendFresh
 * and returns the new last instrument, and RenumberFrom rewrites stored indexes after the list
 * shifts.
 */
#include "document/SarvikOscillator.h"

#include "document/SarvikWaveset.h"

TSarvikOscillator::TSarvikOscillator(TSarvikWaveset& waveset, int box)
    : waveset_(&waveset), box_(box) {}

TSarvikInstrument& TSarvikOscillator::AddInstrument() {
    waveset_->AppendFresh(*this);
    return *instruments_.back();
}

void TSarvikOscillator::RenumberFrom(std::size_t first) {
    for (std::size_t i = first; i < instruments_.size(); ++i) {
        instruments_[i]->index_ = static_cast<std::int32_t>(i);
    }
}
