#pragma once

#include <QPointer>
#include <QScrollArea>

#include <functional>

class QMimeData;

class QVBoxLayout;
class TInstrumentStripView;
class TStripSlot;

// The scroll box of one oscillator's column: a slot for each instrument of the
// oscillator, one below the other, each built into a strip as it comes into view. The
// window keeps the slots in step with the document; `Tag` is the oscillator's place.
class TOscillatorBox : public QScrollArea {
    Q_OBJECT
  public:
    // Makes the strip of the instrument at `index` of oscillator `tag`.
    using StripFactory = std::function<TInstrumentStripView*(int tag, int index)>;
    // What dropping `data` here would do with these keys held: IgnoreAction refuses it.
    using DropPolicy =
        std::function<Qt::DropAction(const QMimeData& data, Qt::KeyboardModifiers modifiers)>;

    TOscillatorBox(int tag, QWidget* parent);

    int Tag() const { return tag_; }
    QWidget* Strips() const { return strips_; }
    void SetStripFactory(StripFactory factory) { factory_ = std::move(factory); }
    // Steps may be dropped into the column.
    void SetDropPolicy(DropPolicy policy);
    // Where steps dropped at `point` of the viewport go: before the strip under its upper
    // half, after it under its lower half, after the last strip below them all.
    int DropIndexAt(QPoint point) const;
    // The line that shows where dropped steps will go, while something is dragged over.
    QWidget* DropLine() const { return dropLine_; }

    int Count() const;
    // The place of the strip at `index`, built or not; nullptr past the end.
    TStripSlot* SlotAt(int index) const;
    // The strip at `index`, built now if it was not yet; nullptr past the end.
    TInstrumentStripView* StripAt(int index);
    // The strip at `index` if it is built.
    TInstrumentStripView* BuiltStripAt(int index) const;
    void ForEachBuiltStrip(const std::function<void(TInstrumentStripView&)>& action) const;

    // `count` slots and nothing else (their strips built as they come into view).
    void ResetStrips(int count);
    void InsertStrips(int first, int count);
    void RemoveStrips(int first, int count);

  signals:
    void PopupRequested(TOscillatorBox* box, QPoint globalPosition);
    // `data` was dropped to go at `index`, to be moved or copied as `action` says.
    void Dropped(TOscillatorBox* box, int index, const QMimeData* data, Qt::DropAction action);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Keeps the column out of sight while many slots come or go, the focus kept.
    class ManySlots {
      public:
        ManySlots(TOscillatorBox& box, int count);
        ~ManySlots();
        ManySlots(const ManySlots&) = delete;
        ManySlots& operator=(const ManySlots&) = delete;

      private:
        QWidget* strips_;
        QPointer<QWidget> focus_;
    };

    TStripSlot* MakeSlot(int index);
    // The slots from `first` on have moved: their numbers follow.
    void Renumber(int first);
    // Builds the strips that lie in view, and one more above and below.
    void BuildStripsInView();

    int tag_;
    QWidget* strips_;
    QVBoxLayout* layout_;
    StripFactory factory_;
    DropPolicy dropPolicy_;
    QWidget* dropLine_;
};
