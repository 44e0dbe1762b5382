#include "editor/KnobValueEntry.h"

#include "controls/CustomDIBKnob.h"
#include "document/KnobValueText.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

#include <algorithm>

KnobValueEntry* KnobValueEntry::Attach(TCustomDIBKnob& knob, const KnobKind& kind) {
    return new KnobValueEntry(knob, kind);
}

KnobValueEntry::KnobValueEntry(TCustomDIBKnob& knob, const KnobKind& kind)
    : QObject(&knob), knob_(knob), kind_(kind) {
    knob.installEventFilter(this);
}

void KnobValueEntry::Open(const QString& text) {
    QWidget* parent = knob_.parentWidget();
    if (field_ || parent == nullptr) {
        return;
    }
    // The field and its unit on a plain panel, readable over any skin.
    auto* frame = new QFrame(parent);
    frame_ = frame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 1, 4, 1);
    layout->setSpacing(4);

    auto* field = new QLineEdit(frame);
    field_ = field;
    const QString name = knob_.accessibleName();
    field->setAccessibleName(name + QStringLiteral(" value"));
    field->setToolTip(QStringLiteral("The value the file stores; a percentage such as 85% also "
                                     "works on a percent knob. Enter applies, Escape cancels."));
    field->setText(text.isEmpty() ? QString::fromStdString(FileValueText(kind_, knob_.Position()))
                                  : text);
    if (text.isEmpty()) {
        field->selectAll();
    }
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-00000.0")) + 10);
    layout->addWidget(field);

    auto* range = new QLabel(QString::fromStdString(FileRangeText(kind_)), frame);
    range_ = range;
    range->setAccessibleName(name + QStringLiteral(" range"));
    layout->addWidget(range);

    // Under the field, above whatever lies there in the window.
    auto* message = new QLabel(knob_.window());
    message_ = message;
    message->setAccessibleName(name + QStringLiteral(" value message"));
    QPalette tip = message->palette();
    tip.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    tip.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    message->setPalette(tip);
    message->setAutoFillBackground(true);
    message->setFrameShape(QFrame::Box);
    message->setMargin(3);
    message->setWordWrap(true);
    message->hide();

    // At the knob, moved left where it would run past the panel's right edge.
    const QSize size = frame->sizeHint();
    const int x = std::max(0, std::min(knob_.x(), parent->width() - size.width()));
    frame->setGeometry(x, knob_.y() + (knob_.height() - size.height()) / 2, size.width(),
                       size.height());
    field->installEventFilter(this);
    frame->show();
    frame->raise();
    field->setFocus(Qt::OtherFocusReason);
}

void KnobValueEntry::ShowMessage(const QString& text) {
    if (!message_ || !field_) {
        return;
    }
    field_->setAccessibleDescription(text);
    message_->setText(text);
    // One line where it fits in a reasonable width, wrapped beyond it.
    const int line = message_->fontMetrics().horizontalAdvance(text) + 2 * message_->margin() + 4;
    message_->setFixedWidth(std::min(line, 360));
    message_->adjustSize();
    message_->move(field_->mapTo(message_->parentWidget(), QPoint(0, field_->height() + 2)));
    message_->show();
    message_->raise();
}

void KnobValueEntry::Apply() {
    if (!field_) {
        return;
    }
    // The one judge of what a text means, "as it is" included.
    const KnobEntry entry = ReadKnobEntry(kind_, field_->text().toStdString(), knob_.Position());
    const QString message = QString::fromStdString(entry.Message);
    if (!entry.Position) {
        ShowMessage(message);
        field_->selectAll();
        return; // stays open for a better value
    }
    Close(true);
    knob_.SetPosition(*entry.Position); // no change where it stands there already
    if (!message.isEmpty()) {
        // Open again on what was set, so that the note is read where it was typed.
        Open();
        ShowMessage(message);
    }
}

void KnobValueEntry::Close(bool focusKnob) {
    if (!field_) {
        return;
    }
    QFrame* frame = frame_;
    field_->removeEventFilter(this);
    field_ = nullptr;
    range_ = nullptr;
    if (message_) {
        message_->hide();
        message_->deleteLater();
    }
    message_ = nullptr;
    frame_ = nullptr;
    // The focus first: hiding the focused field would pass it on down the chain and
    // scroll the column to wherever that is.
    if (focusKnob) {
        knob_.setFocus(Qt::OtherFocusReason);
    }
    frame->hide();
    frame->deleteLater();
}

bool KnobValueEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &knob_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            return false;
        }
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            Open();
            return true;
        default:
            break;
        }
        const QString typed = key->text();
        if (typed.size() == 1 && (typed.front().isDigit() || typed == QStringLiteral("-") ||
                                  typed == QStringLiteral("+"))) {
            Open(typed);
            return true;
        }
        return false;
    }
    if (field_ && watched == field_) {
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Apply();
                return true;
            case Qt::Key_Escape:
                Close(true);
                return true;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Clicking elsewhere cancels, as Escape does, and the focus goes there; the
            // field's own menu or a switch to another window keeps it open.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                Close(false);
            }
        }
    }
    return false;
}
