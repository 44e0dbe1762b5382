#pragma once

#include <cstdint>
#include <vector>

// Which steps (instruments) of a window are selected: places within one oscillator,
// and the current one, which the keyboard and the commands start from. It follows the
// changes of the oscillators' shapes that the window is told of.
class TStepSelection {
  public:
    int Box() const { return box_; }
    int Current() const { return current_; }
    bool Empty() const { return indices_.empty(); }
    // In ascending order.
    const std::vector<std::int32_t>& Indices() const { return indices_; }
    bool Contains(int box, std::int32_t index) const;
    // Whether the selected places follow one another without a gap.
    bool IsRun() const;

    // That step alone, made current.
    void Select(int box, std::int32_t index);
    // A selected step becomes the current one; any other is selected alone.
    void MakeCurrent(int box, std::int32_t index);
    // From the step the selection began at to this one (within one oscillator).
    void Extend(int box, std::int32_t index);
    // Adds the step, or takes it away (within one oscillator).
    void Toggle(int box, std::int32_t index);
    // `count` steps from `first`, `current` among them.
    void SelectRun(int box, std::int32_t first, std::int32_t count, std::int32_t current);
    // These places of one oscillator (ascending), `current` among them.
    void SetIndices(int box, std::vector<std::int32_t> indices, std::int32_t current);
    void Clear();

    void Inserted(int box, std::int32_t first, std::int32_t count);
    void Removed(int box, std::int32_t first, std::int32_t count);
    // Selected steps within the run that moved go with it.
    void Moved(int from, std::int32_t first, std::int32_t count, int into, std::int32_t to);

  private:
    int box_ = -1;
    std::int32_t current_ = -1;
    std::int32_t anchor_ = -1;
    std::vector<std::int32_t> indices_;
};
