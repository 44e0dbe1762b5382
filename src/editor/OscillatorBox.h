#pragma once

#include <QScrollArea>

#include <functional>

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

    TOscillatorBox(int tag, QWidget* parent);

    int Tag() const { return tag_; }
    QWidget* Strips() const { return strips_; }
    void SetStripFactory(StripFactory factory) { factory_ = std::move(factory); }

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

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TStripSlot* MakeSlot(int index);
    // The slots from `first` on have moved: their numbers follow.
    void Renumber(int first);
    // Builds the strips that lie in view, and one more above and below.
    void BuildStripsInView();

    int tag_;
    QWidget* strips_;
    QVBoxLayout* layout_;
    StripFactory factory_;
};
