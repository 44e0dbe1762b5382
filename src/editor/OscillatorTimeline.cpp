/*
 * Draws one oscillator's steps as blocks along a horizontal time axis and turns clicks, wheel
 * turns and arrow keys into signals or scrolling. Refresh copies each step's hold and blend from
 * the document into times_. Relayout turns those times into pixel positions in steps_ at the
 * shared zoom's scale, and clamps the scroll offset_. paintEvent reads steps_ for positions but
 * reads volume, wave and missing-wave state from the document on every paint. The widget changes
 * no step itself: it emits StepClicked or StepKey and waits for ShowSelection to be called back.
 */
#include "editor/OscillatorTimeline.h"

#include "document/KnobKinds.h"
#include "document/SarvikInstrument.h"
#include "document/SarvikOscillator.h"
#include "document/SarvikWaveset.h"
#include "editor/TimelineAccessible.h"
#include "uikit/ByteText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor Background(45, 46, 63);
const QColor StepColor(78, 108, 202);
const QColor SelectedColor(120, 150, 240);
const QColor MissingColor(176, 58, 46);
const QColor CurrentColor(255, 214, 64);
const QColor TextColor(205, 218, 255);
const QColor AxisColor(131, 132, 142);

// The axis below the blocks, and the room at the top for the length.
constexpr int AxisHeight = 11;
constexpr int TopRoom = 2;

// Seconds between two ticks: the smallest of 1, 2, 5 times a power of ten that leaves
// 40 pixels between them.
double TickSeconds(double pixelsPerSecond) {
    // Tries 1, 2 and 5 times each power of ten from a thousandth upward and returns the first gap
    // of at least 40 pixels. At 60 px/s, 0.5 s gives 30 px and 1 s gives 60 px, so it returns 1.
    // At 2000 px/s it returns 0.02. The loop ends only for a positive scale, which the zoom's
    // bounds keep.
    for (double decade = 0.001;; decade *= 10) {
        for (const double step : {1.0, 2.0, 5.0}) {
            if (step * decade * pixelsPerSecond >= 40) {
                return step * decade;
            }
        }
    }
}

QString SecondsText(double seconds) {
    return QString::number(seconds, 'g', 6) + QStringLiteral(" s");
}

} // namespace

void TTimelineZoom::ZoomBy(int notches) {
    // Each notch multiplies or divides the scale by 1.25, so 60 becomes 75 or 48, and the result
    // is kept within [Least, Most].
    const double zoomed = std::clamp(pixelsPerSecond_ * std::pow(1.25, notches), Least, Most);
    // At a bound the clamped value equals the old one, so no Changed is emitted and the four
    // timelines skip a pointless relayout.
    if (zoomed != pixelsPerSecond_) {
        pixelsPerSecond_ = zoomed;
        emit Changed();
    }
}

TOscillatorTimeline::TOscillatorTimeline(const TSarvikWaveset& document, int box,
                                         TTimelineZoom& zoom, QWidget* parent)
    : QWidget(parent), document_(document), box_(box), zoom_(zoom) {
    InstallTimelineAccessibility();
    setAccessibleName(QStringLiteral("Oscillator %1 timeline").arg(box + 1));
    setToolTip(QStringLiteral("Oscillator %1 over time: each step as wide as its hold, then its "
                              "blend into the next, as tall as its volume. Click a step to "
                              "choose it; Left and Right move along; the wheel scrolls, "
                              "Ctrl+wheel zooms.")
                   .arg(box + 1));
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(TimelineHeight);
    QFont small = font();
    small.setPointSizeF(7);
    setFont(small);
    // The zoom is shared, so a zoom from any timeline or button reaches here: the layout is
    // redone, the current step is kept in sight, and the widget repaints.
    connect(&zoom_, &TTimelineZoom::Changed, this, [this] {
        Relayout();
        ScrollTo(current_);
        update();
    });
    // Fills times_ and steps_ before the first paint or click.
    Refresh();
}

void TOscillatorTimeline::Refresh() {
    // Counted on every call, whether or not anything changed.
    ++refreshes_;
    times_.clear();
    for (const auto& instrument : document_.Oscillator(box_).Instruments()) {
        times_.push_back({instrument->FileHold(), instrument->FileBlend()});
    }
    Relayout();
    update();
}

void TOscillatorTimeline::Relayout() {
    steps_ = TimelineSteps(times_, zoom_.PixelsPerSecond());
    // Keeps the view within the content: with 500 px of content in a 238 px widget, offset_ stays
    // in [0, 262]. When the content is narrower than the widget, it is 0.
    offset_ = std::clamp(offset_, 0.0, std::max(0.0, ContentWidth() - width()));
}

