#pragma once

#include "document/KnobKinds.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

class TCustomDIBKnob;

// Typing a knob's value: Enter, F2, a digit or a sign on a focused knob opens a small
// field at the knob holding the number the file stores, with its unit and range beside
// it. Enter there sets the knob as a turn would and closes the field; Enter on an
// unchanged value changes nothing. A text that is no value is refused with the reason
// under the field, which stays open; a value the knob cannot hold as typed (beyond the
// range, between two of its steps) is set to the nearest it can, and the field stays
// open showing it, with a note that says so. Escape or leaving the field closes it.
class KnobValueEntry final : public QObject {
    Q_OBJECT
  public:
    // Owned by `knob`.
    static KnobValueEntry* Attach(TCustomDIBKnob& knob, const KnobKind& kind);

    // The open field, or nullptr.
    QLineEdit* Field() const { return field_; }
    // The unit and range beside the open field, or nullptr.
    QLabel* RangeLabel() const { return range_; }
    // The reason or note under the open field, or nullptr; hidden when there is none.
    QLabel* Message() const { return message_; }
    // Opens the field holding `text`, or the file's value selected when it is empty.
    void Open(const QString& text = QString());

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    KnobValueEntry(TCustomDIBKnob& knob, const KnobKind& kind);
    void Apply();
    void Close(bool focusKnob);
    void ShowMessage(const QString& text);

    TCustomDIBKnob& knob_;
    const KnobKind& kind_;
    QPointer<QFrame> frame_;
    QPointer<QLineEdit> field_;
    QPointer<QLabel> range_;
    QPointer<QLabel> message_;
};
