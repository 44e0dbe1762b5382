#pragma once

#include <QList>
#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QTimer;
class TFrmBase;

// Keeps a recovery copy of every modified document window in the user's state folder,
// so that a crash loses nothing: once a second it looks at the windows, and writes the
// copy of one whose text changed since (what Save would write) on a thread of its own,
// in order; a window no longer modified, or gone, has its copy taken away. The
// documents' files are never written by this.
class TRecoveryKeeper : public QObject {
    Q_OBJECT
  public:
    using Documents = std::function<QList<TFrmBase*>()>;
    // No copies are kept where `folder` is empty.
    TRecoveryKeeper(Documents documents, std::filesystem::path folder, QObject* parent);
    ~TRecoveryKeeper() override;

    const std::filesystem::path& Folder() const { return folder_; }
    // Looks at every window now.
    void Check();
    // `document` was restored from the copy `id` (another editor's, no longer running):
    // the copy is now kept as this editor's own, until the window is saved or closed.
    void Adopt(const TFrmBase& document, const std::string& id);
    // Every window was saved or its loss confirmed: no copy is left.
    void RemoveAll();
    // Waits until the copies asked for so far are written or taken away.
    void Flush();

  private:
    struct Kept {
        std::string Id;
        std::optional<std::uint64_t> Revision;
        std::filesystem::path File;
    };
    // Writes the window's copy when its text changed since the last one.
    void Keep(const TFrmBase& document);
    std::string NewId();
    void Remove(const std::string& id);

    Documents documents_;
    std::filesystem::path folder_;
    QTimer* timer_;
    std::string boot_;
    std::int64_t started_;
    // One thread, so that the copies of a window are written and taken away in order.
    QThreadPool writer_;
    std::map<const TFrmBase*, Kept> kept_;
    int next_ = 0;
};
