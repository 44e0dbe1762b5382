/*
 * Runs the waveset open dialog and turns the chosen file into the name the document stores. A file
 * inside the host's Samples folder keeps its path relative to that folder; any other file is
 * reduced to its file name. A name that IsEncodable rejects is refused with a warning before any
 * copy is offered. For a file from outside, the user picks copying it into Samples, keeping the
 * name only, or cancelling.
 */
#include "editor/WavesetBrowser.h"

#include "base/FileNames.h"
#include "base/FolderCopy.h"
#include "base/TextFile.h"
#include "host/HostPaths.h"
#include "uikit/ByteText.h"

namespace {

const QString WavesetFilter =
    QStringLiteral("Waveset Files (*.nsp;*.sf2)|*.nsp;*.sf2|Norvex Sampler Files (*.nsp)|*.nsp|"
                   "Soundfont2 Files (*.sf2)|*.sf2|All Files (*.*)|*.*");

// Asks what to do with a waveset outside the Samples folder, copying it there when so
// answered: true to go on and use its name, false to change nothing.
bool OfferCopyIntoSamples(const std::filesystem::path& chosen,
                          const std::filesystem::path& samples) {
    const QString file = PathToText(chosen);
    const QString folder = PathToText(samples);
    const MessageAnswer answer = AppPrompts().Message(
        {QStringLiteral("%1 lies outside the Samples folder, %2, where the host looks for "
                        "wavesets. Copy it there?")
             .arg(file, folder),
         QStringLiteral("Select Waveset"), MessageIcon::Question,
         MessageButtons::CopyNameOnlyCancel, MessageAnswer::Copy,
         QStringLiteral("With the name only, the host finds the waveset only where a file of "
                        "that name is in the Samples folder.")});
    // NameOnly goes on without copying, Copy tries the copy, and any other answer, such as Cancel,
    // stops with nothing changed.
    if (answer == MessageAnswer::NameOnly) {
        return true;
    }
    if (answer != MessageAnswer::Copy) {
        return false;
    }
    try {
        // The first copy does not overwrite; only when a different file of that name is already
        // there is the user asked, and Yes repeats the copy with overwriting allowed.
        if (CopyIntoFolder(chosen, samples, false) == CopyResult::DifferentFileThere) {
            const MessageAnswer replace = AppPrompts().Message(
                {QStringLiteral("The Samples folder already holds a different file named %1. "
                                "Replace it?")
                     .arg(PathToText(chosen.filename())),
                 QStringLiteral("Select Waveset"), MessageIcon::Warning, MessageButtons::YesNo,
                 MessageAnswer::No});
            if (replace != MessageAnswer::Yes) {
                return false;
            }
            CopyIntoFolder(chosen, samples, true);
        }
    } catch (const FileError& error) {
        AppPrompts().Message({QString::fromLocal8Bit(error.what()),
                              QStringLiteral("Select Waveset"), MessageIcon::Warning,
                              MessageButtons::Ok, MessageAnswer::Ok});
        return false;
    }
    return true;
}

} // namespace

std::optional<std::string> BrowseForWaveset(FileDialogSettings& dialog,
                                            const std::filesystem::path& installDir,
                                            const std::string& currentFile) {
    // The dialog opens on the current name; FilterIndex 0 picks the first filter entry.
    dialog.FileName = BytesToText(currentFile);
    dialog.Title = QStringLiteral("Select Waveset");
    dialog.Filter = WavesetFilter;
    dialog.FilterIndex = 0;
    if (!AppPrompts().RunOpenDialog(dialog)) {
        return std::nullopt;
    }
    RememberChosenFolder(dialog);
    const std::filesystem::path chosen = TextToPath(dialog.FileName);
    const std::filesystem::path samples = HostPath(installDir, "Samples");
    const std::optional<std::filesystem::path> inside = PathInsideFolder(samples, chosen);
    QString name;
    // A relative path's components are joined with backslashes whatever the platform's separator,
    // e.g. GM and bank.sf2 give "GM\bank.sf2".
    if (inside) {
        for (const std::filesystem::path& component : *inside) {
            name += (name.isEmpty() ? QString() : QStringLiteral("\\")) +
                    QString::fromStdString(PathToUtf8(component));
        }
    } else {
        name = QString::fromStdString(PathToUtf8(chosen.filename()));
    }
    // The name is checked before any copy is offered, so a name that cannot be written never
    // causes a file to be copied.
    if (!IsEncodable(name)) {
        AppPrompts().Message(
            {QStringLiteral("The name %1 cannot be written into a Sarvik file. Please rename "
                            "the waveset file.")
                 .arg(name),
             QStringLiteral("Select Waveset"), MessageIcon::Warning, MessageButtons::Ok,
             MessageAnswer::Ok});
        return std::nullopt;
    }
    if (!inside && !OfferCopyIntoSamples(chosen, samples)) {
        return std::nullopt;
    }
    return TextToBytes(name);
}