double TOscillatorTimeline::ContentWidth() const {
    // Two pixels past the last step's right edge, so that edge stays visible when the view is
    // scrolled fully right.
    return steps_.empty() ? 0 : steps_.back().Right() + 2;
}

void TOscillatorTimeline::ShowSelection(int current, std::vector<std::int32_t> selected) {
    current_ = current;
    selected_ = std::move(selected);
    ScrollTo(current_);
    update();
}

void TOscillatorTimeline::ScrollTo(int index) {
    // An index of -1, meaning no current step, or one past the last leaves the scroll unchanged.
    if (index < 0 || index >= static_cast<int>(steps_.size())) {
        return;
    }
    const TTimelineStep& step = steps_[static_cast<std::size_t>(index)];
    if (step.Left < offset_) {
        offset_ = step.Left;
    } else if (step.Right() > offset_ + width()) {
        // Brings the step's right edge to the widget's edge but never past its left edge, so a
        // step wider than the widget shows its start. With width 238, Left 300, Right 400 and
        // offset 0, the offset becomes min(300, 162) = 162.
        offset_ = std::max(0.0, std::min(step.Left, step.Right() - width()));
    }
}

QRectF TOscillatorTimeline::StepRect(int index) const {
    if (index < 0 || index >= static_cast<int>(steps_.size())) {
        return {};
    }
    const TTimelineStep& step = steps_[static_cast<std::size_t>(index)];
    // Covers the step's whole hold and blend and the full drawing height, not the volume-high
    // block, with x shifted by the scroll.
    return {step.Left - offset_, TopRoom, step.HoldWidth + step.BlendWidth,
            static_cast<double>(height() - AxisHeight - TopRoom)};
}

bool TOscillatorTimeline::IsSelected(int index) const {
    return std::find(selected_.begin(), selected_.end(), index) != selected_.end();
}

QString TOscillatorTimeline::StepDescription(int index) const {
    // Checked against the document's current count rather than steps_, because the text is read
    // from the document.
    if (index < 0 || index >= document_.Oscillator(box_).Count()) {
        return {};
    }
    const TSarvikInstrument& step = document_.Instrument(box_, index);
    const QString wave = step.Wave().empty() ? QStringLiteral("no wave") : BytesToText(step.Wave());
    return QStringLiteral("%1, hold %2 ms, blend %3 ms, volume %4")
        .arg(wave)
        .arg(step.FileHold())
        .arg(step.FileBlend())
        .arg(QString::fromStdString(ReadoutText(VolumeKnob, step.Volume())));
}

void TOscillatorTimeline::Choose(int index) {
    if (index >= 0 && index < StepCount()) {
        // Behaves as a plain left click without modifiers, and is ignored outside the laid-out
        // steps.
        emit StepClicked(box_, index, Qt::NoModifier);
    }
}

QString TOscillatorTimeline::LengthText() const {
    // The length is computed from the times last read by Refresh, in milliseconds, then turned
    // into seconds.
    return SecondsText(static_cast<double>(SequenceLengthMs(times_)) / 1000);
}

