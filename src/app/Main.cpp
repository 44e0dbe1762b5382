/*
 * Builds the editor's main window: a multiple-document area whose subwindows each hold a document
 * window, with a status bar, menus and their actions. The constructor's order matters: actions
 * come before the menus that list them, the Instrument menu before the first UpdateSaveActions
 * that updates it, and settings before the background tile and host message that read the install
 * folder. File commands hand their work to the document manager, and the recovery keeper reads the
 * open windows through Documents. UpdateSaveActions runs on each activation, title change and
 * opening of the File menu, and keeps the actions, the undo stack, the Instrument menu and the
 * path label in step with the active window.
 */
#include "app/Main.h"

#include "base/RecoveryCopies.h"
#include "controls/DIBImageList.h"
#include "controls/SkinImages.h"
#include "editor/SarvikFileFrm.h"
#include "host/HostInstallation.h"
#include "host/HostPaths.h"
#include "host/Settings.h"
#include "playback/MakeSoundService.h"
#include "uikit/BaseFrm.h"
#include "uikit/ByteText.h"
#include "uikit/ElidedLabel.h"
#include "uikit/ErrorHandler.h"
#include "uikit/Prompts.h"
#include "uikit/QdAction.h"

#include "app/AppSound.h"
#include "app/ApplicationIcon.h"
#include "app/DocumentManager.h"
#include "app/InstrumentMenu.h"
#include "app/RecoverDialog.h"
#include "app/RecoveryKeeper.h"
#include "app/RecoveryOffer.h"
#include "app/UserSettings.h"
#include "app/WindowArrangement.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QUndoGroup>
#include <QUrl>

// Set by the constructor and cleared by the destructor only while it still points at that window.
TFrmMain* FrmMain = nullptr;

namespace {

// Qt lists ActivationHistoryOrder from the least recently activated window to the most recent, so
// reversing it puts the window last activated first.
QList<QMdiSubWindow*> MostRecentFirst(const QMdiArea& area) {
    QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    std::reverse(windows.begin(), windows.end());
    return windows;
}

// Null-safe: a null subwindow, or one holding a widget that is not a TFrmBase, both give nullptr.
TFrmBase* DocumentOf(const QMdiSubWindow* window) {
    return window ? qobject_cast<TFrmBase*>(window->widget()) : nullptr;
}

// Asks the focused control for its menu as the platform does for the Menu key: at the
// caret of a text field, else in the control's middle. A control without a menu of its
// own hands the request on to its parents (a strip's knob to the strip).
void OpenContextMenuOfFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        return;
    }
    // A QWidget that does not answer input-method queries itself reports a one-pixel rectangle
    // down its horizontal middle, so the centre of that rectangle is the widget's middle.
    const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    // The Keyboard reason tells the receiver the request came from a key and not from the mouse;
    // the global point is needed for placing a popup on the screen.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QCoreApplication::sendEvent(focus, &request);
}

// A recent file's entry: "name — folder", so that files of one name are told apart.
QString RecentFileCaption(const QString& path) {
    // For "/home/u/Tones/a&b.ins" this gives "a&&b.ins — /home/u/Tones" (native separators), the
    // doubled ampersand keeping the menu from reading it as a mnemonic.
    const QFileInfo file(path);
    QString caption = QStringLiteral("%1 \u2014 %2")
                          .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
    return caption.replace(u'&', QStringLiteral("&&"));
}

} // namespace

