/*
 * Tests the main window as a desktop editor. It covers where document windows land in the MDI area
 * under scrolling, tiling and cascading, and how files from the command line and from the
 * recent-files list open. It also covers the Window menu, the close question, failed saves, the
 * program's icon, and what a later main window reads back from the same settings. Each test builds
 * a Fixture with settings of its own and scripted prompts. Answers and file choices are queued
 * before the action that asks for them, and every message asked is recorded for checking.
 */
#include "MainWindowFixture.h"
#include "support/QtTestRegistry.h"

#include "app/UserSettings.h"
#include "uikit/BaseFrm.h"
#include "uikit/ElidedLabel.h"
#include "uikit/QdAction.h"

#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

class DesktopEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void aDocumentWindowBeyondTheAreaIsReachedByScrolling() {
        Fixture f;
        // A main window this small makes a new document larger than the area, so both scroll bars
        // are needed.
        f.Window->resize(640, 420);
        f.Window->ActNew->trigger();
        QMdiArea* area = f.Window->ClientArea();
        QMdiSubWindow* window = area->subWindowList().constFirst();
        // Lets the area lay itself out and show its scroll bars before they are checked.
        QApplication::processEvents();
        QVERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        // Scrolled to both ends, the window's bottom-right corner has to lie inside the viewport.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QApplication::processEvents();
        const QRect visible = area->viewport()->rect();
        QVERIFY2(visible.contains(window->geometry().bottomRight()),
                 qPrintable(QStringLiteral("window %1,%2 %3x%4 in %5x%6")
                                .arg(window->x())
                                .arg(window->y())
                                .arg(window->width())
                                .arg(window->height())
                                .arg(visible.width())
                                .arg(visible.height())));
        // Scrolling down moves the subwindow up, so its top is above the viewport's 0.
        QVERIFY2(window->geometry().top() < 0, "scrolled down to the bottom");
    }

    void tileAndCascadeKeepEveryWindowAtItsMinimumSize() {
        Fixture f;
        f.Window->resize(1000, 600);
        f.Window->ActNew->trigger();
        f.Window->ActNew->trigger();
        // Both arrangements run over the same two windows. Each must keep every window at least at
        // its minimum size hint and not above the area's top.
        for (QAction* arrange : {static_cast<QAction*>(f.Window->ActWindowTile),
                                 static_cast<QAction*>(f.Window->ActWindowCascade)}) {
            arrange->trigger();
            const QList<QMdiSubWindow*> windows = f.Window->ClientArea()->subWindowList();
            for (const QMdiSubWindow* window : windows) {
                QVERIFY(window->height() >= window->minimumSizeHint().height());
                QVERIFY(window->width() >= window->minimumSizeHint().width());
                QVERIFY(window->y() >= 0);
            }
            // Distinct corners show the two windows were not laid on the same spot.
            QVERIFY(windows[0]->geometry().topLeft() != windows[1]->geometry().topLeft());
        }
        // Tiled, the second stands below the first instead of over it.
        f.Window->ActWindowTile->trigger();
        const QList<QMdiSubWindow*> windows =
            f.Window->ClientArea()->subWindowList(QMdiArea::StackingOrder);
        // Stacking order gives the two windows regardless of which is active.
        QVERIFY(!windows[0]->geometry().intersects(windows[1]->geometry()));
    }

    void aNewWindowShowsItsTitleBar() {
        Fixture f;
        f.Window->resize(800, 500);
        // Twelve new windows, each placed beyond the last, would walk off the area if nothing held
        // them in.
        for (int i = 0; i < 12; ++i) {
            f.Window->ActNew->trigger();
        }
        const QSize visible = f.Window->ClientArea()->viewport()->size();
        for (const QMdiSubWindow* window : f.Window->ClientArea()->subWindowList()) {
            // At least 20 pixels of each window's top lie inside the viewport, room for its title
            // bar to be seen.
            QVERIFY(window->y() >= 0 && window->y() + 20 <= visible.height());
            QVERIFY(window->x() >= 0 && window->x() < visible.width());
        }
    }

    void filesNamedOnTheCommandLineOpenAsOpenDoes() {
        Fixture f;
        WriteBytes(f.Dir / "good.txt", SarvikText);
        // As Qt names them, with forward slashes on Windows too.
        f.Window->DocumentManager().OpenFiles(
            {Text(f.Dir / "missing.txt"), QDir::fromNativeSeparators(Text(f.Dir / "good.txt"))});
        // The missing file yields one message and no window; the other still opens.
        QCOMPARE(f.WindowCount(), 1);
        QCOMPARE(f.Prompts.Messages.size(), 1);
        QVERIFY(f.Prompts.Messages[0].Text.contains(QStringLiteral("missing.txt")));
        // The document and the status bar name it as the system does.
        QCOMPARE(f.Active()->GetFileName().native(), (f.Dir / "good.txt").native());
        QCOMPARE(f.Window->DocumentPathLabel()->FullText(), Text(f.Dir / "good.txt"));
    }

    void recentFilesAreRememberedNewestFirstAndForgetVanishedOnes() {
        Fixture f;
        QStringList opened;
        // Twelve files, more than the list keeps. opened is built newest first.
        for (int i = 0; i < 12; ++i) {
            const fs::path path = f.Dir / ("song" + std::to_string(i) + ".txt");
            WriteBytes(path, SarvikText);
            f.Open(path);
            opened.prepend(Text(path));
        }
        // Opening a file already open moves it to the front instead of adding it twice.
        f.Open(f.Dir / "song3.txt"); // already open: first again
        opened.removeAll(Text(f.Dir / "song3.txt"));
        opened.prepend(Text(f.Dir / "song3.txt"));
        // All windows closed, the list lives only in the settings the next main window reads.
        f.Window->ClientArea()->closeAllSubWindows();

        // A new run of the program, with the same settings.
        TFrmMain again(f.Registry, f.Dir / "quillkit");
        again.UpdateRecentFilesMenu();
        QStringList listed = ActionTexts(again.RecentFilesMenu());
        // The two extra items are a separator and Clear Recent Files, as the cleared menu below
        // shows.
        QCOMPARE(listed.size(), UserSettings::MaxRecentFiles + 2);
        const QString folder = QDir::toNativeSeparators(Text(f.Dir.Path()));
        // The tenth entry is song2, after song3, 11, 10, 9, 8, 7, 6, 5 and 4. Its mnemonic sits on
        // the last digit, "1&0".
        QCOMPARE(listed.first(), QStringLiteral("&1 song3.txt \u2014 ") + folder);
        QCOMPARE(listed[1], QStringLiteral("&2 song11.txt \u2014 ") + folder);
        QCOMPARE(listed[9], QStringLiteral("1&0 song2.txt \u2014 ") + folder); // song3 went first
        QCOMPARE(listed.last(), QStringLiteral("Clear Recent Files"));
        // The tip holds the file's full path in the system's form.
        QCOMPARE(again.RecentFilesMenu()->actions().first()->toolTip(),
                 QDir::toNativeSeparators(opened.first()));

        fs::remove(f.Dir / "song11.txt");
        // The second item is song11, just deleted: opening it shows a message and drops it from
        // the list.
        again.RecentFilesMenu()->actions()[1]->trigger();
        QCOMPARE(f.Prompts.Messages.size(), 1);
        QVERIFY(f.Prompts.Messages[0].Text.contains(QStringLiteral("song11.txt")));
        QVERIFY(!UserSettings::RecentFiles().contains(Text(f.Dir / "song11.txt")));
        // The first item, song3, opens in the new main window.
        again.RecentFilesMenu()->actions().first()->trigger();
        QCOMPARE(again.ClientArea()->subWindowList().size(), 1);
        QCOMPARE(again.Documents().constFirst()->GetFileName(), f.Dir / "song3.txt");

        // Once cleared, only the separator and Clear remain, and Clear is disabled.
        again.ActClearRecentFiles->trigger();
        QCOMPARE(ActionTexts(again.RecentFilesMenu()), QStringList({"", "Clear Recent Files"}));
        QVERIFY(!again.ActClearRecentFiles->isEnabled());
    }

    void recentFilesOfOneNameAreToldApartByTheirFolder() {
        Fixture f;
        // Two files of one name in different folders. The one opened last, in Pads, comes first.
        for (const char* folder : {"Rock & Roll", "Pads"}) {
            fs::create_directories(f.Dir / folder);
            WriteBytes(f.Dir / folder / "song.txt", SarvikText);
            f.Open(f.Dir / folder / "song.txt");
        }
        f.Window->UpdateRecentFilesMenu();
        // A menu shows "&&" as one ampersand, and a lone one as a shortcut mark.
        QCOMPARE(ActionTexts(f.Window->RecentFilesMenu()).mid(0, 2),
                 QStringList({QStringLiteral("&1 song.txt \u2014 ") +
                                  QDir::toNativeSeparators(Text(f.Dir / "Pads")),
                              QStringLiteral("&2 song.txt \u2014 ") +
                                  QDir::toNativeSeparators(Text(f.Dir / "Rock && Roll"))}));
    }

    void theWindowMenuListsTheDocumentsAndCloseClosesTheActiveOne() {
        Fixture f;
        WriteBytes(f.Dir / "pad.txt", SarvikText);
        f.Window->ActNew->trigger();
        f.Open(f.Dir / "pad.txt");
        // The document items stand last, numbered in the order the windows were opened, with the
        // active window checked.
        f.Window->UpdateWindowMenu();
        const QList<QAction*> items = f.Window->WindowMenu()->actions();
        QCOMPARE(items[items.size() - 2]->text(), QStringLiteral("&1 New (Sarvik File)"));
        QCOMPARE(items.last()->text(), QStringLiteral("&2 pad.txt (Sarvik File)"));
        QVERIFY(items.last()->isChecked());
        QVERIFY(!items[items.size() - 2]->isChecked());
        QCOMPARE(f.Window->ActWindowNext->shortcuts(),
                 QKeySequence::keyBindings(QKeySequence::NextChild));
        QCOMPARE(f.Window->DocumentPathLabel()->FullText(), Text(f.Dir / "pad.txt"));

        // Activating the untitled window makes Close act on it, leaving only pad.txt.
        items[items.size() - 2]->trigger();
        QCOMPARE(f.Window->ActiveDocument()->windowTitle(), QStringLiteral("New (Sarvik File)"));
        QVERIFY(f.Window->ActClose->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+W"))));
        f.Window->ActClose->trigger();
        QCOMPARE(f.WindowCount(), 1);
        QCOMPARE(f.Active()->GetFileName(), f.Dir / "pad.txt");
    }

    void theCloseQuestionCanSaveAndClosesOnlyWhenSaved() {
        Fixture f;
        f.Window->ActNew->trigger();
        f.CompleteActiveDocument();
        // Untitled: Save asks for a name; cancelling it keeps the window.
        f.Prompts.Answers.push_back(MessageAnswer::Save);
        f.Prompts.FileChoices.push_back(std::nullopt);
        // Closing the MDI subwindow that holds the document raises the close question.
        f.Active()->parentWidget()->close();
        QCOMPARE(f.WindowCount(), 1);
        QCOMPARE(f.Prompts.Messages[0].Text,
                 QStringLiteral("You have modified the file. Close anyway?"));
        // Save is offered because the main window gave the document a save command.
        QCOMPARE(int(f.Prompts.Messages[0].Buttons), int(MessageButtons::YesNoSave));
        QCOMPARE(int(f.Prompts.Messages[0].DefaultButton), int(MessageAnswer::No));
        QCOMPARE(f.Prompts.SaveDialogs.size(), 1);

        // A save that fails shows why and keeps the window and its mark.
        f.Active()->SetFileName(f.Dir / "gone" / "pad.txt");
        f.Prompts.Answers.push_back(MessageAnswer::Save);
        f.Active()->parentWidget()->close();
        QCOMPARE(f.WindowCount(), 1);
        QVERIFY(f.Active()->IsModified());
        // The second close adds two messages to the first question, and both name pad.txt.
        QCOMPARE(f.Prompts.Messages.size(), 3);
        QVERIFY(f.Prompts.Messages[1].Informative.contains(QStringLiteral("pad.txt")));
        QVERIFY(f.Prompts.Messages[2].Text.contains(QStringLiteral("pad.txt")));

        // Saved, it closes.
        f.Active()->SetFileName(f.Dir / "pad.txt");
        f.Prompts.Answers.push_back(MessageAnswer::Save);
        f.Active()->parentWidget()->close();
        // Closed subwindows are deleted later. Sending the deferred deletes lets the count fall to
        // 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.WindowCount(), 0);
        QVERIFY(fs::exists(f.Dir / "pad.txt"));
        // The status line reports the save with the file's path.
        QCOMPARE(f.Window->StatusText(), QStringLiteral("Saved %1").arg(Text(f.Dir / "pad.txt")));
    }

    void aFailedSaveAsKeepsTheWindowsNameAndMark() {
        Fixture f;
        WriteBytes(f.Dir / "pad.txt", SarvikText);
        f.Open(f.Dir / "pad.txt");
        // Changing the notes marks the document modified.
        f.Active()->Waveset().SetNotes("changed");
        // The target folder does not exist, so Save as fails.
        f.Prompts.FileChoices.push_back(Text(f.Dir / "missing" / "other.txt"));
        f.Window->ActSaveAs->trigger();
        QCOMPARE(f.Active()->GetFileName(), f.Dir / "pad.txt");
        // The caption keeps the old name and the modified star.
        QCOMPARE(f.Active()->windowTitle(), QStringLiteral("pad.txt* (Sarvik File)"));
        QCOMPARE(f.Prompts.Messages.size(), 1);
        QVERIFY(f.Prompts.Messages[0].Text.contains(QStringLiteral("other.txt")));
    }

    void theProgramAndItsDocumentsShowTheirOwnIcon() {
        Fixture f;
        f.Window->ActNew->trigger();
        QVERIFY(!f.Window->windowIcon().isNull());
        // Icons are compared as 32 by 32 images, since QIcon itself has no equality.
        const QImage icon = f.Window->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(f.Active()->windowIcon().pixmap(32, 32).toImage(), icon);
        QCOMPARE(f.Window->ClientArea()
                     ->subWindowList()
                     .constFirst()
                     ->windowIcon()
                     .pixmap(32, 32)
                     .toImage(),
                 icon);
        QCOMPARE(QApplication::windowIcon().pixmap(32, 32).toImage(), icon);
        // Drawn from the program's own picture: its dark frame, not a toolkit logo.
        QCOMPARE(icon.pixelColor(16, 3), QColor(0x2d, 0x2e, 0x3f));
        f.Window->ActHelpAbout->trigger();
        // The About box shows the program's own icon.
        QCOMPARE(int(f.Prompts.Messages.last().Icon), int(MessageIcon::Application));
    }

    void theMainWindowRemembersItsPlaceAndTheDialogFolders() {
        Fixture f;
        // The next main window below must read this size back.
        f.Window->setGeometry(40, 50, 900, 560);
        fs::create_directories(f.Dir / "songs");
        fs::create_directories(f.Dir / "banks");
        WriteBytes(f.Dir / "songs" / "pad.txt", SarvikText);
        WriteBytes(f.Dir / "banks" / "gm.sf2", "a bank");
        f.Open(f.Dir / "songs" / "pad.txt");
        const QString start = f.Window->DocumentManager().WavesetDialog().InitialDir;
        // The bank folder starts elsewhere than songs, so the checks below can tell the two
        // folders apart.
        QVERIFY(start != Text(f.Dir / "songs"));

        // Open and Save as share their folder.
        f.Prompts.FileChoices.push_back(std::nullopt);
        f.Window->ActSaveAs->trigger();
        // Save as starts in songs, where pad.txt was opened.
        QCOMPARE(f.Prompts.SaveDialogs.last().InitialDir, Text(f.Dir / "songs"));

        // A bank chosen elsewhere moves the folder of banks only, for every window.
        const auto browse = [&] {
            f.Prompts.FileChoices.push_back(Text(f.Dir / "banks" / "gm.sf2"));
            // NameOnly keeps just the bank's file name in the document, as the next check shows.
            f.Prompts.Answers.push_back(MessageAnswer::NameOnly);
            f.Active()->BtnBrowseWavesetFile->click();
        };
        browse();
        // The first browse still starts at the old folder; choosing the bank then moves it.
        QCOMPARE(f.Prompts.OpenDialogs.last().InitialDir, start);
        QCOMPARE(f.Active()->Waveset().WavesetFile(), std::string("gm.sf2"));
        f.Window->ActNew->trigger();
        browse();
        // A new window's browse starts in banks, since the folder is shared.
        QCOMPARE(f.Prompts.OpenDialogs.last().InitialDir, Text(f.Dir / "banks"));
        // The folder of Sarvik files stays where Open left it.
        QCOMPARE(f.Window->DocumentManager().SarvikDialog().InitialDir, Text(f.Dir / "songs"));
        // One Yes for each modified window's close question, so the main window can close.
        f.Prompts.Answers.assign({MessageAnswer::Yes, MessageAnswer::Yes});
        QVERIFY(f.Window->close());

        TFrmMain again(f.Registry, f.Dir / "quillkit");
        // The next run gets back the size and both dialog folders.
        QCOMPARE(again.size(), QSize(900, 560));
        QCOMPARE(again.DocumentManager().SarvikDialog().InitialDir, Text(f.Dir / "songs"));
        QCOMPARE(again.DocumentManager().WavesetDialog().InitialDir, Text(f.Dir / "banks"));
    }
};

static RegisterTest<DesktopEditorTest> registered;

#include "desktop_editor_test.moc"
