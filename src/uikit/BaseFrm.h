#pragma once

#include "base/FileFingerprint.h"

#include <QString>
#include <QUndoStack>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The common base of document windows: what the main window may ask of any of them.
// The defaults are neutral: such a window can be named and closed, but never loads
// or writes anything. The caption reads "file (kind)" with "*" while modified.
class TFrmBase : public QWidget {
    Q_OBJECT
  public:
    explicit TFrmBase(QWidget* parent = nullptr);

    // Takes the current caption as the kind of window and shows an untitled document.
    // Derived windows call it at the end of their construction.
    virtual void FormCreate();

    virtual std::filesystem::path GetFileName() const;
    // Binds the document to `fileName` (empty: untitled) and rebuilds the caption.
    virtual void SetFileName(const std::filesystem::path& fileName);
    virtual bool CanSave(bool reportProblem, bool focusProblem);
    // An empty name means the window's own file name.
    virtual bool SaveToFile(const std::filesystem::path& fileName);
    // What the last save could not keep of the file (its owner, say), for the status
    // line; empty when it kept everything.
    virtual std::string SaveRemark() const { return {}; }
    virtual bool LoadFromFile(const std::filesystem::path& fileName);
    // Puts back unsaved work kept for recovery: the text, bound to `fileName` (empty:
    // untitled) as the document knew the file then; the window is modified and its
    // history starts there. False when the text could not be read whole (the window is
    // then untitled), or the window loads nothing.
    virtual bool LoadRecovered(const std::filesystem::path& fileName,
                               const std::optional<FileFingerprint>& known, std::string_view text) {
        static_cast<void>(fileName);
        static_cast<void>(known);
        static_cast<void>(text);
        return false;
    }
    virtual void NewFile();
    // Asks whether a modified window may be closed: Yes allows it, Save allows it once
    // the document was saved, No (the default) keeps the window.
    virtual bool ConfirmClose();
    // How the window's owner saves it (Save, or Save as when untitled); true when
    // the document was written. Without one, the close question offers no Save.
    void SetSaveCommand(std::function<bool(TFrmBase&)> save) { save_ = std::move(save); }
    virtual bool IsModified() const;
    // Whether another program changed the window's file since it was loaded or saved.
    virtual bool ChangedOnDisk() const;
    // The window's undo history; none by default.
    virtual QUndoStack* UndoStack() const { return nullptr; }
    // The window's file as its document last read or wrote it; none by default.
    virtual std::optional<FileFingerprint> KnownFile() const { return std::nullopt; }
    // A count that moves with every change of the document, so that an unchanged one
    // need not be written out again; none where the window does not count.
    virtual std::optional<std::uint64_t> Revision() const { return std::nullopt; }
    // The bytes that saving would write now; none by default.
    virtual std::string TextToSave() const { return {}; }
    // Loads the window's file again as one step of its history, which undo takes back;
    // false when the window cannot (no file, no history).
    virtual bool RevertToSaved() { return false; }

    // The user chose to keep this window's edits over a change on disk; asked again
    // only once the window has loaded or saved its file afresh.
    bool OutsideChangeKept() const { return outsideChangeKept_; }
    void SetOutsideChangeKept(bool kept) { outsideChangeKept_ = kept; }

    const QString& BaseCaption() const { return baseCaption_; }

    // Closes without asking, after the user has already agreed.
    void CloseConfirmed();

  signals:
    // A short word for the status line: why a command did nothing, say.
    void StatusMessage(const QString& text);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QString baseCaption_;
    std::function<bool(TFrmBase&)> save_;
    bool closeConfirmed_ = false;
    bool outsideChangeKept_ = false;
};
