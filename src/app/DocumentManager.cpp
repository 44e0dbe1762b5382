/*
 * Opens, reloads, saves and compares document files for the windows the frame shows. OpenFile is
 * the one path into a window: it shows a file already open instead, turns away files not detected
 * as Sarvik and hands the rest to Load, which the outside-change watcher also calls to reload.
 * Save and SaveAs both pass through SaveUnderNewName and Write, which ask before overwriting and
 * restore the window's name on any failure. Open and Save as share sarvikDialog_'s settings, so a
 * folder chosen in one is where the other starts.
 */
#include "app/DocumentManager.h"

#include "app/CompareDialog.h"
#include "app/DocumentFrame.h"
#include "app/OutsideChanges.h"
#include "app/UserSettings.h"
#include "base/FileNames.h"
#include "base/RecoveryCopies.h"
#include "base/SameFile.h"
#include "base/TextFile.h"
#include "document/FileTypeDetection.h"
#include "host/HostPaths.h"
#include "uikit/BaseFrm.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Pairs of description and pattern, separated by bars: Sarvik files first, so FilterIndex 0
// selects them.
const QString SarvikFilter = QStringLiteral("Sarvik Files (*.txt)|*.txt|All Files (*.*)|*.*");
// Keys under which UserSettings keeps each dialog's folder.
const QString SarvikFolderKey = QStringLiteral("Sarvik");
const QString WavesetFolderKey = QStringLiteral("Waveset");

// Made absolute so that the recent list never depends on the working directory at the time of
// opening.
void RememberRecentFile(const std::filesystem::path& path) {
    UserSettings::AddRecentFile(PathToText(std::filesystem::absolute(path)));
}

} // namespace

// The watcher reloads a document under the name it has at that moment, and is a child of this
// object, so Qt deletes it with the manager. Each dialog's folder and Kept stay empty until
// LoadDialogFolders.
TDocumentManager::TDocumentManager(TDocumentFrame& frame, QObject* parent)
    : QObject(parent), frame_(frame),
      outsideChanges_(new TOutsideChanges(
          frame, [this](TFrmBase& document) { Load(document, document.GetFileName()); }, this)),
      sarvikDialog_{{}, SarvikFolderKey, {}}, wavesetDialog_{{}, WavesetFolderKey, {}} {}

// The error code keeps is_directory from throwing; an error counts as no Samples folder.
void TDocumentManager::LoadDialogFolders(const std::filesystem::path& installDir) {
    const std::filesystem::path samples = HostPath(installDir, "Samples\\");
    std::error_code ec;
    // Without a host and without a Samples folder here, the user's documents are
    // the likelier start than a folder that does not exist.
    // Named as the system writes folders: with backslashes on Windows.
    const QString start = QDir::toNativeSeparators(
        installDir.empty() && !std::filesystem::is_directory(samples, ec)
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            : QDir::cleanPath(PathToText(samples)));
    // A remembered folder wins only while it is still a directory; otherwise the dialog falls back
    // to the computed start.
    for (RememberedDialog* dialog : {&sarvikDialog_, &wavesetDialog_}) {
        const QString folder = UserSettings::DialogFolder(dialog->Key);
        dialog->Settings.InitialDir =
            !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : start;
        // Kept equals the start, so RememberDialogFolders writes nothing until a dialog's choice
        // changes InitialDir.
        dialog->Kept = dialog->Settings.InitialDir;
    }
}

void TDocumentManager::RememberDialogFolders() {
    // Until a choice moves it, a dialog's start (the host's Samples folder) is not
    // written: a host found later still gives it.
    for (RememberedDialog* dialog : {&sarvikDialog_, &wavesetDialog_}) {
        // Writes only a folder that differs from the last one kept, so an unchanged start is never
        // stored.
        if (dialog->Settings.InitialDir != dialog->Kept) {
            UserSettings::SetDialogFolder(dialog->Key, dialog->Settings.InitialDir);
            dialog->Kept = dialog->Settings.InitialDir;
        }
    }
}

void TDocumentManager::Open() {
    FileDialogSettings& dialog = sarvikDialog_.Settings;
    // Cleared so the dialog offers no name left over from an earlier Save as in the shared
    // settings.
    dialog.FileName.clear();
    dialog.Title = QStringLiteral("Open");
    dialog.Filter = SarvikFilter;
    dialog.FilterIndex = 0;
    if (!AppPrompts().RunOpenDialog(dialog)) {
        return;
    }
    RememberChosenFolder(dialog);
    // Written at once, so the chosen folder survives even if opening the file then fails.
    RememberDialogFolders();
    OpenFile(TextToPath(dialog.FileName));
}