TFrmMain::TFrmMain(RegistryReader& registry, const std::filesystem::path& programPath,
                   QWidget* parent)
    : QMainWindow(parent) {
    // Assigned first, so the global already points here while the rest of the construction runs.
    FrmMain = this;
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QString::fromLatin1(ApplicationTitle));
    // Every window, message box included, shows the program's own icon.
    QApplication::setWindowIcon(ApplicationIcon());
    setWindowIcon(QApplication::windowIcon());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setAcceptDrops(true);

    clientArea_ = new QMdiArea(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    // Windows reaching beyond the visible area are reached by scrolling, as in the
    // classic multiple-document frame.
    clientArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    clientArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(clientArea_);
    statusBar()->setFixedHeight(19);
    // Both texts are cut to fit, never drawn over each other: the message at its end,
    // the path in its middle, where a folder name matters least.
    statusText_ = new TElidedLabel(Qt::ElideRight, statusBar());
    statusText_->setObjectName(QStringLiteral("StatusText"));
    statusText_->setAccessibleName(QStringLiteral("Status"));
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(statusText_, 1);
    documentPath_ = new TElidedLabel(Qt::ElideMiddle, statusBar());
    documentPath_->setObjectName(QStringLiteral("DocumentPath"));
    documentPath_->setAccessibleName(QStringLiteral("Path of the active document"));
    documentPath_->SetWidestShare(0.5);
    statusBar()->addPermanentWidget(documentPath_);
    // The sound part is given a function and not a window, so that it asks each time: the active
    // subwindow's Sarvik window, or nullptr when nothing is active or the active document is of
    // another kind.
    sound_ = new TAppSound(
        *this,
        [this] {
            QMdiSubWindow* active = clientArea_->activeSubWindow();
            return active ? qobject_cast<TFrmSarvikFile*>(active->widget()) : nullptr;
        },
        MakeSoundService());

    documents_ = new TDocumentManager(*this, this);
    // The keeper gets a function instead of a list, so each time it calls, it sees the windows
    // that are open at that moment.
    recovery_ = new TRecoveryKeeper([this] { return Documents(); }, RecoveryFolder(), this);

    // CreateMenus adds the actions made here, and UpdateSaveActions uses instrumentMenu_, which
    // CreateMenus creates; this order cannot be changed without null pointers.
    CreateActions();
    CreateMenus();
    connect(clientArea_, &QMdiArea::subWindowActivated, this, &TFrmMain::UpdateSaveActions);
    connect(clientArea_, &QMdiArea::subWindowActivated, sound_, &TAppSound::ActiveWindowChanged);
    // With no window open yet, this sets the starting state: Save, Close and the Instrument menu
    // disabled, no active undo stack, an empty path.
    UpdateSaveActions();

    // LoadSettings fills Settings.InstallDir, which the background tile and the host message both
    // read.
    LoadSettings(registry, programPath);
    LoadBackgroundTile();
    ShowHostFolder();

    const QByteArray geometry = UserSettings::MainWindowGeometry();
    // restoreGeometry refuses data it cannot read; in that case, as with nothing saved, the window
    // is sized to fit one document window.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        FitToDocumentWindow();
    }
}

TFrmMain::~TFrmMain() {
    // The area reports its last window going away while it is destroyed, after this
    // object has ceased to be a main window; the document windows go after it too.
    clientArea_->disconnect(this);
    for (TFrmBase* document : Documents()) {
        document->disconnect(this);
    }
    // Checked so that a later main window that already took the global is not forgotten.
    if (FrmMain == this) {
        FrmMain = nullptr;
    }
}

