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
      timer_(new QTimer(this)) {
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
        if (!document->IsModified()) {
            continue;
        }
        // The text is made here, at once; the writing waits on the writer's thread.
        std::string text = document->TextToSave();
        const std::uint64_t hash = HashBytes(text);
        auto [kept, added] = kept_.try_emplace(document);
        if (added) {
            kept->second.Id =
                std::to_string(QCoreApplication::applicationPid()) + '-' + std::to_string(++next_);
        } else if (kept->second.Hash == hash) {
            continue;
        }
        kept->second.Hash = hash;
        RecoveryCopy copy{kept->second.Id,
                          document->GetFileName(),
                          document->KnownFile(),
                          QDateTime::currentSecsSinceEpoch(),
                          QCoreApplication::applicationPid(),
                          std::move(text)};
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
