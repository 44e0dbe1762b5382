#include "soak/HistoryModel.h"

#include <QUndoStack>

#include <algorithm>

void THistoryModel::Start(const std::string& bytes, bool modified) {
    known_.clear();
    known_[0] = bytes;
    clean_ = modified ? -1 : 0;
}

std::optional<std::string> THistoryModel::Edited(const QUndoStack& stack, int index, int count,
                                                 bool stepped, const std::string& before,
                                                 const std::string& bytes) {
    if (!stepped) {
        if (bytes != before) {
            return "the text changed, yet the history recorded no step";
        }
        return std::nullopt;
    }
    if (stack.count() == 0 && count > 0 && bytes != known_.at(0)) {
        return "the history was given up (emptied) by an edit";
    }
    // A new step takes away the steps that were undone, and with them the saved state
    // when it was among them; a step merged into the last one changes what it gives.
    const int kept = std::min(index, stack.index());
    known_.erase(known_.upper_bound(kept), known_.end());
    // One gesture may both merge into the last step and push another (typing that the
    // focus leaving ends): what the place it started at gives is then no longer known.
    if (stack.index() > index && index > 0) {
        known_.erase(index);
    }
    if (clean_ > index) {
        clean_ = -1;
    }
    known_[stack.index()] = bytes;
    return std::nullopt;
}

std::optional<std::string> THistoryModel::Moved(const QUndoStack& stack,
                                                const std::string& bytes) const {
    const auto known = known_.find(stack.index());
    if (known != known_.end() && known->second != bytes) {
        return "undo/redo to place " + std::to_string(stack.index()) +
               " of the history gave other bytes than the edits there made:\n--- expected\n" +
               known->second + "\n--- shown\n" + bytes;
    }
    return std::nullopt;
}

void THistoryModel::MarkSaved(const QUndoStack& stack) {
    clean_ = stack.index();
}