void TFrmMain::CreateActions() {
    // Each action made here runs its member function inside RunGuarded when triggered; the handler
    // is a pointer to a member function called on this, so a QWidget member such as close works as
    // well.
    const auto action = [this](const char* name, const char* caption, int id, auto handler) {
        auto* created = new TQdAction(QString::fromLatin1(caption), id, this);
        created->setObjectName(QString::fromLatin1(name));
        connect(created, &QAction::triggered, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
        return created;
    };
    ActNew = action("ActNew", "New", 9, &TFrmMain::ActNewExecute);
    ActOpen = action("ActOpen", "Open...", 8, &TFrmMain::ActOpenExecute);
    ActSave = action("ActSave", "Save", 4, &TFrmMain::ActSaveExecute);
    ActSaveAs = action("ActSaveAs", "Save as...", 10, &TFrmMain::ActSaveAsExecute);
    ActExit = action("ActExit", "Exit", 0, &QWidget::close);
    ActHelpAbout =
        action("ActHelpAbout", "About Norvex Quillkit...", 1, &TFrmMain::ActHelpAboutExecute);
    // Cascade and Tile are connected straight to their handlers below, without RunGuarded.
    ActWindowCascade = new TQdAction(QStringLiteral("Cascade"), 7, this);
    ActWindowTile = new TQdAction(QStringLiteral("Tile"), 8, this);
    ActWindowMinimizeAll =
        action("ActWindowMinimizeAll", "Minimize All", 9, &TFrmMain::ActWindowMinimizeAllExecute);
    ActWindowArrangeIcons = action("ActWindowArrangeIcons", "Arrange Icons", 6,
                                   &TFrmMain::ActWindowArrangeIconsExecute);
    ActWindowCascade->setObjectName(QStringLiteral("ActWindowCascade"));
    ActWindowTile->setObjectName(QStringLiteral("ActWindowTile"));
    connect(ActWindowCascade, &QAction::triggered, this, &TFrmMain::ActWindowCascadeExecute);
    connect(ActWindowTile, &QAction::triggered, this, &TFrmMain::ActWindowTileExecute);

    ActNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ActOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ActSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ActSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ActExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Their texts name the step: "Undo Volume", "Redo Delete Instrument".
    undoGroup_ = new QUndoGroup(this);
    // The group's actions enable themselves and change their text to follow whichever stack is
    // active.
    ActUndo = undoGroup_->createUndoAction(this, QStringLiteral("Undo"));
    ActUndo->setObjectName(QStringLiteral("ActUndo"));
    ActUndo->setShortcuts(QKeySequence::Undo);
    ActRedo = undoGroup_->createRedoAction(this, QStringLiteral("Redo"));
    ActRedo->setObjectName(QStringLiteral("ActRedo"));
    // Two keys for Redo: Ctrl+Y and Ctrl+Shift+Z both work.
    ActRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    ActClose = new QAction(QStringLiteral("Close"), this);
    ActClose->setObjectName(QStringLiteral("ActClose"));
    // The only owner of these keys: each document window gives up its own (see
    // CreateDocumentWindow), so they close the active document wherever the focus is.
    ActClose->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    connect(ActClose, &QAction::triggered, clientArea_, &QMdiArea::closeActiveSubWindow);
    ActClearRecentFiles = new QAction(QStringLiteral("Clear Recent Files"), this);
    ActClearRecentFiles->setObjectName(QStringLiteral("ActClearRecentFiles"));
    connect(ActClearRecentFiles, &QAction::triggered, this, [this] {
        UserSettings::ClearRecentFiles();
        UpdateRecentFilesMenu();
    });
    // A View menu switch: remembered per user, and told to every open window at once.
    const auto viewSwitch = [this](const char* name, const char* caption, bool on, const char* tip,
                                   void (*remember)(bool), void (TFrmSarvikFile::*apply)(bool)) {
        auto* toggle = new QAction(QString::fromLatin1(caption), this);
        toggle->setObjectName(QString::fromLatin1(name));
        toggle->setCheckable(true);
        toggle->setChecked(on);
        toggle->setStatusTip(QString::fromLatin1(tip));
        connect(toggle, &QAction::toggled, this, [this, remember, apply](bool shown) {
            remember(shown);
            for (TFrmBase* document : Documents()) {
                if (auto* sarvik = qobject_cast<TFrmSarvikFile*>(document)) {
                    (sarvik->*apply)(shown);
                }
            }
        });
        return toggle;
    };
    ActViewTimelines =
        viewSwitch("ActViewTimelines", "&Timelines", UserSettings::ShowTimelines(),
                   "Show each oscillator over time above its column",
                   UserSettings::SetShowTimelines, &TFrmSarvikFile::SetTimelinesShown);
    ActViewTextView = viewSwitch("ActViewTextView", "Te&xt View", UserSettings::ShowTextView(),
                                 "Show the text that Save writes beside the oscillators too",
                                 UserSettings::SetShowTextView, &TFrmSarvikFile::SetTextViewShown);
    // F8 toggles the text view, whichever window has the focus.
    ActViewTextView->setShortcut(QKeySequence(Qt::Key_F8));
    // Compare and Revert go through the same guarded helper as the file commands.
    ActCompareWithSaved = action("ActCompareWithSaved", "Compare with Saved", -1,
                                 &TFrmMain::ActCompareWithSavedExecute);
    ActCompareWithSaved->setStatusTip(
        QStringLiteral("Show the file on disk beside what Save would write"));
    ActRevertToSaved =
        action("ActRevertToSaved", "Revert to Saved", -1, &TFrmMain::ActRevertToSavedExecute);
    ActRevertToSaved->setStatusTip(
        QStringLiteral("Load the file again; Undo brings your changes back"));
    ActWindowNext = new QAction(QStringLiteral("Next Window"), this);
    ActWindowNext->setObjectName(QStringLiteral("ActWindowNext"));
    ActWindowNext->setShortcuts(QKeySequence::NextChild);
    connect(ActWindowNext, &QAction::triggered, clientArea_, &QMdiArea::activateNextSubWindow);
    ActWindowPrevious = new QAction(QStringLiteral("Previous Window"), this);
    ActWindowPrevious->setObjectName(QStringLiteral("ActWindowPrevious"));
    ActWindowPrevious->setShortcuts(QKeySequence::PreviousChild);
    connect(ActWindowPrevious, &QAction::triggered, clientArea_,
            &QMdiArea::activatePreviousSubWindow);
    // The keyboard's ways to a control's menu. X11 turns the Menu key into a menu of its
    // own before the key arrives, and the menu it opens then holds the keys; elsewhere,
    // and for Shift+F10 everywhere, this asks for it.
    ActContextMenu = new QAction(QStringLiteral("Context Menu"), this);
    ActContextMenu->setObjectName(QStringLiteral("ActContextMenu"));
    ActContextMenu->setShortcuts(
        {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    connect(ActContextMenu, &QAction::triggered, this, [] { OpenContextMenuOfFocus(); });
    // Added to the main window itself, so its keys work across the window though no menu lists the
    // action.
    addAction(ActContextMenu);
}

void TFrmMain::CreateMenus() {
    // The menu bar gets a font of its own, apart from the Tahoma the window uses.
    menuBar()->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addAction(ActNew);
    file->addAction(ActOpen);
    file->addSeparator();
    file->addAction(ActSave);
    file->addAction(ActSaveAs);
    // What this program adds comes after the classic items, and Exit last.
    file->addSeparator();
    file->addAction(ActClose);
    recentFilesMenu_ = file->addMenu(QStringLiteral("Recent Files"));
    recentFilesMenu_->setObjectName(QStringLiteral("RecentFiles1"));
    recentFilesMenu_->setToolTipsVisible(true);
    // Built now and again on each opening, so the list reflects files added by other windows or
    // another start of the editor.
    connect(recentFilesMenu_, &QMenu::aboutToShow, this, &TFrmMain::UpdateRecentFilesMenu);
    UpdateRecentFilesMenu();
    file->addAction(ActCompareWithSaved);
    file->addAction(ActRevertToSaved);
    // The file may have gone since the window last changed.
    connect(file, &QMenu::aboutToShow, this, &TFrmMain::UpdateSaveActions);
    file->addSeparator();
    file->addAction(ActExit);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->addAction(ActUndo);
    edit->addAction(ActRedo);

    // Kept for the skins the host may offer one day; there is only the default.
    QMenu* skin = menuBar()->addMenu(QStringLiteral("Skin"));
    skin->setObjectName(QStringLiteral("Skin1"));
    QAction* defaultSkin = skin->addAction(QStringLiteral("Default"));
    defaultSkin->setCheckable(true);
    defaultSkin->setChecked(true);
    // The menu exists, with its one checked item, but its title is hidden from the bar.
    skin->menuAction()->setVisible(false);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("View1"));
    view->addAction(ActViewTimelines);
    view->addAction(ActViewTextView);
    view->addAction(sound_->KeyboardAction());

    // Created here and not in CreateActions: it takes the main window as parent and its menu is
    // placed between View and Window.
    instrumentMenu_ = new TInstrumentMenu(this);
    menuBar()->addMenu(instrumentMenu_->Menu());

    QMenu* window = menuBar()->addMenu(QStringLiteral("Window"));
    window->setObjectName(QStringLiteral("mnuWindow"));
    window->addAction(ActWindowCascade);
    window->addAction(ActWindowTile);
    window->addAction(ActWindowMinimizeAll);
    window->addSeparator();
    window->addAction(ActWindowNext);
    window->addAction(ActWindowPrevious);
    windowMenu_ = window;
    // Holds only the list items that UpdateWindowMenu adds, so that it can remove exactly those
    // and leave the fixed commands above them.
    windowListGroup_ = new QActionGroup(this);
    connect(window, &QMenu::aboutToShow, this, &TFrmMain::UpdateWindowMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addAction(ActHelpAbout);
}

void TFrmMain::LoadSettings(RegistryReader& registry, const std::filesystem::path& programPath) {
    // Errors met while reading the settings are reported through ReportUnhandledError; the result
    // is the host's folder, empty when none is found.
    Settings.InstallDir = ::LoadSettings(programPath, registry, [](const std::string& message) {
        ReportUnhandledError(QString::fromLocal8Bit(message));
    });
    documents_->LoadDialogFolders(Settings.InstallDir);
}

void TFrmMain::ShowHostFolder() {
    // An empty install folder means no host: the status bar names the Samples folder that is
    // looked up in its place.
    if (Settings.InstallDir.empty()) {
        const QString samples = QDir::current().absoluteFilePath(QStringLiteral("Samples"));
        ShowStatus(QStringLiteral("No Norvex host found: wavesets are looked up in "
                                  "the Samples folder beside the current folder, %1")
                       .arg(QDir::toNativeSeparators(samples)));
    } else {
        ShowStatus(QStringLiteral("Norvex host: %1").arg(PathToText(Settings.InstallDir)));
    }
}

void TFrmMain::FitToDocumentWindow() {
    // Large enough to show one document window whole where the screen allows it, and
    // never larger than the screen.
    const QScreen* screen = this->screen();
    if (!screen) {
        return;
    }
    // The area's frame, and a pixel of room each way so that no scroll bar shows.
    const int around = 2 * clientArea_->frameWidth() + 2;
    const QSize document = DocumentWindowSize(*clientArea_, TFrmSarvikFile::DesignSize());
    const QSize wanted(document.width() + around, document.height() + around +
                                                      menuBar()->sizeHint().height() +
                                                      statusBar()->height());
    // The window manager's frame is not known before the window is shown.
    const QMargins managerFrame(4, 30, 4, 4);
    const QSize room = screen->availableGeometry().marginsRemoved(managerFrame).size();
    // boundedTo takes the smaller value in each dimension: wanting 900 by 700 with room for 1272
    // by 690 gives 900 by 690.
    resize(wanted.boundedTo(room));
}

void TFrmMain::LoadBackgroundTile() {
    const auto file = FindHostFile(Settings.InstallDir, "Skins\\Default\\BgTile.bmp");
    QPixmap tile;
    // A missing file, a failed load or an empty picture leaves the area's default background.
    if (file && tile.load(PathToText(*file)) && tile.width() > 0 && tile.height() > 0) {
        backgroundTile_ = tile;
        // The brush starts at the area's top-left corner and is painted afresh on scrolling.
        clientArea_->setBackground(QBrush(backgroundTile_));
    }
}

TFrmBase* TFrmMain::ActiveDocument() const {
    // currentSubWindow still names the last active window while another top-level window has the
    // focus, so File commands keep working from a dialog's aftermath.
    return DocumentOf(clientArea_->currentSubWindow());
}

// Most recently active first; subwindows holding no TFrmBase are left out.
QList<TFrmBase*> TFrmMain::Documents() const {
    QList<TFrmBase*> documents;
    for (QMdiSubWindow* window : MostRecentFirst(*clientArea_)) {
        if (TFrmBase* document = DocumentOf(window)) {
            documents << document;
        }
    }
    return documents;
}

void TFrmMain::UpdateSaveActions() {
    TFrmBase* document = ActiveDocument();
    // Undo and Redo follow the active document window.
    undoGroup_->setActiveStack(document ? document->UndoStack() : nullptr);
    ActSave->setEnabled(document != nullptr);
    ActSaveAs->setEnabled(document != nullptr);
    ActClose->setEnabled(document != nullptr);
    ActCompareWithSaved->setEnabled(TDocumentManager::CanCompareWithSaved(document));
    ActRevertToSaved->setEnabled(TDocumentManager::CanRevert(document));
    instrumentMenu_->SetDocument(qobject_cast<TFrmSarvikFile*>(document));
    documents_->DocumentsChanged();
    const std::filesystem::path file = document ? document->GetFileName() : std::filesystem::path();
    // The error_code form of absolute does not throw; a path it cannot make absolute does not stop
    // the update.
    std::error_code ec;
    documentPath_->SetFullText(
        file.empty() ? QString()
                     : QDir::toNativeSeparators(PathToText(std::filesystem::absolute(file, ec))));
}

void TFrmMain::UpdateWindowMenu() {
    // Deleting an action also takes it out of the group; the separator is owned by the group and
    // goes the same way.
    for (QAction* old : windowListGroup_->actions()) {
        windowMenu_->removeAction(old);
        delete old;
    }
    const QList<QMdiSubWindow*> windows = clientArea_->subWindowList();
    // The separator is added only when at least one window will be listed under it.
    if (!windows.isEmpty()) {
        auto* separator = new QAction(windowListGroup_);
        separator->setSeparator(true);
        windowMenu_->addAction(separator);
    }
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // The first nine items get mnemonics "&1" to "&9"; the tenth shows a plain "10" and so on.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        QAction* item =
            windowMenu_->addAction(QStringLiteral("%1 %2").arg(number, window->windowTitle()));
        windowListGroup_->addAction(item);
        item->setCheckable(true);
        item->setChecked(window == clientArea_->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, window] {
            // The item lives until the menu is next opened, so the window may have closed by the
            // time it is clicked; only a window still in the area is activated.
            if (clientArea_->subWindowList().contains(window)) {
                clientArea_->setActiveSubWindow(window);
            }
        });
    }
}

void TFrmMain::UpdateRecentFilesMenu() {
    // clear deletes the actions the menu owns; ActClearRecentFiles belongs to the main window and
    // survives to be added again below.
    recentFilesMenu_->clear();
    const QStringList files = UserSettings::RecentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // Only ten keys exist: "&1" to "&9", then "1&0" for the tenth entry and any entry after
        // it.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QAction* item = recentFilesMenu_->addAction(
            QStringLiteral("%1 %2").arg(number, RecentFileCaption(path)));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(QDir::toNativeSeparators(path));
        // The path is copied into the outer lambda, so the item keeps its own copy after files
        // goes out of scope.
        connect(item, &QAction::triggered, this,
                [this, path] { RunGuarded([this, &path] { documents_->OpenRecentFile(path); }); });
    }
    recentFilesMenu_->addSeparator();
    recentFilesMenu_->addAction(ActClearRecentFiles);
    ActClearRecentFiles->setEnabled(!files.isEmpty());
}

