/*
 * Tests Compare with Saved and Revert to Saved through the main window. It covers when both
 * commands are enabled, what the compare dialog marks on each side and the note it shows for
 * outside changes. It also covers how Revert asks and becomes an undo step. OpenFixture writes a
 * file and opens it before each test body. MarkedLines turns a diff view into a list of text
 * entries that can be compared.
 */
#include "MainWindowFixture.h"
#include "support/QtTestRegistry.h"

#include "app/CompareDialog.h"
#include "app/OutsideChanges.h"
#include "editor/EditHistory.h"
#include "editor/SarvikTextView.h"

#include <QCheckBox>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QUndoStack>

namespace {

// The lines of a view, and which of them are marked, as "kind text" entries.
QStringList MarkedLines(const TDiffTextView& view) {
    QStringList marked;
    // The array is indexed by a LineKind's integer value, so its order has to follow that enum's.
    const QChar kinds[] = {u' ', u'-', u'+', u'.', u'@'};
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        const auto kind = view.KindOf(block.blockNumber());
        // Unchanged lines are left out, so only differing and filler rows remain.
        if (kind != TDiffTextView::LineKind::Same) {
            // A removed "waveset = ..." line becomes "- waveset = ...".
            marked << QString(kinds[static_cast<int>(kind)]) + u' ' + block.text();
        }
    }
    return marked;
}

struct OpenFixture : Fixture {
    // Dir belongs to the base Fixture, whose constructor has already run when File is set.
    fs::path File = Dir / "pad.txt";
    explicit OpenFixture(const std::string& text = SarvikText) {
        WriteBytes(File, text);
        Open(File);
    }
    // What the document holds as a load reads the file.
    std::string Loaded() const { return Active()->Waveset().BuildText(); }
    TCompareDialog* Compare() {
        Window->ActCompareWithSaved->trigger();
        // The dialog is looked up among the main window's children. It is null when the command
        // opened none, which the tests check.
        return Window->findChild<TCompareDialog*>();
    }
};

} // namespace

class CompareRevertTest : public QObject {
    Q_OBJECT
  private slots:
    void theCommandsWaitForAChangeAndAFile() {
        Fixture f;
        QVERIFY(!f.Window->ActCompareWithSaved->isEnabled());
        f.Window->ActNew->trigger();
        // An untitled document is modified by this edit, yet both commands stay off.
        f.Active()->History().SetEffect(SarvikKnob::Chorus, 100, false);
        // Modified, but untitled: nothing to compare with.
        QVERIFY(!f.Window->ActCompareWithSaved->isEnabled());
        QVERIFY(!f.Window->ActRevertToSaved->isEnabled());

        OpenFixture o;
        // Freshly opened and unmodified: nothing to compare yet.
        QVERIFY(!o.Window->ActCompareWithSaved->isEnabled());
        o.Active()->History().SetEffect(SarvikKnob::Chorus, 100, false);
        QVERIFY(o.Window->ActCompareWithSaved->isEnabled());
        QVERIFY(o.Window->ActRevertToSaved->isEnabled());
        // Undoing the only edit makes the document unmodified again, and the command turns off.
        o.Active()->History().Stack()->undo();
        QVERIFY(!o.Window->ActCompareWithSaved->isEnabled());
    }

    void compareShowsTheFileBesideWhatSaveWouldWrite() {
        // The file as Save writes it: only the edits differ.
        TSarvikWaveset formatted;
        formatted.ParseText(SarvikText);
        // The file is written as BuildText formats it, so the two sides differ only by the edits,
        // not by layout.
        OpenFixture f(formatted.BuildText());
        TFrmSarvikFile& window = *f.Active();
        window.History().SetEffect(SarvikKnob::Chorus, 64, false);
        window.History().ChangeNotes("A new line of notes.\r\n");
        // A step moved: oscillator 2's step goes below oscillator 1's.
        window.Waveset().MoveInstruments(1, 0, 1, 0, 1);

        // Owned here so the dialog is deleted when the test ends.
        std::unique_ptr<TCompareDialog> dialog(f.Compare());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Compare with Saved \u2014 pad.txt"));
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->Note()->isHidden());
        // The notes line added, the chorus's value, the step taken from oscillator 2 (which
        // gets a fresh one) and put into oscillator 1; the other side is filled up
        // (".") where it has nothing to face them.
        const QStringList filler(7, QStringLiteral(". "));
        // Both sides have ten marked rows. On disk there is one filler, the old waveset line,
        // seven fillers and the old instrument line. The saving side has the ten added lines.
        QCOMPARE(MarkedLines(*dialog->DiskView()),
                 QStringList({". ", "- waveset = pad.sf2, 10, 20, 0"}) + filler +
                     QStringList({"- instrument = A"}));
        QCOMPARE(MarkedLines(*dialog->SavingView()),
                 QStringList({"+ 'A new line of notes.", "+ waveset = pad.sf2, 16, 20, 0",
                              "+ instrument = A", "+ transpose = 0", "+ hold = 0", "+ blend = 0",
                              "+ volume = 0", "+ reserved = 0, 0", "+ ", "+ instrument = "}));
        // The two sides face each other row for row.
        QCOMPARE(dialog->DiskView()->document()->blockCount(),
                 dialog->SavingView()->document()->blockCount());

