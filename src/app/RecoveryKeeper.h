#pragma once

#include <QList>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QTimer;
class TFrmBase;

// Keeps a recovery copy of every modified document window in the user's state folder,
// so that a crash loses nothing: once a second it looks at the windows, and writes the
// copy of each one whose document changed since (what Save would write) on a thread of
// its own, in order; a window no longer modified, or gone, has its copy taken away. The
// documents' files are never written by this.
class TRecoveryKeeper : public QObject {
    Q_OBJECT
  public:
    using Documents = std::function<QList<TFrmBase*>()>;
    // No copies are kept where `folder` is empty.
    TRecoveryKeeper(Documents documents, std::filesystem::path folder, QObject* parent);
    ~TRecoveryKeeper() override;

    const std::filesystem::path& Folder() const { return folder_; }
    // Looks at every window now. The texts of changed windows are made one window per
    // turn of the event loop, so that the windows' thread is never held long.
    void Check();
    // `document` was restored from the copy `id` (another editor's, no longer running):
    // the copy is now kept as this editor's own, until the window is saved or closed.
    void Adopt(const TFrmBase& document, const std::string& id);
    // Every window was saved or its loss confirmed: no copy is left, and none is written
    // any more.
    void RemoveAll();
    // Makes the texts still waiting, and waits until every copy asked for so far is
    // written or taken away.
    void Flush();

  private:
    struct Kept {
        std::string Id;
        std::optional<std::uint64_t> Revision;
        std::filesystem::path File;
    };
    // Whether the window's copy is behind its document.
    bool Behind(const TFrmBase& document) const;
    // Writes the copy of the next window waiting, if it is still open and modified.
    void KeepNext();
    void Keep(const TFrmBase& document, const std::string& replaced = {});
    void Forget(const TFrmBase* document);
    // The write of `id` failed: written again at the next look; said once per run of
    // failures.
    void WriteFailed(const std::string& id, const std::string& message);
    std::string NewId();
    void Remove(const std::string& id);

    Documents documents_;
    std::filesystem::path folder_;
    QTimer* timer_;
    std::string boot_;
    std::string host_;
    std::int64_t started_;
    // One thread, so that the copies of a window are written and taken away in order.
    QThreadPool writer_;
    std::map<const TFrmBase*, Kept> kept_;
    std::deque<const TFrmBase*> waiting_;
    bool failing_ = false;
    int next_ = 0;
};
