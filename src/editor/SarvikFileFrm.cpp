/*
 * Runs the editing window for one Sarvik waveset: it owns the document, its edit history and the
 * sequence commands, builds the Waveset and Oscillators pages, and connects their strips,
 * timelines, menus and sample chooser to them. User edits go through the history or the sequence
 * commands. Changes come back through the window's observer methods, such as InstrumentsInserted,
 * Reloaded and ChangesEnded, which mirror them into strips, timelines and the text view. The step
 * selection lives in the sequence commands; ShowSelection pushes it to the strips and timelines
 * and prepares the current step for playing. Dragged steps carry their text and a private record
 * of their source, and a drop is applied only once its drag has ended.
 */
#include "editor/SarvikFileFrm.h"

#include "base/TextFile.h"
#include "controls/DIBContainer.h"
#include "controls/DIBEdit.h"
#include "controls/DIBGlyphButton.h"
#include "document/InstrumentText.h"
#include "document/SampleCaptions.h"
#include "editor/DocumentUndoKeys.h"
#include "editor/EditHistory.h"
#include "editor/InstrumentStripView.h"
#include "editor/NameEdit.h"
#include "editor/NotesMemo.h"
#include "editor/OscillatorBox.h"
#include "editor/OscillatorTimeline.h"
#include "editor/OscillatorsPage.h"
#include "editor/SampleChooser.h"
#include "editor/SarvikTextView.h"
#include "editor/SequenceCommands.h"
#include "editor/WavesetBrowser.h"
#include "editor/WavesetPage.h"
#include "playback/SoundService.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"
#include "uikit/QdAction.h"

#include <QApplication>
#include <QDrag>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The design size, which is also the minimum and starting size; DesignSize returns the same pair.
constexpr int FormWidth = 987;
constexpr int FormHeight = 459 + TimelineHeight + 2;

// Steps dragged from a window of this program: which process and window, which
// oscillator and which places. Beside it the steps travel as the file's text, which any
// window and any program can take.
const QString StepsFormat = QStringLiteral("application/x-quillkit-steps");

// Builds the space-separated record "pid window box index…"; for example pid 4321, box 2 and
// indices {3, 5} give "4321 <window address> 2 3 5". The window's address is written as a number
// and is only compared, never used as a pointer.
QByteArray StepsSource(const void* window, int box, const std::vector<std::int32_t>& indices) {
    QByteArray source = QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
                        QByteArray::number(reinterpret_cast<quintptr>(window)) + ' ' +
                        QByteArray::number(box);
    for (const std::int32_t index : indices) {
        source += ' ' + QByteArray::number(index);
    }
    return source;
}

// The oscillator and places of steps dragged from `window`; nothing when they come from
// elsewhere.
std::optional<std::pair<int, std::vector<std::int32_t>>> StepsFrom(const void* window,
                                                                   const QMimeData& data) {
    // Data without this format, or from another process or window, gives nothing. At least one
    // index must follow the box, because a record of three fields fails the size check.
    const QList<QByteArray> fields = data.data(StepsFormat).split(' ');
    if (fields.size() < 4 || fields[0] != QByteArray::number(QCoreApplication::applicationPid()) ||
        fields[1] != QByteArray::number(reinterpret_cast<quintptr>(window))) {
        return std::nullopt;
    }
    std::vector<std::int32_t> indices;
    // Fields from the fourth on are the places. QByteArray::toInt yields 0 for a field that is not
    // a number.
    for (qsizetype i = 3; i < fields.size(); ++i) {
        indices.push_back(fields[i].toInt());
    }
    return std::make_pair(fields[2].toInt(), std::move(indices));
}

} // namespace

