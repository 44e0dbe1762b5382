/*
 * Tests recovery copies: the keeper writes the text of each modified document into a state folder
 * of the test's own and takes it away on save or on a confirmed loss; the offer tests plant copies
 * as if left by an editor that ended and drive OfferRecovery with scripted answers; the last test
 * checks the dialog's rows and buttons. Each fixture names its state folder before the main window
 * starts, so nothing touches the user's own folder.
 */
#include "RecoveryFixture.h"
#include "support/QtTestRegistry.h"
#include "support/ScopedEnv.h"

#include "app/RecoverDialog.h"
#include "app/RecoveryKeeper.h"
#include "app/RecoveryOffer.h"
#include "base/RecoveryCopies.h"
#include "base/TextFile.h"
#include "editor/EditHistory.h"
#include "editor/SarvikTextView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

// StateFolder is listed before Fixture, and bases are built in the order they are listed, so
// XDG_STATE_HOME is already set when the Fixture builds the main window and its keeper.
struct KeeperFixture : StateFolder, Fixture {
    fs::path File = Dir / "pad.txt";
    KeeperFixture() {
        WriteBytes(File, SarvikText);
        Open(File);
    }
    // Check picks up the documents' current state and Flush writes it out; without both, the
    // folder could still show the copies from before the last edit or save.
    std::vector<RecoveryCopy> Copies() {
        Window->RecoveryKeeper().Check();
        Window->RecoveryKeeper().Flush();
        return RecoveryCopies(Folder());
    }
};

// A process id no system gives (above the largest): the editor that wrote a copy under
// it is not running.
constexpr std::int64_t EndedEditor = 2'147'483'000;

// A copy left by an editor that ended, of `file` as it knew it.
RecoveryCopy LeftCopy(const std::string& id, const fs::path& file,
                      std::optional<FileFingerprint> known, const std::string& text) {
    // Only the process id tells this copy apart from one this editor wrote, since the boot is the
    // current one.
    RecoveryCopy copy;
    copy.Id = id;
    copy.File = file;
    copy.Known = known;
    copy.SavedAt = 1'765'000'000;
    copy.Pid = EndedEditor;
    copy.Boot = CurrentBoot();
    // Stored through Written, as the keeper stores a document's text, so tests can compare it with
    // TextToSave.
    copy.Text = Written(text);
    return copy;
}

// Swaps the first effects line of SarvikText: WithChorus("77") gives "pad.sf2, 77, 20, 0". If
// SarvikText lacked that line, find would return npos and replace would throw std::out_of_range.
std::string WithChorus(const std::string& value) {
    std::string text = SarvikText;
    const std::string effects = "pad.sf2, 10, 20, 0";
    text.replace(text.find(effects), effects.size(), "pad.sf2, " + value + ", 20, 0");
    return text;
}

// Three copies: two left by an editor that ended (the file's, and an untitled one), and
// one of this editor, which is its own.
struct OfferFixture : StateFolder, Fixture {
    fs::path File = Dir / "pad.txt";
    RecoveryCopy Titled;
    RecoveryCopy Untitled;
    RecoveryCopy Running;
    std::vector<std::vector<RecoveryCopy>> Asked;

