#include "editor/KnobBinding.h"

#include "controls/DIBKnob.h"
#include "document/KnobValueText.h"

#include "editor/KnobPressReset.h"
#include "editor/KnobValueEntry.h"
#include "uikit/ErrorHandler.h"

#include <QLabel>

#include <utility>

TKnobBinding* TKnobBinding::Bind(TDIBKnob& knob, QLabel& readout, const KnobKind& kind, Read read,
                                 Turned turned, std::function<void()> gestureEnded,
                                 QWidget* focusOnTurn) {
    return new TKnobBinding(knob, readout, kind, std::move(read), std::move(turned),
                            std::move(gestureEnded), focusOnTurn);
}

TKnobBinding::TKnobBinding(TDIBKnob& knob, QLabel& readout, const KnobKind& kind, Read read,
                           Turned turned, std::function<void()> gestureEnded, QWidget* focusOnTurn)
    : QObject(&knob), knob_(knob), readout_(readout), kind_(kind), read_(std::move(read)),
      turned_(std::move(turned)), gestureEnded_(std::move(gestureEnded)),
      focusOnTurn_(focusOnTurn) {
    knob.SetMin(kind.Min);
    knob.SetMax(kind.Max);
    knob.SetSmallChange(kind.SmallChange);
    knob.SetPageSize(kind.PageSize);
    // Keys and the wheel move by steps the file sees; a drag keeps its resolution.
    knob.SetKeyStepper([&kind](std::int32_t position, TKnobKeyStep step, int direction) {
        const KnobStep size = step == TKnobKeyStep::Fine    ? KnobStep::Fine
                              : step == TKnobKeyStep::Small ? KnobStep::Small
                                                            : KnobStep::Page;
        return SteppedPosition(kind, position, size, direction);
    });
    KnobValueEntry::Attach(knob, kind);
    Mirror();
    connect(&knob, &TCustomDIBKnob::OnChange, this, [this] { Turn(); });
    // First the end of the gesture, so that a reset by the press is a step of its own.
    // Another button pressed during a drag leaves the drag whole.
    for (const auto signal : {&TCustomDIBControl::OnMouseDown, &TCustomDIBControl::OnMouseUp}) {
        connect(&knob, signal, this, [this](TCustomDIBControl*, Qt::MouseButton button) {
            if ((!knob_.Dragging() || button == Qt::LeftButton) && gestureEnded_) {
                gestureEnded_();
            }
        });
    }
    connect(&knob, &TCustomDIBControl::OnMouseDown, this,
            [this] { KnobPressReset::Instance().Press(knob_); });
}

void TKnobBinding::Mirror() {
    const std::int32_t value = read_();
    if (knob_.Position() != value) {
        mirroring_ = true;
        knob_.SetPosition(value);
        mirroring_ = false;
    }
    ShowReadout();
}

void TKnobBinding::Turn() {
    if (mirroring_) {
        return;
    }
    // A knob that has the focus keeps it: moving it away and back would end the run of
    // keys in progress.
    if (focusOnTurn_ && !knob_.hasFocus()) {
        focusOnTurn_->setFocus();
    }
    RunGuarded([this] { turned_(knob_.Position(), knob_.Dragging()); });
    // What the document holds now, which is where the knob stands unless the change
    // was refused.
    Mirror();
}

void TKnobBinding::ShowReadout() {
    const QString readout = QString::fromStdString(ReadoutText(kind_, knob_.Position()));
    if (readout_.text() != readout) {
        readout_.setText(readout);
        readout_.adjustSize();
    }
    // The read-out as the knob shows it, and the value as the file stores it.
    const QString value = QString::fromStdString(FileValueWords(kind_, knob_.Position()));
    knob_.setToolTip(kind_.Readout == KnobReadout::Percent
                         ? readout + QStringLiteral(" \u2014 ") + knob_.accessibleName().toLower() +
                               QLatin1Char(' ') + value
                         : knob_.accessibleName() + QStringLiteral(": ") + value);
}
