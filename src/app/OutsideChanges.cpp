#include "app/OutsideChanges.h"

#include "app/DocumentFrame.h"
#include "base/TextFile.h"
#include "uikit/BaseFrm.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"
#include "uikit/Prompts.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTimer>

TOutsideChanges::TOutsideChanges(TDocumentFrame& frame, std::function<void(TFrmBase&)> reload,
                                 QObject* parent)
    : QObject(parent), frame_(frame), reload_(std::move(reload)),
      watcher_(new QFileSystemWatcher(this)) {
    // Editors and sync tools change a file in several steps; one look after them.
    auto* settle = new QTimer(this);
    settle->setSingleShot(true);
    settle->setInterval(150);
    connect(settle, &QTimer::timeout, this, [this] { RunGuarded([this] { CheckAll(); }); });
    connect(watcher_, &QFileSystemWatcher::fileChanged, settle, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle, qOverload<>(&QTimer::start));
}

void TOutsideChanges::CheckAll() {
    // A question is open: the changes that come meanwhile are looked at after it.
    if (checking_) {
        return;
    }
    const QScopedValueRollback busy(checking_, true);
    for (TFrmBase* document : frame_.Documents()) {
        CheckDocument(*document);
    }
    // A file replaced by a rename is watched afresh.
    for (const QString& path : watcher_->files()) {
        watcher_->removePath(path);
    }
    WatchDocumentFiles();
}

void TOutsideChanges::CheckDocument(TFrmBase& document) {
    if (!document.ChangedOnDisk() || document.OutsideChangeKept()) {
        return;
    }
    const QString name = PathToText(document.GetFileName());
    if (!IsRegularFile(document.GetFileName())) {
        // Nothing to reload; the next Save asks before writing it anew.
        frame_.ShowStatus(QStringLiteral("%1 was removed by another program").arg(name));
        document.SetOutsideChangeKept(true);
        return;
    }
    if (!document.IsModified()) {
        reload_(document);
        frame_.ShowStatus(QStringLiteral("Reloaded %1: another program changed it").arg(name));
        return;
    }
    const MessageAnswer answer = AppPrompts().Message(
        {QStringLiteral("%1 has been changed by another program. Reload it and lose your "
                        "changes, or keep yours?")
             .arg(name),
         QStringLiteral("File changed"), MessageIcon::Warning, MessageButtons::ReloadKeepMine,
         MessageAnswer::KeepMine,
         QStringLiteral("Keeping yours, Save will ask before it overwrites the file.")});
    if (answer == MessageAnswer::Reload) {
        reload_(document);
    } else {
        document.SetOutsideChangeKept(true);
    }
}

void TOutsideChanges::WatchDocumentFiles() {
    // The files and their folders: a file replaced by a rename (as editors and sync
    // tools save) shows as a change of its folder.
    QStringList wanted;
    for (TFrmBase* document : frame_.Documents()) {
        if (!document->GetFileName().empty()) {
            const QFileInfo file(PathToText(std::filesystem::absolute(document->GetFileName())));
            wanted << file.absoluteFilePath() << file.absolutePath();
        }
    }
    wanted.removeDuplicates();
    QStringList watched = watcher_->files() + watcher_->directories();
    for (const QString& path : watched) {
        if (!wanted.contains(path)) {
            watcher_->removePath(path);
        }
    }
    for (const QString& path : wanted) {
        if (!watched.contains(path) && QFileInfo::exists(path)) {
            watcher_->addPath(path);
        }
    }
}
