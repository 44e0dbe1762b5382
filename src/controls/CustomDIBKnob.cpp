/*
 * Implements a knob whose position between Min and Max is drawn as one frame, or a tween, of an
 * image strip. Setters, arrow, page, Home and End keys, a focused wheel and left-button drags all
 * change it. Every change goes through SetPosition, which clamps and emits OnChange with an
 * accessibility update only when the value differs. Keys and the wheel share KeyStep, which uses
 * the optional key stepper instead of fixed sizes. A drag can warp the cursor back to the press
 * point after each move; StopDrag ends it on release, focus loss, hiding, deactivation, disabling
 * or destruction.
 */
#include "controls/CustomDIBKnob.h"

#include "controls/DIBImageList.h"
#include "controls/DIBKnobAccessible.h"
#include "controls/DIBKnobError.h"
#include "controls/HiddenCursor.h"
#include "controls/KnobFrames.h"
#include "controls/KnobPainter.h"

#include <QAccessible>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

TKnobInc ToKnobInc(int value) {
    // Clamps in int before narrowing, so an out-of-range value saturates instead of wrapping.
    return static_cast<TKnobInc>(std::clamp(value, int{KnobIncMin}, int{KnobIncMax}));
}

// Shift makes a key or notch fine, Ctrl coarse.
TKnobKeyStep StepOf(Qt::KeyboardModifiers modifiers) {
    // Ctrl wins when Shift is held as well.
    if (modifiers & Qt::ControlModifier) {
        return TKnobKeyStep::Page;
    }
    return modifiers & Qt::ShiftModifier ? TKnobKeyStep::Fine : TKnobKeyStep::Small;
}

