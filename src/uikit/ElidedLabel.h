#pragma once

#include <QLabel>
#include <QString>

// A one-line label that shows as much of its text as its width allows, with an
// ellipsis where it is cut, and the whole text in its tip. It asks for the room of the
// whole text but takes less, so that it never pushes its neighbours aside or overlaps
// them.
class TElidedLabel final : public QLabel {
    Q_OBJECT
  public:
    explicit TElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    // The whole text; text() is what fits.
    QString FullText() const { return full_; }
    void SetFullText(const QString& text);

    // Takes no more than this share of its parent's width, however long its text.
    void SetWidestShare(double share);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Elide();

    Qt::TextElideMode mode_;
    QString full_;
    double widestShare_ = 1.0;
};
