/*
 * Builds the Compare with Saved dialog, which shows how the file on disk differs from what Save
 * would write. Both texts lose their CRs and are diffed into hunks of lines. The hunks are laid
 * out side by side in two TDiffTextView panes with tied scroll bars, with filler rows padding the
 * shorter side of each change. A unified text is built only the first time it is shown.
 * TDiffTextView paints a colour band under each line, by a per-line kind list, before drawing the
 * text. current_ holds the hunk in view, and rows_ and unifiedLines_ give each hunk's first row in
 * each page, so the buttons, F7 and Shift+F7 step through the changes and wrap around.
 */
#include "app/CompareDialog.h"

#include "uikit/ByteText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBlock>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <future>
#include <memory>
#include <string_view>

namespace {

using LineKind = TDiffTextView::LineKind;

// Lines of unchanged text shown around each change of the unified diff.
constexpr std::size_t ContextLines = 3;

// Same gets an invalid colour, but paintEvent never fills a band for Same.
QColor KindColor(LineKind kind) {
    switch (kind) {
    case LineKind::Removed:
        return {255, 214, 214};
    case LineKind::Added:
        return {210, 245, 214};
    case LineKind::Filler:
        return {228, 228, 228};
    case LineKind::Heading:
        return {220, 230, 250};
    case LineKind::Same:
        break;
    }
    return {};
}

// The text without its line endings' CRs, so that lines compare by what they hold; and
// whether any line ended otherwise than in CR LF.
struct PlainLines {
    std::string Text;
    bool OtherEndings = false;
};

// Only the CR of a CR LF pair is dropped. For example, "a\r\nb\nc\rd" becomes "a\nb\nc\nd" with
// OtherEndings true, from the bare LF after b and the lone CR after c.
PlainLines WithoutCarriageReturns(std::string_view bytes) {
    PlainLines plain;
    plain.Text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                continue;
            }
            // A lone CR ends a line as the reader sees it.
            plain.Text += '\n';
            plain.OtherEndings = true;
            continue;
        }
        // An LF at the very start has no CR before it, so it also counts as another ending.
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            plain.OtherEndings = true;
        }
        plain.Text += c;
    }
    return plain;
}

// The result always has at least one element: empty text gives one empty line, and "a\nb\n" gives
// {"a", "b", ""}. The views point into `text`, which must outlive them.
std::vector<std::string_view> SplitAtLineFeeds(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A document of `text` for a view, made on any thread and handed to `owner`'s (that of
// the windows): the two sides of a long comparison are made at once.
std::unique_ptr<QTextDocument> PlainDocument(const QString& text, const QFont& font,
                                             QThread* owner) {
    auto document = std::make_unique<QTextDocument>();
    // A read-only view needs no undo history, which would only hold a copy of the whole text.
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    document->setPlainText(text);
    // The document is moved to the owner's thread before it is handed over, because a widget on
    // that thread cannot become the parent of an object living on another.
    document->moveToThread(owner);
    return document;
}

void AppendLine(QString& text, std::string_view line) {
    if (!text.isEmpty()) {
        text += u'\n';
    }
    text += BytesToText(line);
}

} // namespace

// Without wrapping, each block is one row, so each coloured band lies under exactly one line. The
// style hint picks a monospace font where Lucida Console is absent.
TDiffTextView::TDiffTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setUndoRedoEnabled(false);
    QFont monospace(QStringLiteral("Lucida Console"), 8);
    monospace.setStyleHint(QFont::TypeWriter);
    setFont(monospace);
}

void TDiffTextView::SetLines(const QString& text, std::vector<LineKind> kinds) {
    SetLines(PlainDocument(text, font(), thread()), std::move(kinds));
}

// The view becomes the document's parent and so owns it. QPlainTextEdit only accepts a document
// with a QPlainTextDocumentLayout, which is why one is set before setDocument.
void TDiffTextView::SetLines(std::unique_ptr<QTextDocument> document, std::vector<LineKind> kinds) {
    kinds_ = std::move(kinds);
    document->setParent(this);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    setDocument(document.release());
}

