#pragma once

#include "document/SarvikFile.h"
#include "document/SarvikTextLayout.h"
#include "editor/OscillatorsPage.h"
#include "editor/WavesetPage.h"
#include "uikit/BaseFrm.h"
#include "uikit/Prompts.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QUndoStack;
class TDIBContainer;
class TDIBKnob;
class TEditHistory;
class TInstrumentStripView;
class TNameEdit;
class TNotesMemo;
class TOscillatorBox;
class TQdAction;
class TSampleChooser;
class TSarvikTextView;
class TSequenceCommands;
class TSoundService;
struct TPlayableStep;

// What a Sarvik file window is given by the program that opens it.
struct SarvikFileServices {
    // Where the host is installed: wavesets lie in its Samples folder.
    std::filesystem::path InstallDir;
    // The dialog that picks a waveset, shared by the windows so that all remember one
    // folder of banks (never that of Sarvik files); without it the window keeps a
    // dialog of its own.
    FileDialogSettings* WavesetDialog = nullptr;
    // The application's sound; without it nothing plays.
    TSoundService* Sound = nullptr;
    // Whether the sample chooser previews, as the user last chose; none: off, and
    // forgotten.
    std::function<bool()> PreviewSamples = {};
    std::function<void(bool)> SetPreviewSamples = {};
    // Whether the Oscillators page shows its timelines.
    bool ShowTimelines = true;
    // Whether the Oscillators page shows the text view beside its columns, how wide, and
    // where a width the user gives it is kept.
    bool ShowTextView = false;
    int TextViewWidth = 0;
    std::function<void(int)> SetTextViewWidth = {};
};

// The document window of a Sarvik file: a thin frame around its Waveset page and its
// Oscillators page. It owns its document and the document's history; it mirrors the
// document as its observer, and turns the user's gestures into steps of the history.
class TFrmSarvikFile : public TFrmBase, private DocumentObserver, private DocumentReporter {
    Q_OBJECT
  public:
    explicit TFrmSarvikFile(SarvikFileServices services = {}, QWidget* parent = nullptr);
    ~TFrmSarvikFile() override;

    TSarvikWaveset& Waveset() const { return *waveset_; }
    TEditHistory& History() const { return *history_; }
    // The window's size as designed, which is also its smallest.
    static QSize DesignSize();

    std::filesystem::path GetFileName() const override;
    void SetFileName(const std::filesystem::path& fileName) override;
    bool CanSave(bool reportProblem, bool focusProblem) override;
    bool SaveToFile(const std::filesystem::path& fileName) override;
    std::string SaveRemark() const override;
    bool LoadFromFile(const std::filesystem::path& fileName) override;
    std::optional<std::uint64_t> Revision() const override;
    bool LoadRecovered(const std::filesystem::path& fileName,
                       const std::optional<FileFingerprint>& known, std::string_view text) override;
    void NewFile() override;
    bool IsModified() const override;
    bool ChangedOnDisk() const override;
    QUndoStack* UndoStack() const override;
    std::string TextToSave() const override;
    std::optional<FileFingerprint> KnownFile() const override;
    bool RevertToSaved() override;

    // The strip of the instrument at `index` of oscillator `box`, built now if it was
    // not yet; nullptr when there is no such instrument.
    TInstrumentStripView* StripAt(int box, int index) const;
    // Opens the sample chooser at the strip of that instrument, or tells that there is
    // nothing to choose from.
    void ChooseSample(int box, int index);
    void AddInstrumentToOscillator(int index);

    // The commands that shape the sequences, on this window's selection of steps.
    TSequenceCommands& Sequence() const { return *sequence_; }
    // Runs one of them, from a menu or a key, where the steps are shown.
    void RunSequence(const std::function<void(TSequenceCommands&)>& command);
    // What a drag of the selected steps carries: their places, and their text as the
    // file writes it.
    std::unique_ptr<QMimeData> DraggedSteps() const;
    // View > Timelines: the Oscillators page shows its timelines, or not.
    void SetTimelinesShown(bool shown);
    // The current step as a press would play it; none without steps shown.
    std::optional<TPlayableStep> CurrentPlayableStep() const;

    // View > Text View: the Oscillators page shows the text view beside its columns.
    void SetTextViewShown(bool shown);
    bool TextViewShown() const { return textViewShown_; }
    // The control that writes `line` of the text takes the focus (`column`, on the
    // waveset line, chooses among the file and the effects): its page is shown and a
    // strip is built and scrolled into view. False when no control writes the line.
    bool FocusLine(int line, int column);
    // The lines of the text that `control` writes; none for a control that writes none.
    std::vector<TextLineSpan> LinesOfControl(const QWidget* control) const;