void TFrmMain::OfferUnsavedWork() {
    // The recovery offer decides what to show; the main window only supplies the chooser, a modal
    // dialog over the copies whose Answer is returned.
    OfferRecovery(*documents_, *recovery_, [this](const std::vector<RecoveryCopy>& copies) {
        TRecoverDialog dialog(copies, this);
        dialog.exec();
        return dialog.Answer();
    });
}

void TFrmMain::TakeHandedFiles(const QStringList& files) {
    if (isMinimized()) {
        // A minimized window is restored first, since raising and activating it alone would leave
        // it minimized.
        showNormal();
    }
    raise();
    activateWindow();
    documents_->OpenFiles(files);
}

void TFrmMain::OpenFile(const std::filesystem::path& path) {
    documents_->OpenFile(path);
}

TDIBImageList* TFrmMain::ImglstSkin() {
    // The knobs of every document window draw from these pictures, drawn when the
    // first window needs them: the empty main window shows none.
    if (!imglstSkin_) {
        // Drawn for the current screen's pixel ratio and handed to SetSkinImages as well; event
        // redraws them when the window moves to a screen of another ratio.
        imglstSkin_ = CreateSkinImages(devicePixelRatioF(), this);
        SetSkinImages(imglstSkin_);
    }
    return imglstSkin_;
}

