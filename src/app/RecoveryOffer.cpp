/*
 * Finds the recovery copies whose writing editor no longer runs, and lets the user restore,
 * discard or postpone them at start-up. OfferRecovery asks through the given question and confirms
 * a Discard with a Yes/No prompt that defaults to No. On Restore it reopens each copy through the
 * document manager and hands each wholly read one to the keeper. On a confirmed Discard it removes
 * every copy from the folder.
 */
#include "app/RecoveryOffer.h"

#include "app/DocumentManager.h"
#include "app/RecoveryKeeper.h"
#include "base/RecoveryCopies.h"
#include "uikit/BaseFrm.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"
#include "uikit/Prompts.h"

#include <algorithm>

namespace {

const QString Caption = QStringLiteral("Recover unsaved work");

// The count only picks the wording: 1 gives the singular, and 3 gives "the unsaved work of 3
// documents".
bool ConfirmDiscard(std::size_t count) {
    const QString what = count == 1 ? QStringLiteral("the unsaved work of 1 document")
                                    : QStringLiteral("the unsaved work of %1 documents").arg(count);
    return AppPrompts().Message(
               {QStringLiteral("Discard %1? It cannot be recovered afterwards.").arg(what), Caption,
                MessageIcon::Warning, MessageButtons::YesNo, MessageAnswer::No}) ==
           MessageAnswer::Yes;
}

} // namespace

std::vector<RecoveryCopy> OrphanedRecoveryCopies(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return {};
    }
    std::vector<RecoveryCopy> copies = RecoveryCopies(folder);
    // Copies that WriterRunning reports as belonging to a live editor are dropped, so another
    // running editor's work is never offered here.
    std::erase_if(copies, [](const RecoveryCopy& copy) { return WriterRunning(copy); });
    return copies;
}

void OfferRecovery(TDocumentManager& documents, TRecoveryKeeper& keeper,
                   const RecoveryQuestion& ask) {
    const std::vector<RecoveryCopy> copies = OrphanedRecoveryCopies(keeper.Folder());
    if (copies.empty()) {
        return;
    }
    RecoveryAnswer answer = ask(copies);
    // A Discard not confirmed asks again: nothing is lost by a slip.
    while (answer == RecoveryAnswer::Discard && !ConfirmDiscard(copies.size())) {
        answer = ask(copies);
    }
    switch (answer) {
    case RecoveryAnswer::Restore:
        for (const RecoveryCopy& copy : copies) {
            // Each copy is wrapped on its own rather than the whole loop, so what RunGuarded does
            // with one copy's failure stays apart from the others.
            RunGuarded([&] {
                const TDocumentManager::Restored restored = documents.Restore(copy);
                if (restored.Whole) {
                    // Only a whole restore is adopted: the keeper writes it anew under this
                    // editor's id and only then removes the old copy.
                    keeper.Adopt(restored.Document, copy.Id);
                    return;
                }
                // The copy stays as it is, to be offered again: the window holds less.
                AppPrompts().Message(
                    {QStringLiteral("Not every line of the unsaved work of %1 could be read. "
                                    "What could be read opens untitled; the recovery copy is "
                                    "kept and offered again at the next start.")
                         .arg(copy.File.empty() ? QStringLiteral("a new document")
                                                : PathToText(copy.File)),
                     Caption, MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
            });
        }
        break;
    case RecoveryAnswer::Discard:
        for (const RecoveryCopy& copy : copies) {
            // Removed straight from the folder rather than through the keeper, since these copies
            // are not in its kept map.
            RemoveRecoveryCopy(keeper.Folder(), copy.Id);
        }
        break;
    case RecoveryAnswer::Later:
        break;
    }
}
