/*
 * Lets a second start of the editor pass its files to one already running for the same user and
 * display, over a local socket named from the user, platform and display. The message is a 4-byte
 * tag, a little-endian 32-bit payload length, then UTF-8 paths each ended by a zero byte. The
 * running editor answers with one byte to say it took them. StartInstance tries the hand-over
 * first and otherwise listens itself; TInstanceServer reads each connection with ReadHandOver and
 * emits FilesHanded.
 */
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr char Tag[4] = {'Q', 'K', 'H', '1'};
// The header is the 4 tag bytes followed by the 4-byte payload length.
constexpr qsizetype HeaderSize = 8;
// More than any command line holds; a longer message is no hand-over of ours.
constexpr quint32 MostBytes = 1u << 20;
// The single byte a running editor sends back once it takes the files.
constexpr char Taken = 'K';
// A connection that never sends a whole hand-over is dropped after this.
constexpr int ReadTimeoutMs = 2000;

} // namespace

// An empty name means no shared editor, and every caller here treats empty as working alone.
QString InstanceName() {
    const QString platform = QGuiApplication::platformName();
    QString display;
    if (platform == QLatin1String("xcb")) {
        display = qEnvironmentVariable("DISPLAY");
    } else if (platform == QLatin1String("wayland")) {
        display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    } else if (platform == QLatin1String("windows") || platform == QLatin1String("cocoa")) {
        display = platform;
    } else {
        return {}; // offscreen, minimal, vnc ...: nothing to share
    }
#ifdef Q_OS_UNIX
    // The numeric user id on Unix and the user name elsewhere, so two users on one display get
    // different names.
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    // Hashing gives a short name of fixed length: 16 hex digits, which are the first 8 bytes of
    // the SHA-256 digest.
    const QByteArray key = (user + u'\n' + platform + u'\n' + display).toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
#ifdef Q_OS_WIN
    // A pipe of the user's session.
    return QStringLiteral("quillkit-") + hash;
#else
    // In the user's own runtime folder, which only the user can enter.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A missing or relative runtime folder gives no name, so the socket is never placed relative
    // to the working folder.
    if (runtime.isEmpty() || !QFileInfo(runtime).isAbsolute()) {
        return {};
    }
    return runtime + QStringLiteral("/quillkit-") + hash;
#endif
}

// Example: files a and bc give the 5-byte payload a\0bc\0 and a header of the tag followed by 05
// 00 00 00.
QByteArray HandOverBytes(const QStringList& files) {
    QByteArray payload;
    for (const QString& file : files) {
        payload += file.toUtf8();
        payload += '\0';
    }
    QByteArray bytes(Tag, 4);
    // Resizing leaves the four length bytes for qToLittleEndian to fill on the next line.
    bytes.resize(HeaderSize);
    qToLittleEndian(static_cast<quint32>(payload.size()), bytes.data() + 4);
    return bytes + payload;
}

// Parses a buffer that may still be growing. The default Partial means wait for more bytes, Bad
// means reject, and Whole means the paths are in Files.
HandOverRead ReadHandOver(const QByteArray& bytes) {
    HandOverRead read;
    // Only as many tag bytes as have arrived are compared. Two right bytes are still Partial, but
    // a wrong first byte is Bad at once.
    const qsizetype tagged = std::min<qsizetype>(bytes.size(), 4);
    if (bytes.left(tagged) != QByteArray(Tag, tagged)) {
        read.What = HandOverRead::State::Bad;
        return read;
    }
    if (bytes.size() < HeaderSize) {
        return read;
    }
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + 4);
    // More bytes than the header announces means a second message or noise, so the buffer is
    // rejected rather than waited on.
    if (size > MostBytes || bytes.size() > HeaderSize + static_cast<qsizetype>(size)) {
        read.What = HandOverRead::State::Bad;
        return read;
    }
    if (bytes.size() < HeaderSize + static_cast<qsizetype>(size)) {
        return read;
    }
    const QByteArray payload = bytes.mid(HeaderSize);
    // Every path ends with a zero byte, so the last byte must be zero; this also makes indexOf
    // below always find one.
    if (!payload.isEmpty() && !payload.endsWith('\0')) {
        read.What = HandOverRead::State::Bad;
        return read;
    }
    qsizetype at = 0;
    while (at < payload.size()) {
        const qsizetype end = payload.indexOf('\0', at);
        const QString file = QString::fromUtf8(payload.constData() + at, end - at);
        // Two zeros in a row give an empty path, which makes the whole message Bad.
        if (file.isEmpty()) {
            read.What = HandOverRead::State::Bad;
            return read;
        }
        read.Files << file;
        at = end + 1;
    }
    read.What = HandOverRead::State::Whole;
    return read;
}