TFrmBase* TFrmMain::CreateDocumentWindow() {
    // Called for its effect: the skin must exist before the new window's controls are built.
    ImglstSkin();
    auto* document =
        new TFrmSarvikFile({Settings.InstallDir, &documents_->WavesetDialog(), &sound_->Service(),
                            UserSettings::PreviewSamples, UserSettings::SetPreviewSamples,
                            UserSettings::ShowTimelines(), UserSettings::ShowTextView(),
                            UserSettings::TextViewWidth(), UserSettings::SetTextViewWidth});
    document->setWindowIcon(windowIcon());
    // Saving from the window goes through the document manager, the same way as File > Save.
    document->SetSaveCommand([this](TFrmBase& window) { return documents_->Save(window); });
    if (QUndoStack* history = document->UndoStack()) {
        // Joining the group is what lets UpdateSaveActions make this stack active later; a window
        // without a stack is not added.
        undoGroup_->addStack(history);
    }
    QMdiSubWindow* window = clientArea_->addSubWindow(document);
    window->setWindowIcon(windowIcon());
    // The window menu's items keep no keys: its Close would claim Ctrl+W and Ctrl+F4
    // beside File > Close, and a key with two owners does nothing.
    for (QAction* item : window->systemMenu()->actions()) {
        item->setShortcuts({});
    }
    // The caption follows the document; the path in the status bar follows too.
    connect(document, &QWidget::windowTitleChanged, this, &TFrmMain::UpdateSaveActions);
    connect(document, &TFrmBase::StatusMessage, this, &TFrmMain::ShowStatus);
    // Placed before it is shown, so it appears at its place and does not jump there.
    PlaceNewWindow(*clientArea_, *window);
    window->show();
    return document;
}