    OfferFixture() {
        WriteBytes(File, SarvikText);
        // Fingerprinted from the file as just written, so a restore sees the file unchanged since
        // the copy.
        Titled = LeftCopy("100-1", File, FingerprintOf(File, SarvikText), WithChorus("77"));
        Untitled = LeftCopy("100-2", {}, std::nullopt, WithChorus("5"));
        // Sixty seconds older than Titled, so the offer lists it first.
        Untitled.SavedAt -= 60;
        Running = LeftCopy("live-1", {}, std::nullopt, WithChorus("6"));
        // This process's id makes the copy this editor's own, so it is never offered.
        Running.Pid = QCoreApplication::applicationPid();
        for (const RecoveryCopy& copy : {Titled, Untitled, Running}) {
            WriteRecoveryCopy(Folder(), copy);
        }
    }
    // Offers the copies, answering `answers` in turn.
    void Offer(std::deque<RecoveryAnswer> answers) {
        // Each time OfferRecovery asks, the offered list is recorded in Asked and the next
        // scripted answer is given.
        OfferRecovery(Window->DocumentManager(), Window->RecoveryKeeper(),
                      [this, &answers](const std::vector<RecoveryCopy>& copies) {
                          Asked.push_back(copies);
                          const RecoveryAnswer answer = answers.front();
                          answers.pop_front();
                          return answer;
                      });
        // Every scripted answer must have been asked for.
        QVERIFY(answers.empty());
    }
    // Matches by file name, so an empty path finds the untitled window; null when none matches.
    TFrmSarvikFile* WindowOf(const fs::path& file) const {
        for (TFrmBase* document : Window->Documents()) {
            if (document->GetFileName() == file) {
                return qobject_cast<TFrmSarvikFile*>(document);
            }
        }
        return nullptr;
    }
    // Ids in the order RecoveryCopies reads them; comparisons with an earlier list rely on that
    // order staying the same.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const RecoveryCopy& copy : RecoveryCopies(Folder())) {
            ids.push_back(copy.Id);
        }
        return ids;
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
        // The copy carries this process's id, which is what keeps it from being offered while this
        // editor runs.
        QCOMPARE(copies[0].Pid, static_cast<std::int64_t>(QCoreApplication::applicationPid()));
        QVERIFY(copies[0].Known);
        // Known fingerprints the file as it was when opened, not the edited text.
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
        // Undoing past the save makes the document modified again, so a copy comes back.
        QCOMPARE(f.Copies().size(), std::size_t{1});
        window.History().Stack()->redo();
        QVERIFY(f.Copies().empty());
    }

    // Closing with two modified windows asks once for each; only confirmed losses take the copies
    // away.
    void anExitThatLosesNothingLeavesNoCopy() {
        KeeperFixture f;
        f.Active()->History().SetEffect(SarvikKnob::Chorus, 100, false);
        f.Window->ActNew->trigger();
        f.Active()->History().SetEffect(SarvikKnob::Reverb, 100, false);
        QCOMPARE(f.Copies().size(), std::size_t{2}); // the untitled one too
        QVERIFY(f.Copies()[1].File.empty() || f.Copies()[0].File.empty());

        // No to the question keeps the windows and the copies.
        f.Prompts.Answers.push_back(MessageAnswer::No);
        // No to the first question stops the close before anything is removed.
        QVERIFY(!f.Window->close());
        QCOMPARE(RecoveryCopies(f.Folder()).size(), std::size_t{2});
        // Yes to both: the losses are confirmed.
        f.Prompts.Answers = {MessageAnswer::Yes, MessageAnswer::Yes};
        QVERIFY(f.Window->close());
        QVERIFY(RecoveryCopies(f.Folder()).empty());
    }
};

static RegisterTest<RecoveryKeeperTest> registered;