        // F7 goes from change to change, and round again.
        QApplication::setActiveWindow(dialog.get());
        // Four changes. F7 with none current goes to 0, then 1. Two Shift+F7 go to 0 and wrap
        // round to 3, shown one-based as "Change 4 of 4".
        QCOMPARE(dialog->Hunks().size(), std::size_t{4});
        QTest::keyClick(dialog.get(), Qt::Key_F7);
        QCOMPARE(dialog->CurrentChange(), 0);
        QTest::keyClick(dialog.get(), Qt::Key_F7);
        QCOMPARE(dialog->CurrentChange(), 1);
        QTest::keyClick(dialog.get(), Qt::Key_F7, Qt::ShiftModifier);
        QTest::keyClick(dialog.get(), Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(dialog->CurrentChange(), 3);
        QCOMPARE(dialog->Position()->text(), QStringLiteral("Change 4 of 4"));

        // The unified diff says the same.
        dialog->UnifiedToggle()->setChecked(true);
        const QString unified = dialog->UnifiedView()->toPlainText();
        QVERIFY(unified.startsWith(QStringLiteral("--- pad.txt (on disk)\n+++ pad.txt")));
        QVERIFY(unified.contains(QStringLiteral("\n-waveset = pad.sf2, 10, 20, 0\n")));
        QVERIFY(unified.contains(QStringLiteral("\n+waveset = pad.sf2, 16, 20, 0\n")));
        QVERIFY(unified.contains(QStringLiteral("\n+'A new line of notes.\n")));
        QVERIFY(unified.contains(QStringLiteral("\n@@ -1,")));
    }

    void compareTellsOfAFileAnotherProgramChanged() {
        OpenFixture f;
        f.Active()->History().SetEffect(SarvikKnob::Chorus, 64, false);
        // With the watcher silenced, the main window does not react to the rewrite, so only the
        // dialog tells of it.
        f.Window->DocumentManager().OutsideChanges().Watcher()->blockSignals(true);
        // The appended line ends with "\n" alone, unlike the rest of SarvikText's "\r\n" endings.
        WriteBytes(f.File, SarvikText + "'changed elsewhere\n");
        std::unique_ptr<TCompareDialog> dialog(f.Compare());
        QVERIFY(dialog);
        QVERIFY(!dialog->Note()->isHidden());
        QVERIFY(dialog->Note()->text().contains(QStringLiteral("Another program has changed")));
        // and of lines that end otherwise than Save writes them
        QVERIFY(dialog->Note()->text().contains(QStringLiteral("CR LF")));
        QVERIFY(MarkedLines(*dialog->DiskView()).contains(QStringLiteral("- 'changed elsewhere")));
        // Enter in a view reads on; Escape closes it.
        QApplication::setActiveWindow(dialog.get());
        dialog->DiskView()->setFocus();
        // Return in the view does not close the dialog, as the next check shows.
        QTest::keyClick(dialog->DiskView(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    }

    void revertAsksAndKeepsTheEditsInTheHistory() {
        OpenFixture f;
        TFrmSarvikFile& window = *f.Active();
        const std::string loaded = f.Loaded();
        window.History().SetEffect(SarvikKnob::Chorus, 100, false);
        const std::string edited = f.Loaded();

        // No, the default, changes nothing.
        f.Prompts.Answers.push_back(MessageAnswer::No);
        // This first trigger takes the queued No.
        f.Window->ActRevertToSaved->trigger();
        QCOMPARE(f.Prompts.Messages.size(), 1);
        const MessageRequest& question = f.Prompts.Messages.back();
        QCOMPARE(question.Text, QStringLiteral("Revert %1 to the saved version? Your changes are "
                                               "kept in the undo history.")
                                    .arg(Text(f.File)));
        QCOMPARE(question.Buttons, MessageButtons::YesNo);
        QCOMPARE(question.DefaultButton, MessageAnswer::No);
        // The edited text is left as it was.
        QCOMPARE(f.Loaded(), edited);
        QVERIFY(window.IsModified());

        f.Prompts.Answers.push_back(MessageAnswer::Yes);
        f.Window->ActRevertToSaved->trigger();
        // Yes loads the file's text back.
        QCOMPARE(f.Loaded(), loaded);
        QVERIFY(!window.IsModified());
        QVERIFY(!window.windowTitle().contains(u'*'));
        // The revert is a single undo step, named Revert.
        QCOMPARE(f.Window->ActUndo->text(), QStringLiteral("Undo Revert"));
        // Unmodified again, there is nothing to revert to.
        QVERIFY(!f.Window->ActRevertToSaved->isEnabled());

        // Undo brings back the edit and the modified mark.
        f.Window->ActUndo->trigger();
        QCOMPARE(f.Loaded(), edited);
        QVERIFY(window.IsModified());
        QVERIFY(window.windowTitle().contains(u'*'));
    }

    void revertOfAFileThatIsGoneSaysSo() {
        OpenFixture f;
        f.Active()->History().SetEffect(SarvikKnob::Chorus, 100, false);
        fs::remove(f.File);
        // Called directly, not through the action.
        f.Window->DocumentManager().Revert(*f.Active());
        // Exactly one message comes up, and it tells that the file is gone.
        QCOMPARE(f.Prompts.Messages.size(), 1);
        QVERIFY(f.Prompts.Messages.back().Text.contains(QStringLiteral("no longer exists")));
        // The edit made before the file vanished is still in the document.
        QCOMPARE(f.Active()->Waveset().Chorus(), 100);
    }
};

static RegisterTest<CompareRevertTest> registered;

#include "compare_revert_test.moc"
