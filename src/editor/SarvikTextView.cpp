/*
 * Shows a Sarvik file's text read-only, with a margin at its left that marks changes since a
 * baseline text and a background highlight on chosen lines. ShowText and SetBaseline change the
 * text being compared; MarksOutdated queues a single UpdateMarks on the event loop to bring the
 * hunks up to date, and ChangeHunks runs it at once whenever the margin paints or asks for a tip.
 * shown_ holds the text on view and marked_ holds the text the hunks were last brought to.
 * Highlights are laid as extra selections by line number. Enter and a left double click emit
 * LineActivated with a line and a column.
 */
#include "editor/SarvikTextView.h"

#include "uikit/TextViewRefresh.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>

namespace {

const QColor MarginColor(176, 176, 176);
const QColor AddedColor(30, 130, 60);
const QColor ChangedColor(30, 90, 200);
const QColor RemovedColor(200, 40, 40);
const QColor HighlightColor(255, 236, 160);
// The width of the coloured bar in pixels; the margin is four pixels wider, as MarginWidth gives.
constexpr int MarkWidth = 4;

} // namespace

// The strip left of the lines where the changes are marked.
class TChangeMargin final : public QWidget {
  public:
    // As a child of the view, the margin is deleted along with it and placed by the view's
    // resizeEvent.
    explicit TChangeMargin(TSarvikTextView& view) : QWidget(&view), view_(view) {
        setObjectName(QStringLiteral("ChangeMargin"));
        setAccessibleName(QStringLiteral("Changes since the last save"));
        setToolTip(QStringLiteral("The lines changed (blue) or added (green) since the file was "
                                  "opened or saved, and a red wedge where lines were taken out"));
    }

  protected:
    void paintEvent(QPaintEvent* event) override { view_.PaintMargin(event); }
    // Tooltips are answered here so the text can depend on the line under the pointer; an empty
    // answer falls back to the margin's general tooltip.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            // What the line there is, else what the margin shows.
            const QString tip = view_.MarginTip(help->pos().y());
            QToolTip::showText(help->globalPos(), tip.isEmpty() ? toolTip() : tip, this);
            return true;
        }
        return QWidget::event(event);
    }

  private:
    // The margin is a child of this view, so the view outlives it.
    TSarvikTextView& view_;
};

TSarvikTextView::TSarvikTextView(QWidget* parent)
    : QPlainTextEdit(parent), margin_(new TChangeMargin(*this)) {
    setReadOnly(true);
    // A caret to walk the lines with, for Enter.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The viewport is inset on the left by the margin's width, and the margin fills that strip.
    setViewportMargins(MarginWidth(), 0, 0, 0);
    // A nonzero dy means the text has scrolled, so the margin moves by the same number of pixels;
    // otherwise only the band the view repaints is redrawn in the margin.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            margin_->scroll(0, dy);
        } else {
            margin_->update(0, rect.y(), margin_->width(), rect.height());
        }
    });
}

TSarvikTextView::~TSarvikTextView() = default;

int TSarvikTextView::MarginWidth() const {
    return MarkWidth + 4;
}

// The marks are only queued here, so several texts shown within one turn of the event loop cost a
// single update.
void TSarvikTextView::ShowText(const std::string& text) {
    RefreshTextView(*this, shown_, text);
    MarksOutdated();
    // A rewritten line takes the highlight's start along with it: laid again by number.
    if (!highlighted_.empty()) {
        ShowHighlight();
    }
}

// The pending flag is cleared before MarksOutdated runs, so a fresh update is queued when the
// shown text differs from the new baseline. When the two are equal, an update that was already
// queued finds nothing pending and does nothing.
void TSarvikTextView::SetBaseline(std::string text) {
    marks_.SetBaseline(std::move(text));
    marked_ = marks_.Baseline();
    marksPending_ = false;
    DescribeMarks();
    if (marked_ != shown_) {
        MarksOutdated();
    }
    margin_->update();
}

