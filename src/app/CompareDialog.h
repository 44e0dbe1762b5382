#pragma once

#include "base/LineDiff.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QLabel;
class QStackedWidget;
class TDiffTextView;

// File > Compare with Saved: the file on disk beside what Save would write, line against
// line, the changed lines marked; a toggle shows the changes as a unified diff instead;
// F7 and Shift+F7 go from change to change. Read-only; Escape closes it.
class TCompareDialog : public QDialog {
    Q_OBJECT
  public:
    // `name` is the file's name for the title; `disk` its bytes as they are now, `saving`
    // what Save would write. `changedOnDisk`: another program changed the file since the
    // window loaded or saved it.
    TCompareDialog(const QString& name, const std::string& disk, const std::string& saving,
                   bool changedOnDisk, QWidget* parent = nullptr);
    ~TCompareDialog() override;

    // The runs of lines that differ, counted without line endings.
    const std::vector<LineHunk>& Hunks() const { return hunks_; }
    // The change shown last by F7 or Shift+F7; -1 before any.
    int CurrentChange() const { return current_; }
    void ShowChange(int change);
    void NextChange();
    void PreviousChange();
    void SetUnified(bool unified);

    QLabel* Note() const { return note_; }
    QLabel* Position() const { return position_; }
    TDiffTextView* DiskView() const { return disk_; }
    TDiffTextView* SavingView() const { return saving_; }
    TDiffTextView* UnifiedView() const { return unified_; }
    QCheckBox* UnifiedToggle() const { return unifiedToggle_; }

  private:
    void ShowPosition();
    void BuildUnified();

    QString name_;
    // Both texts without their CRs, and their lines.
    std::string oldText_;
    std::string newText_;
    std::vector<std::string_view> oldLines_;
    std::vector<std::string_view> newLines_;
    std::vector<LineHunk> hunks_;
    // For each change: its row in the side-by-side views and its line in the unified one.
    std::vector<int> rows_;
    std::vector<int> unifiedLines_;
    int current_ = -1;
    QLabel* note_;
    QLabel* position_;
    QCheckBox* unifiedToggle_;
    QStackedWidget* pages_;
    TDiffTextView* disk_;
    TDiffTextView* saving_;
    TDiffTextView* unified_;
};

// A read-only text whose lines are marked, each by its kind: drawn only where shown, so
// that a long text with many changes opens at once.
class TDiffTextView : public QPlainTextEdit {
    Q_OBJECT
  public:
    enum class LineKind : std::uint8_t { Same, Removed, Added, Filler, Heading };
    explicit TDiffTextView(QWidget* parent = nullptr);
    void SetLines(const QString& text, std::vector<LineKind> kinds);
    void SetLines(std::unique_ptr<QTextDocument> document, std::vector<LineKind> kinds);
    LineKind KindOf(int line) const;
    // Scrolls so that `line` stands near the top, and puts the caret there.
    void ShowLine(int line);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<LineKind> kinds_;
};
