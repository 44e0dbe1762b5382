#pragma once

#include "app/RecoverDialog.h"

#include <filesystem>
#include <functional>
#include <vector>

class TDocumentManager;
class TRecoveryKeeper;
struct RecoveryCopy;

// The unsaved work that editors no longer running left in `folder`, oldest first; the
// copies of an editor still running are its own.
std::vector<RecoveryCopy> OrphanedRecoveryCopies(const std::filesystem::path& folder);

// How the user is asked; the start-up asks with TRecoverDialog.
using RecoveryQuestion = std::function<RecoveryAnswer(const std::vector<RecoveryCopy>&)>;

// At start-up: offers the orphaned copies back. Restore opens each in a window of its
// own, modified, whose copy this editor then keeps; Discard, once confirmed, takes them
// away; Later leaves them for the next start.
void OfferRecovery(TDocumentManager& documents, TRecoveryKeeper& keeper,
                   const RecoveryQuestion& ask);
