/*
 * Builds the Oscillators page: a horizontal splitter holding a scroll area of four manually placed
 * columns, with an optional side view beside it. The page's constructor creates a heading, a step
 * box and a timeline for each oscillator, all children of one columns widget, plus two zoom
 * buttons that drive the single TTimelineZoom the timelines share. The columns widget calls back
 * into LayoutColumns on every resize, which sets each child's geometry by hand. SetSideView adds,
 * replaces or removes the splitter's second widget and sizes it.
 */
#include "editor/OscillatorsPage.h"

#include "editor/InstrumentStripView.h"
#include "editor/OscillatorBox.h"
#include "editor/OscillatorTimeline.h"
#include "editor/PageLook.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

namespace {

const QColor OscillatorPageColor(205, 208, 209);
const QColor OscillatorBoxColor(197, 200, 201);
const QColor HeadingColor(45, 46, 63);

// A column and the room between two, as the window first shows them.
constexpr int ColumnWidth = 238;
constexpr int ColumnGap = 3;
// Right of the last column.
constexpr int RightMargin = 12;

// The four columns' own room, laid out by the page whenever it is resized.
class TColumnsRoom final : public QWidget {
  public:
    // The minimum width is 4 × 238 + 3 × 3 = 961 pixels. The resizable scroll area never shrinks
    // the columns below it, and scrolls instead.
    explicit TColumnsRoom(TOscillatorsPage& page) : page_(page) {
        setObjectName(QStringLiteral("OscillatorColumns"));
        setMinimumWidth(4 * ColumnWidth + 3 * ColumnGap);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The page's children carry no layout, so every resize must set their geometry again.
        page_.LayoutColumns();
    }

  private:
    TOscillatorsPage& page_;
};

} // namespace

TOscillatorsPage::TOscillatorsPage(const TSarvikWaveset& document, QWidget* parent)
    : QWidget(parent), zoom_(new TTimelineZoom(this)) {
    setObjectName(QStringLiteral("TabSarvikOsc"));
    setAutoFillBackground(true);
    SetPageColor(this, QPalette::Window, OscillatorPageColor);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("OscillatorsSplitter"));
    splitter_->setChildrenCollapsible(false);
    columnsArea_ = new QScrollArea(splitter_);
    columnsArea_->setObjectName(QStringLiteral("OscillatorColumnsArea"));
    columnsArea_->setFrameShape(QFrame::NoFrame);
    columnsArea_->setWidgetResizable(true);
    columnsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columnsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area itself is never a stop of Tab: the columns' controls are.
    columnsArea_->setFocusPolicy(Qt::NoFocus);
    columns_ = new TColumnsRoom(*this);
    columns_->setAutoFillBackground(true);
    SetPageColor(columns_, QPalette::Window, OscillatorPageColor);
    columnsArea_->setWidget(columns_);
    splitter_->addWidget(columnsArea_);
    // Index 0 is the columns area, which takes any extra width the splitter gets.
    splitter_->setStretchFactor(0, 1);
    // The signal is sent only for drags by the user, so it reports the new side width to whoever
    // stores it.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        if (sideView_) {
            emit SideWidthChanged(sideView_->width());
        }
    });

    QFont headingFont(QStringLiteral("Arial"), 11);
    headingFont.setBold(true);
    for (int i = 0; i < 4; ++i) {
        auto* heading = new QLabel(QStringLiteral("Oscillator %1").arg(i + 1), columns_);
        headings_[static_cast<std::size_t>(i)] = heading;
        heading->setAlignment(Qt::AlignCenter);
        heading->setFont(headingFont);
        SetPageColor(heading, QPalette::WindowText, HeadingColor);
        heading->setToolTip(
            QStringLiteral("The steps of oscillator %1, played from the top down: each holds "
                           "its wave for its Hold time, then blends (cross-fades) into the next "
                           "over its Blend time. Right-click the column to add a step.")
                .arg(i + 1));

        auto* box = new TOscillatorBox(i, columns_);
        box->setObjectName(QStringLiteral("SbxOsc%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Oscillator %1").arg(i + 1));
        box->setToolTip(QStringLiteral("Oscillator %1: right-click to add a step; steps dropped "
                                       "below the last go to the end")
                            .arg(i + 1));
        SetPageColor(box->viewport(), QPalette::Window, OscillatorBoxColor);
        SbxOsc[static_cast<std::size_t>(i)] = box;
        // Each timeline is given the document, its oscillator number and the shared zoom, and is
        // placed by LayoutColumns.
        Timelines[static_cast<std::size_t>(i)] =
            new TOscillatorTimeline(document, i, *zoom_, columns_);
    }
    const auto zoomButton = [this](const QString& text, const QString& name, int notches) {
        auto* button = new QToolButton(columns_);
        button->setText(text);
        button->setAccessibleName(name);
        button->setToolTip(name + QStringLiteral(" on the timelines (Ctrl+wheel over one)"));
        button->setAutoRaise(true);
        // The zoom buttons take no focus, so Tab order and the timelines' keyboard focus are left
        // alone.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, zoom_, [this, notches] { zoom_->ZoomBy(notches); });
        return button;
    };
    zoomOut_ = zoomButton(QStringLiteral("\u2212"), QStringLiteral("Zoom out"), -1);
    zoomIn_ = zoomButton(QStringLiteral("+"), QStringLiteral("Zoom in"), 1);
}

