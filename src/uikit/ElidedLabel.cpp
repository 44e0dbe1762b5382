/*
 * Keeps the whole text in full_ and shows an elided copy cut to the width of the contents rect.
 * The copy is recomputed on every text change and resize. SetWidestShare makes the label watch its
 * parent's resizes and cap its own maximum width at that share of the parent.
 */
#include "uikit/ElidedLabel.h"

#include <QResizeEvent>

#include <algorithm>

TElidedLabel::TElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void TElidedLabel::SetFullText(const QString& text) {
    // Returning early on an unchanged text skips eliding again and asking the layout to look
    // again.
    if (text == full_) {
        return;
    }
    full_ = text;
    setToolTip(text);
    Elide();
    updateGeometry();
}

QSize TElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("...")) + 2 * margin(),
            QLabel::minimumSizeHint().height()};
}

QSize TElidedLabel::sizeHint() const {
    // The 4 pixels are slack beyond the text's advance and margins.
    return {fontMetrics().horizontalAdvance(full_) + 2 * margin() + 4, QLabel::sizeHint().height()};
}

void TElidedLabel::SetWidestShare(double share) {
    widestShare_ = share;
    if (parentWidget() != nullptr) {
        parentWidget()->installEventFilter(this);
    }
}

bool TElidedLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // A bound the layout keeps, where a size hint would only be a wish.
        setMaximumWidth(std::max(minimumSizeHint().width(),
                                 static_cast<int>(parentWidget()->width() * widestShare_)));
    }
    return QLabel::eventFilter(watched, event);
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::Elide() {
    // A contents rect narrower than its margins can have a negative width; elidedText then gets 0.
    setText(fontMetrics().elidedText(full_, mode_, std::max(0, contentsRect().width())));
}