// The waveset dialog comes from the services when they give one; otherwise the window's own dialog
// is used. The waveset reports to this window as its DocumentReporter.
TFrmSarvikFile::TFrmSarvikFile(SarvikFileServices services, QWidget* parent)
    : TFrmBase(parent),
      wavesetDialog_(services.WavesetDialog ? services.WavesetDialog : &ownWavesetDialog_),
      sound_(services.Sound), previewSamples_(std::move(services.PreviewSamples)),
      setPreviewSamples_(std::move(services.SetPreviewSamples)),
      waveset_(std::make_unique<TSarvikWaveset>(static_cast<DocumentReporter*>(this),
                                                std::move(services.InstallDir))),
      history_(std::make_unique<TEditHistory>(*waveset_, nullptr)),
      sequence_(new TSequenceCommands(*waveset_, *history_, this)),
      textViewShown_(services.ShowTextView), textViewWidth_(services.TextViewWidth),
      setTextViewWidth_(std::move(services.SetTextViewWidth)) {
    setObjectName(QStringLiteral("FrmSarvikFile"));
    setWindowTitle(QStringLiteral("Sarvik File"));
    // Wider or taller than at first, it gives the room to the text view and the columns.
    setMinimumSize(FormWidth, FormHeight);
    resize(FormWidth, FormHeight);

    PagesSarvik = new QTabWidget(this);
    PagesSarvik->setObjectName(QStringLiteral("PagesSarvik"));
    TabSarvikWaveset = new TWavesetPage(*waveset_, *history_);
    PagesSarvik->addTab(TabSarvikWaveset, QStringLiteral("Waveset"));
    TabSarvikOsc = new TOscillatorsPage(*waveset_);
    PagesSarvik->addTab(TabSarvikOsc, QStringLiteral("Oscillators"));
    // The Oscillators page is current while the rest is built; the Waveset page is made current at
    // the end of the constructor.
    PagesSarvik->setCurrentWidget(TabSarvikOsc);

    // Members that point at the pages' controls, so the rest of the window can reach them under
    // these names.
    EdtWaveset = TabSarvikWaveset->EdtWaveset;
    BtnBrowseWavesetFile = TabSarvikWaveset->BtnBrowseWavesetFile;
    DIBContainer2 = TabSarvikWaveset->DIBContainer2;
    KnbSarvikChorus = TabSarvikWaveset->KnbSarvikChorus;
    KnbSarvikReverb = TabSarvikWaveset->KnbSarvikReverb;
    KnbSarvikDelay = TabSarvikWaveset->KnbSarvikDelay;
    LblSarvikChorus = TabSarvikWaveset->LblSarvikChorus;
    LblSarvikReverb = TabSarvikWaveset->LblSarvikReverb;
    LblSarvikDelay = TabSarvikWaveset->LblSarvikDelay;
    EdtWavesetName = TabSarvikWaveset->EdtWavesetName;
    MmoSarvikWavesetNotes = TabSarvikWaveset->MmoSarvikWavesetNotes;
    LblNotesJoined = TabSarvikWaveset->LblNotesJoined;
    MmoSarvikTxt = TabSarvikWaveset->MmoSarvikTxt;
    SbxOsc = TabSarvikOsc->SbxOsc;
    // Clicks and keys on a timeline both choose a step. A click (byKey false) moves the focus to
    // the step's strip; a key only scrolls the strip into view, so the focus stays on the
    // timeline.
    for (TOscillatorTimeline* timeline : TabSarvikOsc->Timelines) {
        connect(timeline, &TOscillatorTimeline::StepClicked, this,
                [this](int box, int index, Qt::KeyboardModifiers modifiers) {
                    ChooseStepOnTimeline(box, index, modifiers, false);
                });
        connect(timeline, &TOscillatorTimeline::StepKey, this,
                [this](int box, int index, Qt::KeyboardModifiers modifiers) {
                    ChooseStepOnTimeline(box, index, modifiers, true);
                });
    }
    TabSarvikOsc->SetTimelinesShown(services.ShowTimelines);
    connect(TabSarvikWaveset, &TWavesetPage::BrowseRequested, this,
            [this] { RunGuarded([this] { BrowseWavesetFile(); }); });
    // Strips are made by MakeStrip, each box deciding when, and drops are judged by DropActionFor
    // before DropSteps applies them.
    for (TOscillatorBox* box : SbxOsc) {
        box->SetStripFactory([this](int tag, int index) { return MakeStrip(tag, index); });
        box->SetDropPolicy([this](const QMimeData& dragged, Qt::KeyboardModifiers modifiers) {
            return DropActionFor(dragged, modifiers);
        });
        connect(box, &TOscillatorBox::Dropped, this, &TFrmSarvikFile::DropSteps);
        connect(box, &TOscillatorBox::PopupRequested, this,
                [this](TOscillatorBox* source, QPoint at) {
                    // Remembers which box opened the menu; Add Instrument adds to that box.
                    oscPopupComponent_ = source;
                    PopupOsc->popup(at);
                });
    }
    CreateMenus();
    connect(sequence_, &TSequenceCommands::StatusMessage, this, &TFrmBase::StatusMessage);
    // After a sequence command the selection is shown and its current strip takes the focus.
    connect(sequence_, &TSequenceCommands::SelectionChanged, this, [this] {
        ShowSelection();
        FocusCurrentStep();
    });
    // Each focus change may set the current step and moves the text view's highlighted lines.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        FocusMoved(now);
        HighlightFocusLines(true);
    });
    connect(MmoSarvikTxt, &TSarvikTextView::LineActivated, this,
            [this](int line, int column) { RunGuarded([&] { FocusLine(line, column); }); });
    connect(PagesSarvik, &QTabWidget::currentChanged, this, [this] { PlaceTextView(); });
    // The width of the side text view is kept and handed on, so the caller can remember it.
    connect(TabSarvikOsc, &TOscillatorsPage::SideWidthChanged, this, [this](int width) {
        textViewWidth_ = width;
        if (setTextViewWidth_) {
            setTextViewWidth_(width);
        }
    });

    // The three text fields are tied to the history's undo stack, as each strip's wave field is in
    // MakeStrip.
    for (QWidget* field : {static_cast<QWidget*>(EdtWaveset), static_cast<QWidget*>(EdtWavesetName),
                           static_cast<QWidget*>(MmoSarvikWavesetNotes)}) {
        DocumentUndoKeys::Attach(*field, *history_->Stack());
    }
    // The caption's mark follows the history's clean state.
    connect(history_.get(), &TEditHistory::ModifiedMarkChanged, this,
            [this] { SetFileName(GetFileName()); });
    // The window observes the document first, so Reloaded then builds strips and timelines from
    // its current contents and TakeBaseline sets the text view's starting text.
    waveset_->AddObserver(*this);
    Reloaded();
    TakeBaseline();
    FormCreate();
    PagesSarvik->setCurrentWidget(TabSarvikWaveset);
}

QSize TFrmSarvikFile::DesignSize() {
    return {FormWidth, FormHeight};
}

TFrmSarvikFile::~TFrmSarvikFile() {
    // The focus moves while the widgets go: this window no longer follows it.
    disconnect(qApp, nullptr, this, nullptr);
    // The strips are widgets of this window and outlive the document: none may be made
    // or told anything from here on.
    waveset_->RemoveObserver(*this);
    for (TOscillatorBox* box : SbxOsc) {
        box->SetStripFactory(nullptr);
    }
    // Left, the waveset field shows the document's form; when the widgets go and it
    // loses the focus, the document is gone.
    EdtWaveset->disconnect(TabSarvikWaveset);
    // Reset here, in the body, the history goes before any member is destroyed, while the waveset
    // it was built on still exists.
    history_.reset();
}

