/*
 * Turns each Instrument-menu command and each drop into a TShapeStep pushed onto the history's
 * undo stack, then points the selection at the steps the command produced. Every command first
 * checks what it needs: a selection, room in the oscillator, or a change that would actually
 * happen. When a check fails it emits StatusMessage and pushes nothing. The places in a step's
 * changes are worked out from the selection and the document as they stand before the push.
 * QUndoStack::push runs the step's redo at once, so the document already has its new shape when
 * the selection is set afterwards.
 */
#include "editor/SequenceCommands.h"

#include "document/InstrumentText.h"
#include "document/SarvikFile.h"
#include "editor/EditHistory.h"
#include "editor/ShapeStep.h"
#include "uikit/ByteText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUndoStack>

#include <algorithm>

namespace {

// "Paste", or "Paste 3 Instruments"; "Drag Instrument", or "Drag 3 Instruments".
QString StepName(QString command, std::size_t count) {
    // One item keeps the caption as it is. Every caller here passes at least one item, since each
    // checks for an empty selection or run first.
    if (count == 1) {
        return command;
    }
    // Taking out " Instrument" keeps the noun from doubling: "Drag Instrument" with 3 gives "Drag
    // 3 Instruments", not "Drag Instrument 3 Instruments".
    command.remove(QStringLiteral(" Instrument"));
    return QStringLiteral("%1 %2 Instruments").arg(command).arg(count);
}

// Takes out the steps at `indices` (ascending) of `box`: a run at a time, the last run
// first, so that the places of the others hold.
std::vector<ShapeChange> RemovalOf(int box, const std::vector<std::int32_t>& indices) {
    std::vector<ShapeChange> changes;
    std::size_t end = indices.size();
    // Example: for {1, 2, 5}, 5 stands alone and gives Remove(5, 1), then 2 and 1 join into
    // Remove(1, 2). Had 1..2 gone first, the step at 5 would have slid to 3. Empty indices give no
    // changes.
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && indices[begin - 1] + 1 == indices[begin]) {
            --begin;
        }
        changes.push_back(
            ShapeChange::Remove(box, indices[begin], static_cast<std::int32_t>(end - begin)));
        end = begin;
    }
    return changes;
}

} // namespace

const std::vector<SequenceCommand>& SequenceCommandList() {
    // Built once on the first call and kept for the rest of the run. Each Run binds a member
    // function, so it is called with the TSequenceCommands it acts on. The empty QKeySequence
    // leaves Insert Before without a key.
    static const std::vector<SequenceCommand> commands{
        {QStringLiteral("Insert Before"), {}, &TSequenceCommands::InsertBefore},
        {QStringLiteral("Insert After"), QKeySequence(Qt::Key_Insert),
         &TSequenceCommands::InsertAfter},
        {QStringLiteral("Duplicate"), QKeySequence(Qt::CTRL | Qt::Key_D),
         &TSequenceCommands::Duplicate},
        {QStringLiteral("Move Up"), QKeySequence(Qt::ALT | Qt::Key_Up), &TSequenceCommands::MoveUp},
        {QStringLiteral("Move Down"), QKeySequence(Qt::ALT | Qt::Key_Down),
         &TSequenceCommands::MoveDown},
        {QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), &TSequenceCommands::Cut},
        {QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &TSequenceCommands::Copy},
        {QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &TSequenceCommands::Paste},
        {QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete), &TSequenceCommands::Delete},
        {QStringLiteral("Select All Steps"), QKeySequence(Qt::CTRL | Qt::Key_A),
         &TSequenceCommands::SelectAll},
    };
    return commands;
}

TSequenceCommands::TSequenceCommands(TSarvikWaveset& document, TEditHistory& history,
                                     QObject* parent)
    : QObject(parent), document_(document), history_(history) {}

bool TSequenceCommands::HasSelection() {
    // Every command that acts on the selection passes this check first, so the rest of each method
    // may take Indices().front() and back().
    if (selection_.Empty()) {
        emit StatusMessage(QStringLiteral("Select a step first."));
        return false;
    }
    return true;
}

std::vector<InstrumentValues> TSequenceCommands::SelectedValues() const {
    std::vector<InstrumentValues> values;
    for (const std::int32_t index : selection_.Indices()) {
        values.push_back(document_.Instrument(selection_.Box(), index).Values());
    }
    return values;
}

void TSequenceCommands::SetSelection(int box, std::int32_t first, std::int32_t count) {
    selection_.SelectRun(box, first, count, first);
    emit SelectionChanged();
}

