#include "app/RecoveryKeeper.h"

#include "base/RecoveryCopies.h"
#include "uikit/BaseFrm.h"
#include "uikit/ErrorHandler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// How often the windows are looked at: a copy is never more than this behind an edit,
// besides its writing.
constexpr int CheckIntervalMs = 1000;

} // namespace

TRecoveryKeeper::TRecoveryKeeper(Documents documents, std::filesystem::path folder, QObject* parent)
    : QObject(parent), documents_(std::move(documents)), folder_(std::move(folder)),
      timer_(new QTimer(this)), boot_(CurrentBoot()),
      started_(QDateTime::currentMSecsSinceEpoch()) {
    writer_.setMaxThreadCount(1);
    if (folder_.empty()) {
        return;
    }
    connect(timer_, &QTimer::timeout, this, &TRecoveryKeeper::Check);
    timer_->start(CheckIntervalMs);
}

TRecoveryKeeper::~TRecoveryKeeper() {
    writer_.waitForDone();
}

void TRecoveryKeeper::Check() {
    if (folder_.empty()) {
        return;
    }
    const QList<TFrmBase*> documents = documents_();
    // Windows gone, or no longer modified: their copies go.
    for (auto it = kept_.begin(); it != kept_.end();) {
        const auto open = std::find(documents.begin(), documents.end(), it->first);
        if (open == documents.end() || !(*open)->IsModified()) {
            Remove(it->second.Id);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
    for (const TFrmBase* document : documents) {
        if (document->IsModified()) {
            Keep(*document);
        }
    }
}

void TRecoveryKeeper::Keep(const TFrmBase& document) {
    // A document that counts its changes and has not changed, under the same name, is
    // not written out again: the windows' thread pays nothing for it.
    const std::optional<std::uint64_t> revision = document.Revision();
    std::filesystem::path file = document.GetFileName();
    auto [kept, added] = kept_.try_emplace(&document);
    if (added) {
        kept->second.Id = NewId();
    } else if (revision && kept->second.Revision == revision && kept->second.File == file) {
        return;
    }
    kept->second.Revision = revision;
    kept->second.File = file;
    RecoveryCopy copy;
    copy.Id = kept->second.Id;
    copy.File = std::move(file);
    copy.Known = document.KnownFile();
    copy.SavedAt = QDateTime::currentSecsSinceEpoch();
    copy.Pid = QCoreApplication::applicationPid();
    copy.Boot = boot_;
    // The text is made here, at once; the writing waits on the writer's thread.
    copy.Text = document.TextToSave();
    writer_.start([this, copy = std::move(copy)] {
        try {
            WriteRecoveryCopy(folder_, copy);
        } catch (const std::exception& error) {
            // Told once the windows' thread gets to it; the editing goes on.
            QMetaObject::invokeMethod(
                this,
                [message = std::string(error.what())] {
                    ReportUnhandledError(QString::fromLocal8Bit(message));
                },
                Qt::QueuedConnection);
        }
    });
}

std::string TRecoveryKeeper::NewId() {
    // The process id alone could be that of an editor before a restart, whose copy
    // still waits to be recovered; the start time tells them apart.
    return std::to_string(QCoreApplication::applicationPid()) + '-' + std::to_string(started_) +
           '-' + std::to_string(++next_);
}

void TRecoveryKeeper::Adopt(const TFrmBase& document, const std::string& id) {
    if (folder_.empty()) {
        return;
    }
    // Written anew under a name of this editor before the old copy goes, so that a
    // crash in between leaves one of them, and no other editor offers it meanwhile.
    kept_.erase(&document);
    Keep(document);
    if (kept_.contains(&document)) {
        Remove(id);
    }
}

void TRecoveryKeeper::RemoveAll() {
    for (const auto& [document, kept] : kept_) {
        Remove(kept.Id);
    }
    kept_.clear();
}

void TRecoveryKeeper::Remove(const std::string& id) {
    writer_.start([folder = folder_, id] { RemoveRecoveryCopy(folder, id); });
}

void TRecoveryKeeper::Flush() {
    writer_.waitForDone();
}