void TFrmSarvikFile::CreateMenus() {
    // Connects an action to a member handler, run under RunGuarded so that errors are reported.
    const auto guarded = [this](TQdAction* action, void (TFrmSarvikFile::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    ActAddInstrument = new TQdAction(QStringLiteral("Add Instrument"), 5, this);
    ActDelInstrument = new TQdAction(QStringLiteral("Delete Instrument"), 6, this);
    ActAddInstrumentInst = new TQdAction(QStringLiteral("Add Instrument"), 7, this);
    guarded(ActAddInstrument, &TFrmSarvikFile::ActAddInstrumentExecute);
    guarded(ActDelInstrument, &TFrmSarvikFile::ActDelInstrumentExecute);
    guarded(ActAddInstrumentInst, &TFrmSarvikFile::ActAddInstrumentInstExecute);

    // One chooser serves every strip; samplePopupStrip_ records the strip it was last opened for.
    SampleChooser = new TSampleChooser(this);
    connect(SampleChooser, &TSampleChooser::Chosen, this,
            [this](int entry) { RunGuarded([this, entry] { ClickChooseSample(entry); }); });
    connect(SampleChooser, &TSampleChooser::PreviewRequested, this, &TFrmSarvikFile::PreviewSample);
    connect(SampleChooser, &TSampleChooser::PreviewToggled, this, [this](bool on) {
        if (setPreviewSamples_) {
            setPreviewSamples_(on);
        }
    });
    // Nothing to preview with.
    SampleChooser->PreviewButton()->setVisible(sound_ != nullptr);
    // When the sound service reports something missing, Preview stays visible but disabled, and
    // its tooltip and accessible text give the reason.
    if (const QString missing = SoundMissing(); !missing.isEmpty()) {
        SampleChooser->PreviewButton()->setEnabled(false);
        SampleChooser->PreviewButton()->setToolTip(missing);
        SampleChooser->PreviewButton()->setAccessibleDescription(missing);
    }
    PopupOsc = new QMenu(this);
    PopupOsc->addAction(ActAddInstrument);
    PopupInst = new QMenu(this);
    PopupInst->addAction(ActAddInstrumentInst);
    PopupInst->addAction(ActDelInstrument);
    PopupInst->addSeparator();
    MoveToOscillatorMenu = new QMenu(QStringLiteral("Move to Oscillator"), this);
    // Four entries, captioned 1 to 4, move the selection to boxes 0 to 3.
    for (int box = 0; box < 4; ++box) {
        QAction* move = MoveToOscillatorMenu->addAction(QString::number(box + 1));
        connect(move, &QAction::triggered, this, [this, box] {
            RunSequence([box](TSequenceCommands& commands) { commands.MoveToOscillator(box); });
        });
    }
    // Each sequence command gets a popup entry; those with a key also get an action on the columns
    // area that answers the key there.
    for (const SequenceCommand& command : SequenceCommandList()) {
        // The keys of the commands act where the steps are, and in none of the text
        // fields there, which keep their own, nor in the text view beside them.
        if (!command.Key.isEmpty()) {
            QWidget* columns = TabSarvikOsc->ColumnsArea();
            auto* key = new QAction(command.Caption, columns);
            key->setShortcut(command.Key);
            key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            connect(key, &QAction::triggered, this,
                    [this, run = command.Run] { RunSequence(run); });
            columns->addAction(key);
        }
        QAction* action = PopupInst->addAction(command.Caption);
        // The key is shown; the main window's Instrument menu answers it.
        action->setShortcut(command.Key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, run = command.Run] { RunSequence(run); });
        // The Move to Oscillator submenu goes right after the Move Down entry.
        if (command.Caption == QLatin1String("Move Down")) {
            PopupInst->addMenu(MoveToOscillatorMenu);
        }
    }
}

// True only while the Oscillators page is current; otherwise the status line tells the user where
// steps are edited.
bool TFrmSarvikFile::OscillatorsShowing() {
    if (PagesSarvik->currentWidget() == TabSarvikOsc) {
        return true;
    }
    emit StatusMessage(QStringLiteral("Steps are shaped on the Oscillators page."));
    return false;
}

// Sequence commands run only on the Oscillators page, under RunGuarded; the command is captured by
// reference, which holds because RunGuarded runs it before returning.
void TFrmSarvikFile::RunSequence(const std::function<void(TSequenceCommands&)>& command) {
    if (OscillatorsShowing()) {
        RunGuarded([this, &command] { command(*sequence_); });
    }
}

// The text carries the selected steps' values for any taker; the private format records where they
// came from, so a drop in this same window can move them instead of pasting copies.
std::unique_ptr<QMimeData> TFrmSarvikFile::DraggedSteps() const {
    const TStepSelection& selection = sequence_->Selection();
    auto steps = std::make_unique<QMimeData>();
    steps->setText(BytesToText(InstrumentsText(sequence_->SelectedValues())));
    steps->setData(StepsFormat, StepsSource(this, selection.Box(), selection.Indices()));
    return steps;
}

// A drag started on an unselected strip first makes that strip the selection, so the drag carries
// it.
void TFrmSarvikFile::DragSteps(TInstrumentStripView* strip) {
    TStepSelection& selection = sequence_->Selection();
    if (!selection.Contains(strip->Box(), strip->Index())) {
        selection.Select(strip->Box(), strip->Index());
        ShowSelection();
    }
    // The drop makes the change, where it knows the place; Escape ends the drag with none.
    // The window is the source, as the strip may go; the toolkit deletes the drag once
    // other programs no longer ask it for its data.
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the mime data, hence the release.
    drag->setMimeData(DraggedSteps().release());
    drag->setPixmap(strip->grab().scaledToWidth(160));
    {
        // While exec runs, dragging_ makes DropSteps keep its work in pendingDrop_; the rollback
        // clears the flag when exec returns, even when it ends with no drop.
        const QScopedValueRollback dragging(dragging_, true);
        drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    }
    // The pending drop is taken out and cleared before it runs, so a drop that starts another drag
    // finds none left over.
    if (const std::function<void()> drop = std::exchange(pendingDrop_, nullptr)) {
        drop();
    }
}

// Example: a file dragged from a file manager has URLs, and usually text too, so it is ignored
// here. Steps from this window move, or copy with Ctrl. Steps from another window of this program
// fail StepsFrom and are copied as text.
Qt::DropAction TFrmSarvikFile::DropActionFor(const QMimeData& dragged,
                                             Qt::KeyboardModifiers modifiers) const {
    // Files dragged here are for the main window to open, though they come as text too.
    if (!dragged.hasFormat(StepsFormat) && (!dragged.hasText() || dragged.hasUrls())) {
        return Qt::IgnoreAction;
    }
    // Within the window a drag moves, or copies with Ctrl held; from elsewhere it copies.
    return StepsFrom(this, dragged) && !(modifiers & Qt::ControlModifier) ? Qt::MoveAction
                                                                          : Qt::CopyAction;
}

// Everything the change needs (target box, place, source record, text, copy flag) is copied into
// the lambda, as the mime data and the strips may be gone when it runs.
void TFrmSarvikFile::DropSteps(TOscillatorBox* box, int index, const QMimeData* dropped,
                               Qt::DropAction action) {
    // Made once the drag is over, with what it carried: the dragged strip itself may go.
    const int into = box->Tag();
    const std::optional<std::pair<int, std::vector<std::int32_t>>> from = StepsFrom(this, *dropped);
    const std::string text = TextToBytes(dropped->text());
    auto drop = [this, into, index, from, text, copy = action == Qt::CopyAction] {
        RunGuarded([&] {
            // With a source record the steps are moved or copied within the document; otherwise
            // the dropped text is parsed into steps.
            if (from) {
                sequence_->Drop(from->first, from->second, into, index, copy);
            } else {
                sequence_->DropText(text, into, index);
            }
        });
    };
    // A drop from this window's own drag waits until exec has returned in DragSteps; any other
    // drop is queued, so it runs after the drop event has been handled.
    if (dragging_) {
        pendingDrop_ = std::move(drop);
    } else {
        QMetaObject::invokeMethod(this, std::move(drop), Qt::QueuedConnection);
    }
}

// Only strips already built are marked here; a strip built later takes its mark in MakeStrip.
void TFrmSarvikFile::ShowSelection() {
    const TStepSelection& selection = sequence_->Selection();
    for (TOscillatorBox* box : SbxOsc) {
        box->ForEachBuiltStrip([&selection](TInstrumentStripView& strip) {
            strip.SetSelected(selection.Contains(strip.Box(), strip.Index()));
        });
    }
    // Only the timeline of the selected box shows a current step and marked places; every other
    // timeline gets -1 and no places.
    for (TOscillatorTimeline* timeline : TabSarvikOsc->Timelines) {
        const bool chosen = !selection.Empty() && selection.Box() == timeline->Box();
        timeline->ShowSelection(chosen ? selection.Current() : -1,
                                chosen ? selection.Indices() : std::vector<std::int32_t>());
    }
    // The current step may be another one now.
    PrepareCurrentStep();
}

// Out-of-range places from a timeline are ignored. Shift extends the selection, Ctrl toggles the
// step, and no modifier selects it alone; with both held Shift wins.
void TFrmSarvikFile::ChooseStepOnTimeline(int box, int index, Qt::KeyboardModifiers modifiers,
                                          bool byKey) {
    if (index < 0 || index >= waveset_->Oscillator(box).Count()) {
        return;
    }
    TStepSelection& selection = sequence_->Selection();
    if (modifiers & Qt::ShiftModifier) {
        selection.Extend(box, index);
    } else if (modifiers & Qt::ControlModifier) {
        selection.Toggle(box, index);
    } else {
        selection.Select(box, index);
    }
    ShowSelection();
    if (!byKey) {
        FocusCurrentStep();
    } else if (TInstrumentStripView* strip = StripAt(box, index)) {
        TabSarvikOsc->ScrollToStrip(*strip);
    }
}

void TFrmSarvikFile::SetTimelinesShown(bool shown) {
    TabSarvikOsc->SetTimelinesShown(shown);
}

// Does nothing when the selection is empty or the Oscillators page is hidden, or when StripAt
// finds no strip for the current step.
void TFrmSarvikFile::FocusCurrentStep() {
    const TStepSelection& selection = sequence_->Selection();
    if (selection.Empty() || PagesSarvik->currentWidget() != TabSarvikOsc) {
        return;
    }
    if (TInstrumentStripView* strip = StripAt(selection.Box(), selection.Current())) {
        TabSarvikOsc->ScrollToStrip(*strip);
        strip->setFocus();
    }
}

// Example: a press on an unselected step selects it, and the click that follows finds pressChose_
// set and does nothing more. A press on a selected step leaves the selection alone, so a drag
// takes every selected step, and only the click narrows it.
void TFrmSarvikFile::StripPressed(TInstrumentStripView* strip, Qt::KeyboardModifiers modifiers) {
    // A press on a step outside the selection chooses at once, so that a drag takes it;
    // one on a selected step waits for the click, as the drag may take them all.
    pressChose_ = !sequence_->Selection().Contains(strip->Box(), strip->Index());
    if (pressChose_) {
        ChooseSteps(strip, modifiers);
    }
}

void TFrmSarvikFile::StripClicked(TInstrumentStripView* strip, Qt::KeyboardModifiers modifiers) {
    // The flag is cleared at every click, so it never carries over to the next press.
    if (!std::exchange(pressChose_, false)) {
        ChooseSteps(strip, modifiers);
    }
}

void TFrmSarvikFile::ChooseSteps(TInstrumentStripView* strip, Qt::KeyboardModifiers modifiers) {
    TStepSelection& selection = sequence_->Selection();
    if (modifiers & Qt::ShiftModifier) {
        selection.Extend(strip->Box(), strip->Index());
    } else if (modifiers & Qt::ControlModifier) {
        selection.Toggle(strip->Box(), strip->Index());
    } else {
        selection.Select(strip->Box(), strip->Index());
    }
    ShowSelection();
}

// Up moves to the previous step and any other key to the next; from step 0, Up gives -1 and
// nothing happens. Shift extends the selection; without it the new step is selected alone. Ctrl is
// not treated apart.
void TFrmSarvikFile::StripKey(TInstrumentStripView* strip, int key,
                              Qt::KeyboardModifiers modifiers) {
    const int next = strip->Index() + (key == Qt::Key_Up ? -1 : 1);
    if (next < 0 || next >= waveset_->Oscillator(strip->Box()).Count()) {
        return;
    }
    TStepSelection& selection = sequence_->Selection();
    if (modifiers & Qt::ShiftModifier) {
        selection.Extend(strip->Box(), next);
    } else {
        selection.Select(strip->Box(), next);
    }
    ShowSelection();
    FocusCurrentStep();
}

// Focus moves are ignored while strips are being rebuilt (mirroring_), when no widget has the
// focus, and when the focus goes outside the Oscillators page.
void TFrmSarvikFile::FocusMoved(QWidget* now) {
    // The strip that holds the focus is the current step; a press with Shift or Ctrl
    // held chooses for itself.
    if (mirroring_ || !now || !TabSarvikOsc->isAncestorOf(now) ||
        (QGuiApplication::mouseButtons() != Qt::NoButton &&
         (QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))) {
        return;
    }
    // Climbs from the focused widget, such as a knob or the wave field, to the strip that holds
    // it.
    QWidget* widget = now;
    while (widget && !qobject_cast<TInstrumentStripView*>(widget)) {
        widget = widget->parentWidget();
    }
    if (const auto* strip = qobject_cast<TInstrumentStripView*>(widget)) {
        // Only the current step changes; the selected set stays as it is.
        sequence_->Selection().MakeCurrent(strip->Box(), strip->Index());
        ShowSelection();
    }
}

void TFrmSarvikFile::resizeEvent(QResizeEvent* event) {
    TFrmBase::resizeEvent(event);
    // The panel around the pages has a border of 5 pixels.
    PagesSarvik->setGeometry(rect().adjusted(5, 5, -5, -5));
}

// Builds one strip for the box and place and connects its signals to the history, the selection,
// dragging and sound.
TInstrumentStripView* TFrmSarvikFile::MakeStrip(int box, int index) {
    auto* strip = new TInstrumentStripView(*waveset_, box, index);
    connect(strip, &TInstrumentStripView::PopupRequested, this, &TFrmSarvikFile::PopupInstAt);
    connect(
        strip, &TInstrumentStripView::KnobTurned, this,
        [this](TInstrumentStripView* turned, InstrumentKnob knob, std::int32_t position,
               bool dragging) {
            // The dragging flag is passed through, so the history can treat the turns of one knob
            // drag as a single gesture, which KnobGestureEnded closes.
            history_->SetInstrumentKnob({turned->Box(), turned->Index()}, knob, position, dragging);
        });
    connect(
        strip, &TInstrumentStripView::WaveEdited, this,
        [this](TInstrumentStripView* edited, const std::string& wave) {
            // Typed waves are passed with false, while a wave taken from the sample chooser passes
            // true in ClickChooseSample.
            RunGuarded([&] { history_->SetWave({edited->Box(), edited->Index()}, wave, false); });
        });
    connect(strip, &TInstrumentStripView::SampleButtonClicked, this,
            [this](TInstrumentStripView* clicked) {
                RunGuarded([&] { ChooseSample(clicked->Box(), clicked->Index()); });
            });
    connect(strip, &TInstrumentStripView::KnobGestureEnded, this,
            [this] { history_->EndGesture(); });
    connect(strip, &TInstrumentStripView::Pressed, this, &TFrmSarvikFile::StripPressed);
    connect(strip, &TInstrumentStripView::Clicked, this, &TFrmSarvikFile::StripClicked);
    connect(strip, &TInstrumentStripView::StepKey, this, &TFrmSarvikFile::StripKey);
    connect(strip, &TInstrumentStripView::DragStarted, this, &TFrmSarvikFile::DragSteps);
    connect(strip, &TInstrumentStripView::PlayPressed, this, &TFrmSarvikFile::PlayStep);
    connect(strip, &TInstrumentStripView::PlayReleased, this, [this] {
        if (sound_) {
            // Releases key 60, the key PlayStep presses.
            sound_->Release(TSoundSource::Step, 60);
        }
    });
    if (const QString missing = SoundMissing(); !missing.isEmpty()) {
        strip->SetSoundMissing(missing);
    }
    DocumentUndoKeys::Attach(*strip->WaveEdit(), *history_->Stack());
    // A strip built after the selection was made shows its mark at once.
    strip->SetSelected(sequence_->Selection().Contains(box, index));
    return strip;
}

// Gives null for a box outside SbxOsc; within range the box decides for the place.
TInstrumentStripView* TFrmSarvikFile::StripAt(int box, int index) const {
    if (box < 0 || static_cast<std::size_t>(box) >= SbxOsc.size()) {
        return nullptr;
    }
    return SbxOsc[static_cast<std::size_t>(box)]->StripAt(index);
}

std::filesystem::path TFrmSarvikFile::GetFileName() const {
    return waveset_->FileName();
}

// The document and the base window both keep the name, so the caption follows it.
void TFrmSarvikFile::SetFileName(const std::filesystem::path& fileName) {
    waveset_->SetFileName(fileName);
    TFrmBase::SetFileName(fileName);
}

// True when the document has no save problem. Otherwise it can focus the cause, a field on the
// Waveset page or a step's wave field, and report it, and it returns false either way.
bool TFrmSarvikFile::CanSave(bool reportProblem, bool focusProblem) {
    const std::optional<SaveProblem> problem = waveset_->SaveProblemOf();
    if (!problem) {
        return true;
    }
    if (focusProblem) {
        if (problem->Page == SarvikPage::Waveset) {
            PagesSarvik->setCurrentWidget(TabSarvikWaveset);
            TabSarvikWaveset->FieldOf(problem->Field)->setFocus();
        } else {
            PagesSarvik->setCurrentWidget(TabSarvikOsc);
            if (TInstrumentStripView* strip = StripAt(problem->Oscillator, problem->Index)) {
                TabSarvikOsc->ScrollToStrip(*strip);
                strip->WaveEdit()->setFocus();
            }
        }
    }
    if (reportProblem) {
        ReportProblem(problem->Message);
    }
    return false;
}

// After a successful save the history is marked clean and the text view's marks start over from
// the saved text.
bool TFrmSarvikFile::SaveToFile(const std::filesystem::path& fileName) {
    const bool saved = waveset_->SaveToFile(fileName);
    if (saved) {
        history_->MarkSaved();
        TakeBaseline();
    }
    return saved;
}

std::string TFrmSarvikFile::SaveRemark() const {
    return OwnershipRemark(waveset_->LastSaveKept());
}

// A loaded file starts with an empty history and no changes marked.
bool TFrmSarvikFile::LoadFromFile(const std::filesystem::path& fileName) {
    const bool loaded = waveset_->LoadFromFile(fileName);
    if (loaded) {
        history_->Reset();
        TakeBaseline();
    }
    return loaded;
}

// The history is emptied whether or not the recovery was whole.
bool TFrmSarvikFile::LoadRecovered(const std::filesystem::path& fileName,
                                   const std::optional<FileFingerprint>& known,
                                   std::string_view text) {
    const bool whole = waveset_->LoadRecovered(fileName, known, text);
    history_->Reset();
    // The marks show what the recovered work changed in the file, where it can be read.
    std::optional<std::string> saved;
    if (whole && !fileName.empty()) {
        try {
            // The file on disk is parsed into a separate waveset with no reporter, so its text can
            // be compared with the recovered document's.
            TSarvikWaveset file(nullptr, waveset_->InstallDir());
            if (file.ParseText(ReadFileBytes(fileName))) {
                saved = file.BuildText();
            }
        } catch (const FileError&) {
            // Gone or unreadable: nothing to mark against.
        }
    }
    // Example: when the file is gone, the FileError is caught, saved stays empty, and the baseline
    // is the recovered text itself.
    MmoSarvikTxt->SetBaseline(saved ? *saved : waveset_->BuildText());
    return whole;
}

void TFrmSarvikFile::NewFile() {
    waveset_->Clear();
    history_->Reset();
    TakeBaseline();
}

// Returns false for a document that has no file name and leaves everything as it is.
bool TFrmSarvikFile::RevertToSaved() {
    const std::filesystem::path file = waveset_->FileName();
    if (file.empty()) {
        return false;
    }
    history_->Revert(file);
    TakeBaseline();
    return true;
}

std::optional<FileFingerprint> TFrmSarvikFile::KnownFile() const {
    return waveset_->DiskFingerprint();
}

std::optional<std::uint64_t> TFrmSarvikFile::Revision() const {
    return waveset_->Revision();
}

std::string TFrmSarvikFile::TextToSave() const {
    return waveset_->BuildText();
}

void TFrmSarvikFile::TakeBaseline() {
    MmoSarvikTxt->SetBaseline(waveset_->BuildText());
}

QUndoStack* TFrmSarvikFile::UndoStack() const {
    return history_->Stack();
}

bool TFrmSarvikFile::IsModified() const {
    return history_->IsModified();
}

bool TFrmSarvikFile::ChangedOnDisk() const {
    return waveset_->ChangedOnDisk();
}

void TFrmSarvikFile::EffectChanged(SarvikKnob knob) {
    TabSarvikWaveset->MirrorEffect(knob);
}

void TFrmSarvikFile::TextChanged(SarvikField field) {
    TabSarvikWaveset->MirrorText(field);
}

// Only a built strip is refreshed; the box's timeline always is. An out-of-range box throws from
// at().
void TFrmSarvikFile::InstrumentChanged(int box, int index) {
    if (TInstrumentStripView* strip =
            SbxOsc.at(static_cast<std::size_t>(box))->BuiltStripAt(index)) {
        strip->Mirror();
    }
    TabSarvikOsc->Timelines.at(static_cast<std::size_t>(box))->Refresh();
}

// mirroring_ stops the focus moves caused by inserting strips from changing the current step. The
// selection is shifted first, so the new strips take the right marks.
void TFrmSarvikFile::InstrumentsInserted(int box, int first, int count) {
    const QScopedValueRollback mirroring(mirroring_, true);
    sequence_->Selection().Inserted(box, first, count);
    SbxOsc.at(static_cast<std::size_t>(box))->InsertStrips(first, count);
    TabSarvikOsc->Timelines.at(static_cast<std::size_t>(box))->Refresh();
}

void TFrmSarvikFile::InstrumentsRemoved(int box, int first, int count) {
    const QScopedValueRollback mirroring(mirroring_, true);
    sequence_->Selection().Removed(box, first, count);
    SbxOsc.at(static_cast<std::size_t>(box))->RemoveStrips(first, count);
    TabSarvikOsc->Timelines.at(static_cast<std::size_t>(box))->Refresh();
}

// Example: moving 2 steps from place 3 of box 0 to place 5 of box 1 removes strips 3 and 4 from
// box 0, inserts two at 5 in box 1 and refreshes both timelines; within one box that timeline is
// refreshed once.
void TFrmSarvikFile::InstrumentsMoved(int from, int first, int count, int into, int to) {
    const QScopedValueRollback mirroring(mirroring_, true);
    sequence_->Selection().Moved(from, first, count, into, to);
    // The strips of the run are made anew at their new place, built as they come into view.
    SbxOsc.at(static_cast<std::size_t>(from))->RemoveStrips(first, count);
    SbxOsc.at(static_cast<std::size_t>(into))->InsertStrips(to, count);
    TabSarvikOsc->Timelines.at(static_cast<std::size_t>(from))->Refresh();
    if (into != from) {
        TabSarvikOsc->Timelines.at(static_cast<std::size_t>(into))->Refresh();
    }
}

void TFrmSarvikFile::SamplesRelisted() {
    // Emptying the captions makes BuildSampleChooser build them anew at the next opening.
    SampleChooser->SetCaptions({});
    TabSarvikWaveset->MirrorWavesetPath();
    for (TOscillatorBox* box : SbxOsc) {
        box->ForEachBuiltStrip([](TInstrumentStripView& strip) { strip.MirrorWaveMark(); });
    }
    // A wave the new waveset lacks is marked there too.
    for (TOscillatorTimeline* timeline : TabSarvikOsc->Timelines) {
        timeline->update();
    }
}

// Drops the selection and every strip, and rebuilds each box at its oscillator's count. The
// document must have an oscillator for each box.
void TFrmSarvikFile::Reloaded() {
    const QScopedValueRollback mirroring(mirroring_, true);
    sequence_->Selection().Clear();
    SampleChooser->SetCaptions({});
    for (std::size_t box = 0; box < SbxOsc.size(); ++box) {
        SbxOsc[box]->ResetStrips(waveset_->Oscillators()[box]->Count());
        TabSarvikOsc->Timelines[box]->Refresh();
    }
    TabSarvikWaveset->MirrorAll();
    // The header may hold more lines or fewer now.
    HighlightFocusLines(false);
}

void TFrmSarvikFile::ChangesEnded() {
    TabSarvikWaveset->MirrorFileText();
    // The focused control's lines may stand elsewhere now.
    HighlightFocusLines(false);
    // A turn of the current step's knobs or of the effects is heard at the next press.
    PrepareCurrentStep();
}

// Nothing when the selection names no box, or its current place is outside that oscillator, as
// after Clear.
std::optional<TPlayableStep> TFrmSarvikFile::CurrentPlayableStep() const {
    const TStepSelection& selection = sequence_->Selection();
    const int box = selection.Box();
    if (box < 0 || box >= static_cast<int>(waveset_->Oscillators().size()) ||
        selection.Current() < 0 || selection.Current() >= waveset_->Oscillator(box).Count()) {
        return std::nullopt;
    }
    return PlayableStep(*waveset_, waveset_->Instrument(box, selection.Current()));
}

// The current step is prepared for both the step's Play control and the keyboard.
void TFrmSarvikFile::PrepareCurrentStep() {
    // Every edit comes here: until the sound has started there is nothing to select.
    if (!sound_ || !sound_->Started()) {
        return;
    }
    if (const std::optional<TPlayableStep> step = CurrentPlayableStep()) {
        sound_->Prepare(TSoundSource::Step, *step);
        sound_->Prepare(TSoundSource::Keyboard, *step);
    }
}

// While the window is hidden no step or preview note is left sounding.
void TFrmSarvikFile::hideEvent(QHideEvent* event) {
    TFrmBase::hideEvent(event);
    if (sound_) {
        sound_->ReleaseAll(TSoundSource::Step);
        sound_->ReleaseAll(TSoundSource::Preview);
    }
}

// A preview plays the chosen sample with the instrument of the strip the chooser was opened for.
// Out-of-range entries, no strip and missing sound are ignored.
void TFrmSarvikFile::PreviewSample(int entry) {
    const TSampleList& samples = waveset_->Samples();
    if (!sound_ || !SoundMissing().isEmpty() || !samplePopupStrip_ || entry < 0 ||
        static_cast<std::size_t>(entry) >= samples.size()) {
        return;
    }
    sound_->Prepare(TSoundSource::Preview, PlayableWave(*waveset_, samplePopupStrip_->Instrument(),
                                                        samples[static_cast<std::size_t>(entry)]));
    sound_->Press(TSoundSource::Preview, 60, 100);
}

QString TFrmSarvikFile::SoundMissing() const {
    return sound_ ? sound_->Missing() : QString();
}

// The step is prepared and pressed at key 60 with velocity 127.
void TFrmSarvikFile::PlayStep(TInstrumentStripView* strip) {
    // Space on a knob asks too, with the Play control disabled.
    if (!sound_ || !SoundMissing().isEmpty()) {
        return;
    }
    sound_->Prepare(TSoundSource::Step, PlayableStep(*waveset_, strip->Instrument()));
    sound_->Press(TSoundSource::Step, 60, 127);
}

// Returns at once when the dialog is cancelled.
void TFrmSarvikFile::BrowseWavesetFile() {
    const std::optional<std::string> name =
        BrowseForWaveset(*wavesetDialog_, waveset_->InstallDir(), waveset_->WavesetFile());
    if (!name) {
        return;
    }
    // A file chosen is a step of its own, whatever was typed before.
    history_->EndGesture();
    history_->ChangeWavesetFile(*name, GestureKind::Typing);
    history_->EndGesture();
}

// The captions are built only when the chooser holds none, so the work is done once per waveset.
void TFrmSarvikFile::BuildSampleChooser() {
    if (!SampleChooser->IsEmpty()) {
        return; // built at an earlier opening; a new waveset clears it
    }
    const std::vector<std::string> captions =
        SampleCaptions(waveset_->Samples(), waveset_->WavesetFile());
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(captions.size()));
    for (const std::string& caption : captions) {
        entries.push_back(BytesToText(caption));
    }
    SampleChooser->SetCaptions(std::move(entries));
}