// Negative lines and lines past the kinds list count as Same, so no band is painted under them.
TDiffTextView::LineKind TDiffTextView::KindOf(int line) const {
    return line >= 0 && static_cast<std::size_t>(line) < kinds_.size()
               ? kinds_[static_cast<std::size_t>(line)]
               : LineKind::Same;
}

void TDiffTextView::ShowLine(int line) {
    // Negative lines clamp to the first; a number past the end gives an invalid block, and the
    // view stays where it is.
    const QTextBlock block = document()->findBlockByNumber(std::max(line, 0));
    if (!block.isValid()) {
        return;
    }
    // In a QPlainTextEdit the vertical scroll value counts blocks, so the line ends up two rows
    // below the top of the view.
    verticalScrollBar()->setValue(std::max(0, block.blockNumber() - 2));
    setTextCursor(QTextCursor(block));
}

void TDiffTextView::paintEvent(QPaintEvent* event) {
    {
        // The marks under the lines shown, before the text is drawn over them.
        QPainter painter(viewport());
        const QPointF offset = contentOffset();
        // Only the visible blocks are walked, stopping at the first one that starts below the area
        // being repainted.
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const QRectF box = blockBoundingGeometry(block).translated(offset);
            if (box.top() > event->rect().bottom()) {
                break;
            }
            const LineKind kind = KindOf(block.blockNumber());
            if (kind != LineKind::Same) {
                painter.fillRect(QRectF(0, box.top(), viewport()->width(), box.height()),
                                 KindColor(kind));
            }
        }
    }
    // The painter's scope has already ended here, so the base class draws the text over the bands
    // with its own painter.
    QPlainTextEdit::paintEvent(event);
}

