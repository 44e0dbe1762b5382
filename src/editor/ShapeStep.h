#pragma once

#include "document/SarvikInstrument.h"

#include <QUndoCommand>

#include <cstdint>
#include <vector>

class TEditHistory;

// One change of the shape of an oscillator, as a step can make and take back.
struct ShapeChange {
    enum class Kind { Insert, Remove, Move };
    Kind What = Kind::Insert;
    int Box = 0;
    std::int32_t First = 0;
    // Insert: what goes in; Remove: what was taken out, once made.
    std::vector<InstrumentValues> Run;
    std::int32_t Count = 0;
    // Move: where the run goes, a place counted once it is taken out.
    int Into = 0;
    std::int32_t To = 0;

    static ShapeChange Insert(int box, std::int32_t first, std::vector<InstrumentValues> run);
    static ShapeChange Remove(int box, std::int32_t first, std::int32_t count);
    static ShapeChange Move(int from, std::int32_t first, std::int32_t count, int into,
                            std::int32_t to);

    // The oscillator was left empty and got a fresh instrument, which goes again on undo.
    bool LeftFresh = false;
};

// A step of the history made of changes of the oscillators' shapes (Insert Before,
// Duplicate, Move Up, Paste, Delete …), made in order and taken back in reverse, so
// that undo brings back the exact instruments and places.
class TShapeStep final : public QUndoCommand {
  public:
    TShapeStep(TEditHistory& history, const QString& name, std::vector<ShapeChange> changes);
    void redo() override;
    void undo() override;

  private:
    void Make(ShapeChange& change);
    void TakeBack(const ShapeChange& change);

    TEditHistory& history_;
    std::vector<ShapeChange> changes_;
};
