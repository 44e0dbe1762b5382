#pragma once

#include "base/ChangeMarks.h"
#include "document/SarvikTextLayout.h"

#include <QPlainTextEdit>

#include <string>
#include <vector>

class TChangeMargin;

// The text that saving writes, read-only, as the Sarvik file window shows it: only the
// lines a change touched are replaced; a margin marks the lines added or changed since
// the text was last loaded or saved, and where lines were taken out; the lines the
// focused control writes are highlighted; Enter or a double-click on a line asks for
// the control that writes it.
class TSarvikTextView : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TSarvikTextView(QWidget* parent = nullptr);
    ~TSarvikTextView() override;

    // Shows `text`, replacing only the lines that differ from what is shown.
    void ShowText(const std::string& text);
    const std::string& ShownText() const { return shown_; }
    // The text as just loaded or saved: no line differs from it.
    void SetBaseline(std::string text);
    // The runs of lines that differ from the baseline, brought up to date.
    const std::vector<LineHunk>& ChangeHunks();

    // Highlights these lines (none: no highlight). `intoSight`: scrolled into sight where
    // they are not; else the view follows them only where the lines highlighted before
    // were in sight, so that a view the user scrolled elsewhere stays there.
    void HighlightLines(const std::vector<TextLineSpan>& lines, bool intoSight);
    const std::vector<TextLineSpan>& HighlightedLines() const { return highlighted_; }
    // The text of line `line`, as shown.
    QString LineText(int line) const;

    // Paints the margin; called by it.
    void PaintMargin(QPaintEvent* event);
    int MarginWidth() const;
    // What the margin says of the line at `y` (its tip).
    QString MarginTip(int y);

  signals:
    // Enter or a double-click: the control that writes `line` is wanted, at `column`.
    void LineActivated(int line, int column);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The marks follow the text once the events of a change are over, so that a load,
    // which sets the baseline straight after, pays for no comparison.
    void MarksOutdated();
    void UpdateMarks();
    void DescribeMarks();
    void ShowHighlight();
    // The first and the last line shown.
    std::pair<int, int> LinesInSight() const;

    TChangeMargin* margin_;
    // What the view shows, as bytes; what the marks were last worked out for.
    std::string shown_;
    std::string marked_;
    TChangeMarks marks_;
    bool marksPending_ = false;
    std::vector<TextLineSpan> highlighted_;
};
