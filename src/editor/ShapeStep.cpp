/*
 * Builds the three kinds of ShapeChange and plays a list of them as one undoable TShapeStep. redo
 * makes the changes in order and undo takes them back in reverse, both inside the history's
 * Restore call. Make writes back onto each change what the document actually did: the clamped
 * place, the values a removal took out and how many, and whether the source oscillator was
 * emptied. TakeBack reads only these, so undo restores the same instruments at the same places.
 */
#include "editor/ShapeStep.h"

#include "document/SarvikFile.h"
#include "editor/EditHistory.h"

#include <algorithm>
#include <utility>

ShapeChange ShapeChange::Insert(int box, std::int32_t first, std::vector<InstrumentValues> run) {
    ShapeChange change;
    change.What = Kind::Insert;
    change.Box = box;
    change.First = first;
    change.Count = static_cast<std::int32_t>(run.size());
    change.Run = std::move(run);
    return change;
}

ShapeChange ShapeChange::Remove(int box, std::int32_t first, std::int32_t count) {
    ShapeChange change;
    change.What = Kind::Remove;
    change.Box = box;
    change.First = first;
    change.Count = count;
    return change;
}

ShapeChange ShapeChange::Move(int from, std::int32_t first, std::int32_t count, int into,
                              std::int32_t to) {
    ShapeChange change;
    change.What = Kind::Move;
    change.Box = from;
    change.First = first;
    change.Count = count;
    change.Into = into;
    change.To = to;
    return change;
}

TShapeStep::TShapeStep(TEditHistory& history, const QString& name, std::vector<ShapeChange> changes)
    : QUndoCommand(name), history_(history), changes_(std::move(changes)) {}

void TShapeStep::redo() {
    history_.Restore([this] {
        for (ShapeChange& change : changes_) {
            Make(change);
        }
    });
}

void TShapeStep::undo() {
    history_.Restore([this] {
        for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
            TakeBack(*change);
        }
    });
}

void TShapeStep::Make(ShapeChange& change) {
    TSarvikWaveset& document = history_.Document();
    switch (change.What) {
    case ShapeChange::Kind::Insert:
        // First is clamped to 0..Count and stored, so that undo removes from the place where the
        // run really went.
        change.First = std::clamp(change.First, 0, document.Oscillator(change.Box).Count());
        document.InsertInstruments(change.Box, change.First, change.Run);
        return;
    case ShapeChange::Kind::Remove: {
        const std::int32_t before = document.Oscillator(change.Box).Count();
        change.Run = document.RemoveInstruments(change.Box, change.First, change.Count);
        // Count becomes the number actually taken out, and LeftFresh is set when that was every
        // step.
        change.Count = static_cast<std::int32_t>(change.Run.size());
        change.LeftFresh = change.Count == before;
        return;
    }
    case ShapeChange::Kind::Move: {
        const std::int32_t before = document.Oscillator(change.Box).Count();
        // The place the run lands on, as the document counts it, for the way back.
        const std::int32_t left = change.Box == change.Into
                                      ? before - change.Count
                                      : document.Oscillator(change.Into).Count();
        // Within one box, To is counted with the run already taken out, so it is at most before −
        // Count; across boxes it can reach the target's whole size. The clamped To is kept for the
        // way back.
        change.To = std::clamp(change.To, 0, left);
        document.MoveInstruments(change.Box, change.First, change.Count, change.Into, change.To);
        change.LeftFresh = change.Box != change.Into && change.Count == before;
        return;
    }
    }
}

void TShapeStep::TakeBack(const ShapeChange& change) {
    TSarvikWaveset& document = history_.Document();
    switch (change.What) {
    case ShapeChange::Kind::Insert:
        document.RemoveInstruments(change.Box, change.First, change.Count);
        return;
    case ShapeChange::Kind::Remove:
        // Example: all three steps were removed, so the oscillator holds only the fresh one. r0
        // goes in at 0, the fresh one at 1 goes, and then r1 and r2 go in at 1.
        if (change.LeftFresh && !change.Run.empty()) {
            // The first comes in beside the fresh one, which then goes, and the rest after
            // it: a full oscillator never holds one more than it may.
            document.InsertInstruments(change.Box, 0, {change.Run.front()});
            document.RemoveInstruments(change.Box, 1, 1);
            document.InsertInstruments(
                change.Box, 1,
                std::vector<InstrumentValues>(change.Run.begin() + 1, change.Run.end()));
            return;
        }
        document.InsertInstruments(change.Box, change.First, change.Run);
        return;
    case ShapeChange::Kind::Move:
        // An emptied source gets the run back at 0, before its fresh instrument, which then sits
        // at Count and is removed: two steps moved back give r0 r1 fresh, and place 2 goes.
        document.MoveInstruments(change.Into, change.To, change.Count, change.Box,
                                 change.LeftFresh ? 0 : change.First);
        if (change.LeftFresh) {
            document.RemoveInstruments(change.Box, change.Count, 1);
        }
        return;
    }
}
