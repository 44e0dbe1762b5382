/*
 * Hands out the program's prompts: the one installed by SetAppPrompts when there is one, otherwise
 * a single QtPrompts made on first use. It also records a chosen file's folder as the dialog's
 * next starting folder.
 */
#include "uikit/Prompts.h"

#include <QDir>
#include <QFileInfo>

#include "uikit/QtPrompts.h"

namespace {

Prompts* installed = nullptr;

} // namespace

Prompts& AppPrompts() {
    static QtPrompts real;
    return installed ? *installed : real;
}

void SetAppPrompts(Prompts* prompts) {
    installed = prompts;
}

void RememberChosenFolder(FileDialogSettings& dialog) {
    const QString folder = QFileInfo(dialog.FileName).absolutePath();
    // An empty file name leaves the folder as it was, as does a folder that no longer exists.
    if (!dialog.FileName.isEmpty() && QFileInfo(folder).isDir()) {
        // As the system writes folders: with backslashes on Windows.
        dialog.InitialDir = QDir::toNativeSeparators(folder);
    }
}
