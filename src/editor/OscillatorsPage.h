#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QScrollArea;
class QSplitter;
class QToolButton;
class TInstrumentStripView;
class TOscillatorBox;
class TOscillatorTimeline;
class TSarvikWaveset;
class TTimelineZoom;

// The Oscillators page of a Sarvik file window: a heading, a timeline and a column of
// instrument strips for each of the four oscillators; the timelines share one scale,
// which the page's Zoom buttons change. Beside the columns, behind a splitter, the page
// can hold a view of the window's (its text view); narrower than the four columns, the
// columns scroll sideways.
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

    // Puts `view` beside the columns, `width` wide (the splitter keeps it within the
    // page); nullptr takes the view there away (it is left without a parent).
    void SetSideView(QWidget* view, int width);
    QWidget* SideView() const { return sideView_; }
    QSplitter* Splitter() const { return splitter_; }
    // The room the columns have, scrolled when the side view takes too much.
    QScrollArea* ColumnsArea() const { return columnsArea_; }
    // Scrolls `strip` into view: in its column, and the column into the room the
    // columns have.
    void ScrollToStrip(TInstrumentStripView& strip);
    // Lays the columns out in the room they have.
    void LayoutColumns();

  signals:
    // The user moved the splitter: the side view is now `width` wide.
    void SideWidthChanged(int width);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QSplitter* splitter_;
    QScrollArea* columnsArea_;
    QWidget* columns_;
    QWidget* sideView_ = nullptr;
    std::array<QLabel*, 4> headings_{};
    TTimelineZoom* zoom_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    bool timelinesShown_ = true;
};