// One deadline covers connecting, writing and waiting for the answer, so the whole call stays
// within about timeoutMs.
HandOver HandFilesOver(const QString& name, const QStringList& files, int timeoutMs) {
    if (name.isEmpty()) {
        return HandOver::NoEditor;
    }
    QStringList absolute;
    for (const QString& file : files) {
        // Made absolute here, because the receiving editor resolves paths from its own working
        // folder.
        absolute << QFileInfo(file).absoluteFilePath();
    }
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        return HandOver::NoEditor;
    }
    socket.write(HandOverBytes(absolute));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
            return HandOver::NoAnswer;
        }
    }
    // Taken only once the editor says so: a silent one may have hung.
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return HandOver::NoAnswer;
        }
    }
    // Any byte other than Taken counts as NoAnswer.
    char answer = 0;
    return socket.getChar(&answer) && answer == Taken ? HandOver::Taken : HandOver::NoAnswer;
}

InstanceStart StartInstance(TInstanceServer& server, const QString& name, const QStringList& files,
                            bool newInstance, int timeoutMs) {
    if (name.isEmpty()) {
        return InstanceStart::Alone;
    }
    // With newInstance set, no hand-over is tried and the start goes straight to listening.
    const HandOver first = newInstance ? HandOver::NoEditor : HandFilesOver(name, files, timeoutMs);
    if (first == HandOver::Taken) {
        return InstanceStart::HandedOver;
    }
    // Listening fails where the name is already taken, whether by a live editor or by something
    // left behind.
    if (server.Listen(name)) {
        return InstanceStart::Serving;
    }
    if (newInstance) {
        // The name stays with an editor that accepts connections.
        QLocalSocket probe;
        probe.connectToServer(name);
        // The probe gets a quarter of the timeout; if an editor answers, this one runs alone and
        // leaves the name to it.
        if (probe.waitForConnected(timeoutMs / 4)) {
            return InstanceStart::Alone;
        }
    } else if (first == HandOver::NoEditor &&
               HandFilesOver(name, files, timeoutMs) == HandOver::Taken) {
        // Another start took the name in the meantime: it gets the files.
        return InstanceStart::HandedOver;
    }
    // Reached when nobody took the files, which includes an editor that connected but never
    // answered. The name is cleared and listened on afresh, or else this start runs alone.
    return server.TakeOver(name) ? InstanceStart::Serving : InstanceStart::Alone;
}

TInstanceServer::TInstanceServer(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    // UserAccessOption restricts the socket to the user who created it.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TInstanceServer::Accept);
}

bool TInstanceServer::Listen(const QString& name) {
    return !name.isEmpty() && server_->listen(name);
}

bool TInstanceServer::TakeOver(const QString& name) {
    if (name.isEmpty()) {
        return false;
    }
    // removeServer clears whatever an earlier listener left under the name before listening again.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

void TInstanceServer::Close() {
    // Later starts find no editor and open their files themselves.
    closed_ = true;
    server_->close();
}

void TInstanceServer::Accept() {
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        // Kept by the connection below, which lives as long as the socket.
        auto received = std::make_shared<QByteArray>();
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        // A sender that stalls is aborted once ReadTimeoutMs has passed; the timer is started at
        // the end of this loop body.
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received, timeout] {
            *received += socket->readAll();
            // The whole buffer is parsed again at each arrival, so a message split across reads is
            // taken once it is complete.
            const HandOverRead read = ReadHandOver(*received);
            if (read.What == HandOverRead::State::Partial) {
                return;
            }
            timeout->stop();
            if (read.What == HandOverRead::State::Bad || closed_) {
                // Not taken: the second start opens its files itself.
                socket->abort();
                return;
            }
            // Answered at once, so that the second start ends; the files open after.
            socket->putChar(Taken);
            socket->flush();
            socket->disconnectFromServer();
            const QStringList files = read.Files;
            // Emitted from a zero-delay timer, outside this socket's slot; the paths are copied
            // into the lambda because read does not outlive the slot.
            QTimer::singleShot(0, this, [this, files] { emit FilesHanded(files); });
        });
        timeout->start(ReadTimeoutMs);
    }
}