void TDocumentManager::OpenFile(const std::filesystem::path& path) {
    for (TFrmBase* document : frame_.Documents()) {
        // IsSameFile compares the files rather than the texts of their names, so one file reached
        // by two spellings is still shown in its existing window.
        if (IsSameFile(document->GetFileName(), path)) {
            frame_.ShowDocument(*document);
            // The file is checked for outside changes here, because nothing is loaded for an
            // already open file.
            outsideChanges_->CheckDocument(*document);
            RememberRecentFile(path);
            return;
        }
    }
    // Checked before any window is created, so an unsupported file leaves no empty window behind.
    if (DetectFileType(path) != FileType::Sarvik) {
        AppPrompts().Message(
            {QStringLiteral("File type not detected. Not a supported Norvex file?"),
             QStringLiteral("Open"), MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok,
             QStringLiteral("File: %1").arg(PathToText(path))});
        return;
    }
    Load(*frame_.CreateDocumentWindow(), path);
    // Reached only when Load did not throw, so a file that failed with an exception is not added
    // to the recent list.
    RememberRecentFile(path);
}

void TDocumentManager::OpenFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        // Named as the system names files (with backslashes on Windows), as Open does.
        RunGuarded([&] {
            OpenFile(TextToPath(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
        });
    }
}

void TDocumentManager::OpenRecentFile(const QString& path) {
    // isFile is false both for a missing path and for a folder, and either is dropped from the
    // list.
    if (!QFileInfo(path).isFile()) {
        UserSettings::RemoveRecentFile(path);
        AppPrompts().Message({QStringLiteral("%1 no longer exists. It is removed from the "
                                             "recent files.")
                                  .arg(QDir::toNativeSeparators(path)),
                              QStringLiteral("Open"), MessageIcon::Warning, MessageButtons::Ok,
                              MessageAnswer::Ok});
        return;
    }
    OpenFile(TextToPath(path));
}

void TDocumentManager::Load(TFrmBase& document, std::filesystem::path path) {
    // The window is emptied first, so a reload never keeps text from the previous contents.
    document.NewFile();
    document.SetFileName(path);
    document.SetOutsideChangeKept(false);
    // A window must never stay bound to a file it could not read: Save would then
    // overwrite that file with what little was read.
    bool loaded = false;
    try {
        loaded = document.LoadFromFile(path);
    } catch (...) {
        // Unbound before the exception leaves, for the same reason a failed load unbinds it.
        document.SetFileName({});
        throw;
    }
    // A failed load unbinds the name; the caption must say so.
    document.SetFileName(loaded ? document.GetFileName() : std::filesystem::path());
}

TDocumentManager::Restored TDocumentManager::Restore(const RecoveryCopy& copy) {
    // Follows the same steps as Load, but with the recovery copy's text instead of the file.
    TFrmBase& document = *frame_.CreateDocumentWindow();
    document.NewFile();
    document.SetFileName(copy.File);
    document.SetOutsideChangeKept(false);
    const bool whole = document.LoadRecovered(copy.File, copy.Known, copy.Text);
    // A text not read whole leaves the window untitled; the caption must say so.
    document.SetFileName(whole ? copy.File : std::filesystem::path());
    // The new window's file joins the watched set.
    DocumentsChanged();
    return {document, whole};
}

bool TDocumentManager::Save(TFrmBase& document) {
    if (!document.CanSave(true, true)) {
        return false;
    }
    // An untitled window has nowhere to write, so Save turns into Save as.
    return document.GetFileName().empty() ? SaveUnderNewName(document) : Write(document);
}

bool TDocumentManager::SaveAs(TFrmBase& document) {
    return document.CanSave(true, true) && SaveUnderNewName(document);
}

bool TDocumentManager::SaveUnderNewName(TFrmBase& document) {
    FileDialogSettings& dialog = sarvikDialog_.Settings;
    // Prefilled with the current name; an untitled window gives an empty one.
    dialog.FileName = PathToText(document.GetFileName());
    dialog.Title = QStringLiteral("Save as");
    dialog.Filter = SarvikFilter;
    dialog.FilterIndex = 0;
    if (!AppPrompts().RunSaveDialog(dialog)) {
        return false;
    }
    RememberChosenFolder(dialog);
    RememberDialogFolders();
    const std::filesystem::path confirmed = TextToPath(dialog.FileName);
    const std::filesystem::path name = Utf8ToPath(WithTxtExtension(PathToUtf8(confirmed)));
    // The dialog asked about the name as typed; a changed name that exists is asked about here.
    std::error_code ec;
    // Only when the extension step changed the name does this second question arise; an error from
    // exists counts as no such file, so nothing is asked.
    if (name != confirmed && std::filesystem::exists(name, ec) &&
        AppPrompts().Message(
            {QStringLiteral("%1 already exists. Replace it?").arg(PathToText(name)),
             QStringLiteral("Save as"), MessageIcon::Warning, MessageButtons::YesNo,
             MessageAnswer::No}) != MessageAnswer::Yes) {
        return false;
    }
    // Kept so that every failing path below can put the old name back.
    const std::filesystem::path previous = document.GetFileName();
    document.SetFileName(name);
    // The name the window holds after SetFileName is what counts, not the one passed in.
    if (document.GetFileName().empty()) {
        AppPrompts().Message({QStringLiteral("File name not given. Cannot save."),
                              QStringLiteral("Save"), MessageIcon::Warning, MessageButtons::Ok,
                              MessageAnswer::Ok});
        document.SetFileName(previous);
        return false;
    }
    // Nothing written, nothing renamed: a failed save keeps the window as it was.
    bool saved = false;
    try {
        saved = Write(document);
    } catch (...) {
        document.SetFileName(previous);
        throw;
    }
    // A false result from Write, including the user's Cancel, also restores the old name.
    if (!saved) {
        document.SetFileName(previous);
    }
    return saved;
}