void TFrmMain::ActNewExecute() {
    // The new window is created, added and shown before NewFile fills it.
    CreateDocumentWindow()->NewFile();
}

void TFrmMain::ActOpenExecute() {
    documents_->Open();
}

void TFrmMain::ActSaveExecute() {
    if (TFrmBase* document = ActiveDocument()) {
        documents_->Save(*document);
    }
}

void TFrmMain::ActSaveAsExecute() {
    if (TFrmBase* document = ActiveDocument()) {
        documents_->SaveAs(*document);
    }
}

void TFrmMain::ActCompareWithSavedExecute() {
    // CanCompareWithSaved takes the possibly null document, so the check covers having no active
    // window too.
    if (TFrmBase* document = ActiveDocument(); TDocumentManager::CanCompareWithSaved(document)) {
        documents_->CompareWithSaved(*document);
    }
}

void TFrmMain::ActRevertToSavedExecute() {
    if (TFrmBase* document = ActiveDocument()) {
        documents_->Revert(*document);
    }
}

void TFrmMain::ShowDocument(TFrmBase& document) {
    // addSubWindow made the subwindow the document's parent; a document not inside a subwindow is
    // left as it is.
    auto* window = qobject_cast<QMdiSubWindow*>(document.parentWidget());
    if (!window) {
        return;
    }
    // A minimized or maximized window is returned to its normal size, so it is shown in place
    // among the others.
    if (window->isMinimized() || window->isMaximized()) {
        window->showNormal();
    }
    clientArea_->setActiveSubWindow(window);
    window->raise();
}

