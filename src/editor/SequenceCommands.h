#pragma once

#include "editor/StepSelection.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TEditHistory;
class TSarvikWaveset;
struct InstrumentValues;

// The commands that shape a sequence of steps: insert, duplicate, move, cut, copy,
// paste, delete and select, each on the window's selection and each one step of its
// history. A command that would change nothing changes nothing and says why.
class TSequenceCommands final : public QObject {
    Q_OBJECT
  public:
    TSequenceCommands(TSarvikWaveset& document, TEditHistory& history, QObject* parent);

    TStepSelection& Selection() { return selection_; }
    const TStepSelection& Selection() const { return selection_; }

    void InsertBefore();
    void InsertAfter();
    void Duplicate();
    void MoveUp();
    void MoveDown();
    void MoveToOscillator(int box);
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();

    // What the selected steps hold, in order.
    std::vector<InstrumentValues> SelectedValues() const;
    // Whether `count` more steps fit into oscillator `box`; says so when not.
    bool HasRoom(int box, std::size_t count);
    // Whether oscillator `box` holds a step whose removal changes something; an only
    // step that is already fresh does not, and it says so.
    bool HasStepToDelete(int box);
    // Steps dragged from this window, selected in `fromBox`, dropped to go before the
    // step at `at` of `intoBox`: moved, or copied.
    void Drop(int fromBox, const std::vector<std::int32_t>& indices, int intoBox, std::int32_t at,
              bool copy);
    // Steps dropped from elsewhere, as the file's text: copied.
    void DropText(const std::string& text, int intoBox, std::int32_t at);

  signals:
    // Why a command did nothing, or what it did where that does not show.
    void StatusMessage(const QString& text);
    // The selection or the current step changed: the window shows it and moves the focus.
    void SelectionChanged();

  private:
    bool HasSelection();
    // The selected steps onto the clipboard, as the file writes them.
    void CopySelection();
    void Insert(const QString& name, int box, std::int32_t at,
                const std::vector<InstrumentValues>& run);
    void Remove(const QString& name);
    void Shift(const QString& name, int direction);
    void SetSelection(int box, std::int32_t first, std::int32_t count);

    TSarvikWaveset& document_;
    TEditHistory& history_;
    TStepSelection selection_;
};

// A command of the Instrument menu, as the menus and the keys offer it.
struct SequenceCommand {
    QString Caption;
    QKeySequence Key;
    std::function<void(TSequenceCommands&)> Run;
};
// In the order of the menus; Move to Oscillator, a submenu, goes after Move Down.
const std::vector<SequenceCommand>& SequenceCommandList();