// std::exchange returns the earlier flag: when it was already set, an update is queued already, so
// repeated calls still lead to one UpdateMarks.
void TSarvikTextView::MarksOutdated() {
    if (std::exchange(marksPending_, true)) {
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { UpdateMarks(); }, Qt::QueuedConnection);
}

// This does nothing unless an update is pending, so calling it before every paint is cheap while
// the marks are current.
void TSarvikTextView::UpdateMarks() {
    if (!std::exchange(marksPending_, false)) {
        return;
    }
    marks_.Update(marked_, shown_);
    marked_ = shown_;
    DescribeMarks();
    margin_->update();
}

// With three hunks, for example, the description reads "3 changes since the last save".
void TSarvikTextView::DescribeMarks() {
    // What the margin shows in colour, for those who hear the view.
    const std::size_t changes = marks_.Hunks().size();
    setAccessibleDescription(changes == 0 ? QStringLiteral("No changes since the last save")
                             : changes == 1
                                 ? QStringLiteral("1 change since the last save")
                                 : QStringLiteral("%1 changes since the last save").arg(changes));
}

// The marks are brought up to date first, so the margin never paints stale hunks.
const std::vector<LineHunk>& TSarvikTextView::ChangeHunks() {
    UpdateMarks();
    return marks_.Hunks();
}

// The top line is the vertical scroll bar's value; the count is the viewport height divided by the
// line spacing, never less than 1. A viewport 200 pixels high with 16-pixel lines, scrolled to 30,
// gives the pair {30, 41}.
std::pair<int, int> TSarvikTextView::LinesInSight() const {
    const int top = verticalScrollBar()->value();
    const int shown = std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
    return {top, top + shown - 1};
}

void TSarvikTextView::HighlightLines(const std::vector<TextLineSpan>& lines, bool intoSight) {
    if (lines == highlighted_) {
        return;
    }
    // Named apart: a lambda cannot capture a structured binding with clang 14.
    const std::pair<int, int> sight = LinesInSight();
    const int top = sight.first;
    const int bottom = sight.second;
    const auto inSight = [top, bottom](const std::vector<TextLineSpan>& spans) {
        return std::any_of(spans.begin(), spans.end(), [&](const TextLineSpan& span) {
            return static_cast<int>(span.First) <= bottom &&
                   static_cast<int>(span.First + span.Count) > top;
        });
    };
    // The view scrolls when asked to, or when the previous highlight was in sight, so a highlight
    // the user is watching stays in view. An empty list only clears the highlight.
    const bool follow = intoSight || inSight(highlighted_);
    highlighted_ = lines;
    ShowHighlight();
    if (!follow || lines.empty()) {
        return;
    }
    // Into sight: the whole run where it fits, else its start.
    const int first = static_cast<int>(lines.front().First);
    // A span with a count of zero still counts as one line here.
    const int last =
        static_cast<int>(lines.back().First + std::max<std::size_t>(lines.back().Count, 1)) - 1;
    if (first < top || last > bottom) {
        const int shown = bottom - top + 1;
        verticalScrollBar()->setValue(
            std::max(0, std::min(first, first - (shown - (last - first + 1)) / 2)));
    }
}

// All the extra selections are rebuilt on each call, one full-width background per line. A span
// that runs past the last block stops at the end of the document.
void TSarvikTextView::ShowHighlight() {
    QList<QTextEdit::ExtraSelection> selections;
    for (const TextLineSpan& span : highlighted_) {
        for (std::size_t line = span.First; line < span.First + span.Count; ++line) {
            const QTextBlock block = document()->findBlockByNumber(static_cast<int>(line));
            if (!block.isValid()) {
                break;
            }
            QTextEdit::ExtraSelection selection;
            selection.format.setBackground(HighlightColor);
            selection.format.setProperty(QTextFormat::FullWidthSelection, true);
            selection.cursor = QTextCursor(block);
            selections.push_back(selection);
        }
    }
    setExtraSelections(selections);
}

