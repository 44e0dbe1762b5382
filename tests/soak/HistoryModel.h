#pragma once

#include <map>
#include <optional>
#include <string>

class QUndoStack;

// What the soak knows the undo history must give back: the text Save would write at
// each place of the history it has seen, and which place is the saved state. It is
// told what each gesture did and says where the editor disagrees.
class THistoryModel {
  public:
    // A document loaded afresh: its history starts here; `modified` when the document
    // differs from every file even so.
    void Start(const std::string& bytes, bool modified);
    // After a gesture that edits: the stack was at `index`/`count` before; `stepped`
    // when it changed since. Returns what went wrong, if anything.
    std::optional<std::string> Edited(const QUndoStack& stack, int index, int count, bool stepped,
                                      const std::string& before, const std::string& bytes);
    // After undo or redo: the text at the place the history stands at now.
    std::optional<std::string> Moved(const QUndoStack& stack, const std::string& bytes) const;
    // The present place is the saved state (a save, a revert).
    void MarkSaved(const QUndoStack& stack);
    // Whether the document must show the modified mark at the place of `stack`.
    bool ModifiedAt(int index) const { return index != clean_; }
    // The text at the start of the history.
    const std::string& StartBytes() const { return known_.at(0); }

  private:
    std::map<int, std::string> known_;
    // Where the saved state is; -1 once no place of the history holds it.
    int clean_ = 0;
};
