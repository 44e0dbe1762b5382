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
// share (offscreen, tests), and so no hand-over.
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

// Hands `files` (made absolute here) to the editor serving `name`; true once it has
// taken them. False, having waited at most `timeoutMs`, when no editor answers: the
// caller then starts its own, so that no file is lost.
bool HandFilesOver(const QString& name, const QStringList& files, int timeoutMs);

// Whether an editor serves `name` now (it accepts a connection).
bool InstanceServing(const QString& name);

// The running editor's side: takes hand-overs and tells of their files.
class TInstanceServer : public QObject {
    Q_OBJECT
  public:
    explicit TInstanceServer(QObject* parent);
    // Serves `name`, taking it over from an editor that no longer answers; false when
    // the name cannot be served.
    bool Listen(const QString& name);

  signals:
    // Files handed over (possibly none: the editor is only to come to the front).
    void FilesHanded(const QStringList& files);

  private:
    void Accept();
    QLocalServer* server_;
};
