/*
 * Checks that starting the editor a second time hands its file arguments to the editor already
 * running for the same user and display, and checks the byte format of that hand-over. SecondStart
 * runs an editor program as a child process from a given folder and kills it on destruction if it
 * is still running. The end-to-end tests pair a Fixture's main window with a TInstanceServer
 * listening under InstanceName() and connect FilesHanded to the window. They then watch exit
 * codes, window counts or the child's output. bytesThatAreNoHandOverAreRefused drives
 * HandOverBytes and ReadHandOver directly, with no process.
 */
#include "MainWindowFixture.h"
#include "support/QtTestRegistry.h"

#include "app/SingleInstance.h"
#include "base/TextFile.h"

#include <QLocalServer>
#include <QProcess>
#include <QTest>

namespace {

// The editor as a shell starts it, from the files' folder.
struct SecondStart {
    QProcess Process;
    // The program is QUILLKIT_EDITOR unless a caller passes another; the hung-editor test passes
    // this test binary.
    SecondStart(const fs::path& folder, const QStringList& arguments,
                const QString& program = QStringLiteral(QUILLKIT_EDITOR)) {
        // Only stderr is forwarded, so stdout stays readable through readAllStandardOutput.
        Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Relative file arguments such as "a.txt" resolve against this folder, as they would for a
        // shell start.
        Process.setWorkingDirectory(Text(folder));
        Process.start(program, arguments);
    }
    ~SecondStart() {
        // A child left running by a failed check is killed and reaped here, waiting at most 20
        // seconds.
        if (Process.state() != QProcess::NotRunning) {
            Process.kill();
            Process.waitForFinished(20000);
        }
    }
    bool Ended() const { return Process.state() == QProcess::NotRunning; }
};

} // namespace

// One editor per user and display, under a real X server.
class HandOverTest : public QObject {
    Q_OBJECT
  private slots:
    // An empty instance name means no display, and every test below depends on one.
    void initTestCase() { QVERIFY2(!InstanceName().isEmpty(), "this test needs a display"); }

    void aSecondStartHandsItsFilesToTheRunningEditor() {
        Fixture first;
        TInstanceServer server(nullptr);
        QVERIFY(server.Listen(InstanceName()));
        // Files handed over reach the running window through TakeHandedFiles.
        connect(&server, &TInstanceServer::FilesHanded, first.Window.get(),
                &TFrmMain::TakeHandedFiles);
        WriteBytes(first.Dir / "a.txt", SarvikText);
        WriteBytes(first.Dir / "b.txt", SarvikText);

        SecondStart second(first.Dir.Path(), {QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        // Waits up to 60 seconds for the second start to exit by itself after handing over.
        QTRY_VERIFY_WITH_TIMEOUT(second.Ended(), 60000);
        QCOMPARE(second.Process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.Process.exitCode(), 0);
        // Handed files are opened from the event loop, so the count is polled.
        QTRY_COMPARE(first.WindowCount(), 2);
        std::vector<fs::path> open;
        for (TFrmBase* document : first.Window->Documents()) {
            open.push_back(document->GetFileName());
        }
        // The documents are sorted before comparing, so the check does not depend on the order in
        // which they were opened.
        std::ranges::sort(open);
        QCOMPARE(open, (std::vector<fs::path>{first.Dir / "a.txt", first.Dir / "b.txt"}));

        // Without files it only brings the editor to the front.
        SecondStart bare(first.Dir.Path(), {});
        QTRY_VERIFY_WITH_TIMEOUT(bare.Ended(), 60000);
        QCOMPARE(bare.Process.exitCode(), 0);
        // Still two windows: a bare start opens no document.
        QCOMPARE(first.WindowCount(), 2);
    }

    void anEditorThatDoesNotAnswerIsPassedBy() {
        TempDir dir;
        WriteBytes(dir / "c.txt", SarvikText);
        const QString name = InstanceName();
        // An editor that hangs: its socket takes the connection and never answers.
        QLocalServer hung;
        // Clears any leftover socket of that name so listen can succeed.
        QLocalServer::removeServer(name);
        QVERIFY(hung.listen(name));

        // The editor as the program starts it, telling what it opened.
        SecondStart second(dir.Path(),
                           {QStringLiteral("--listing-editor"), QStringLiteral("c.txt")},
                           QCoreApplication::applicationFilePath());
        // Output accumulates across polls because each read drains the buffer; polling also stops
        // if the child exits.
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += second.Process.readAllStandardOutput()).contains("open: ") || second.Ended(),
            60000);
        // Exactly one line, with the argument resolved to an absolute path in the child's folder.
        QCOMPARE(QString::fromLocal8Bit(said).trimmed(),
                 QStringLiteral("open: ") + Text(dir / "c.txt"));
        // The child did connect to the hung editor before opening the file itself.
        QVERIFY(hung.hasPendingConnections());
        // And it serves the display now: a later start's files go to it.
        QVERIFY(HandFilesOver(name, {}, 5000) == HandOver::Taken);
    }

    void aClosingEditorTakesNoFiles() {
        Fixture first;
        TInstanceServer server(nullptr);
        QVERIFY(server.Listen(InstanceName()));
        bool handed = false;
        connect(&server, &TInstanceServer::FilesHanded, this, [&handed] { handed = true; });
        // Once the window accepts its close, the server stops listening, so no later start can
        // hand it files.
        connect(first.Window.get(), &TFrmMain::CloseAccepted, &server, &TInstanceServer::Close);
        QVERIFY(first.Window->close());
        // With the server closed, the hand-over reports NoEditor within the 2 second limit.
        QVERIFY(HandFilesOver(InstanceName(), {QStringLiteral("x.txt")}, 2000) ==
                HandOver::NoEditor);
        QVERIFY(!handed);
    }

    void bytesThatAreNoHandOverAreRefused() {
        // The round trip keeps a non-ASCII name with a space, and the order of the files.
        const QByteArray whole =
            HandOverBytes({QStringLiteral("/a/ä b.txt"), QStringLiteral("/c")});
        const HandOverRead read = ReadHandOver(whole);
        QCOMPARE(read.What, HandOverRead::State::Whole);
        QCOMPARE(read.Files, (QStringList{QStringLiteral("/a/ä b.txt"), QStringLiteral("/c")}));
        // A cut-off hand-over reads as Partial, not Bad, so a reader can wait for more bytes.
        QCOMPARE(ReadHandOver(whole.left(whole.size() - 1)).What, HandOverRead::State::Partial);
        QCOMPARE(ReadHandOver(HandOverBytes({})).What, HandOverRead::State::Whole);
        // Keeps the first four bytes of a valid hand-over and appends four bytes that the case
        // below labels too long.
        QByteArray huge = whole.left(4) + QByteArray("\xff\xff\xff\x7f", 4);
        const struct {
            const char* what;
            QByteArray bytes;
        } bad[] = {
            {"another tag", QByteArray("XKH1") + whole.mid(4)},
            {"longer than it says", whole + "x"},
            {"too long to be ours", huge},
            {"an empty name", QByteArray("QKH1\x01\0\0\0\0", 9)},
            {"a name without its end", QByteArray("QKH1\x02\0\0\0/a", 10)},
        };
        // Each case must read as Bad, and its label becomes the failure message.
        for (const auto& c : bad) {
            QVERIFY2(ReadHandOver(c.bytes).What == HandOverRead::State::Bad, c.what);
        }
    }
};

static RegisterTest<HandOverTest> registered;

#include "hand_over_test.moc"