class RecoveryOfferTest : public QObject {
    Q_OBJECT
  private slots:
    void restoreOpensTheWorkModifiedAndKeepsItsCopy() {
        OfferFixture f;
        f.Offer({RecoveryAnswer::Restore});
        // Only the copies of an editor no longer running are offered, oldest first.
        QCOMPARE(f.Asked.size(), std::size_t{1});
        // The running editor's copy is left out, and Untitled comes first because it is older.
        QCOMPARE(f.Asked[0], (std::vector<RecoveryCopy>{f.Untitled, f.Titled}));
        QCOMPARE(f.WindowCount(), 2);

        for (const auto& [file, copy] : {std::pair{f.File, f.Titled}, {fs::path(), f.Untitled}}) {
            TFrmSarvikFile* window = f.WindowOf(file);
            QVERIFY(window);
            QCOMPARE(window->TextToSave(), copy.Text);
            QVERIFY(window->IsModified());
            QVERIFY(window->windowTitle().contains(u'*'));
            // The history starts at the recovered work.
            QVERIFY(!window->UndoStack()->canUndo());
            QVERIFY(!window->UndoStack()->canRedo());
        }
        // The text view marks what the work changed in the file: the effects line.
        QCOMPARE(f.WindowOf(f.File)->MmoSarvikTxt->ChangeHunks().size(), std::size_t{1});
        QCOMPARE(ReadFileBytes(f.File), SarvikText);

        // The copies are this editor's now, under names of its own; the other editor's
        // copy is left alone.
        f.Window->RecoveryKeeper().Flush();
        std::vector<RecoveryCopy> copies = RecoveryCopies(f.Folder());
        QCOMPARE(copies.size(), std::size_t{3});
        std::vector<std::string> texts;
        for (const RecoveryCopy& copy : copies) {
            QCOMPARE(copy.Pid, static_cast<std::int64_t>(QCoreApplication::applicationPid()));
            QVERIFY(copy.Id != f.Titled.Id && copy.Id != f.Untitled.Id);
            texts.push_back(copy.Text);
        }
        // Titled's text appears in exactly one copy, so the restore did not duplicate it.
        QVERIFY(std::ranges::count(texts, f.Titled.Text) == 1);
        QVERIFY(OrphanedRecoveryCopies(f.Folder()).empty());

        // Saved, the file holds the work and its copy goes.
        f.Window->ShowDocument(*f.WindowOf(f.File));
        f.Window->ActSave->trigger();
        QCOMPARE(ReadFileBytes(f.File), f.Titled.Text);
        QVERIFY(f.Prompts.Messages.isEmpty());
        f.Window->RecoveryKeeper().Check();
        f.Window->RecoveryKeeper().Flush();
        // After the save only the untitled window's copy and Running remain.
        QCOMPARE(RecoveryCopies(f.Folder()).size(), std::size_t{2});
    }

    void aFileChangedSinceIsNotOverwrittenUnasked() {
        OfferFixture f;
        // Of another size: written within the same tick of the file system's clock as
        // the fixture's file, the same size would look unchanged.
        WriteBytes(f.File, WithChorus("120"));
        f.Offer({RecoveryAnswer::Restore});
        TFrmSarvikFile* window = f.WindowOf(f.File);
        QVERIFY(window);
        // The file no longer matches Titled's fingerprint, so the window remembers it changed
        // since.
        QVERIFY(window->ChangedOnDisk());
        f.Window->ShowDocument(*window);
        f.Prompts.Answers.push_back(MessageAnswer::Cancel);
        f.Window->ActSave->trigger();
        // Save asks once, and Cancel leaves the other program's bytes on disk.
        QCOMPARE(f.Prompts.Messages.size(), qsizetype{1});
        QVERIFY(f.Prompts.Messages[0].Text.contains(QStringLiteral("changed by another program")));
        QCOMPARE(ReadFileBytes(f.File), WithChorus("120"));
        QVERIFY(window->IsModified());
    }

    void laterKeepsTheCopiesAndDiscardAsksFirst() {
        OfferFixture f;
        const std::vector<std::string> all = f.Ids();
        f.Offer({RecoveryAnswer::Later});
        QCOMPARE(f.WindowCount(), 0);
        QCOMPARE(f.Ids(), all);

        // No to "Discard ...?" asks again; Later then keeps everything.
        f.Prompts.Answers.push_back(MessageAnswer::No);
        f.Offer({RecoveryAnswer::Discard, RecoveryAnswer::Later});
        // One question from the first offer, two from the second: Discard, then again after No.
        QCOMPARE(f.Asked.size(), std::size_t{3});
        QCOMPARE(f.Prompts.Messages.size(), qsizetype{1});
        QCOMPARE(f.Prompts.Messages[0].Text,
                 QStringLiteral("Discard the unsaved work of 2 documents? It cannot be recovered "
                                "afterwards."));
        // Discarding cannot be undone, so No is the default.
        QCOMPARE(f.Prompts.Messages[0].DefaultButton, MessageAnswer::No);
        QCOMPARE(f.Ids(), all);

        f.Prompts.Answers.push_back(MessageAnswer::Yes);
        f.Offer({RecoveryAnswer::Discard});
        // Only the running editor's copy survives a confirmed discard.
        QCOMPARE(f.Ids(), std::vector<std::string>{f.Running.Id});
        QCOMPARE(f.WindowCount(), 0);
        // Nothing left to offer: no question.
        f.Offer({});
        // With no copy left, the asking callback is not called, so Asked stays at four.
        QCOMPARE(f.Asked.size(), std::size_t{4});
    }

