#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

// One editor per user and display: a second start hands its files to the editor that
// runs, over a local socket only the user can reach, and ends.

// The socket's name for this user and display; empty where there is no display to
// share (offscreen, tests), or no runtime folder of the user's own to put it in (a name
// in a folder all users share could be taken by another first), and so no hand-over.
QString InstanceName();

// A hand-over's bytes: a tag, the length, then the files' absolute paths in UTF-8, each
// ended by a zero byte. Read back with bounds: nothing until whole, and an error when the
// bytes are no hand-over or too large.
QByteArray HandOverBytes(const QStringList& files);
struct HandOverRead {
    enum class State { Partial, Whole, Bad };
    State What = State::Partial;
    QStringList Files;
};
HandOverRead ReadHandOver(const QByteArray& bytes);

// Hands `files` (made absolute here) to the editor serving `name`: Taken once it has
// taken them; NoEditor when none accepts the connection; NoAnswer when one accepted it
// but did not take the files within `timeoutMs` (it hangs). The caller then starts its
// own, so that no file is lost.
enum class HandOver { Taken, NoEditor, NoAnswer };
HandOver HandFilesOver(const QString& name, const QStringList& files, int timeoutMs);

// The running editor's side: takes hand-overs and tells of their files.
class TInstanceServer : public QObject {
    Q_OBJECT
  public:
    explicit TInstanceServer(QObject* parent);
    // Serves `name`; false when another holds it (an editor, or what one that ended
    // left behind).
    bool Listen(const QString& name);
    // Serves `name` in place of what holds it: an editor that ended or hangs.
    bool TakeOver(const QString& name);
    // Takes no more hand-overs: the editor is closing.
    void Close();

  signals:
    // Files handed over (possibly none: the editor is only to come to the front).
    void FilesHanded(const QStringList& files);

  private:
    void Accept();
    bool closed_ = false;
    QLocalServer* server_;
};

// What a start does about the editor on its display: hands its files to it and ends
// (HandedOver), or goes on, serving the display's name itself where it can. A start
// asked to be a new instance hands nothing over and leaves a running editor its name.
enum class InstanceStart { HandedOver, Serving, Alone };
InstanceStart StartInstance(TInstanceServer& server, const QString& name, const QStringList& files,
                            bool newInstance, int timeoutMs);