bool TSequenceCommands::HasRoom(int box, std::size_t count) {
    // Example: an oscillator one step short of the maximum takes one more step but not two.
    // Oscillators are shown to the user counted from 1, hence box + 1.
    if (static_cast<std::size_t>(document_.Oscillator(box).Count()) + count >
        TSarvikWaveset::MaxInstrumentsPerOscillator) {
        emit StatusMessage(QStringLiteral("Oscillator %1 cannot hold more than %2 steps.")
                               .arg(box + 1)
                               .arg(TSarvikWaveset::MaxInstrumentsPerOscillator));
        return false;
    }
    return true;
}

void TSequenceCommands::Insert(const QString& name, int box, std::int32_t at,
                               const std::vector<InstrumentValues>& run) {
    if (!HasRoom(box, run.size())) {
        return;
    }
    // Ending the gesture and pushing come before the selection is set, because push runs the
    // step's redo. The inserted steps therefore exist when they are selected, with the first of
    // them current.
    history_.EndGesture();
    history_.Stack()->push(
        new TShapeStep(history_, StepName(name, run.size()), {ShapeChange::Insert(box, at, run)}));
    SetSelection(box, at, static_cast<std::int32_t>(run.size()));
}

void TSequenceCommands::InsertBefore() {
    if (HasSelection()) {
        // The copy of the current step goes in at its own place and pushes the original down by
        // one; InsertAfter puts the copy at current + 1 instead.
        const std::int32_t current = selection_.Current();
        Insert(QStringLiteral("Insert Before"), selection_.Box(), current,
               {document_.Instrument(selection_.Box(), current).Values()});
    }
}

void TSequenceCommands::InsertAfter() {
    if (HasSelection()) {
        const std::int32_t current = selection_.Current();
        Insert(QStringLiteral("Insert After"), selection_.Box(), current + 1,
               {document_.Instrument(selection_.Box(), current).Values()});
    }
}

void TSequenceCommands::Duplicate() {
    if (HasSelection()) {
        // The copies go as one run straight after the last selected step, even when the selection
        // has gaps: selecting 1 and 3 inserts copies of both at 4 and 5.
        Insert(QStringLiteral("Duplicate"), selection_.Box(), selection_.Indices().back() + 1,
               SelectedValues());
    }
}

void TSequenceCommands::Shift(const QString& name, int direction) {
    if (!HasSelection()) {
        return;
    }
    const int box = selection_.Box();
    const std::vector<std::int32_t> indices = selection_.Indices();
    // Indices ascend, so only the first selected place can be 0 and only the last can be the final
    // step. The whole command is refused when the move would push past that edge.
    if (direction < 0 && indices.front() == 0) {
        emit StatusMessage(QStringLiteral("The first step of the oscillator cannot move up."));
        return;
    }
    if (direction > 0 && indices.back() == document_.Oscillator(box).Count() - 1) {
        emit StatusMessage(QStringLiteral("The last step of the oscillator cannot move down."));
        return;
    }
    // Each run of selected steps trades places with the step beside it: one move a run,
    // the runs ahead of the move first.
    std::vector<ShapeChange> changes;
    std::vector<std::pair<std::int32_t, std::int32_t>> runs; // first and last
    // Consecutive places merge into runs: {2, 3, 6} gives (2, 3) and (6, 6).
    for (const std::int32_t index : indices) {
        if (!runs.empty() && runs.back().second + 1 == index) {
            runs.back().second = index;
        } else {
            runs.emplace_back(index, index);
        }
    }
    if (direction > 0) {
        std::reverse(runs.begin(), runs.end());
    }
    for (const auto& [first, last] : runs) {
        // Up: the step above a run is taken out and put back at last, which is just past the run
        // once that step has been removed; for run (2, 3), 0 1 2 3 becomes 0 2 3 1. Down: the step
        // below the run is taken out and put at first, just before the run.
        changes.push_back(direction < 0 ? ShapeChange::Move(box, first - 1, 1, box, last)
                                        : ShapeChange::Move(box, last + 1, 1, box, first));
    }
    // The current place and every selected place move by one in the direction, so the selection
    // stays on the same steps after the push.
    const std::int32_t current = selection_.Current() + direction;
    history_.EndGesture();
    history_.Stack()->push(new TShapeStep(history_, name, std::move(changes)));
    std::vector<std::int32_t> moved;
    for (const std::int32_t index : indices) {
        moved.push_back(index + direction);
    }
    selection_.SetIndices(box, std::move(moved), current);
    emit SelectionChanged();
}