    // The components, by their names.
    QTabWidget* PagesSarvik;
    TWavesetPage* TabSarvikWaveset;
    TOscillatorsPage* TabSarvikOsc;
    QLineEdit* EdtWaveset;
    QPushButton* BtnBrowseWavesetFile;
    TDIBContainer* DIBContainer2;
    TDIBKnob* KnbSarvikChorus;
    TDIBKnob* KnbSarvikReverb;
    TDIBKnob* KnbSarvikDelay;
    QLabel* LblSarvikChorus;
    QLabel* LblSarvikReverb;
    QLabel* LblSarvikDelay;
    TNameEdit* EdtWavesetName;
    TNotesMemo* MmoSarvikWavesetNotes;
    QLabel* LblNotesJoined;
    TSarvikTextView* MmoSarvikTxt;
    std::array<TOscillatorBox*, 4> SbxOsc;
    TSampleChooser* SampleChooser;
    QMenu* PopupOsc;
    QMenu* PopupInst;
    QMenu* MoveToOscillatorMenu;
    TQdAction* ActAddInstrument;
    TQdAction* ActDelInstrument;
    TQdAction* ActAddInstrumentInst;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // A window that goes leaves no sound of its own playing.
    void hideEvent(QHideEvent* event) override;

  private:
    // What the document tells its window.
    void EffectChanged(SarvikKnob knob) override;
    void TextChanged(SarvikField field) override;
    void InstrumentChanged(int box, int index) override;
    void InstrumentsInserted(int box, int first, int count) override;
    void InstrumentsRemoved(int box, int first, int count) override;
    void InstrumentsMoved(int from, int first, int count, int into, int to) override;
    void SamplesRelisted() override;
    void Reloaded() override;
    void ChangesEnded() override;
    void ReportProblem(const Problem& problem) override;
    void ReportError(const std::string& message) override;

    void CreateMenus();
    TInstrumentStripView* MakeStrip(int box, int index);
    void BrowseWavesetFile();
    void BuildSampleChooser();
    void ClickChooseSample(int tag);
    void ActAddInstrumentExecute();
    void ActAddInstrumentInstExecute();
    void ActDelInstrumentExecute();
    void PopupInstAt(TInstrumentStripView* strip, QPoint globalPosition);
    // The user's ways of choosing steps: a press on a strip, a key on it, the focus.
    void StripPressed(TInstrumentStripView* strip, Qt::KeyboardModifiers modifiers);
    void StripClicked(TInstrumentStripView* strip, Qt::KeyboardModifiers modifiers);
    // Shift extends the selection to the strip, Ctrl adds or takes it, else it alone.
    void ChooseSteps(TInstrumentStripView* strip, Qt::KeyboardModifiers modifiers);
    void StripKey(TInstrumentStripView* strip, int key, Qt::KeyboardModifiers modifiers);
    void FocusMoved(QWidget* now);
    // Drags the selected steps, or the strip's alone when it is not among them.
    void DragSteps(TInstrumentStripView* strip);
    Qt::DropAction DropActionFor(const QMimeData& dragged, Qt::KeyboardModifiers modifiers) const;
    void DropSteps(TOscillatorBox* box, int index, const QMimeData* dropped, Qt::DropAction action);
    // Draws the selected strips as selected.
    void ShowSelection();
    // The current step's strip takes the focus, scrolled into view.
    void FocusCurrentStep();
    bool OscillatorsShowing();
    // The sound selects the current step's wave ahead of a press.
    void PrepareCurrentStep();
    void PlayStep(TInstrumentStripView* strip);
    // Why nothing can sound in this build; empty where it can, or without a service.
    QString SoundMissing() const;
    // A step of a timeline clicked (the strip takes the focus), or reached by Left or
    // Right there (the focus stays, the strip comes into sight).
    void ChooseStepOnTimeline(int box, int index, Qt::KeyboardModifiers modifiers, bool byKey);
    // The chooser's highlighted entry, heard on the chooser's step.
    void PreviewSample(int entry);
    // The text view highlights the lines of the focused control, when it is one of this
    // window's that writes lines: scrolled into sight when the focus came to it.
    void HighlightFocusLines(bool focusMoved);
    // The text view stands beside the columns while the Oscillators page shows and the
    // user wants it there, else on the Waveset page.
    void PlaceTextView();
    // The text as just loaded or saved is the one the margin marks changes against.
    void TakeBaseline();

    FileDialogSettings ownWavesetDialog_;
    FileDialogSettings* wavesetDialog_;
    TSoundService* sound_;
    std::function<bool()> previewSamples_;
    std::function<void(bool)> setPreviewSamples_;
    QPointer<TInstrumentStripView> samplePopupStrip_;
    QPointer<TOscillatorBox> oscPopupComponent_;
    QPointer<TInstrumentStripView> instPopupComponent_;
    std::unique_ptr<TSarvikWaveset> waveset_;
    // Goes before the document: its steps point into it.
    std::unique_ptr<TEditHistory> history_;
    TSequenceCommands* sequence_;
    // A press chose the steps already; its click leaves them.
    bool pressChose_ = false;
    // The window is being told of a change: the focus it moves is no choice of the user's.
    bool mirroring_ = false;
    // A drag of this window's steps is under way; a drop onto it waits for its end.
    bool dragging_ = false;
    std::function<void()> pendingDrop_;
    // The control whose lines the text view highlights.
    QPointer<QWidget> linesControl_;
    bool textViewShown_ = false;
    int textViewWidth_ = 0;
    std::function<void(int)> setTextViewWidth_;
};