TCompareDialog::TCompareDialog(const QString& name, const std::string& disk,
                               const std::string& saving, bool changedOnDisk, QWidget* parent)
    : QDialog(parent), name_(name) {
    setObjectName(QStringLiteral("CompareWithSaved"));
    setWindowTitle(QStringLiteral("Compare with Saved \u2014 %1").arg(name));
    setAccessibleName(windowTitle());
    resize(980, 600);

    // Only the disk side's line endings are reported: the note below says Save always writes CR
    // LF.
    const PlainLines before = WithoutCarriageReturns(disk);
    oldText_ = before.Text;
    newText_ = WithoutCarriageReturns(saving).Text;
    // Each hunk gives OldFirst, OldCount, NewFirst and NewCount as line indices into the split
    // lists. The code below takes the hunks in ascending order.
    hunks_ = DiffLines(oldText_, newText_);
    // These views point into oldText_ and newText_, so those two strings must not change for the
    // dialog's whole life.
    oldLines_ = SplitAtLineFeeds(oldText_);
    newLines_ = SplitAtLineFeeds(newText_);
    const std::vector<std::string_view>& oldLines = oldLines_;
    const std::vector<std::string_view>& newLines = newLines_;

    // Side by side: the unchanged lines face each other, and the shorter side of a change
    // is filled up with empty rows, so that both scroll as one.
    QString left;
    QString right;
    std::vector<LineKind> leftKinds;
    std::vector<LineKind> rightKinds;
    left.reserve(static_cast<qsizetype>(oldText_.size() + 64));
    right.reserve(static_cast<qsizetype>(newText_.size() + 64));
    std::size_t oldLine = 0;
    std::size_t newLine = 0;
    // Emits unchanged rows up to old line `oldEnd`, moving newLine in step; this relies on the gap
    // before each hunk being equally long on both sides.
    const auto same = [&](std::size_t oldEnd) {
        for (; oldLine < oldEnd; ++oldLine, ++newLine) {
            AppendLine(left, oldLines[oldLine]);
            AppendLine(right, newLines[newLine]);
            leftKinds.push_back(LineKind::Same);
            rightKinds.push_back(LineKind::Same);
        }
    };
    for (const LineHunk& hunk : hunks_) {
        same(hunk.OldFirst);
        // rows_ gets the row at which this hunk begins in both side views, which is the number of
        // rows emitted so far.
        rows_.push_back(static_cast<int>(leftKinds.size()));
        // A hunk that removes 3 lines and adds 1 gives 3 rows: Removed three times on the left,
        // and Added, Filler, Filler on the right.
        const std::size_t rows = std::max(hunk.OldCount, hunk.NewCount);
        for (std::size_t i = 0; i < rows; ++i) {
            const bool hasOld = i < hunk.OldCount;
            const bool hasNew = i < hunk.NewCount;
            AppendLine(left, hasOld ? oldLines[hunk.OldFirst + i] : std::string_view());
            AppendLine(right, hasNew ? newLines[hunk.NewFirst + i] : std::string_view());
            leftKinds.push_back(hasOld ? LineKind::Removed : LineKind::Filler);
            rightKinds.push_back(hasNew ? LineKind::Added : LineKind::Filler);
        }
        oldLine = hunk.OldFirst + hunk.OldCount;
        newLine = hunk.NewFirst + hunk.NewCount;
    }
    // The unchanged lines after the last hunk, or the whole file when there are no hunks.
    same(oldLines.size());

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("CompareNote"));
    note_->setWordWrap(true);
    QStringList notes;
    if (changedOnDisk) {
        notes << QStringLiteral("Another program has changed %1 since it was opened or last "
                                "saved here: the left side shows the file as it is on disk now.")
                     .arg(name);
    }
    if (before.OtherEndings) {
        notes << QStringLiteral("Lines of the file on disk end otherwise than in CR LF; Save "
                                "writes CR LF. Line endings are not compared.");
    }
    note_->setText(notes.join(u'\n'));
    // The note takes no space when neither the disk change nor the line endings apply.
    note_->setVisible(!notes.isEmpty());

    auto* previous = new QPushButton(QStringLiteral("Previous Change"), this);
    previous->setToolTip(QStringLiteral("Shift+F7"));
    auto* next = new QPushButton(QStringLiteral("Next Change"), this);
    next->setToolTip(QStringLiteral("F7"));
    for (QPushButton* button : {previous, next}) {
        button->setAutoDefault(false);
        // With no hunks the buttons are disabled; the shortcuts still reach ShowChange, which then
        // returns at once.
        button->setEnabled(!hunks_.empty());
    }
    connect(previous, &QPushButton::clicked, this, &TCompareDialog::PreviousChange);
    connect(next, &QPushButton::clicked, this, &TCompareDialog::NextChange);
    auto* nextKey = new QShortcut(QKeySequence(Qt::Key_F7), this);
    connect(nextKey, &QShortcut::activated, this, &TCompareDialog::NextChange);
    auto* previousKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F7), this);
    connect(previousKey, &QShortcut::activated, this, &TCompareDialog::PreviousChange);
    unifiedToggle_ = new QCheckBox(QStringLiteral("Unified diff"), this);
    unifiedToggle_->setToolTip(QStringLiteral("Show the changes as one text, each with the lines "
                                              "around it"));
    connect(unifiedToggle_, &QCheckBox::toggled, this, &TCompareDialog::SetUnified);
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("ComparePosition"));

    disk_ = new TDiffTextView;
    disk_->setAccessibleName(QStringLiteral("File on disk"));
    saving_ = new TDiffTextView;
    saving_->setAccessibleName(QStringLiteral("What Save would write"));
    {
        // Each side's text is laid into a document on a core of its own.
        const QFont font = disk_->font();
        // The left document is laid out on another thread while this one lays out the right. The
        // block ends with get(), so `left` and `font`, captured by reference, outlive the task.
        std::future<std::unique_ptr<QTextDocument>> leftDocument =
            std::async(std::launch::async, [&left, &font, owner = thread()] {
                return PlainDocument(left, font, owner);
            });
        saving_->SetLines(PlainDocument(right, font, thread()), std::move(rightKinds));
        disk_->SetLines(leftDocument.get(), std::move(leftKinds));
    }
    // The two sides scroll as one.
    for (auto [from, to] : {std::pair{disk_, saving_}, std::pair{saving_, disk_}}) {
        connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(from->horizontalScrollBar(), &QScrollBar::valueChanged, to->horizontalScrollBar(),
                &QScrollBar::setValue);
    }
    // Made when first asked for.
    unified_ = new TDiffTextView;
    unified_->setAccessibleName(QStringLiteral("Unified diff"));

    const auto titled = [](const QString& title, QWidget* view) {
        auto* side = new QWidget;
        auto* layout = new QVBoxLayout(side);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(title));
        layout->addWidget(view);
        return side;
    };
    auto* sides = new QSplitter(Qt::Horizontal);
    sides->addWidget(titled(QStringLiteral("On disk"), disk_));
    sides->addWidget(titled(QStringLiteral("What Save would write"), saving_));
    pages_ = new QStackedWidget(this);
    pages_->addWidget(sides);
    pages_->addWidget(unified_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Enter in a view reads on; only Escape and the button close.
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* tools = new QHBoxLayout;
    tools->addWidget(previous);
    tools->addWidget(next);
    tools->addWidget(position_, 1);
    tools->addWidget(unifiedToggle_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addLayout(tools);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    // Fills the position label from the number of hunks.
    ShowPosition();
}

TCompareDialog::~TCompareDialog() = default;

void TCompareDialog::BuildUnified() {
    // Unified: each change with a few lines around it, as diff -u writes it.
    QString unified = QStringLiteral("--- %1 (on disk)\n+++ %1 (what Save would write)").arg(name_);
    std::vector<LineKind> unifiedKinds{LineKind::Heading, LineKind::Heading};
    for (std::size_t h = 0; h < hunks_.size();) {
        // Changes whose context would touch go under one heading.
        std::size_t last = h;
        while (last + 1 < hunks_.size() && hunks_[last + 1].OldFirst <= hunks_[last].OldFirst +
                                                                            hunks_[last].OldCount +
                                                                            2 * ContextLines) {
            ++last;
        }
        // The leading context shrinks when the first hunk lies fewer than three lines from the
        // top.
        const std::size_t oldStart =
            hunks_[h].OldFirst > ContextLines ? hunks_[h].OldFirst - ContextLines : 0;
        // The context lines are the same on both sides, so the new start shifts by the same
        // amount: OldFirst 10, NewFirst 12 and oldStart 7 give newStart 9.
        const std::size_t newStart = hunks_[h].NewFirst - (hunks_[h].OldFirst - oldStart);
        // The trailing context is cut at the last line of the file.
        const std::size_t oldEnd = std::min(
            oldLines_.size(), hunks_[last].OldFirst + hunks_[last].OldCount + ContextLines);
        std::size_t oldCount = 0;
        std::size_t newCount = 0;
        QString body;
        std::vector<LineKind> bodyKinds;
        std::size_t at = oldStart;
        const auto context = [&](std::size_t end) {
            for (; at < end; ++at) {
                body += u'\n';
                body += u' ' + BytesToText(oldLines_[at]);
                bodyKinds.push_back(LineKind::Same);
                ++oldCount;
                ++newCount;
            }
        };
        for (std::size_t i = h; i <= last; ++i) {
            const LineHunk& hunk = hunks_[i];
            context(hunk.OldFirst);
            // This is the block number of the hunk's first - or + line: the headings and bodies
            // written before, plus this group's heading, plus the body so far. In the first group,
            // with 3 context lines before it, that is 2 + 1 + 3 = 6.
            unifiedLines_.push_back(static_cast<int>(unifiedKinds.size() + 1 + bodyKinds.size()));
            for (std::size_t k = 0; k < hunk.OldCount; ++k) {
                body += u'\n';
                body += u'-' + BytesToText(oldLines_[hunk.OldFirst + k]);
                bodyKinds.push_back(LineKind::Removed);
                ++oldCount;
            }
            for (std::size_t k = 0; k < hunk.NewCount; ++k) {
                body += u'\n';
                body += u'+' + BytesToText(newLines_[hunk.NewFirst + k]);
                bodyKinds.push_back(LineKind::Added);
                ++newCount;
            }
            // The next context resumes after the removed lines, read from the old side.
            at = hunk.OldFirst + hunk.OldCount;
        }
        context(oldEnd);
        // Empty runs start one line before, as diff -u counts them.
        const auto from = [](std::size_t start, std::size_t count) {
            // The heading numbers lines from 1: a run of lines starting at index 5 is written as
            // 6, while an empty run keeps 5.
            return count == 0 ? start : start + 1;
        };
        unified += QStringLiteral("\n@@ -%1,%2 +%3,%4 @@")
                       .arg(from(oldStart, oldCount))
                       .arg(oldCount)
                       .arg(from(newStart, newCount))
                       .arg(newCount);
        unifiedKinds.push_back(LineKind::Heading);
        unified += body;
        unifiedKinds.insert(unifiedKinds.end(), bodyKinds.begin(), bodyKinds.end());
        h = last + 1;
    }

    unified_->SetLines(unified, std::move(unifiedKinds));
}

void TCompareDialog::SetUnified(bool unified) {
    // Called with a state the box does not show, it only sets the box; the toggled signal then
    // calls back with matching state, so the work is done once.
    if (unifiedToggle_->isChecked() != unified) {
        unifiedToggle_->setChecked(unified); // comes back here
        return;
    }
    // An empty unifiedLines_ marks the unified text as not yet built. With no hunks there is
    // nothing to build, and the view stays empty.
    if (unified && unifiedLines_.empty() && !hunks_.empty()) {
        BuildUnified();
    }
    pages_->setCurrentIndex(unified ? 1 : 0);
    // The change in view stays in view after switching pages.
    if (current_ >= 0) {
        ShowChange(current_);
    }
}

void TCompareDialog::ShowChange(int change) {
    if (hunks_.empty()) {
        return;
    }
    // Out-of-range requests clamp to the first or last hunk.
    current_ = std::clamp(change, 0, static_cast<int>(hunks_.size()) - 1);
    const auto at = static_cast<std::size_t>(current_);
    if (pages_->currentIndex() == 1) {
        unified_->ShowLine(unifiedLines_[at]);
    } else {
        disk_->ShowLine(rows_[at]);
        saving_->ShowLine(rows_[at]);
    }
    ShowPosition();
}

void TCompareDialog::NextChange() {
    // After the last change, or with none chosen yet when current_ is -1, the next is the first;
    // Previous from the first or from none goes to the last.
    ShowChange(current_ + 1 < static_cast<int>(hunks_.size()) ? current_ + 1 : 0);
}

void TCompareDialog::PreviousChange() {
    ShowChange(current_ > 0 ? current_ - 1 : static_cast<int>(hunks_.size()) - 1);
}

void TCompareDialog::ShowPosition() {
    if (hunks_.empty()) {
        position_->setText(
            QStringLiteral("No differences: the file on disk holds what Save would write."));
    } else if (current_ < 0) {
        // "1 change" is singular; any other count uses the plural.
        position_->setText(hunks_.size() == 1 ? QStringLiteral("1 change")
                                              : QStringLiteral("%1 changes").arg(hunks_.size()));
    } else {
        position_->setText(QStringLiteral("Change %1 of %2").arg(current_ + 1).arg(hunks_.size()));
    }
}