// With no samples the user is told why and no chooser opens. Otherwise the chooser opens at the
// strip's sample button with the step's wave selected, or with nothing selected (-1) when the wave
// is not among the samples.
void TFrmSarvikFile::ChooseSample(int box, int index) {
    const TSampleList& samples = waveset_->Samples();
    if (samples.empty()) {
        ReportProblem({"Selected waveset has no samples.", "Waveset Samples", ProblemIcon::Stop,
                       waveset_->NoSamplesDetail()});
        return;
    }
    TInstrumentStripView* strip = StripAt(box, index);
    if (!strip) {
        return;
    }
    samplePopupStrip_ = strip;
    BuildSampleChooser();
    // Another window may have changed it since.
    SampleChooser->SetPreview(previewSamples_ && previewSamples_());
    const auto current =
        std::find(samples.begin(), samples.end(), waveset_->Instrument(box, index).Wave());
    const QWidget* button = strip->SampleButton();
    SampleChooser->Open(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()),
                        current == samples.end() ? -1
                                                 : static_cast<int>(current - samples.begin()));
}

// Sets the wave of the strip the chooser was opened for; out-of-range entries are ignored. The
// focus goes back to that strip's wave field.
void TFrmSarvikFile::ClickChooseSample(int tag) {
    const TSampleList& samples = waveset_->Samples();
    if (tag < 0 || static_cast<std::size_t>(tag) >= samples.size() || !samplePopupStrip_) {
        return;
    }
    history_->SetWave({samplePopupStrip_->Box(), samplePopupStrip_->Index()},
                      samples[static_cast<std::size_t>(tag)], true);
    samplePopupStrip_->WaveEdit()->setFocus();
}

