#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QToolButton;
class TOscillatorBox;
class TOscillatorTimeline;
class TSarvikWaveset;
class TTimelineZoom;

// The Oscillators page of a Sarvik file window: a heading, a timeline and a column of
// instrument strips for each of the four oscillators; the timelines share one scale,
// which the page's Zoom buttons change.
class TOscillatorsPage : public QWidget {
    Q_OBJECT
  public:
    explicit TOscillatorsPage(const TSarvikWaveset& document, QWidget* parent = nullptr);

    std::array<TOscillatorBox*, 4> SbxOsc{};
    std::array<TOscillatorTimeline*, 4> Timelines{};
    TTimelineZoom& Zoom() const { return *zoom_; }
    QToolButton* ZoomInButton() const { return zoomIn_; }
    QToolButton* ZoomOutButton() const { return zoomOut_; }
    // Shows or hides the timelines; the columns take their room.
    void SetTimelinesShown(bool shown);
    bool TimelinesShown() const { return timelinesShown_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::array<QLabel*, 4> headings_{};
    TTimelineZoom* zoom_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    bool timelinesShown_ = true;
};
