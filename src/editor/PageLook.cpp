#include "editor/PageLook.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {

// A label as wide as the text it was made with, in whatever font it ends up with: a
// document window takes the main window's font only once it is placed there, after
// its labels were sized, and a value label keeps room for its widest value.
class TPageLabel final : public QLabel {
  public:
    TPageLabel(const QString& text, QWidget* parent) : QLabel(text, parent), sizing_(text) {
        adjustSize();
    }

  protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            const QString shown = text();
            setText(sizing_);
            adjustSize();
            setText(shown);
        }
    }

  private:
    QString sizing_;
};

} // namespace

void SetPageColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette colors = widget->palette();
    colors.setColor(role, color);
    widget->setPalette(colors);
}

QLabel* PageLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new TPageLabel(text, parent);
    label->move(left, top);
    return label;
}