void TOscillatorTimeline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    const double bottom = height() - AxisHeight;
    const double tall = bottom - TopRoom;
    const auto& instruments = document_.Oscillator(box_).Instruments();
    const auto topOf = [&](std::size_t index) {
        // File volume 128 or more fills the height. Volume 64 gives level 0.5, so with tall 25 the
        // top is 27 − 12.5 = 14.5. At least 2 pixels are kept so a silent step still shows.
        const double level = std::clamp(instruments[index]->FileVolume() / 128.0, 0.0, 1.0);
        return bottom - std::max(2.0, tall * level);
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Bounded by both vectors, because steps_ reflects the last Refresh while the instrument list
    // is read now.
    for (std::size_t i = 0; i < steps_.size() && i < instruments.size(); ++i) {
        const TTimelineStep& step = steps_[i];
        const double left = step.Left - offset_;
        // Steps wholly outside the visible span are skipped.
        if (left > width() || left + step.HoldWidth + step.BlendWidth < 0) {
            continue;
        }
        const bool selected = std::find(selected_.begin(), selected_.end(),
                                        static_cast<std::int32_t>(i)) != selected_.end();
        const bool missing = !document_.MissingWaveNote(instruments[i]->Wave()).empty();
        // A missing wave outranks selection in the fill colour.
        const QColor fill = missing ? MissingColor : selected ? SelectedColor : StepColor;
        const double top = topOf(i);
        const QRectF hold(left, top, step.HoldWidth, bottom - top);
        painter.fillRect(hold, fill);
        if (step.BlendWidth > 0) {
            // Towards the next step's level, or to nothing after the last.
            const double nextTop = i + 1 < instruments.size() ? topOf(i + 1) : bottom;
            QColor wedge = fill;
            wedge.setAlpha(150);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wedge);
            const double right = left + step.HoldWidth + step.BlendWidth;
            painter.drawPolygon(
                QPolygonF({QPointF(left + step.HoldWidth, top), QPointF(right, nextTop),
                           QPointF(right, bottom), QPointF(left + step.HoldWidth, bottom)}));
        }
        const QString wave = BytesToText(instruments[i]->Wave());
        // The wave name is drawn only where it fits inside the hold block with 3 pixels spare on
        // each side.
        if (hold.width() > painter.fontMetrics().horizontalAdvance(wave) + 6 &&
            hold.height() > painter.fontMetrics().height()) {
            painter.setPen(TextColor);
            painter.drawText(hold.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, wave);
        }
        // The current step gets an outline over its whole hold and blend, at full height
        // regardless of volume.
        if (static_cast<int>(i) == current_) {
            painter.setPen(QPen(CurrentColor, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(
                QRectF(left + 1, TopRoom + 1, step.HoldWidth + step.BlendWidth - 2, tall - 2));
        }
    }
    // The axis, in seconds from the start, and the oscillator's length at the right.
    painter.setPen(AxisColor);
    painter.drawLine(QPointF(0, bottom), QPointF(width(), bottom));
    const double tick = TickSeconds(zoom_.PixelsPerSecond());
    // The first tick is the first multiple of the tick interval at or after the scrolled-off
    // start. With offset 100, 60 px/s and 1 s ticks, that is ceil(1.67) = 2 s, at x = 20.
    const double first = std::ceil(offset_ / zoom_.PixelsPerSecond() / tick) * tick;
    for (double at = first;; at += tick) {
        const double x = at * zoom_.PixelsPerSecond() - offset_;
        if (x > width()) {
            break;
        }
        painter.drawLine(QPointF(x, bottom), QPointF(x, bottom + 3));
        painter.drawText(QRectF(x + 2, bottom, 60, AxisHeight), Qt::AlignLeft | Qt::AlignTop,
                         SecondsText(std::round(at * 1000) / 1000));
    }
    const QString length = LengthText();
    const QRectF lengthBox(width() - painter.fontMetrics().horizontalAdvance(length) - 8, bottom,
                           painter.fontMetrics().horizontalAdvance(length) + 6, AxisHeight);
    // The background is painted under the length so ticks and their labels do not show through it.
    painter.fillRect(lengthBox, Background);
    painter.setPen(TextColor);
    painter.drawText(lengthBox, Qt::AlignRight | Qt::AlignTop, length);
    if (hasFocus()) {
        painter.setPen(QPen(CurrentColor, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TOscillatorTimeline::mousePressEvent(QMouseEvent* event) {
    // Adds the scroll offset to turn the widget's x into a position along the whole timeline.
    const int index = TimelineStepAt(steps_, event->position().x() + offset_);
    if (index >= 0 && event->button() == Qt::LeftButton) {
        emit StepClicked(box_, index, event->modifiers());
        return;
    }
    // Presses that miss every step, and buttons other than the left one, go to the base handler.
    QWidget::mousePressEvent(event);
}

void TOscillatorTimeline::wheelEvent(QWheelEvent* event) {
    // 120 units make one notch. Smaller deltas give 0 and are dropped without being accepted, so
    // they pass on to the parent.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        zoom_.ZoomBy(notches);
    } else {
        // Scrolls 40 pixels a notch, with the wheel turned away moving toward the start, clamped
        // as in Relayout.
        offset_ =
            std::clamp(offset_ - notches * 40.0, 0.0, std::max(0.0, ContentWidth() - width()));
        update();
    }
    event->accept();
}

void TOscillatorTimeline::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    // With no current step, the count starts from 0, so Left gives step 0 and Right gives step 1,
    // always clamped to the last step.
    const int next =
        std::clamp(std::max(current_, 0) + step, 0, static_cast<int>(steps_.size()) - 1);
    if (step == 0 || steps_.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Only Shift is passed on, and the current step does not change until ShowSelection is called.
    emit StepKey(box_, next, event->modifiers() & Qt::ShiftModifier);
}
