/*
 * Provides a popup list of sample captions with a filter field on top, a preview toggle and a list
 * backed by TSampleChooserModel. Keyboard focus stays in the filter: its key presses are
 * intercepted, and navigation keys are forwarded to the list, which itself takes no focus. Open
 * places the popup by an anchor rectangle, resets the filter and selects the given entry. A click
 * or Enter on a row hides the popup and emits Chosen with the model's entry number, not the list
 * row. While preview is on, moving the list's current row requests a preview of its entry, except
 * during Open, which opening_ marks.
 */
#include "editor/SampleChooser.h"

#include "editor/SampleChooserModel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The list shows at least this many rows where the screen allows.
constexpr int PreferredRows = 24;

} // namespace

// Qt::Popup makes the frame close itself on any click outside it.
TSampleChooser::TSampleChooser(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setAccessibleName(QStringLiteral("Sample chooser"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);

    filter_ = new QLineEdit(this);
    filter_->setAccessibleName(QStringLiteral("Filter samples"));
    filter_->setPlaceholderText(QStringLiteral("Filter"));
    filter_->setClearButtonEnabled(true);
    filter_->installEventFilter(this);
    preview_ = new QToolButton(this);
    preview_->setText(QStringLiteral("Preview"));
    preview_->setCheckable(true);
    preview_->setFocusPolicy(Qt::NoFocus);
    preview_->setAccessibleName(QStringLiteral("Preview"));
    preview_->setToolTip(QStringLiteral("Play each sample briefly as it is highlighted"));
    auto* top = new QHBoxLayout;
    top->setSpacing(3);
    top->addWidget(filter_, 1);
    top->addWidget(preview_);
    layout->addLayout(top);

    model_ = new TSampleChooserModel(this);
    list_ = new QListView(this);
    list_->setAccessibleName(QStringLiteral("Samples"));
    list_->setModel(model_);
    // Rows of one height: the list lays out ten thousand entries at once.
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(list_);

    connect(filter_, &QLineEdit::textChanged, this, &TSampleChooser::Filter);
    // Turning preview on plays the row already current at once, without waiting for the next move.
    connect(preview_, &QToolButton::toggled, this, [this](bool on) {
        emit PreviewToggled(on);
        if (on) {
            emit PreviewRequested(model_->EntryAt(list_->currentIndex().row()));
        }
    });
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Opening the chooser moves to the step's own wave: nothing new to hear.
                const int entry = model_->EntryAt(current.row());
                // A preview is not requested while the popup is hidden, while Open sets the row,
                // or for a row that maps to no entry.
                if (preview_->isChecked() && isVisible() && !opening_ && entry >= 0) {
                    emit PreviewRequested(entry);
                }
            });
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { Choose(index.row()); });
}

void TSampleChooser::SetPreview(bool on) {
    // Blocked so that setting the state from outside emits neither PreviewToggled nor a preview
    // request.
    const QSignalBlocker quiet(preview_);
    preview_->setChecked(on);
}

void TSampleChooser::ClearFilterField() {
    // Blocked so that Filter does not run; callers reset the model's filter themselves when they
    // need to.
    const QSignalBlocker quiet(filter_);
    filter_->clear();
}

void TSampleChooser::SetCaptions(QStringList captions) {
    ClearFilterField(); // the model shows every entry of the new list
    // The longest caption, measured once, sets the width.
    const auto longest =
        std::max_element(captions.begin(), captions.end(),
                         [](const QString& a, const QString& b) { return a.size() < b.size(); });
    captionWidth_ =
        longest == captions.end() ? 0 : list_->fontMetrics().horizontalAdvance(*longest);
    model_->SetCaptions(std::move(captions));
}

bool TSampleChooser::IsEmpty() const {
    return model_->EntryCount() == 0;
}

