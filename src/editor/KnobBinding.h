#pragma once

#include "document/KnobKinds.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QLabel;
class QWidget;
class TDIBKnob;

// Binds one knob to one value of a document, through the kind of knob that edits it:
// its range and steps, the typed value, the reset by two quick presses, the read-out
// and the tip. A turn by the user is handed to `turned` (which makes it a step of the
// document's history); the knob shows what the document holds only when Mirror is
// called, as the document's observer does. Owned by the knob.
class TKnobBinding final : public QObject {
    Q_OBJECT
  public:
    using Read = std::function<std::int32_t()>;
    // The position the user turned the knob to, and whether by a drag.
    using Turned = std::function<void(std::int32_t position, bool dragging)>;

    // `readout` shows the value in the unit of the knob's kind; `focusOnTurn`, when
    // given, takes the focus from a text field at a turn of a knob without the focus.
    static TKnobBinding* Bind(TDIBKnob& knob, QLabel& readout, const KnobKind& kind, Read read,
                              Turned turned, std::function<void()> gestureEnded,
                              QWidget* focusOnTurn = nullptr);

    TDIBKnob& Knob() const { return knob_; }
    // Shows the document's value: the knob's position (no turn), the read-out, the tip.
    void Mirror();

  private:
    TKnobBinding(TDIBKnob& knob, QLabel& readout, const KnobKind& kind, Read read, Turned turned,
                 std::function<void()> gestureEnded, QWidget* focusOnTurn);
    void Turn();
    void ShowReadout();

    TDIBKnob& knob_;
    QLabel& readout_;
    const KnobKind& kind_;
    Read read_;
    Turned turned_;
    std::function<void()> gestureEnded_;
    QPointer<QWidget> focusOnTurn_;
    bool mirroring_ = false;
};
