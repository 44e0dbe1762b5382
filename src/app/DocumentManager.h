#pragma once

#include "uikit/Prompts.h"

#include <QObject>
#include <QStringList>

#include <filesystem>

class TCompareDialog;
class TDocumentFrame;
class TFrmBase;
class TOutsideChanges;
struct RecoveryCopy;

// The documents' files: opening (a file already open is shown, not opened twice),
// loading and reloading, saving and its questions, the recent files, the open and
// save dialogs and their folders, and changes other programs make to open files.
// The frame it is given shows the document windows.
class TDocumentManager : public QObject {
    Q_OBJECT
  public:
    explicit TDocumentManager(TDocumentFrame& frame, QObject* parent = nullptr);

    // The dialogs start in the host's Samples folder, or in the folder a file was last
    // chosen in (remembered per user).
    void LoadDialogFolders(const std::filesystem::path& installDir);
    // Remembers the folder of each dialog whose choice moved it.
    void RememberDialogFolders();
    // Open and Save as, which share one folder: that of Sarvik files.
    FileDialogSettings& SarvikDialog() { return sarvikDialog_.Settings; }
    // The document windows' dialog for wavesets, whose folder is that of the banks.
    FileDialogSettings& WavesetDialog() { return wavesetDialog_.Settings; }

    // The Open command: the dialog, then OpenFile.
    void Open();
    // The part of Open that follows the dialog; also used for dropped files, files
    // named on the command line and recent files.
    void OpenFile(const std::filesystem::path& path);
    // Opens each file as OpenFile does; a file that fails gets its message and the
    // others still open.
    void OpenFiles(const QStringList& paths);
    // A recent file that no longer exists is dropped from the list, with a message.
    void OpenRecentFile(const QString& path);

    // A window with unsaved work kept for recovery, bound to its file (or untitled),
    // modified, its history starting there; whether every line was read back.
    struct Restored {
        TFrmBase& Document;
        bool Whole;
    };
    Restored Restore(const RecoveryCopy& copy);

    // Save and Save as of `document`; true when it was written.
    bool Save(TFrmBase& document);
    bool SaveAs(TFrmBase& document);

    // File > Compare with Saved: the file on disk beside what Save would write, in a
    // dialog of its own (closed with Escape), returned.
    TCompareDialog* CompareWithSaved(TFrmBase& document);
    // File > Revert to Saved: asks, then loads the file again as one step of the
    // window's history; true when it did.
    bool Revert(TFrmBase& document);
    // Whether the commands can work on `document`: it is modified and has a file (that
    // exists, for Revert).
    static bool CanCompareWithSaved(const TFrmBase* document);
    static bool CanRevert(const TFrmBase* document);

    // The documents or their names changed: their files are watched afresh.
    void DocumentsChanged();
    TOutsideChanges& OutsideChanges() const { return *outsideChanges_; }

  private:
    void Load(TFrmBase& document, std::filesystem::path path);
    bool SaveUnderNewName(TFrmBase& document);
    bool Write(TFrmBase& document);

    // A dialog, the user setting its folder is kept in, and the folder last kept there
    // (or its start), so that only a move is written.
    struct RememberedDialog {
        FileDialogSettings Settings;
        QString Key;
        QString Kept;
    };

    TDocumentFrame& frame_;
    TOutsideChanges* outsideChanges_;
    RememberedDialog sarvikDialog_;
    RememberedDialog wavesetDialog_;
};