bool IsArrow(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

TCustomDIBKnob::TCustomDIBKnob(QWidget* parent)
    : TDIBImageStrip(1, parent), holdsCursor_(THiddenCursor::PlatformMovesCursor()) {
    InstallDIBKnobAccessibility();
}

TCustomDIBKnob::~TCustomDIBKnob() {
    // Ends a drag still under way, so the cursor is put back and hiddenCursor_ is released.
    StopDrag();
}

void TCustomDIBKnob::SetPosition(std::int32_t value) {
    value = std::clamp(value, min_, max_);
    if (value != position_) {
        position_ = value;
        emit OnChange(this);
        // Sent only on a real change; the repaint below happens either way.
        QAccessibleValueChangeEvent changed(this, position_);
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

void TCustomDIBKnob::SetMin(std::int32_t value) {
    // Leaves room for Max above it.
    value = std::min(value, Highest - 1);
    min_ = value;
    if (value >= max_) {
        SetMax(value + 1);
    }
    if (min_ > position_) {
        SetPosition(min_);
    }
    update();
}

void TCustomDIBKnob::SetMax(std::int32_t value) {
    // Leaves room for Min below it.
    value = std::max(value, Lowest + 1);
    max_ = value;
    if (value <= min_) {
        SetMin(value - 1);
    }
    if (max_ < position_) {
        SetPosition(max_);
    }
    update();
}

void TCustomDIBKnob::SetSmallChange(int value) {
    smallChange_ = ToKnobInc(value);
}

void TCustomDIBKnob::SetPageSize(int value) {
    pageSize_ = ToKnobInc(value);
}

void TCustomDIBKnob::SetNumGlyphs(int value) {
    if (value < 1) {
        // Thrown before SetFrameCount, so the old frame count stays.
        throw EDIBKnobError("NumGlyphs must be greater than 0.");
    }
    SetFrameCount(value);
}

void TCustomDIBKnob::SetDrawTweens(bool value) {
    drawTweens_ = value;
    update();
}

void TCustomDIBKnob::SetLoopLastFrame(bool value) {
    loopLastFrame_ = value;
    update();
}

int TCustomDIBKnob::FrameIndex() const {
    return KnobFrameIndex(position_, min_, max_, NumGlyphs());
}

void TCustomDIBKnob::PaintDIB(QPainter& painter) {
    const TDIBImage* strip = Strip();
    if (strip == nullptr) {
        return;
    }
    if (drawTweens_) {
        DrawKnobTween(painter, *strip, QPoint(0, 0), NumGlyphs(),
                      KnobTween(position_, min_, max_, NumGlyphs(), loopLastFrame_));
    } else {
        DrawKnobFrame(painter, *strip, QPoint(0, 0), FrameIndex(), NumGlyphs());
    }
}

void TCustomDIBKnob::paintEvent(QPaintEvent* event) {
    TDIBImageStrip::paintEvent(event);
    // Drawn after the strip so that it lies on top, and inset by one pixel so the pen stays inside
    // the widget.
    if (hasFocus()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::Highlight), 1.5, Qt::DotLine);
        painter.setPen(pen);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void TCustomDIBKnob::Step(std::int64_t delta) {
    // The sum is computed in 64 bits, since a drag's delta can exceed 32 bits. The result is
    // clamped to int32 here and to Min and Max by SetPosition.
    const std::int64_t target = std::clamp<std::int64_t>(position_ + delta, Lowest, Highest);
    SetPosition(static_cast<std::int32_t>(target));
}

void TCustomDIBKnob::KeyStep(TKnobKeyStep step, int count) {
    const int direction = count < 0 ? -1 : 1;
    for (int i = 0; i < std::abs(count); ++i) {
        std::int64_t target = position_;
        if (keyStepper_) {
            // The stepper's answer is turned back into a delta, so Step and SetPosition still
            // clamp it.
            target = keyStepper_(position_, step, direction);
        } else {
            const std::int64_t size = step == TKnobKeyStep::Fine    ? 1
                                      : step == TKnobKeyStep::Small ? smallChange_
                                                                    : pageSize_;
            target += direction * size;
        }
        const std::int32_t before = position_;
        Step(target - position_);
        // E.g. at Max, or with a stepper that returns the same position, further steps would
        // change nothing.
        if (position_ == before) {
            break; // at an end
        }
    }
}

void TCustomDIBKnob::wheelEvent(QWheelEvent* event) {
    // Only a knob that has the focus: a wheel turned to scroll a column of strips must
    // not turn every knob that passes under the pointer.
    if (!hasFocus()) {
        // Drops a partial notch so that it cannot add to a later turn.
        wheelEighths_ = 0;
        event->ignore();
        return;
    }
    // Some systems turn a wheel held with a modifier into a sideways one; a sideways
    // swipe alone is no turn.
    const QPoint angle = event->angleDelta();
    const bool modified = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // X is used only when Y is zero and a modifier is held: Shift with angle (120, 0) counts as
    // one fine notch.
    wheelEighths_ += angle.y() != 0 || !modified ? angle.y() : angle.x();
    const int notches = wheelEighths_ / 120;
    // Division truncates toward zero, so the remainder keeps its sign: 150 gives one notch and
    // leaves 30, -130 gives -1 and leaves -10.
    wheelEighths_ -= notches * 120;
    if (notches != 0) {
        KeyStep(StepOf(event->modifiers()), notches);
    }
    event->accept();
}

void TCustomDIBKnob::BeginKnobDrag(QPoint cursor) {
    dragging_ = true;
    // Copied for each drag, so a fall-back to relative moves in one drag does not carry over to
    // the next.
    holdingNow_ = holdsCursor_;
    dragOrigin_ = cursor;
    dragReference_ = cursor;
    // Lives until StopDrag resets it.
    hiddenCursor_ = std::make_unique<THiddenCursor>();
}

void TCustomDIBKnob::EndKnobDrag() {
    StopDrag();
}

void TCustomDIBKnob::StopDrag() {
    // Returns early when no drag is under way, so any number of events may call it.
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    if (holdingNow_) {
        QCursor::setPos(dragOrigin_);
    }
    hiddenCursor_.reset();
}

bool TCustomDIBKnob::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        // The release may never come: the cursor must not stay hidden.
        StopDrag();
        break;
    case QEvent::EnabledChange:
        // Only losing the enabled state ends a drag.
        if (!isEnabled()) {
            StopDrag();
        }
        break;
    case QEvent::ShortcutOverride: {
        // Ctrl with an arrow turns the knob by a page, whatever the window binds to it.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Drops the keypad flag so that keypad arrows act like the others.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (IsArrow(key->key()) && (modifiers & Qt::ControlModifier) &&
            !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
            // Accepting the override makes Qt deliver the key to keyPressEvent instead of firing
            // the window's shortcut.
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TCustomDIBControl::event(event);
}

void TCustomDIBKnob::mousePressEvent(QMouseEvent* event) {
    TCustomDIBControl::mousePressEvent(event);
    // A second left press during a drag does not restart it.
    if (event->button() == Qt::LeftButton && !dragging_) {
        BeginKnobDrag(event->globalPosition().toPoint());
    }
}

void TCustomDIBKnob::mouseMoveEvent(QMouseEvent* event) {
    TCustomDIBControl::mouseMoveEvent(event);
    if (!dragging_) {
        return;
    }
    const QPoint cursor = event->globalPosition().toPoint();
    // Vertically, moving up raises the value: three pixels up with SmallChange 2 adds 6.
    const int moved = orientation_ == TKnobOrientation::koHorizontal
                          ? cursor.x() - dragReference_.x()
                          : dragReference_.y() - cursor.y();
    if (moved == 0) {
        return;
    }
    // Widened to 64 bits so that the product cannot overflow.
    Step(std::int64_t{smallChange_} * moved);
    if (!holdingNow_) {
        dragReference_ = cursor;
        return;
    }
    // Warping back keeps dragReference_ at the press point, so each move is measured from there.
    QCursor::setPos(dragOrigin_);
    if (QCursor::pos() != dragOrigin_) {
        // The cursor did not go back: count further moves from this one instead
        // of counting the same distance again with every move.
        holdingNow_ = false;
        dragReference_ = cursor;
    }
}

void TCustomDIBKnob::mouseReleaseEvent(QMouseEvent* event) {
    TCustomDIBControl::mouseReleaseEvent(event);
    // Releasing another button leaves the drag under way.
    if (event->button() == Qt::LeftButton) {
        EndKnobDrag();
    }
}

void TCustomDIBKnob::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Shortcuts with Alt or Meta, and with Ctrl on any key but an arrow, belong to the
    // window, not to the knob.
    if ((modifiers & (Qt::AltModifier | Qt::MetaModifier)) ||
        ((modifiers & Qt::ControlModifier) && !IsArrow(key))) {
        TCustomDIBControl::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_PageUp:
        KeyStep(TKnobKeyStep::Page, 1);
        break;
    case Qt::Key_PageDown:
        KeyStep(TKnobKeyStep::Page, -1);
        break;
    case Qt::Key_Home:
        SetPosition(min_);
        break;
    case Qt::Key_End:
        SetPosition(max_);
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        KeyStep(StepOf(modifiers), 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        KeyStep(StepOf(modifiers), -1);
        break;
    default:
        // Keys the knob does not use go to the base class and are not accepted here.
        TCustomDIBControl::keyPressEvent(event);
        return;
    }
    event->accept();
}