void TFrmMain::ShowStatus(const QString& text) {
    statusText_->SetFullText(text);
}

QString TFrmMain::StatusText() const {
    return statusText_->FullText();
}

void TFrmMain::ActHelpAboutExecute() {
    // The message also carries the sound part's own text and the Qt version the program runs with.
    AppPrompts().Message(
        {QStringLiteral("%1 %2\n\nAn editor for the instrument files of the Sarvik synthesizer.\n"
                        "Made with Qt %3.\n%4")
             .arg(QString::fromLatin1(ApplicationTitle), QString::fromLatin1(ApplicationVersion),
                  QString::fromLatin1(qVersion()), sound_->AboutText()),
         QString::fromLatin1(ApplicationTitle), MessageIcon::Application, MessageButtons::Ok,
         MessageAnswer::Ok});
}

void TFrmMain::ActWindowTileExecute() {
    TileWindows(*clientArea_);
}

void TFrmMain::ActWindowCascadeExecute() {
    CascadeWindows(*clientArea_);
}

void TFrmMain::ActWindowMinimizeAllExecute() {
    MinimizeAllWindows(*clientArea_);
}

void TFrmMain::ActWindowArrangeIconsExecute() {
    ArrangeIcons(*clientArea_);
}

// Documents lists the windows most recent first, so that is the order in which they ask; the
// second loop runs only when every modified window agreed.
void TFrmMain::closeEvent(QCloseEvent* event) {
    // Every modified window is asked before any is closed; the first No keeps them all.
    const QList<TFrmBase*> documents = Documents();
    for (TFrmBase* document : documents) {
        if (document->IsModified() && !document->ConfirmClose()) {
            event->ignore();
            return;
        }
    }
    for (TFrmBase* document : documents) {
        document->CloseConfirmed();
    }
    // Every document was saved or its loss confirmed: nothing is left to recover.
    recovery_->RemoveAll();
    recovery_->Flush();
    UserSettings::SetMainWindowGeometry(saveGeometry());
    documents_->RememberDialogFolders();
    event->accept();
    // Emitted only after the event is accepted, never when a window refuses.
    emit CloseAccepted();
}

bool TFrmMain::event(QEvent* event) {
    // Moved to a screen with another scale: draw the skin again so knobs stay crisp.
    if (event->type() == QEvent::ScreenChangeInternal && imglstSkin_) {
        FillSkinImages(*imglstSkin_, devicePixelRatioF());
    }
    return QMainWindow::event(event);
}

void TFrmMain::dragEnterEvent(QDragEnterEvent* event) {
    // The drag is accepted as soon as one local file is among the URLs; without one, nothing is
    // accepted and no drop follows.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void TFrmMain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drop is accepted before any file opens; URLs that are not local files are skipped, and
    // each local file is opened in its own RunGuarded call.
    event->acceptProposedAction();
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            RunGuarded([&] { documents_->OpenFile(TextToPath(url.toLocalFile())); });
        }
    }
}
