/*
 * Exercises the main window through its actions, key clicks and Qt events on a Fixture. The
 * Fixture supplies the window, a temporary folder Dir, and scripted Prompts that record messages
 * and dialogs. Prompts also return queued Answers and FileChoices in order. A test therefore
 * queues its answers before triggering the action that asks, and checks the recorded prompts
 * afterwards. The Fixture's helpers Open, Active, WindowCount and CompleteActiveDocument cover the
 * covered areas: menus and shortcuts, saving and its name rules, opening and its errors, undo per
 * document, window arrangement, dropped files and instrument-step editing.
 */
#include "MainWindowFixture.h"
#include "app_tests.h"
#include "support/FakeRegistry.h"
#include "support/QtTestRegistry.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include "app/Main.h"
#include "controls/DIBEdit.h"
#include "controls/DIBKnob.h"
#include "controls/SkinImages.h"
#include "editor/InstrumentStripView.h"
#include "editor/NameEdit.h"
#include "editor/OscillatorsPage.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SarvikTextView.h"
#include "support/ScopedSettings.h"
#include "support/ScopedUserSettings.h"
#include "uikit/BaseFrm.h"
#include "uikit/QdAction.h"
#include "uikit/QtPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <memory>

namespace fs = std::filesystem;

// FrmMain must point at the Fixture's window, and SkinImages() must return the window's own skin
// list.
void MainWindowTest::showsItsTitleAndMenus() {
    Fixture f;
    QCOMPARE(f.Window->windowTitle(), QStringLiteral("Norvex Quillkit"));
    QCOMPARE(FrmMain, f.Window.get());
    TDIBImageList* skin = f.Window->ImglstSkin();
    QVERIFY(skin != nullptr);
    QCOMPARE(SkinImages(), skin);
    const QList<QAction*> menus = f.Window->menuBar()->actions();
    // The indexes used below rely on this order; menus 5 and 6 are checked only by their items.
    QCOMPARE(menus.size(), 7);
    QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
    // Empty strings are separators.
    QCOMPARE(ActionTexts(menus[0]->menu()),
             QStringList({"New", "Open...", "", "Save", "Save as...", "", "Close", "Recent Files",
                          "Compare with Saved", "Revert to Saved", "", "Exit"}));
    QCOMPARE(menus[1]->text(), QStringLiteral("&Edit"));
    QCOMPARE(ActionTexts(menus[1]->menu()), QStringList({"Undo", "Redo"}));
    QVERIFY(!f.Window->ActUndo->isEnabled());
    QVERIFY(!f.Window->ActRedo->isEnabled());
    QCOMPARE(f.Window->ActUndo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(f.Window->ActRedo->shortcuts(),
             QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")),
                                  QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    QCOMPARE(menus[2]->text(), QStringLiteral("Skin"));
    // The Skin menu exists but is hidden.
    QVERIFY(!menus[2]->isVisible());
    QCOMPARE(menus[3]->text(), QStringLiteral("&View"));
    QCOMPARE(ActionTexts(menus[3]->menu()), QStringList({"&Timelines", "Te&xt View", "&Keyboard"}));
    QCOMPARE(menus[4]->text(), QStringLiteral("&Instrument"));
    QCOMPARE(
        ActionTexts(menus[4]->menu()),
        QStringList({"Insert Before", "Insert After", "Duplicate", "Move Up", "Move Down",
                     "Move to Oscillator", "Cut", "Copy", "Paste", "Delete", "Select All Steps"}));
    QVERIFY(!menus[4]->isEnabled()); // no Sarvik window is active
    QCOMPARE(ActionTexts(menus[5]->menu()), QStringList({"Cascade", "Tile", "Minimize All", "",
                                                         "Next Window", "Previous Window"}));
    QCOMPARE(ActionTexts(menus[6]->menu()), QStringList({"About Norvex Quillkit..."}));

    QCOMPARE(f.Window->ActNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(f.Window->ActOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(f.Window->ActSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(f.Window->ActSaveAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    QCOMPARE(f.Window->ActExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(f.Window->ActClose->shortcuts(),
             QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+W")),
                                  QKeySequence(QStringLiteral("Ctrl+F4"))}));
    // Each action's ID is compared exactly, so changing an ID fails this test.
    const QList<std::pair<TQdAction*, int>> ids = {
        {f.Window->ActExit, 0},          {f.Window->ActHelpAbout, 1},
        {f.Window->ActSave, 4},          {f.Window->ActWindowArrangeIcons, 6},
        {f.Window->ActWindowCascade, 7}, {f.Window->ActOpen, 8},
        {f.Window->ActNew, 9},           {f.Window->ActSaveAs, 10}};
    for (const auto& [action, id] : ids) {
        QCOMPARE(action->ID(), id);
    }
    // Arrange Icons is not placed in any menu or toolbar, yet it stays triggerable.
    QVERIFY(f.Window->ActWindowArrangeIcons->associatedObjects().isEmpty());

    // About goes through Prompts, so its message is recorded instead of shown.
    f.Window->ActHelpAbout->trigger();
    QCOMPARE(f.Prompts.Messages.size(), 1);
    // The version comes from the project's own: one number to change for a release.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                .match(QString::fromLatin1(ApplicationVersion))
                .hasMatch());
    // The message opens with the name, the version and a blank line.
    QVERIFY(f.Prompts.Messages[0].Text.startsWith(
        QStringLiteral("Norvex Quillkit %1\n\n").arg(QString::fromLatin1(ApplicationVersion))));
    QCOMPARE(f.Prompts.Messages[0].Caption, QStringLiteral("Norvex Quillkit"));
}

void MainWindowTest::saveCommandsNeedAnActiveDocument() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
    QVERIFY(!f.Window->ActSave->isEnabled());
    QVERIFY(!f.Window->ActSaveAs->isEnabled());
    // Save is disabled, so Ctrl+S must produce neither a message nor a dialog.
    QTest::keyClick(f.Window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(f.Prompts.Messages.isEmpty());
    QVERIFY(f.Prompts.SaveDialogs.isEmpty());

    // Ctrl+N makes one untitled, unmodified document and enables both save actions.
    QTest::keyClick(f.Window.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.WindowCount(), 1);
    QVERIFY(f.Window->ActSave->isEnabled());
    QVERIFY(f.Window->ActSaveAs->isEnabled());
    QCOMPARE(f.Window->ActiveDocument()->windowTitle(), QStringLiteral("New (Sarvik File)"));
    QVERIFY(!f.Window->ActiveDocument()->IsModified());

    // With no documents left, Save is disabled again: enabling follows the active document.
    f.Window->ClientArea()->closeAllSubWindows();
    QCOMPARE(f.WindowCount(), 0);
    QVERIFY(!f.Window->ActSave->isEnabled());
}

void MainWindowTest::undoAndRedoFollowTheActiveDocument() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
    WriteBytes(f.Dir / "pad.txt", SarvikText);
    f.Open(f.Dir / "pad.txt");
    TFrmSarvikFile* pad = f.Active();
    QVERIFY(pad);
    const std::string loaded = pad->Waveset().BuildText();
    QVERIFY(!f.Window->ActUndo->isEnabled());
    // The click focuses the knob and PageUp changes its value, giving one undo step named after
    // the knob.
    pad->PagesSarvik->setCurrentWidget(pad->TabSarvikWaveset);
    QTest::mouseClick(pad->KnbSarvikDelay, Qt::LeftButton);
    QTest::keyClick(pad->KnbSarvikDelay, Qt::Key_PageUp);
    QVERIFY(f.Window->ActUndo->isEnabled());
    QCOMPARE(f.Window->ActUndo->text(), QStringLiteral("Undo Delay"));

    // Another document has a history of its own.
    QTest::keyClick(f.Window.get(), Qt::Key_N, Qt::ControlModifier);
    // The new document has an empty history, so Undo is disabled and loses its step name.
    QCOMPARE(f.WindowCount(), 2);
    QVERIFY(!f.Window->ActUndo->isEnabled());
    QCOMPARE(f.Window->ActUndo->text(), QStringLiteral("Undo"));

    // Reactivating pad brings back its own history.
    f.Window->ClientArea()->setActiveSubWindow(f.Window->ClientArea()->subWindowList()[0]);
    QCOMPARE(f.Active(), pad);
    QCOMPARE(f.Window->ActUndo->text(), QStringLiteral("Undo Delay"));
    // Undo restores the exact loaded text and drops the asterisk, so undoing back to the saved
    // state clears the modified mark; redo sets it again.
    QTest::keyClick(pad->KnbSarvikDelay, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pad->Waveset().BuildText(), loaded);
    QCOMPARE(pad->windowTitle(), QStringLiteral("pad.txt (Sarvik File)"));
    QCOMPARE(f.Window->ActRedo->text(), QStringLiteral("Redo Delay"));
    QTest::keyClick(pad->KnbSarvikDelay, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(pad->Waveset().BuildText() != loaded);
    QCOMPARE(pad->windowTitle(), QStringLiteral("pad.txt* (Sarvik File)"));
}

void MainWindowTest::openingAnOpenFileActivatesItsWindow() {
    Fixture f;
    WriteBytes(f.Dir / "pad.txt", SarvikText);
#ifdef _WIN32
    // Another name of the same file: Windows ignores letter case in names (and lets
    // ordinary users make no links).
    const fs::path alias = f.Dir / "PAD.TXT";
#else
    // A second path that names the same file.
    const fs::path alias = f.Dir / "link.txt";
    fs::create_symlink(f.Dir / "pad.txt", alias);
#endif
    f.Open(f.Dir / "pad.txt");
    QCOMPARE(f.WindowCount(), 1);
    QMdiSubWindow* first = f.Window->ClientArea()->subWindowList().first();
    QCOMPARE(f.Active()->windowTitle(), QStringLiteral("pad.txt (Sarvik File)"));
    QCOMPARE(f.Active()->Waveset().WavesetName(), std::string("Pad"));
    QVERIFY(!f.Active()->IsModified());
    // The dialog gets the filter in its pipe-separated form, label then pattern.
    QCOMPARE(f.Prompts.OpenDialogs[0].Title, QStringLiteral("Open"));
    QCOMPARE(f.Prompts.OpenDialogs[0].Filter,
             QStringLiteral("Sarvik Files (*.txt)|*.txt|All Files (*.*)|*.*"));

    // A new window takes the activation and the first window is minimized, so opening the alias
    // must restore and activate the first window instead of opening a third one.
    f.Window->ActNew->trigger();
    first->showMinimized();
    f.Open(alias);
    QCOMPARE(f.WindowCount(), 2);
    QVERIFY(!first->isMinimized());
    QCOMPARE(f.Window->ClientArea()->currentSubWindow(), first);
    QVERIFY(f.Prompts.Messages.isEmpty());
}

// The pipe-separated label and pattern pairs become Qt name filters: patterns are joined by spaces
// and "*.*" becomes "*". Only the non-Windows build adds upper-case patterns.
void MainWindowTest::dialogFiltersMatchWavesetNamesInAnyCase() {
    const QStringList filters = QtNameFilters(QStringLiteral(
        "Waveset Files (*.nsp;*.sf2)|*.nsp;*.sf2|Sarvik Files (*.txt)|*.txt|All Files (*.*)|*.*"));
#ifdef _WIN32
    QCOMPARE(filters,
             QStringList({"Waveset Files (*.nsp *.sf2)", "Sarvik Files (*.txt)", "All Files (*)"}));
#else
    QCOMPARE(filters, QStringList({"Waveset Files (*.nsp *.NSP *.sf2 *.SF2)",
                                   "Sarvik Files (*.txt *.TXT)", "All Files (*)"}));
#endif
}

// The text is not detected as a supported type, so no window opens; the caption is Open and the
// path goes in the informative text.
void MainWindowTest::openingAnUnknownFileCreatesNoWindow() {
    Fixture f;
    WriteBytes(f.Dir / "song.txt", "w1 = 3\r\nwaveset = a.sf2\r\n");
    f.Open(f.Dir / "song.txt");
    QCOMPARE(f.WindowCount(), 0);
    QCOMPARE(f.Prompts.MessageTexts(),
             QStringList({"File type not detected. Not a supported Norvex file?"}));
    QCOMPARE(f.Prompts.Messages[0].Caption, QStringLiteral("Open"));
    QCOMPARE(f.Prompts.Messages[0].Informative, "File: " + Text(f.Dir / "song.txt"));
}

// A missing file gives one "Cannot open file" message under the program's caption, and the main
// window stays up.
void MainWindowTest::errorsOfACommandAreShownAndTheProgramGoesOn() {
    Fixture f;
    f.Open(f.Dir / "vanished.txt");
    QCOMPARE(f.WindowCount(), 0);
    QCOMPARE(f.Prompts.Messages.size(), 1);
    QVERIFY2(f.Prompts.Messages[0].Text.startsWith(QStringLiteral("Cannot open file")),
             qPrintable(f.Prompts.Messages[0].Text));
    QCOMPARE(f.Prompts.Messages[0].Caption, QStringLiteral("Norvex Quillkit"));
    QVERIFY(f.Window->isVisible());
}

// A load error still shows the window, but it has no file name and is modified, so a later Save
// goes through Save as rather than to bad.txt.
void MainWindowTest::failedLoadShowsAnUntitledModifiedWindow() {
    Fixture f;
    WriteBytes(f.Dir / "bad.txt", "waveset = w.sf2\r\nosc = 9\r\ninstrument = X\r\n");
    f.Open(f.Dir / "bad.txt");
    QCOMPARE(f.WindowCount(), 1);
    QCOMPARE(f.Prompts.MessageTexts(), QStringList({"Error while loading Sarvik file!"}));
    QCOMPARE(f.Active()->windowTitle(), QStringLiteral("New* (Sarvik File)"));
}

// A fresh document fails the save check for a waveset name before any dialog opens.
void MainWindowTest::saveOfAnUntitledDocumentGoesThroughSaveAs() {
    Fixture f;
    f.Window->ActNew->trigger();
    f.Window->ActSave->trigger();
    QCOMPARE(f.Prompts.MessageTexts(),
             QStringList({"You need to give a waveset file name before saving."}));
    QVERIFY(f.Prompts.SaveDialogs.isEmpty());

    // Once the document is complete, a cancelled dialog writes nothing and leaves the document
    // modified.
    f.CompleteActiveDocument();
    f.Prompts.FileChoices.push_back(std::nullopt);
    f.Window->ActSave->trigger();
    QCOMPARE(f.Prompts.SaveDialogs.size(), 1);
    QCOMPARE(f.Prompts.SaveDialogs[0].Title, QStringLiteral("Save as"));
    // The dialog of an untitled document starts with an empty name.
    QCOMPARE(f.Prompts.SaveDialogs[0].FileName, QString());
    QVERIFY(fs::is_empty(f.Dir.Path()));
    QVERIFY(f.Active()->IsModified());

    f.Prompts.FileChoices.push_back(Text(f.Dir / "song.txt"));
    f.Window->ActSave->trigger();
    // The file holds exactly the document's built text, and the title switches to the chosen name.
    QCOMPARE(ReadBytes(f.Dir / "song.txt"), f.Active()->Waveset().BuildText());
    QCOMPARE(f.Active()->windowTitle(), QStringLiteral("song.txt (Sarvik File)"));
    QCOMPARE(f.Prompts.SaveDialogs.size(), 2);
}

// The extension is added or replaced with .txt; a dot in a folder name does not count as an
// extension.
void MainWindowTest::saveAsForcesTheTxtExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "lead"
                                  << "lead.txt";
    QTest::newRow("another extension") << "lead.dat"
                                       << "lead.txt";
    QTest::newRow("dotted folder") << "v1.2/lead"
                                   << "v1.2/lead.txt";
}

void MainWindowTest::saveAsForcesTheTxtExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Fixture f;
    // The dotted-folder row needs this folder to exist.
    fs::create_directories(f.Dir / "v1.2");
    f.Window->ActNew->trigger();
    f.CompleteActiveDocument();
    f.Prompts.FileChoices.push_back(Text(f.Dir / typed.toStdString()));
    f.Window->ActSaveAs->trigger();
    QCOMPARE(f.Active()->GetFileName(), f.Dir / saved.toStdString());
    QCOMPARE(ReadBytes(f.Dir / saved.toStdString()), f.Active()->Waveset().BuildText());
    // The typed name is never written unless it already ends in .txt.
    QVERIFY(!fs::exists(f.Dir / typed.toStdString()) || typed == saved);
    QVERIFY(!f.Active()->IsModified());
}

// Typing lead.dat turns into the existing lead.txt, which must prompt even though the typed name
// did not exist.
void MainWindowTest::saveAsAsksBeforeReplacingAFileTheExtensionRuleChose() {
    Fixture f;
    WriteBytes(f.Dir / "lead.txt", "old");
    f.Window->ActNew->trigger();
    f.CompleteActiveDocument();

    f.Prompts.FileChoices.push_back(Text(f.Dir / "lead.dat"));
    f.Prompts.Answers.push_back(MessageAnswer::No);
    f.Window->ActSaveAs->trigger();
    QCOMPARE(f.Prompts.Messages.size(), 1);
    QCOMPARE(f.Prompts.Messages[0].Text, Text(f.Dir / "lead.txt") + " already exists. Replace it?");
    QCOMPARE(f.Prompts.Messages[0].Caption, QStringLiteral("Save as"));
    // No is the default button, so a hasty Enter keeps the old file.
    QCOMPARE(int(f.Prompts.Messages[0].DefaultButton), int(MessageAnswer::No));
    QCOMPARE(ReadBytes(f.Dir / "lead.txt"), std::string("old"));
    // Declining leaves the old content and the document still untitled.
    QVERIFY(f.Active()->GetFileName().empty());

    f.Prompts.FileChoices.push_back(Text(f.Dir / "lead.dat"));
    f.Prompts.Answers.push_back(MessageAnswer::Yes);
    f.Window->ActSaveAs->trigger();
    QCOMPARE(ReadBytes(f.Dir / "lead.txt"), f.Active()->Waveset().BuildText());
}

// Exit asks about every modified window before closing any, and one No cancels the whole exit.
void MainWindowTest::exitAsksEveryModifiedWindowBeforeClosingAny() {
    Fixture f;
    f.Window->ActNew->trigger();
    f.Active()->Waveset().SetNotes("first");
    f.Window->ActNew->trigger();
    f.Active()->Waveset().SetNotes("second");
    f.Window->ActNew->trigger(); // unchanged: never asked

    // One answer is used per question: Yes for the first window, then No for the second, so
    // nothing closes.
    f.Prompts.Answers = {MessageAnswer::Yes, MessageAnswer::No};
    f.Window->ActExit->trigger();
    QCOMPARE(f.Prompts.Messages.size(), 2);
    QCOMPARE(f.WindowCount(), 3);
    QVERIFY(f.Window->isVisible());
    for (TFrmBase* document : f.Window->Documents()) {
        QVERIFY(document->isVisible());
    }

    f.Prompts.Answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    f.Window->ActExit->trigger();
    // The second Exit asks both windows again, for four messages in all; the unchanged third
    // window is never asked.
    QCOMPARE(f.Prompts.Messages.size(), 4);
    QVERIFY(!f.Window->isVisible());
    // Windows go away through deferred deletes, so those are delivered before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.WindowCount(), 0);
}

void MainWindowTest::minimizeAllAndArrangeIcons() {
    Fixture f;
    // With no windows, both commands do nothing.
    f.Window->ActWindowMinimizeAll->trigger();
    f.Window->ActWindowArrangeIcons->trigger();
    QCOMPARE(f.WindowCount(), 0);

    f.Window->ActNew->trigger();
    f.Window->ActNew->trigger();
    f.Window->ActWindowMinimizeAll->trigger();
    const QList<QMdiSubWindow*> windows = f.Window->ClientArea()->subWindowList();
    for (const QMdiSubWindow* window : windows) {
        QVERIFY(window->isMinimized());
    }
    f.Window->ActWindowArrangeIcons->trigger();
    const int bottom = f.Window->ClientArea()->viewport()->height();
    // geometry().bottom() is inclusive, hence the +1 to match the viewport height: minimized
    // windows sit on the bottom edge without overlapping.
    QCOMPARE(windows[0]->geometry().bottom() + 1, bottom);
    QCOMPARE(windows[1]->geometry().bottom() + 1, bottom);
    QVERIFY(!windows[0]->geometry().intersects(windows[1]->geometry()));
}

void MainWindowTest::tileStacksFullWidthWindows() {
    Fixture f;
    // A large main window gives Tile room for its layout.
    f.Window->resize(1400, 1100);
    f.Window->ActNew->trigger();
    f.Window->ActNew->trigger();
    f.Window->ActWindowTile->trigger();
    const QList<QMdiSubWindow*> windows = f.Window->ClientArea()->subWindowList();
    // Both windows start at the left edge and do not overlap, so they are stacked rather than
    // placed side by side.
    QCOMPARE(windows[0]->x(), 0);
    QCOMPARE(windows[1]->x(), 0);
    QVERIFY(!windows[0]->geometry().intersects(windows[1]->geometry()));
}

void MainWindowTest::hostFolderGivesDialogFoldersAndBackground() {
    TempDir host;
    fs::create_directories(host / "Samples");
    fs::create_directories(host / "Skins" / "Default");
    QImage tile(8, 6, QImage::Format_RGB32);
    tile.fill(Qt::darkCyan);
    QVERIFY(tile.save(Text(host / "Skins" / "Default" / "BgTile.bmp"), "BMP"));
    {
        Fixture f(host.Path());
        QCOMPARE(f.Window->DocumentManager().SarvikDialog().InitialDir, Text(host / "Samples"));
        QCOMPARE(f.Window->DocumentManager().WavesetDialog().InitialDir, Text(host / "Samples"));
        QCOMPARE(f.Window->BackgroundTile().size(), QSize(8, 6));
        QCOMPARE(f.Window->ClientArea()->background().texture().size(), QSize(8, 6));
    }
    Fixture none;
    // No host and no Samples folder here: the user's documents.
    QCOMPARE(none.Window->DocumentManager().SarvikDialog().InitialDir,
             QDir::toNativeSeparators(
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    // Without a host there is no tile.
    QVERIFY(none.Window->BackgroundTile().isNull());
}

void MainWindowTest::droppedFilesOpenOneByOne() {
    Fixture f;
    WriteBytes(f.Dir / "one.txt", SarvikText);
    WriteBytes(f.Dir / "two.txt", SarvikText);
    WriteBytes(f.Dir / "other.dat", SarvikText);
    QMimeData data;
    // other.dat sits between the two .txt files, so one rejected file must not stop the rest of
    // the drop.
    data.setUrls({QUrl::fromLocalFile(Text(f.Dir / "one.txt")),
                  QUrl::fromLocalFile(Text(f.Dir / "other.dat")),
                  QUrl::fromLocalFile(Text(f.Dir / "two.txt"))});
    // The drop goes to the widget that accepted the drag as it entered.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop goes to the widget that accepted the enter event, so the enter must be accepted
    // first.
    QCoreApplication::sendEvent(f.Window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Window.get(), &drop);
    // Two windows open and one type message appears, for other.dat.
    QCOMPARE(f.WindowCount(), 2);
    QCOMPARE(f.Prompts.MessageTexts(),
             QStringList({"File type not detected. Not a supported Norvex file?"}));
}

// Every key is tried with the focus in a knob and with it in a text field, giving twelve rows.
void MainWindowTest::fileAndMenuKeysWorkWithTheFocusInADocument_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* effect;
    } keys[] = {
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, "closes"},
        {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, "closes"},
        {"Ctrl+Shift+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "saves as"},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, "quits"},
        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, "menu"},
        {"Menu", Qt::Key_Menu, Qt::NoModifier, "menu"},
    };
    for (const char* focus : {"knob", "field"}) {
        for (const auto& key : keys) {
            // Row names read like "Ctrl+W in a knob".
            QTest::addRow("%s in a %s", key.name, focus)
                << QString::fromLatin1(focus) << int(key.key) << int(key.modifiers.toInt())
                << QString::fromLatin1(key.effect);
        }
    }
}

void MainWindowTest::fileAndMenuKeysWorkWithTheFocusInADocument() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    // A key that two actions claim does nothing but say so.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
    WriteBytes(f.Dir / "pad.txt", SarvikText);
    f.Open(f.Dir / "pad.txt");
    TFrmSarvikFile* window = f.Active();
    QVERIFY(window);
    // The knob is the Volume knob of oscillator 0's first step on the oscillators tab; the field
    // is the waveset name edit.
    QWidget* control = nullptr;
    if (focus == "knob") {
        window->PagesSarvik->setCurrentWidget(window->TabSarvikOsc);
        control = window->StripAt(0, 0)->Knob(InstrumentKnob::Volume);
    } else {
        control = window->EdtWavesetName;
    }
    control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);
    // Exit asks only about a modified document, so a change plus a queued No makes it ask and stay
    // open.
    if (effect == "quits") {
        window->Waveset().SetNotes("changed");
        f.Prompts.Answers.push_back(MessageAnswer::No);
    }
    // A queued cancel closes the Save as dialog if one opens.
    f.Prompts.FileChoices.push_back(std::nullopt);

    QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (effect == "closes") {
        QCOMPARE(f.WindowCount(), 0);
    } else if (effect == "saves as") {
        QCOMPARE(f.Prompts.SaveDialogs.size(), 1);
        QCOMPARE(f.Prompts.SaveDialogs[0].Title, QStringLiteral("Save as"));
    } else if (effect == "quits") {
        // Exit's question, answered No: everything stays.
        QCOMPARE(f.Prompts.MessageTexts(),
                 QStringList({"You have modified the file. Close anyway?"}));
        QVERIFY(f.Window->isVisible());
        QCOMPARE(f.WindowCount(), 1);
    } else {
        // Shift+F10 and Menu must open a context menu as the active popup.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // A knob of a strip has the strip's menu; a text field its own.
        if (focus == "knob") {
            QCOMPARE(menu, window->PopupInst);
        } else {
            QVERIFY(!ActionTexts(menu).filter(QStringLiteral("Paste")).isEmpty());
        }
        menu->close();
    }
}