// A line outside the document gives an empty string.
QString TSarvikTextView::LineText(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? block.text() : QString();
}

// The margin is filled, then the visible blocks are walked alongside the hunks. The search below
// relies on the hunks being ordered by NewFirst.
void TSarvikTextView::PaintMargin(QPaintEvent* event) {
    QPainter painter(margin_);
    painter.fillRect(event->rect(), MarginColor);
    const std::vector<LineHunk>& hunks = ChangeHunks();
    if (hunks.empty()) {
        return;
    }
    QTextBlock block = firstVisibleBlock();
    const QPointF offset = contentOffset();
    // The first hunk that may reach the first line shown.
    auto hunk =
        std::lower_bound(hunks.begin(), hunks.end(), static_cast<std::size_t>(block.blockNumber()),
                         [](const LineHunk& h, std::size_t line) {
                             return h.NewFirst + std::max<std::size_t>(h.NewCount, 1) <= line;
                         });
    while (block.isValid() && hunk != hunks.end()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        // Painting stops once a block starts below the area being repainted.
        if (box.top() > event->rect().bottom()) {
            break;
        }
        const auto line = static_cast<std::size_t>(block.blockNumber());
        // A hunk is kept while the line equals its end, because a wedge is drawn at the line just
        // after the hunk.
        while (hunk != hunks.end() && hunk->NewFirst + hunk->NewCount < line) {
            ++hunk;
        }
        if (hunk == hunks.end()) {
            break;
        }
        // Lines were taken out above this one (all of a run, or more than were written in
        // their place): a wedge at its top.
        if (line == hunk->NewFirst + hunk->NewCount && hunk->OldCount > hunk->NewCount) {
            const int y = static_cast<int>(box.top());
            const QPolygon wedge({QPoint(0, y - 4), QPoint(MarkWidth + 3, y), QPoint(0, y + 4)});
            painter.setBrush(RemovedColor);
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(wedge);
        }
        if (line >= hunk->NewFirst && line < hunk->NewFirst + hunk->NewCount) {
            painter.fillRect(QRectF(1, box.top(), MarkWidth, box.height()),
                             hunk->OldCount == 0 ? AddedColor : ChangedColor);
        }
        block = block.next();
    }
}

// The y comes from the margin, which starts at the same top as the viewport because the viewport
// is inset only on the left. The first hunk that matches the line gives the tip: for example, "3
// lines were taken out here since the last save".
QString TSarvikTextView::MarginTip(int y) {
    const QTextBlock block = cursorForPosition(QPoint(0, y)).block();
    const auto line = static_cast<std::size_t>(block.blockNumber());
    for (const LineHunk& hunk : ChangeHunks()) {
        if (line == hunk.NewFirst + hunk.NewCount && hunk.OldCount > hunk.NewCount) {
            const std::size_t taken = hunk.OldCount - hunk.NewCount;
            return taken == 1 ? QStringLiteral("A line was taken out here since the last save")
                              : QStringLiteral("%1 lines were taken out here since the last save")
                                    .arg(taken);
        }
        if (line >= hunk.NewFirst && line < hunk.NewFirst + hunk.NewCount) {
            return hunk.OldCount == 0 ? QStringLiteral("Added since the last save")
                                      : QStringLiteral("Changed since the last save");
        }
    }
    return {};
}

// Return or Enter with no modifier other than the keypad emits the caret's line and its column
// within that line, and is not passed on. All other keys behave as usual.
void TSarvikTextView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        const QTextCursor caret = textCursor();
        emit LineActivated(caret.blockNumber(), caret.positionInBlock());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TSarvikTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles the double click first, then the line and column under the pointer
    // are emitted for the left button.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QTextCursor at = cursorForPosition(event->position().toPoint());
        emit LineActivated(at.blockNumber(), at.positionInBlock());
    }
}

// The margin covers the left strip of the contents, as wide as the viewport inset set in the
// constructor.
void TSarvikTextView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), MarginWidth(), area.height());
}