void TOscillatorsPage::SetTimelinesShown(bool shown) {
    timelinesShown_ = shown;
    for (TOscillatorTimeline* timeline : Timelines) {
        timeline->setVisible(shown);
    }
    zoomIn_->setVisible(shown);
    zoomOut_->setVisible(shown);
    // The columns move up into the freed room, or down to make room again.
    LayoutColumns();
}

void TOscillatorsPage::SetSideView(QWidget* view, int width) {
    // A replaced view is hidden and loses its parent, so it survives the splitter and its owner
    // must keep it. Passing the same view again only resizes it.
    if (sideView_ && sideView_ != view) {
        sideView_->hide();
        sideView_->setParent(nullptr);
    }
    sideView_ = view;
    if (!view) {
        return;
    }
    if (view->parentWidget() != splitter_) {
        splitter_->addWidget(view);
        // Index 1 is the side view, which does not grow when the page widens.
        splitter_->setStretchFactor(1, 0);
    }
    view->show();
    const int total = splitter_->width() - splitter_->handleWidth();
    // The side view gets at least 100 pixels and leaves the columns at least 200 when there is
    // room. With total 1000, the width is held in [100, 800], so 50 becomes 100.
    const int side = std::clamp(width, 100, std::max(100, total - 200));
    splitter_->setSizes({std::max(0, total - side), side});
}

void TOscillatorsPage::ScrollToStrip(TInstrumentStripView& strip) {
    TOscillatorBox* box = SbxOsc.at(static_cast<std::size_t>(strip.Box()));
    // Activating the layout first gives the strip its current geometry before the box scrolls to
    // it.
    box->Strips()->layout()->activate();
    box->ensureWidgetVisible(&strip, 0, 0);
    // The columns scroll sideways when the side view takes their room.
    columnsArea_->ensureWidgetVisible(box, 0, 0);
}

void TOscillatorsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The page has no layout, so the splitter is sized to fill it here.
    splitter_->setGeometry(rect());
}

void TOscillatorsPage::LayoutColumns() {
    // The columns keep their top and follow the bottom; a page wider than the window's
    // first width widens them alike, so a wide window shows longer wave names. The
    // timelines, when shown, stand between the headings and the columns.
    if (!SbxOsc[0]) {
        // Resize events can arrive while the constructor is still adding children, before any box
        // exists.
        return; // not yet made
    }
    // The headings take the top 23 pixels. Shown timelines add their 38-pixel height and a 2-pixel
    // gap below, so the boxes start at 63.
    const int top = timelinesShown_ ? 23 + TimelineHeight + 2 : 23;
    const int height = columns_->height();
    const int width = columns_->width();
    const int boxHeight = std::max(100, height - top - 4);
    // The columns share the width left after the right margin and the gaps, never going below 238.
    // A 1200-pixel room gives (1200 − 12 − 9) / 4 = 294.
    const int boxWidth = std::max(ColumnWidth, (width - RightMargin - 3 * ColumnGap) / 4);
    for (std::size_t i = 0; i < SbxOsc.size(); ++i) {
        const int left = static_cast<int>(i) * (boxWidth + ColumnGap);
        SbxOsc[i]->setGeometry(left, top, boxWidth, boxHeight);
        Timelines[i]->setGeometry(left, 23, boxWidth, TimelineHeight);
        headings_[i]->setGeometry(left + 1, 4, boxWidth - 2, 16);
    }
    // The zoom buttons sit at the right end of the heading row, over the last column.
    const int right = 3 * (boxWidth + ColumnGap) + boxWidth;
    zoomIn_->setGeometry(right - 18, 3, 18, 18);
    zoomOut_->setGeometry(right - 37, 3, 18, 18);
}
