#pragma once

#include "app/DocumentFrame.h"
#include "base/Version.h"
#include "uikit/ApplicationTitle.h"

#include <QMainWindow>
#include <QPixmap>

#include <filesystem>

class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;
class QUndoGroup;
class RegistryReader;
class TDIBImageList;
class TInstrumentMenu;
class TAppSound;
class TDocumentManager;
class TElidedLabel;
class TFrmBase;
class TQdAction;
class TRecoveryKeeper;

// The program's one main window: a frame of document windows with the file and
// window commands. What the file commands do to the documents' files is the
// document manager's.
class TFrmMain : public QMainWindow, public TDocumentFrame {
    Q_OBJECT
  public:
    // `programPath` names the settings file; `registry` is where the host is found.
    TFrmMain(RegistryReader& registry, const std::filesystem::path& programPath,
             QWidget* parent = nullptr);
    ~TFrmMain() override;

    QMdiArea* ClientArea() const { return clientArea_; }
    TDocumentManager& DocumentManager() const { return *documents_; }
    TRecoveryKeeper& RecoveryKeeper() const { return *recovery_; }
    const QPixmap& BackgroundTile() const { return backgroundTile_; }
    // The skin, drawn at the first call.
    TDIBImageList* ImglstSkin();
    TFrmBase* ActiveDocument() const;

    // The document frame: the document windows in the client area.
    QList<TFrmBase*> Documents() const override;
    TFrmBase* CreateDocumentWindow() override;
    void ShowDocument(TFrmBase& document) override;
    void ShowStatus(const QString& text) override;

    // At start-up: offers back, in "Recover unsaved work", what editors that ended
    // without saving left for recovery.
    void OfferUnsavedWork();

    // Files another start of the editor handed over: opened as Open does, and the
    // window comes to the front.
    void TakeHandedFiles(const QStringList& files);

    // Opens as File > Open does after its dialog (the document manager's OpenFile).
    void OpenFile(const std::filesystem::path& path);

    QMenu* RecentFilesMenu() const { return recentFilesMenu_; }
    QMenu* WindowMenu() const { return windowMenu_; }
    TElidedLabel* DocumentPathLabel() const { return documentPath_; }
    // The sound service, its status label and the Keyboard dock.
    TAppSound& Sound() const { return *sound_; }
    // The status bar's message, whole.
    QString StatusText() const;
    // Fills the Window menu's list of documents and the Recent Files menu afresh, as
    // they are each time they open.
    void UpdateWindowMenu();
    void UpdateRecentFilesMenu();

    TQdAction* ActNew;
    TQdAction* ActOpen;
    TQdAction* ActSave;
    TQdAction* ActSaveAs;
    TQdAction* ActExit;
    TQdAction* ActHelpAbout;
    TQdAction* ActWindowCascade;
    TQdAction* ActWindowTile;
    TQdAction* ActWindowMinimizeAll;
    TQdAction* ActWindowArrangeIcons;
    QAction* ActUndo;
    QAction* ActRedo;
    QAction* ActClose;
    QAction* ActClearRecentFiles;
    // View > Timelines: the Oscillators pages show their timelines (remembered).
    QAction* ActViewTimelines;
    QAction* ActViewTextView;
    TQdAction* ActCompareWithSaved;
    TQdAction* ActRevertToSaved;
    QAction* ActWindowNext;
    QAction* ActWindowPrevious;
    // Shift+F10 and the Menu key: the focused control's menu.
    QAction* ActContextMenu;

  signals:
    // The program is closing: every document was saved or its loss confirmed.
    void CloseAccepted();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void CreateActions();
    void CreateMenus();
    void LoadSettings(RegistryReader& registry, const std::filesystem::path& programPath);
    void LoadBackgroundTile();
    void UpdateSaveActions();
    void FitToDocumentWindow();
    void ShowHostFolder();

    void ActNewExecute();
    void ActOpenExecute();
    void ActSaveExecute();
    void ActSaveAsExecute();
    void ActCompareWithSavedExecute();
    void ActRevertToSavedExecute();
    void ActHelpAboutExecute();
    void ActWindowTileExecute();
    void ActWindowCascadeExecute();
    void ActWindowMinimizeAllExecute();
    void ActWindowArrangeIconsExecute();

    QMdiArea* clientArea_;
    QUndoGroup* undoGroup_ = nullptr;
    TDocumentManager* documents_;
    TRecoveryKeeper* recovery_ = nullptr;
    QPixmap backgroundTile_;
    TDIBImageList* imglstSkin_ = nullptr;
    QMenu* recentFilesMenu_ = nullptr;
    TInstrumentMenu* instrumentMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QActionGroup* windowListGroup_ = nullptr;
    TElidedLabel* statusText_ = nullptr;
    TElidedLabel* documentPath_ = nullptr;
    TAppSound* sound_ = nullptr;
};

// The main window, while it exists.
extern TFrmMain* FrmMain;