bool TDocumentManager::Write(TFrmBase& document) {
    // Cancel is the default answer, so dismissing the question writes nothing.
    if (document.ChangedOnDisk()) {
        // Nothing is written over another program's change without the user's word.
        const MessageAnswer answer = AppPrompts().Message(
            {QStringLiteral("%1 has been changed by another program since it was opened. "
                            "Overwrite it?")
                 .arg(PathToText(document.GetFileName())),
             QStringLiteral("Save"), MessageIcon::Warning, MessageButtons::OverwriteSaveAsCancel,
             MessageAnswer::Cancel});
        if (answer == MessageAnswer::SaveAs) {
            // Save as leads back into Write under the new name, with its own dialog and questions.
            return SaveUnderNewName(document);
        }
        if (answer != MessageAnswer::Overwrite) {
            return false;
        }
    }
    if (!document.SaveToFile({})) {
        return false;
    }
    // After a successful write the window matches the file, so an earlier kept outside change no
    // longer applies.
    document.SetOutsideChangeKept(false);
    RememberRecentFile(document.GetFileName());
    QString saved = QStringLiteral("Saved %1").arg(PathToText(document.GetFileName()));
    // For instance "Saved C:\a.txt, but " followed by the window's remark.
    if (const std::string remark = document.SaveRemark(); !remark.empty()) {
        saved += QStringLiteral(", but ") + QString::fromStdString(remark);
    }
    frame_.ShowStatus(saved);
    return true;
}

bool TDocumentManager::CanCompareWithSaved(const TFrmBase* document) {
    // Accepts null, so a menu can ask with no active window.
    return document && document->IsModified() && !document->GetFileName().empty();
}

bool TDocumentManager::CanRevert(const TFrmBase* document) {
    std::error_code ec;
    // The undo stack is required because Revert is done as a step of the window's history; a
    // file-system error counts as no file.
    return CanCompareWithSaved(document) && document->UndoStack() &&
           std::filesystem::is_regular_file(document->GetFileName(), ec);
}

TCompareDialog* TDocumentManager::CompareWithSaved(TFrmBase& document) {
    const std::filesystem::path file = document.GetFileName();
    if (file.empty()) {
        return nullptr;
    }
    // A file that is gone or unreadable is told by the message of its error.
    const std::string disk = ReadFileBytes(file);
    auto* dialog = new TCompareDialog(PathToText(file.filename()), disk, document.TextToSave(),
                                      document.ChangedOnDisk(), document.window());
    // Qt deletes the dialog when it closes, so the returned pointer holds only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // ApplicationModal blocks the other windows, while show returns at once and leaves the dialog
    // running.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

bool TDocumentManager::Revert(TFrmBase& document) {
    const std::filesystem::path file = document.GetFileName();
    if (!CanRevert(&document)) {
        // An untitled or unmodified window gets no message; only a modified one with a file name
        // is told.
        if (!file.empty() && document.IsModified()) {
            AppPrompts().Message({QStringLiteral("%1 no longer exists: there is nothing to "
                                                 "revert to.")
                                      .arg(PathToText(file)),
                                  QStringLiteral("Revert to Saved"), MessageIcon::Warning,
                                  MessageButtons::Ok, MessageAnswer::Ok});
        }
        return false;
    }
    if (AppPrompts().Message({QStringLiteral("Revert %1 to the saved version? Your changes are "
                                             "kept in the undo history.")
                                  .arg(PathToText(file)),
                              QStringLiteral("Revert to Saved"), MessageIcon::Question,
                              MessageButtons::YesNo, MessageAnswer::No}) != MessageAnswer::Yes) {
        return false;
    }
    // When RevertToSaved fails, the window, the outside-change flag and the watched files are all
    // left as they were.
    if (!document.RevertToSaved()) {
        return false;
    }
    // The window holds the file as it is now: a change by another program is asked
    // about again.
    document.SetOutsideChangeKept(false);
    // Watched afresh, so the reloaded file's present state is the new baseline.
    outsideChanges_->WatchDocumentFiles();
    frame_.ShowStatus(
        QStringLiteral("Reverted to %1; Undo brings your changes back").arg(PathToText(file)));
    return true;
}

void TDocumentManager::DocumentsChanged() {
    // Called after windows appear, close or change their names, so the watched set follows them.
    outsideChanges_->WatchDocumentFiles();
}