// Registers MainWindowTest once with the test runner; its position among the definitions has no
// effect.
static RegisterTest<MainWindowTest> registered;

void MainWindowTest::newWindowsFollowTheViewMenu() {
    Fixture f;
    // New windows take both View settings; F8 toggles the text view.
    f.Window->ActViewTimelines->setChecked(false);
    f.Window->ActViewTextView->setChecked(true);
    QCOMPARE(f.Window->ActViewTextView->shortcut(), QKeySequence(Qt::Key_F8));
    f.Window->ActNew->trigger();
    TFrmSarvikFile* window = f.Active();
    QVERIFY(!window->TabSarvikOsc->TimelinesShown());
    QVERIFY(window->TextViewShown());
    window->PagesSarvik->setCurrentWidget(window->TabSarvikOsc);
    // A shown text view sits beside the oscillators page.
    QCOMPARE(window->TabSarvikOsc->SideView(), window->MmoSarvikTxt);
    // and the windows already open follow it
    f.Window->ActViewTextView->setChecked(false);
    // Unchecking the text view also updates windows that are already open: the text view leaves
    // the side and returns inside the waveset tab.
    QVERIFY(!window->TabSarvikOsc->SideView());
    QVERIFY(window->TabSarvikWaveset->isAncestorOf(window->MmoSarvikTxt));
}