void TSequenceCommands::MoveUp() {
    Shift(QStringLiteral("Move Up"), -1);
}

void TSequenceCommands::MoveDown() {
    Shift(QStringLiteral("Move Down"), +1);
}

void TSequenceCommands::MoveToOscillator(int target) {
    if (!HasSelection()) {
        return;
    }
    const int box = selection_.Box();
    if (target == box) {
        emit StatusMessage(QStringLiteral("The steps are in oscillator %1 already.").arg(box + 1));
        return;
    }
    const std::vector<std::int32_t>& indices = selection_.Indices();
    const auto count = static_cast<std::int32_t>(indices.size());
    // The target's size before the step is where the steps are appended, so it is also the first
    // place selected afterwards.
    const std::int32_t end = document_.Oscillator(target).Count();
    if (!HasRoom(target, indices.size())) {
        return;
    }
    std::vector<ShapeChange> changes;
    // A gapless selection moves as one Move change. With gaps, copies are appended to the target
    // first and the source runs are then removed, last run first. The boxes differ, so the insert
    // leaves the removal places as they were.
    if (selection_.IsRun()) {
        changes.push_back(ShapeChange::Move(box, indices.front(), count, target, end));
    } else {
        changes.push_back(ShapeChange::Insert(target, end, SelectedValues()));
        for (ShapeChange& removal : RemovalOf(box, indices)) {
            changes.push_back(std::move(removal));
        }
    }
    history_.EndGesture();
    const QString name = indices.size() == 1
                             ? QStringLiteral("Move to Oscillator %1").arg(target + 1)
                             : QStringLiteral("Move %1 Instruments to Oscillator %2")
                                   .arg(indices.size())
                                   .arg(target + 1);
    history_.Stack()->push(new TShapeStep(history_, name, std::move(changes)));
    SetSelection(target, end, count);
}

void TSequenceCommands::CopySelection() {
    QGuiApplication::clipboard()->setText(BytesToText(InstrumentsText(SelectedValues())));
}

void TSequenceCommands::Copy() {
    if (!HasSelection()) {
        return;
    }
    CopySelection();
    const std::size_t count = selection_.Indices().size();
    emit StatusMessage(count == 1 ? QStringLiteral("Copied 1 step.")
                                  : QStringLiteral("Copied %1 steps.").arg(count));
}

void TSequenceCommands::Cut() {
    if (!HasSelection()) {
        return;
    }
    // The clipboard is filled before Remove checks HasStepToDelete, so cutting an only step that
    // is already fresh still copies it while removing nothing.
    CopySelection();
    Remove(QStringLiteral("Cut"));
}

bool TSequenceCommands::HasStepToDelete(int box) {
    const TSarvikOscillator& oscillator = document_.Oscillator(box);
    // Only this case is refused. Removing every step leaves the oscillator holding a fresh
    // instrument (ShapeChange::LeftFresh), so removing an only step that is already fresh would
    // change nothing.
    if (oscillator.Count() == 1 &&
        oscillator.Instruments().front()->Values() == document_.FreshInstrument()) {
        emit StatusMessage(
            QStringLiteral("The only step of oscillator %1 is a fresh one: there is nothing to "
                           "delete.")
                .arg(box + 1));
        return false;
    }
    return true;
}

void TSequenceCommands::Delete() {
    if (HasSelection()) {
        Remove(QStringLiteral("Delete"));
    }
}

void TSequenceCommands::Remove(const QString& name) {
    const int box = selection_.Box();
    const std::vector<std::int32_t> indices = selection_.Indices();
    if (!HasStepToDelete(box)) {
        return;
    }
    const TSarvikOscillator& oscillator = document_.Oscillator(box);
    history_.EndGesture();
    history_.Stack()->push(
        new TShapeStep(history_, StepName(name, indices.size()), RemovalOf(box, indices)));
    // oscillator is a reference, so Count() here is the size after the step. The step now at the
    // first removed place is selected, or the last step when the removal reached the end: deleting
    // 3 and 4 of 5 steps selects 2.
    const std::int32_t next = std::min(indices.front(), oscillator.Count() - 1);
    SetSelection(box, next, 1);
}