void TSampleChooser::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    // A press on the anchor outside the popup closes it without being replayed to the anchor, so
    // the same click does not reopen the chooser at once.
    setAttribute(Qt::WA_NoMouseReplay, !frameGeometry().contains(at) && anchor_.contains(at));
    QFrame::mousePressEvent(event);
}

void TSampleChooser::Open(const QRect& anchor, int current) {
    anchor_ = anchor;
    // Each opening starts from the whole list.
    ClearFilterField();
    // The field was cleared with signals blocked, so the model's filter must be reset here as
    // well.
    model_->SetFilter(QString());
    PlaceAt(anchor);
    show();
    filter_->setFocus(Qt::PopupFocusReason);
    // An entry not in the list gives row -1, which becomes the first row.
    const QModelIndex row = model_->index(std::max(model_->RowOf(current), 0));
    // Setting the current row here would otherwise send a preview for the step's own wave.
    opening_ = true;
    list_->setCurrentIndex(row);
    opening_ = false;
    list_->scrollTo(row, QAbstractItemView::PositionAtCenter);
}

void TSampleChooser::PlaceAt(const QRect& anchor) {
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // Without any screen, a fixed default room is used.
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 600);
    const int rowHeight = std::max(list_->sizeHintForRow(0), fontMetrics().height());
    const QMargins margins = layout()->contentsMargins();
    const int chrome = filter_->sizeHint().height() + layout()->spacing() + margins.top() +
                       margins.bottom() + 2 * (list_->frameWidth() + frameWidth());
    // Wants room for between 1 and 24 rows plus the filter, spacing, margins and frames. With rows
    // of 16, chrome of 40 and 100 entries, that is 40 + 16 × 24 = 424.
    const int wanted =
        chrome + rowHeight * std::min(PreferredRows, std::max(model_->EntryCount(), 1));
    const int below = room.bottom() - anchor.bottom();
    const int above = anchor.top() - room.top();
    // Opens downward when the whole list fits below the anchor or when below has at least as much
    // room as above.
    const bool downward = below >= wanted || below >= above;
    // At least four rows tall even in a cramped spot, unless fewer rows are wanted.
    const int tall = std::min(wanted, std::max(downward ? below : above, rowHeight * 4));
    // The longest caption plus 48 pixels, never under 260 and never wider than the screen.
    const int wide = std::min(std::max(captionWidth_ + 48, 260), room.width());
    QRect frame(QPoint(anchor.left(), downward ? anchor.bottom() + 1 : anchor.top() - tall),
                QSize(wide, std::min(tall, room.height())));
    // Kept wholly on the screen, so that every entry can be reached.
    frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() - frame.height() + 1));
    setGeometry(frame);
}

void TSampleChooser::Filter(const QString& text) {
    // The entry number, not the row, is kept, because filtering changes which row holds which
    // entry.
    const int before = model_->EntryAt(list_->currentIndex().row());
    model_->SetFilter(text);
    // The entry that was selected stays so while it is shown; else the first is.
    const int row = std::max(model_->RowOf(before), 0);
    // With nothing matching, the list keeps no current row.
    if (model_->rowCount() > 0) {
        list_->setCurrentIndex(model_->index(row));
        list_->scrollTo(model_->index(row));
    }
}

void TSampleChooser::Choose(int row) {
    const int entry = model_->EntryAt(row);
    // Invalid rows, including -1 from an empty current index when Enter is pressed, leave the
    // popup open.
    if (entry < 0) {
        return;
    }
    // Hidden before Chosen is emitted, so a receiver sees the popup already closed.
    hide();
    emit Chosen(entry);
}

bool TSampleChooser::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the filter field are handled here.
    if (watched != filter_ || event->type() != QEvent::KeyPress) {
        return QFrame::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The list moves; the caret stays in the filter.
        QCoreApplication::sendEvent(list_, event);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose(list_->currentIndex().row());
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    default:
        // Other keys reach the filter and are typed into it, which calls Filter through
        // textChanged.
        return QFrame::eventFilter(watched, event);
    }
}
