#include "RecoveryFixture.h"
#include "support/QtTestRegistry.h"
#include "support/ScopedEnv.h"

#include "app/RecoverDialog.h"
#include "app/RecoveryKeeper.h"
#include "app/RecoveryOffer.h"
#include "base/RecoveryCopies.h"
#include "base/TextFile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The user's per-user folders, shared by the editor that is killed and the one that
// starts after it, and the user's file, pad.txt.
struct Desktop : StateFolder {
    fs::path File = State / "pad.txt";
    Desktop() { WriteBytes(File, SarvikText); }
};

// Answers the "Recover unsaved work" window, once it shows, by `button` (Return: the
// default button by its key).
void AnswerRecoverDialog(const QString& button) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button] {
        auto* dialog = qobject_cast<TRecoverDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        timer->deleteLater();
        timer->stop();
        if (button == QLatin1String("Return")) {
            QTest::keyClick(dialog, Qt::Key_Return);
        } else {
            dialog->findChild<QPushButton*>(button)->click();
        }
    });
    timer->start(20);
}

} // namespace

// An editor really killed (kill -9) with unsaved work, and the next start.
class RecoveryProcessTest : public QObject {
    Q_OBJECT
  private:
    // Starts the editor on `file`, which edits it, waits for its copy, and kills it.
    void EditAndKill(const Desktop& desktop, const fs::path& file) {
        QProcess editor;
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--edited-editor"), Text(file)});
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += editor.readAllStandardOutput()).contains("edited\n"),
                                 60000);
        QElapsedTimer sinceEdit;
        sinceEdit.start();
        const auto copied = [&desktop, this] {
            const std::vector<RecoveryCopy> copies = RecoveryCopies(desktop.Folder());
            if (copies.size() != 1 ||
                copies[0].Text.find("pad.sf2, 10, 20, 0") != std::string::npos) {
                return false;
            }
            edited_ = copies[0].Text;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(copied(), 20000);
        qInfo("the recovery copy was there %lld ms after the edit",
              static_cast<long long>(sinceEdit.elapsed()));
        // Not offered while its editor runs.
        QVERIFY(OrphanedRecoveryCopies(desktop.Folder()).empty());
        editor.kill();
        QVERIFY(editor.waitForFinished(20000));
        QCOMPARE(editor.exitStatus(), QProcess::CrashExit);
        QCOMPARE(OrphanedRecoveryCopies(desktop.Folder()).size(), std::size_t{1});
    }

    // The text of the killed editor's copy.
    std::string edited_;

  private slots:
    void restoreAfterAKillGivesTheEditsBack() {
        Desktop desktop;
        const fs::path& file = desktop.File;
        EditAndKill(desktop, file);

        Fixture next;
        AnswerRecoverDialog(QStringLiteral("Return"));
        next.Window->OfferUnsavedWork();
        QCOMPARE(next.WindowCount(), 1);
        TFrmSarvikFile* window = next.Active();
        QCOMPARE(window->GetFileName(), file);
        QVERIFY(window->IsModified());
        QCOMPARE(window->TextToSave(), edited_);
        QVERIFY(window->TextToSave() != Written(SarvikText));
        QCOMPARE(ReadFileBytes(file), SarvikText);
        next.Window->RecoveryKeeper().Flush();
        QVERIFY(OrphanedRecoveryCopies(desktop.Folder()).empty());
        QCOMPARE(RecoveryCopies(desktop.Folder()).size(), std::size_t{1});

        // Closed with its loss confirmed, nothing is left to offer.
        next.Prompts.Answers.push_back(MessageAnswer::Yes);
        QVERIFY(next.Window->close());
        QVERIFY(RecoveryCopies(desktop.Folder()).empty());
    }

    void laterOffersAgainAndDiscardLeavesNoCopy() {
        Desktop desktop;
        const fs::path& file = desktop.File;
        EditAndKill(desktop, file);

        Fixture next;
        AnswerRecoverDialog(QStringLiteral("Later"));
        next.Window->OfferUnsavedWork();
        QCOMPARE(next.WindowCount(), 0);
        QCOMPARE(OrphanedRecoveryCopies(desktop.Folder()).size(), std::size_t{1});

        next.Prompts.Answers.push_back(MessageAnswer::Yes);
        AnswerRecoverDialog(QStringLiteral("Discard"));
        next.Window->OfferUnsavedWork();
        QCOMPARE(next.WindowCount(), 0);
        QVERIFY(RecoveryCopies(desktop.Folder()).empty());
        QCOMPARE(ReadFileBytes(file), SarvikText);
    }
};

static RegisterTest<RecoveryProcessTest> registered;

#include "recovery_process_test.moc"
