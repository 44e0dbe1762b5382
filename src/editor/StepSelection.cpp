/*
 * Keeps the selected places of one oscillator in ascending order, along with a current place and
 * an anchor. box_, current_ and anchor_ at -1 mean nothing is selected. The selection methods
 * rebuild this state from clicks and keys. Inserted, Removed and Moved shift the places so they
 * keep naming the same steps after a shape change.
 */
#include "editor/StepSelection.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

bool TStepSelection::Contains(int box, std::int32_t index) const {
    // binary_search needs indices_ to ascend, which these methods keep and SetIndices expects of
    // its caller.
    return box == box_ && std::binary_search(indices_.begin(), indices_.end(), index);
}

bool TStepSelection::IsRun() const {
    return !indices_.empty() &&
           indices_.back() - indices_.front() + 1 == static_cast<std::int32_t>(indices_.size());
}

void TStepSelection::Select(int box, std::int32_t index) {
    SelectRun(box, index, 1, index);
}

void TStepSelection::MakeCurrent(int box, std::int32_t index) {
    if (Contains(box, index)) {
        current_ = index;
    } else {
        Select(box, index);
    }
}

void TStepSelection::Extend(int box, std::int32_t index) {
    if (box != box_ || anchor_ < 0) {
        Select(box, index);
        return;
    }
    const std::int32_t anchor = anchor_;
    // SelectRun resets the anchor to the current place, so the anchor is put back. Example: with
    // anchor 5, extending to 2 selects 2..5, makes 2 current and keeps the anchor at 5.
    SelectRun(box, std::min(anchor, index), std::abs(index - anchor) + 1, index);
    anchor_ = anchor;
}

void TStepSelection::Toggle(int box, std::int32_t index) {
    if (box != box_) {
        Select(box, index);
        return;
    }
    // lower_bound finds the place to erase or insert at without breaking the order. An emptied
    // selection is cleared to -1 throughout.
    const auto place = std::lower_bound(indices_.begin(), indices_.end(), index);
    if (place != indices_.end() && *place == index) {
        indices_.erase(place);
        if (current_ == index) {
            current_ = indices_.empty() ? -1 : indices_.front();
        }
    } else {
        indices_.insert(place, index);
        current_ = index;
    }
    anchor_ = current_;
    if (indices_.empty()) {
        Clear();
    }
}

void TStepSelection::SelectRun(int box, std::int32_t first, std::int32_t count,
                               std::int32_t current) {
    box_ = box;
    indices_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        indices_.push_back(first + i);
    }
    current_ = current;
    anchor_ = current;
}

void TStepSelection::SetIndices(int box, std::vector<std::int32_t> indices, std::int32_t current) {
    box_ = box;
    indices_ = std::move(indices);
    current_ = current;
    anchor_ = current;
}

void TStepSelection::Clear() {
    box_ = -1;
    current_ = -1;
    anchor_ = -1;
    indices_.clear();
}

void TStepSelection::Inserted(int box, std::int32_t first, std::int32_t count) {
    if (box != box_) {
        return;
    }
    const auto shift = [&](std::int32_t& index) {
        // -1 never reaches first, so an unset current or anchor stays -1. Example: {2, 4} with
        // three steps inserted at 3 becomes {2, 7}.
        if (index >= first) {
            index += count;
        }
    };
    for (std::int32_t& index : indices_) {
        shift(index);
    }
    shift(current_);
    shift(anchor_);
}

void TStepSelection::Removed(int box, std::int32_t first, std::int32_t count) {
    if (box != box_) {
        return;
    }
    const auto gone = [&](std::int32_t index) { return index >= first && index < first + count; };
    const auto shift = [&](std::int32_t& index) {
        if (index >= first + count) {
            index -= count;
        }
    };
    const bool currentGone = gone(current_);
    const bool anchorGone = gone(anchor_);
    // Example: {1, 3, 6} with places 2..3 removed drops 3 and moves 6 down to 4, giving {1, 4}.
    std::erase_if(indices_, gone);
    for (std::int32_t& index : indices_) {
        shift(index);
    }
    if (indices_.empty()) {
        Clear();
        return;
    }
    if (currentGone) {
        current_ = indices_.front();
    } else {
        shift(current_);
    }
    if (anchorGone) {
        anchor_ = current_;
    } else {
        shift(anchor_);
    }
}

void TStepSelection::Moved(int from, std::int32_t first, std::int32_t count, int into,
                           std::int32_t to) {
    const auto inRun = [&](std::int32_t index) { return index >= first && index < first + count; };
    // Unless every selected place lies inside the run that moved out of this box, the move is
    // handled as a removal followed by an insertion.
    if (from != box_ || indices_.empty() || !std::all_of(indices_.begin(), indices_.end(), inRun)) {
        Removed(from, first, count);
        Inserted(into, to, count);
        return;
    }
    const auto follow = [&](std::int32_t& index) {
        // Places in the run map by their offset: {3, 4} in run 2..5 moved to 0 become {1, 2}.
        if (index >= 0) {
            index = inRun(index) ? to + (index - first) : index;
        }
    };
    for (std::int32_t& index : indices_) {
        follow(index);
    }
    follow(current_);
    follow(anchor_);
    box_ = into;
    std::sort(indices_.begin(), indices_.end());
}