void TSequenceCommands::Paste() {
    if (!HasSelection()) {
        return;
    }
    const int box = selection_.Box();
    // room is how many more steps fit. The parse is given room + 1, and any run longer than room
    // is then refused by the HasRoom check in Insert, with its message.
    const std::size_t room = TSarvikWaveset::MaxInstrumentsPerOscillator -
                             static_cast<std::size_t>(document_.Oscillator(box).Count());
    const std::vector<InstrumentValues> run =
        ParseInstrumentsText(TextToBytes(QGuiApplication::clipboard()->text()), room + 1);
    if (run.empty()) {
        emit StatusMessage(QStringLiteral("The clipboard holds no \"instrument\" lines to paste."));
        return;
    }
    // Pasted steps go right after the current step and become the selection.
    Insert(QStringLiteral("Paste"), selection_.Box(), selection_.Current() + 1, run);
}

void TSequenceCommands::SelectAll() {
    if (HasSelection()) {
        const int box = selection_.Box();
        // Every place of the current oscillator is selected, and the current step stays current.
        selection_.SelectRun(box, 0, document_.Oscillator(box).Count(), selection_.Current());
        emit SelectionChanged();
    }
}

void TSequenceCommands::Drop(int fromBox, const std::vector<std::int32_t>& indices, int intoBox,
                             std::int32_t at, bool copy) {
    // Places as the drag began; a drag that outlived them carries nothing.
    const std::int32_t size = document_.Oscillator(fromBox).Count();
    // The indices must ascend, hold no duplicates and lie within fromBox as it is now. Anything
    // else drops nothing and reports nothing.
    if (indices.empty() || !std::is_sorted(indices.begin(), indices.end()) ||
        std::adjacent_find(indices.begin(), indices.end()) != indices.end() ||
        indices.front() < 0 || indices.back() >= size) {
        return;
    }
    // at is clamped to 0..Count of the target, where Count means appending.
    at = std::clamp(at, 0, document_.Oscillator(intoBox).Count());
    std::vector<InstrumentValues> run;
    for (const std::int32_t index : indices) {
        run.push_back(document_.Instrument(fromBox, index).Values());
    }
    const auto count = static_cast<std::int32_t>(indices.size());
    const QString name = QStringLiteral("Drag Instrument");
    // A copy removes nothing, so at needs no adjusting, and the room check in Insert applies even
    // within one box.
    if (copy) {
        Insert(name, intoBox, at, run);
        return;
    }
    const bool run_ = indices.back() - indices.front() + 1 == count;
    // A gapless run dropped anywhere from its own first place to just past its last would land
    // where it stands: run 2..4 dropped at 2, 3, 4 or 5 changes nothing.
    if (fromBox == intoBox && run_ && at >= indices.front() && at <= indices.back() + 1) {
        emit StatusMessage(QStringLiteral("The steps are where they were dropped already."));
        return;
    }
    // A move within one box keeps its size, so room is checked only across boxes.
    if (fromBox != intoBox && !HasRoom(intoBox, indices.size())) {
        return;
    }
    // Where the run lands once it is taken out of its place.
    const auto taken = static_cast<std::int32_t>(
        fromBox == intoBox ? std::count_if(indices.begin(), indices.end(),
                                           [at](std::int32_t index) { return index < at; })
                           : 0);
    // Example: moving {1, 2} within one box to at = 5 takes two places out before it, so to = 3,
    // where the step that was at 5 stands once they are gone. Across boxes nothing leaves the
    // target, so to = at.
    const std::int32_t to = at - taken;
    std::vector<ShapeChange> changes;
    if (run_) {
        changes.push_back(ShapeChange::Move(fromBox, indices.front(), count, intoBox, to));
    } else {
        // With gaps, the source places are removed first, last run first, and the copies then go
        // in at to, which already counts that removal.
        changes = RemovalOf(fromBox, indices);
        changes.push_back(ShapeChange::Insert(intoBox, to, std::move(run)));
    }
    history_.EndGesture();
    history_.Stack()->push(
        new TShapeStep(history_, StepName(name, indices.size()), std::move(changes)));
    // The selection starts at to, held low enough that count places still fit in the target as it
    // stands after the step.
    SetSelection(intoBox, std::min(to, document_.Oscillator(intoBox).Count() - count), count);
}

void TSequenceCommands::DropText(const std::string& text, int intoBox, std::int32_t at) {
    const std::size_t room = TSarvikWaveset::MaxInstrumentsPerOscillator -
                             static_cast<std::size_t>(document_.Oscillator(intoBox).Count());
    // This is the same room + 1 parse as Paste, except that the dropped text already arrives as
    // bytes.
    const std::vector<InstrumentValues> run = ParseInstrumentsText(text, room + 1);
    if (run.empty()) {
        emit StatusMessage(QStringLiteral("What was dropped holds no \"instrument\" lines."));
        return;
    }
    Insert(QStringLiteral("Drag Instrument"), intoBox, at, run);
}