void MainWindowTest::theInstrumentMenuAndItsKeysShapeTheActiveWindowsSteps() {
    Fixture f;
    QAction* instrument = f.Window->menuBar()->actions()[4];
    // Oscillator 0 holds three steps, with waves A, B and C.
    WriteBytes(f.Dir / "seq.txt", "waveset = pad.sf2\r\nosc = 0\r\ninstrument = A\r\n"
                                  "instrument = B\r\ninstrument = C\r\n");
    f.Open(f.Dir / "seq.txt");
    TFrmSarvikFile* window = f.Active();
    QVERIFY(window);
    QVERIFY(instrument->isEnabled());
    window->PagesSarvik->setCurrentWidget(window->TabSarvikOsc);
    // Lists oscillator 0's wave names in step order.
    const auto waves = [&] {
        QStringList names;
        for (const auto& step : window->Waveset().Oscillator(0).Instruments()) {
            names << QString::fromStdString(step->Wave());
        }
        return names;
    };

    // Alt+Up on a focused step moves it up, and the focus with it.
    TInstrumentStripView* third = window->StripAt(0, 2);
    third->setFocus();
    // The step at index 2, C, swaps with B, and the focus moves with it to index 1.
    QTest::keyClick(third, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(waves(), QStringList({"A", "C", "B"}));
    QCOMPARE(QApplication::focusWidget(), window->StripAt(0, 1));
    QCOMPARE(f.Window->ActUndo->text(), QStringLiteral("Undo Move Up"));

    // Ctrl+C on a step copies the step; in the wave field it copies the field's text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("instrument = C\r\n")));
    QLineEdit* wave = window->StripAt(0, 0)->WaveEdit();
    wave->setFocus();
    wave->selectAll();
    QTest::keyClick(wave, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("A"));
    // With the focus in a text field, Delete removes the selected text, not the step: the step
    // stays with an empty wave.
    QTest::keyClick(wave, Qt::Key_Delete);
    QCOMPARE(waves(), QStringList({"", "C", "B"})); // Delete in the field deletes text

    // Ctrl+V on a step of another oscillator pastes after it; Ctrl+D duplicates.
    QGuiApplication::clipboard()->setText(QStringLiteral("instrument = Pasted\r\nvolume = 4\r\n"));
    // A count of 2 after the paste means oscillator 1 held one step; the pasted step lands after
    // the focused one, at index 1.
    TInstrumentStripView* other = window->StripAt(1, 0);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->Waveset().Oscillator(1).Count(), 2);
    QCOMPARE(window->Waveset().Instrument(1, 1).Wave(), std::string("Pasted"));
    // Ctrl+D goes to whichever widget holds the focus after the paste, and it adds a third step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window->Waveset().Oscillator(1).Count(), 3);
    QCOMPARE(f.Window->ActUndo->text(), QStringLiteral("Undo Duplicate"));

    // In the file view Ctrl+A and Ctrl+C select and copy its text.
    window->PagesSarvik->setCurrentWidget(window->TabSarvikWaveset);
    window->MmoSarvikTxt->setFocus();
    QTest::keyClick(window->MmoSarvikTxt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->MmoSarvikTxt, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("waveset = pad.sf2")));
    // In the text view, Ctrl+A and Ctrl+C act on the text, not on the steps, so the count is
    // unchanged.
    QCOMPARE(window->Waveset().Oscillator(1).Count(), 3);

    // No Sarvik window: the menu is off.
    window->CloseConfirmed();
    // Lets the close take effect so the Instrument menu can update.
    QCoreApplication::processEvents();
    QVERIFY(!instrument->isEnabled());
}