    void unreadableWorkOpensUntitledAndKeepsItsCopy() {
        OfferFixture f;
        // The added lines make the text fail to load as a Sarvik file; Untitled is removed so that
        // only this copy is offered.
        f.Titled.Text += "osc = 9\r\ninstrument = X\r\n";
        WriteRecoveryCopy(f.Folder(), f.Titled);
        RemoveRecoveryCopy(f.Folder(), f.Untitled.Id);
        f.Offer({RecoveryAnswer::Restore});
        // The failed load still opens one window, untitled and modified, so the work is not lost.
        QCOMPARE(f.WindowCount(), 1);
        QVERIFY(f.Window->Documents()[0]->GetFileName().empty());
        QVERIFY(f.Window->Documents()[0]->IsModified());
        // The single message is the load error.
        QCOMPARE(f.Prompts.Messages.size(), qsizetype{1});
        f.Window->RecoveryKeeper().Flush();
        // The copy is kept as it was, beside the window's own.
        QVERIFY(std::ranges::count(f.Ids(), f.Titled.Id) == 1);
    }

    void theDialogShowsEachDocumentAndAnswersByItsButtons() {
        OfferFixture f;
        RecoveryCopy gone = f.Titled;
        gone.File = f.Dir / "gone.txt";
        RecoveryCopy changed = f.Titled;
        // Both hash and size differ from the file, so this row reads "Changed on disk since".
        changed.Known->Hash ^= 1;
        changed.Known->Size += 1;
        // Rows appear in the order given, matching states row by row; gone.txt does not exist, so
        // its row reads "Gone".
        const std::vector<RecoveryCopy> copies{f.Titled, changed, gone, f.Untitled};
        const QStringList states{QStringLiteral("Unchanged since"),
                                 QStringLiteral("Changed on disk since"), QStringLiteral("Gone"),
                                 QStringLiteral("Untitled")};
        const struct {
            const char* what;
            std::function<void(TRecoverDialog&)> act;
            RecoveryAnswer answer;
        } cases[] = {
            {"Enter", [](TRecoverDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
             RecoveryAnswer::Restore},
            {"Escape", [](TRecoverDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
             RecoveryAnswer::Later},
            {"Discard",
             [](TRecoverDialog& d) {
                 d.findChild<QPushButton*>(QStringLiteral("Discard"))->click();
             },
             RecoveryAnswer::Discard},
            {"Later",
             [](TRecoverDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Later"))->click(); },
             RecoveryAnswer::Later},
        };
        for (const auto& c : cases) {
            // A fresh dialog for each case, since each answer closes it.
            TRecoverDialog dialog(copies, f.Window.get());
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Recover unsaved work"));
            QTreeWidget* list = dialog.List();
            QCOMPARE(list->topLevelItemCount(), 4);
            for (int row = 0; row < 4; ++row) {
                // Column 2 holds each document's state.
                QCOMPARE(list->topLevelItem(row)->text(2), states[row]);
            }
            QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("pad.txt"));
            // An untitled document is listed as New.
            QCOMPARE(list->topLevelItem(3)->text(0), QStringLiteral("New"));
            // open() shows the dialog without blocking, so the case's key or click can run next.
            dialog.open();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            c.act(dialog);
            // Any of the four answers hides the dialog.
            QVERIFY2(!dialog.isVisible(), c.what);
            QVERIFY2(dialog.Answer() == c.answer, c.what);
        }
    }
};

static RegisterTest<RecoveryOfferTest> registeredOffer;

#include "recovery_test.moc"
