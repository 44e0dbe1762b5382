#pragma once

#include <QDialog>

#include <vector>

class QTreeWidget;
struct RecoveryCopy;

// What the user chose for the unsaved work of editors that ended without saving it.
enum class RecoveryAnswer { Restore, Discard, Later };

// "Recover unsaved work": each document kept for recovery with the time of its copy and
// whether its file changed on disk since; Restore (the default), Discard, and Later,
// which keeps the copies for the next start (also Escape and the window's close).
class TRecoverDialog : public QDialog {
    Q_OBJECT
  public:
    TRecoverDialog(const std::vector<RecoveryCopy>& copies, QWidget* parent);

    RecoveryAnswer Answer() const { return answer_; }
    QTreeWidget* List() const { return list_; }

  private:
    QTreeWidget* list_;
    RecoveryAnswer answer_ = RecoveryAnswer::Later;
};

// What the file of a copy is now, against what its editor knew of it: "Untitled",
// "Gone", "Changed on disk since" or "Unchanged since".
QString RecoveredFileState(const RecoveryCopy& copy);
