#include "MainWindowFixture.h"
#include "support/QtTestRegistry.h"
#include "support/ScopedEnv.h"

#include "app/RecoveryKeeper.h"
#include "base/RecoveryCopies.h"
#include "base/TextFile.h"
#include "editor/EditHistory.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QUndoStack>

namespace {

// A state folder of the test's own, named before the main window looks for it.
struct StateFolder {
    TempDir State;
    ScopedEnv Env{"XDG_STATE_HOME", (State / "state").string()};
    fs::path Folder() const { return State / "state" / "Norvex" / "Quillkit" / "recovery"; }
};

struct KeeperFixture : StateFolder, Fixture {
    fs::path File = Dir / "pad.txt";
    KeeperFixture() {
        WriteBytes(File, SarvikText);
        Open(File);
    }
    std::vector<RecoveryCopy> Copies() {
        Window->RecoveryKeeper().Check();
        Window->RecoveryKeeper().Flush();
        return RecoveryCopies(Folder());
    }
};

} // namespace

class RecoveryKeeperTest : public QObject {
    Q_OBJECT
  private slots:
    void aModifiedDocumentKeepsACopyUntilSaved() {
        KeeperFixture f;
        QCOMPARE(f.Window->RecoveryKeeper().Folder(), f.Folder());
        QVERIFY(f.Copies().empty()); // nothing unsaved
        TFrmSarvikFile& window = *f.Active();
        window.History().SetEffect(SarvikKnob::Chorus, 100, false);

        std::vector<RecoveryCopy> copies = f.Copies();
        QCOMPARE(copies.size(), std::size_t{1});
        QCOMPARE(copies[0].Text, window.TextToSave());
        QCOMPARE(copies[0].File, window.GetFileName());
        QCOMPARE(copies[0].Pid, static_cast<std::int64_t>(QCoreApplication::applicationPid()));
        QVERIFY(copies[0].Known);
        QCOMPARE(copies[0].Known->Hash, HashBytes(SarvikText));
        // The document's file is never written by this.
        QCOMPARE(ReadFileBytes(f.File), SarvikText);

        // A later edit replaces the copy; a save takes it away.
        window.History().SetEffect(SarvikKnob::Chorus, 50, false);
        copies = f.Copies();
        QCOMPARE(copies.size(), std::size_t{1});
        QCOMPARE(copies[0].Text, window.TextToSave());
        f.Window->ActSave->trigger();
        QVERIFY(!window.IsModified());
        QVERIFY(f.Copies().empty());

        // Undo back past the save is unsaved work again; undo back to it is not.
        window.History().Stack()->undo();
        QCOMPARE(f.Copies().size(), std::size_t{1});
        window.History().Stack()->redo();
        QVERIFY(f.Copies().empty());
    }

    void anExitThatLosesNothingLeavesNoCopy() {
        KeeperFixture f;
        f.Active()->History().SetEffect(SarvikKnob::Chorus, 100, false);
        f.Window->ActNew->trigger();
        f.Active()->History().SetEffect(SarvikKnob::Reverb, 100, false);
        QCOMPARE(f.Copies().size(), std::size_t{2}); // the untitled one too
        QVERIFY(f.Copies()[1].File.empty() || f.Copies()[0].File.empty());

        // No to the question keeps the windows and the copies.
        f.Prompts.Answers.push_back(MessageAnswer::No);
        QVERIFY(!f.Window->close());
        QCOMPARE(RecoveryCopies(f.Folder()).size(), std::size_t{2});
        // Yes to both: the losses are confirmed.
        f.Prompts.Answers = {MessageAnswer::Yes, MessageAnswer::Yes};
        QVERIFY(f.Window->close());
        QVERIFY(RecoveryCopies(f.Folder()).empty());
    }
};

static RegisterTest<RecoveryKeeperTest> registered;

#include "recovery_keeper_test.moc"
