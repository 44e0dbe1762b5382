#pragma once

#include "editor/TimelineLayout.h"

#include <QObject>
#include <QWidget>

#include <vector>

class TSarvikWaveset;

// The time scale the four timelines of a window share, so that their lengths compare.
class TTimelineZoom : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    double PixelsPerSecond() const { return pixelsPerSecond_; }
    // Wider (`notches` > 0) or narrower by a factor of 1.25 a notch, within bounds.
    void ZoomBy(int notches);

    static constexpr double Initial = 60;
    static constexpr double Least = 2;
    static constexpr double Most = 2000;

  signals:
    void Changed();

  private:
    double pixelsPerSecond_ = Initial;
};

// One oscillator over time, above its column: each step a block as wide as its hold,
// as tall as its volume, then a wedge as wide as its blend into the next step; a time
// axis in seconds and the oscillator's length. A click chooses a step, Left and Right
// move along; the wheel scrolls it, Ctrl+wheel zooms all four.
class TOscillatorTimeline : public QWidget {
    Q_OBJECT
  public:
    TOscillatorTimeline(const TSarvikWaveset& document, int box, TTimelineZoom& zoom,
                        QWidget* parent = nullptr);

    int Box() const { return box_; }
    // Reads the oscillator's steps afresh and repaints.
    void Refresh();
    // The steps chosen: `current` drawn as such, `selected` marked; the current one is
    // scrolled into sight.
    void ShowSelection(int current, std::vector<std::int32_t> selected);
    // Where the steps lie, in pixels from the timeline's start (before scrolling).
    const std::vector<TTimelineStep>& Steps() const { return steps_; }
    // Where step `index` is drawn now, in this widget's coordinates.
    QRectF StepRect(int index) const;
    int StepCount() const { return static_cast<int>(steps_.size()); }
    int Current() const { return current_; }
    bool IsSelected(int index) const;
    // What a screen reader tells of step `index`: "Pluck, hold 250 ms, blend 100 ms,
    // volume 70%".
    QString StepDescription(int index) const;
    // Step `index` chosen, as by a click.
    void Choose(int index);
    // The oscillator's length, as the timeline shows it ("4.35 s").
    QString LengthText() const;
    // How often it was asked to read the document again: an edit of another oscillator
    // leaves it alone.
    int Refreshes() const { return refreshes_; }

  signals:
    void StepClicked(int box, int index, Qt::KeyboardModifiers modifiers);
    // Left or Right: the step next to the current one.
    void StepKey(int box, int index, Qt::KeyboardModifiers modifiers);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Relayout();
    void ScrollTo(int index);
    double ContentWidth() const;

    const TSarvikWaveset& document_;
    int box_;
    TTimelineZoom& zoom_;
    std::vector<TStepTimes> times_;
    std::vector<TTimelineStep> steps_;
    int current_ = -1;
    std::vector<std::int32_t> selected_;
    // How far the timeline is scrolled to the left, in pixels.
    double offset_ = 0;
    int refreshes_ = 0;
};

// The timeline's height on the page.
inline constexpr int TimelineHeight = 38;
