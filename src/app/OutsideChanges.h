#pragma once

#include <QObject>

#include <functional>

class QFileSystemWatcher;
class TDocumentFrame;
class TFrmBase;

// Watches the files of the open documents and decides what a change by another
// program means: an unmodified document reloads, a modified one asks whether to
// reload, a removed file is noted for the next Save.
class TOutsideChanges : public QObject {
    Q_OBJECT
  public:
    // `reload` loads a document afresh from its file.
    TOutsideChanges(TDocumentFrame& frame, std::function<void(TFrmBase&)> reload,
                    QObject* parent = nullptr);

    // Looks at every document's file on disk. The watcher runs it; so does opening a
    // file that is already open, for that one document (CheckDocument).
    void CheckAll();
    void CheckDocument(TFrmBase& document);
    // Watches exactly the files of the open documents and their folders.
    void WatchDocumentFiles();
    QFileSystemWatcher* Watcher() const { return watcher_; }

  private:
    TDocumentFrame& frame_;
    std::function<void(TFrmBase&)> reload_;
    QFileSystemWatcher* watcher_;
    bool checking_ = false;
};
