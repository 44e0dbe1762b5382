/*
 * Keeps one oscillator's instruments as a column of slots inside a scroll area, building the strip
 * in a slot only when BuildStripsInView finds it near the viewport. That check runs on scroll,
 * resize, show and each layout request of the column. InsertStrips and RemoveStrips keep the slots
 * in step with the document and then renumber the slots below the change. Large batches hide the
 * column meanwhile through ManySlots. A drag asks the drop policy what it would do, draws the drop
 * line at the boundary it would land on, and a drop emits Dropped with that index.
 */
#include "editor/OscillatorBox.h"

#include "editor/InstrumentStripView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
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
    // A child of the viewport, so it lies over the strips and is placed in viewport terms, unmoved
    // by the scrolled column.
    dropLine_ = new QWidget(viewport());
    dropLine_->setObjectName(QStringLiteral("DropLine"));
    dropLine_->setAutoFillBackground(true);
    QPalette colors = dropLine_->palette();
    colors.setColor(QPalette::Window, QColor(255, 214, 64));
    dropLine_->setPalette(colors);
    dropLine_->hide();
}

void TOscillatorBox::SetDropPolicy(DropPolicy policy) {
    // An empty policy turns drops off on both the box and its viewport.
    dropPolicy_ = std::move(policy);
    // Drops land on the viewport, in whose terms the places of the strips are reckoned.
    setAcceptDrops(static_cast<bool>(dropPolicy_));
    viewport()->setAcceptDrops(static_cast<bool>(dropPolicy_));
}

int TOscillatorBox::DropIndexAt(QPoint point) const {
    // The point in column terms: the viewport's y plus how far the column is scrolled.
    const int y = point.y() + verticalScrollBar()->value();
    if (y < 0) {
        return 0;
    }
    // If StripHeight is 40, y 100 lies 20 into strip 2, its lower half, so the index is 3; y 90
    // lies 10 into it and gives 2. Below every strip the index is clamped to the count, which
    // appends.
    const int index = y / StripHeight + (y % StripHeight >= StripHeight / 2 ? 1 : 0);
    return std::min(index, layout_->count());
}

void TOscillatorBox::dragEnterEvent(QDragEnterEvent* event) {
    // The same test as a move, so the line shows and the drop is accepted from the first moment.
    dragMoveEvent(event);
}

void TOscillatorBox::dragMoveEvent(QDragMoveEvent* event) {
    const Qt::DropAction action =
        dropPolicy_ ? dropPolicy_(*event->mimeData(), event->modifiers()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        dropLine_->hide();
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
    // The boundary between strips, back in viewport terms; the 4-pixel line is centred on it, and
    // held at 0 for the very top.
    const int line =
        DropIndexAt(event->position().toPoint()) * StripHeight - verticalScrollBar()->value();
    dropLine_->setGeometry(0, std::max(0, line - 2), viewport()->width(), 4);
    dropLine_->show();
    dropLine_->raise();
}

void TOscillatorBox::dragLeaveEvent(QDragLeaveEvent* event) {
    dropLine_->hide();
    QScrollArea::dragLeaveEvent(event);
}

void TOscillatorBox::dropEvent(QDropEvent* event) {
    // The drop ends the drag whatever happens, so the line goes first.
    dropLine_->hide();
    // Asked again, since the keys held may have changed since the last move.
    const Qt::DropAction action =
        dropPolicy_ ? dropPolicy_(*event->mimeData(), event->modifiers()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
    emit Dropped(this, DropIndexAt(event->position().toPoint()), event->mimeData(), action);
}

bool TOscillatorBox::eventFilter(QObject* watched, QEvent* event) {
    // The column asks for a layout after slots come or go, so strips that moved into view get
    // built; a hidden box builds nothing.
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

// The factory is given the slot's place at build time, through indexOf, so a slot moved by earlier
// insertions gets its current index. With no factory, or a null strip, the slot stays empty.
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

TOscillatorBox::ManySlots::ManySlots(TOscillatorBox& box, int count)
    : strips_(count > 16 && box.strips_->isVisible() ? box.strips_ : nullptr) {
    // Only batches of more than 16, and only in a shown column, are hidden. Hiding would pass the
    // focus on, so a focus inside the column is parked on the box and restored afterwards;
    // QPointer leaves it null if that widget was deleted meanwhile.
    if (strips_) {
        // Slots come and go by the hundred far faster out of sight: each one shown in a
        // visible column costs as much as a hundred hidden ones.
        // The focus waits on the column rather than wander to another one.
        if (strips_->isAncestorOf(QApplication::focusWidget())) {
            focus_ = QApplication::focusWidget();
            box.setFocus();
        }
        strips_->hide();
    }
}

TOscillatorBox::ManySlots::~ManySlots() {
    if (strips_) {
        strips_->show();
        if (focus_) {
            focus_->setFocus();
        }
    }
}

void TOscillatorBox::ResetStrips(int count) {
    RemoveStrips(0, layout_->count());
    InsertStrips(0, count);
}

void TOscillatorBox::InsertStrips(int first, int count) {
    first = std::clamp(first, 0, layout_->count());
    {
        // The block ends the hiding before renumbering and building, so the column is shown again
        // first.
        const ManySlots many(*this, count);
        for (int i = 0; i < count; ++i) {
            MakeSlot(first + i);
        }
    }
    // The new slots were named as they were made; only those pushed below them need new numbers.
    Renumber(first + count);
    if (isVisible()) {
        BuildStripsInView();
    }
}

void TOscillatorBox::RemoveStrips(int first, int count) {
    first = std::clamp(first, 0, layout_->count());
    count = std::clamp(count, 0, layout_->count() - first);
    {
        const ManySlots many(*this, count);
        // From the last, so that the layout never moves the slots that follow.
        for (int index = first + count - 1; index >= first; --index) {
            // The slot goes now, and the strip in it: the layout must match the document.
            const std::unique_ptr<TStripSlot> doomed(SlotAt(index));
            // Taken out of the layout first, then the unique_ptr deletes the slot, with any strip
            // in it, at the end of this pass.
            layout_->removeWidget(doomed.get());
        }
    }
    // Every slot from `first` on moved up by `count`.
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
    // If StripHeight is 40, the column is scrolled by 100 and the viewport is 120 tall, strips 1
    // to 6 are built, one beyond each edge; the loop stops at the count.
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
    // Scrolling may bring unbuilt slots into view.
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
    // Only asks for a menu; whoever listens builds and shows it at the global point.
    emit PopupRequested(this, event->globalPos());
}
