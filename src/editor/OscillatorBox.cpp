#include "editor/OscillatorBox.h"

#include "editor/InstrumentStripView.h"

#include <QContextMenuEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

TOscillatorBox::TOscillatorBox(int tag, QWidget* parent) : QScrollArea(parent), tag_(tag) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setFrameShape(QFrame::StyledPanel);
    strips_ = new QWidget;
    strips_->setAutoFillBackground(false);
    layout_ = new QVBoxLayout(strips_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setAlignment(Qt::AlignTop);
    setWidget(strips_);
    viewport()->setAutoFillBackground(true);
    // A strip deleted moves those below it up into view.
    strips_->installEventFilter(this);
}

bool TOscillatorBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == strips_ && event->type() == QEvent::LayoutRequest && isVisible()) {
        BuildStripsInView();
    }
    return QScrollArea::eventFilter(watched, event);
}

int TOscillatorBox::Count() const {
    return layout_->count();
}

TStripSlot* TOscillatorBox::SlotAt(int index) const {
    QLayoutItem* item = index >= 0 && index < layout_->count() ? layout_->itemAt(index) : nullptr;
    return item ? qobject_cast<TStripSlot*>(item->widget()) : nullptr;
}

TInstrumentStripView* TOscillatorBox::StripAt(int index) {
    TStripSlot* slot = SlotAt(index);
    if (!slot) {
        return nullptr;
    }
    slot->Build();
    return slot->Strip();
}

TInstrumentStripView* TOscillatorBox::BuiltStripAt(int index) const {
    const TStripSlot* slot = SlotAt(index);
    return slot ? slot->Strip() : nullptr;
}

void TOscillatorBox::ForEachBuiltStrip(
    const std::function<void(TInstrumentStripView&)>& action) const {
    for (int index = 0; index < layout_->count(); ++index) {
        if (TInstrumentStripView* strip = BuiltStripAt(index)) {
            action(*strip);
        }
    }
}

TStripSlot* TOscillatorBox::MakeSlot(int index) {
    auto* slot = new TStripSlot([this](TStripSlot& built) {
        auto* strip = factory_ ? factory_(tag_, layout_->indexOf(&built)) : nullptr;
        if (strip) {
            built.layout()->addWidget(strip);
            // Shown now rather than at the next turn of the event loop, so it can take
            // the focus.
            strip->show();
        }
    });
    slot->setAccessibleName(QStringLiteral("Instrument %1").arg(index + 1));
    layout_->insertWidget(index, slot);
    slot->show();
    return slot;
}

void TOscillatorBox::ResetStrips(int count) {
    RemoveStrips(0, layout_->count());
    InsertStrips(0, count);
}

void TOscillatorBox::InsertStrips(int first, int count) {
    first = std::clamp(first, 0, layout_->count());
    for (int i = 0; i < count; ++i) {
        MakeSlot(first + i);
    }
    Renumber(first + count);
    if (isVisible()) {
        BuildStripsInView();
    }
}

void TOscillatorBox::RemoveStrips(int first, int count) {
    first = std::clamp(first, 0, layout_->count());
    count = std::clamp(count, 0, layout_->count() - first);
    // From the last, so that the layout never moves the slots that follow.
    for (int index = first + count - 1; index >= first; --index) {
        // The slot goes now, and the strip in it: the layout must match the document.
        const std::unique_ptr<TStripSlot> doomed(SlotAt(index));
        layout_->removeWidget(doomed.get());
    }
    Renumber(first);
}

void TOscillatorBox::Renumber(int first) {
    for (int index = first; index < layout_->count(); ++index) {
        TStripSlot* slot = SlotAt(index);
        slot->setAccessibleName(QStringLiteral("Instrument %1").arg(index + 1));
        if (TInstrumentStripView* strip = slot->Strip()) {
            strip->SetIndex(index);
        }
    }
}

void TOscillatorBox::BuildStripsInView() {
    // Every strip is as tall as the next, with no margin or spacing between them, so
    // where each lies needs no layout pass.
    const int top = verticalScrollBar()->value();
    const int first = std::max(0, top / StripHeight - 1);
    const int last = (top + viewport()->height()) / StripHeight + 1;
    for (int index = first; index <= last && index < layout_->count(); ++index) {
        if (TStripSlot* slot = SlotAt(index)) {
            slot->Build();
        }
    }
}

void TOscillatorBox::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    BuildStripsInView();
}

void TOscillatorBox::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    BuildStripsInView();
}

void TOscillatorBox::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    BuildStripsInView();
}

void TOscillatorBox::contextMenuEvent(QContextMenuEvent* event) {
    emit PopupRequested(this, event->globalPos());
}
