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
      timer_(new QTimer(this)), boot_(CurrentBoot()), host_(CurrentHost()),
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
    const bool idle = waiting_.empty();
    for (const TFrmBase* document : documents) {
        if (document->IsModified() && Behind(*document) &&
            std::find(waiting_.begin(), waiting_.end(), document) == waiting_.end()) {
            waiting_.push_back(document);
        }
    }
    if (idle && !waiting_.empty()) {
        KeepNext();
    }
}

bool TRecoveryKeeper::Behind(const TFrmBase& document) const {
    const auto kept = kept_.find(&document);
    const std::optional<std::uint64_t> revision = document.Revision();
    // A window that does not count its changes is written at every look.
    return kept == kept_.end() || !revision || kept->second.Revision != revision ||
           kept->second.File != document.GetFileName();
}

void TRecoveryKeeper::KeepNext() {
    if (waiting_.empty()) {
        return;
    }
    const TFrmBase* document = waiting_.front();
    waiting_.pop_front();
    const QList<TFrmBase*> documents = documents_();
    if (std::find(documents.begin(), documents.end(), document) != documents.end() &&
        document->IsModified()) {
        Keep(*document);
    }
    if (!waiting_.empty()) {
        QTimer::singleShot(0, this, &TRecoveryKeeper::KeepNext);
    }
}

void TRecoveryKeeper::Keep(const TFrmBase& document, const std::string& replaced) {
    auto [kept, added] = kept_.try_emplace(&document);
    if (added) {
        kept->second.Id = NewId();
        // A window closed between two looks takes its copy with it at once.
        connect(&document, &QObject::destroyed, this, [this, &document] { Forget(&document); });
    }
    kept->second.Revision = document.Revision();
    kept->second.File = document.GetFileName();
    RecoveryCopy copy;
    copy.Id = kept->second.Id;
    copy.File = kept->second.File;
    copy.Known = document.KnownFile();
    copy.SavedAt = QDateTime::currentSecsSinceEpoch();
    copy.Pid = QCoreApplication::applicationPid();
    copy.Boot = boot_;
    copy.Host = host_;
    // The text is made here, at once; the writing waits on the writer's thread.
    copy.Text = document.TextToSave();
    writer_.start([this, copy = std::move(copy), replaced] {
        try {
            WriteRecoveryCopy(folder_, copy);
        } catch (const std::exception& error) {
            // The copy it replaces stays, and the editing goes on.
            QMetaObject::invokeMethod(
                this,
                [this, id = copy.Id, message = std::string(error.what())] {
                    WriteFailed(id, message);
                },
                Qt::QueuedConnection);
            return;
        }
        if (!replaced.empty()) {
            RemoveRecoveryCopy(folder_, replaced);
        }
        QMetaObject::invokeMethod(
            this, [this] { failing_ = false; }, Qt::QueuedConnection);
    });
}

void TRecoveryKeeper::WriteFailed(const std::string& id, const std::string& message) {
    for (auto& [document, kept] : kept_) {
        if (kept.Id == id) {
            kept.Revision.reset(); // written again at the next look
        }
    }
    if (!std::exchange(failing_, true)) {
        ReportUnhandledError(
            QString::fromLocal8Bit(message) +
            QStringLiteral("\n\nUnsaved work cannot be kept for recovery until this is mended; "
                           "it is tried again every second. Saving is not affected."));
    }
}

void TRecoveryKeeper::Forget(const TFrmBase* document) {
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), document), waiting_.end());
    if (const auto kept = kept_.find(document); kept != kept_.end()) {
        Remove(kept->second.Id);
        kept_.erase(kept);
    }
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
    // Written anew under a name of this editor, and only then the old copy goes: a
    // crash or a failed write in between leaves one of them.
    Forget(&document);
    Keep(document, id);
}

void TRecoveryKeeper::RemoveAll() {
    timer_->stop();
    waiting_.clear();
    for (const auto& [document, kept] : kept_) {
        Remove(kept.Id);
    }
    kept_.clear();
}

void TRecoveryKeeper::Remove(const std::string& id) {
    writer_.start([folder = folder_, id] { RemoveRecoveryCopy(folder, id); });
}

void TRecoveryKeeper::Flush() {
    while (!waiting_.empty()) {
        KeepNext();
    }
    writer_.waitForDone();
}