// A box out of range, or one without room for a step, is left as it is. After the addition the
// box's last step, Count() - 1, is selected and focused.
void TFrmSarvikFile::AddInstrumentToOscillator(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= SbxOsc.size()) {
        return;
    }
    if (!sequence_->HasRoom(index, 1)) {
        return;
    }
    history_->AddInstrument(index);
    TOscillatorBox* box = SbxOsc[static_cast<std::size_t>(index)];
    if (box->Count() > 0) {
        sequence_->Selection().Select(index, box->Count() - 1);
        ShowSelection();
        FocusCurrentStep();
    }
}

void TFrmSarvikFile::ActAddInstrumentExecute() {
    if (oscPopupComponent_) {
        AddInstrumentToOscillator(oscPopupComponent_->Tag());
    }
}

void TFrmSarvikFile::ActAddInstrumentInstExecute() {
    if (instPopupComponent_) {
        AddInstrumentToOscillator(instPopupComponent_->Box());
    }
}

// Nothing happens without a strip under the menu, or when its box has no step that may be deleted.
void TFrmSarvikFile::ActDelInstrumentExecute() {
    if (!instPopupComponent_) {
        return;
    }
    if (!sequence_->HasStepToDelete(instPopupComponent_->Box())) {
        return;
    }
    // The strip is the menu's popup component: it goes once the menu's event is over.
    QPointer<TInstrumentStripView> strip = instPopupComponent_;
    // The deletion is queued; the QPointer lets it skip the work when the strip was destroyed in
    // between.
    QMetaObject::invokeMethod(
        this,
        [this, strip] {
            if (strip) {
                RunGuarded([this, &strip] {
                    history_->DeleteInstrument({strip->Box(), strip->Index()});
                });
            }
        },
        Qt::QueuedConnection);
}

// Right-clicking an unselected step makes it the selection; on a selected one the selection stays.
void TFrmSarvikFile::PopupInstAt(TInstrumentStripView* strip, QPoint globalPosition) {
    instPopupComponent_ = strip;
    // The menu's commands work on the strip it was opened on, and the steps with it.
    if (!sequence_->Selection().Contains(strip->Box(), strip->Index())) {
        sequence_->Selection().Select(strip->Box(), strip->Index());
        ShowSelection();
    }
    PopupInst->popup(globalPosition);
}

// Problems marked Stop show the Stop icon and every other one the warning icon, with one Ok
// button.
void TFrmSarvikFile::ReportProblem(const Problem& problem) {
    AppPrompts().Message(
        {BytesToText(problem.Text), BytesToText(problem.Caption),
         problem.Icon == ProblemIcon::Stop ? MessageIcon::Stop : MessageIcon::Warning,
         MessageButtons::Ok, MessageAnswer::Ok, QString::fromLocal8Bit(problem.Detail)});
}

void TFrmSarvikFile::ReportError(const std::string& message) {
    ReportUnhandledError(QString::fromLocal8Bit(message));
}
