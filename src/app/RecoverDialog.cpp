/*
 * Builds the dialog that lists the recovery copies left by editors that ended without saving, and
 * reports the user's choice. RecoveredFileState compares each copy's file on disk with what its
 * editor knew, and fills the third column. The constructor adds one row per copy, then wires
 * Restore and Discard to set the answer and accept. Later only rejects, which leaves the answer at
 * its initial Later, so callers read Answer() after the dialog closes.
 */
#include "app/RecoverDialog.h"

#include "base/RecoveryCopies.h"
#include "uikit/ByteText.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Checked in order. A copy with no path returns first, so an untitled copy is never looked up on
// disk. A missing Known counts as changed, since nothing can show that the file is the same.
QString RecoveredFileState(const RecoveryCopy& copy) {
    if (copy.File.empty()) {
        return QStringLiteral("Untitled");
    }
    std::error_code ec;
    // The error_code overload keeps an unreadable path from throwing; an error reads as Gone, just
    // as a missing file does.
    if (!std::filesystem::is_regular_file(copy.File, ec)) {
        return QStringLiteral("Gone");
    }
    if (!copy.Known || ChangedSince(copy.File, *copy.Known)) {
        return QStringLiteral("Changed on disk since");
    }
    return QStringLiteral("Unchanged since");
}

TRecoverDialog::TRecoverDialog(const std::vector<RecoveryCopy>& copies, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("RecoverDialog"));
    setWindowTitle(QStringLiteral("Recover unsaved work"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        copies.size() == 1
            ? QStringLiteral("Quillkit ended before this document was saved. Its unsaved work "
                             "was kept and can be restored.")
            : QStringLiteral("Quillkit ended before these documents were saved. Their unsaved "
                             "work was kept and can be restored."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list_->setObjectName(QStringLiteral("RecoveredDocuments"));
    list_->setAccessibleName(QStringLiteral("Unsaved documents"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Kept at"),
                            QStringLiteral("File on disk"), QStringLiteral("Folder")});
    for (const RecoveryCopy& copy : copies) {
        const QString file = PathToText(copy.File);
        // An untitled copy shows as New in this column, while its state column says Untitled.
        const QString name =
            copy.File.empty() ? QStringLiteral("New") : PathToText(copy.File.filename());
        auto* item = new QTreeWidgetItem(
            list_,
            {name,
             QLocale().toString(QDateTime::fromSecsSinceEpoch(copy.SavedAt), QLocale::ShortFormat),
             RecoveredFileState(copy),
             copy.File.empty() ? QString()
                               : QDir::toNativeSeparators(PathToText(copy.File.parent_path()))});
        // The column shows only the file name, so the full path goes on its tooltip.
        item->setToolTip(0, QDir::toNativeSeparators(file));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* restore =
        buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    QPushButton* discard =
        buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::DestructiveRole);
    QPushButton* later = buttons->addButton(QStringLiteral("&Later"), QDialogButtonBox::RejectRole);
    restore->setObjectName(QStringLiteral("Restore"));
    discard->setObjectName(QStringLiteral("Discard"));
    later->setObjectName(QStringLiteral("Later"));
    restore->setDefault(true);
    restore->setFocus();
    layout->addWidget(buttons);
    connect(restore, &QPushButton::clicked, this, [this] {
        answer_ = RecoveryAnswer::Restore;
        accept();
    });
    connect(discard, &QPushButton::clicked, this, [this] {
        answer_ = RecoveryAnswer::Discard;
        accept();
    });
    // Later, Escape and the window's close keep the copies for the next start.
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    // The width is fixed at 560, and the height is whatever the layout needs for its rows.
    resize(560, sizeHint().height());
}
