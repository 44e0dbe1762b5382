#include "editor/SarvikFileFrm.h"

#include "base/TextFile.h"
#include "controls/DIBContainer.h"
#include "controls/DIBEdit.h"
#include "controls/DIBGlyphButton.h"
#include "document/SampleCaptions.h"
#include "editor/DocumentUndoKeys.h"
#include "editor/EditHistory.h"
#include "editor/InstrumentStripView.h"
#include "editor/NameEdit.h"
#include "editor/NotesMemo.h"
#include "editor/OscillatorBox.h"
#include "editor/OscillatorsPage.h"
#include "editor/SampleChooser.h"
#include "editor/WavesetBrowser.h"
#include "editor/WavesetPage.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"
#include "uikit/QdAction.h"

#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QUndoStack>

#include <algorithm>

namespace {

constexpr int FormWidth = 987;
constexpr int FormHeight = 459;

} // namespace

TFrmSarvikFile::TFrmSarvikFile(SarvikFileServices services, QWidget* parent)
    : TFrmBase(parent), openDialog_(services.OpenDialog ? services.OpenDialog : &ownOpenDialog_),
      waveset_(std::make_unique<TSarvikWaveset>(static_cast<DocumentReporter*>(this),
                                                std::move(services.InstallDir))),
      history_(std::make_unique<TEditHistory>(*waveset_, nullptr)) {
    setObjectName(QStringLiteral("FrmSarvikFile"));
    setWindowTitle(QStringLiteral("Sarvik File"));
    setMinimumSize(FormWidth, FormHeight);
    setMaximumWidth(FormWidth);
    resize(FormWidth, FormHeight);

    PagesSarvik = new QTabWidget(this);
    PagesSarvik->setObjectName(QStringLiteral("PagesSarvik"));
    TabSarvikWaveset = new TWavesetPage(*waveset_, *history_);
    PagesSarvik->addTab(TabSarvikWaveset, QStringLiteral("Waveset"));
    TabSarvikOsc = new TOscillatorsPage;
    PagesSarvik->addTab(TabSarvikOsc, QStringLiteral("Oscillators"));
    PagesSarvik->setCurrentWidget(TabSarvikOsc);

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
    connect(TabSarvikWaveset, &TWavesetPage::BrowseRequested, this,
            [this] { RunGuarded([this] { BrowseWavesetFile(); }); });
    for (TOscillatorBox* box : SbxOsc) {
        box->SetStripFactory([this](int tag, int index) { return MakeStrip(tag, index); });
        connect(box, &TOscillatorBox::PopupRequested, this,
                [this](TOscillatorBox* source, QPoint at) {
                    oscPopupComponent_ = source;
                    PopupOsc->popup(at);
                });
    }
    CreateMenus();

    for (QWidget* field : {static_cast<QWidget*>(EdtWaveset), static_cast<QWidget*>(EdtWavesetName),
                           static_cast<QWidget*>(MmoSarvikWavesetNotes)}) {
        DocumentUndoKeys::Attach(*field, *history_->Stack());
    }
    // The caption's mark follows the history's clean state.
    connect(history_.get(), &TEditHistory::ModifiedChanged, this,
            [this] { SetFileName(GetFileName()); });
    waveset_->AddObserver(*this);
    Reloaded();
    FormCreate();
    PagesSarvik->setCurrentWidget(TabSarvikWaveset);
}

QSize TFrmSarvikFile::DesignSize() {
    return {FormWidth, FormHeight};
}

TFrmSarvikFile::~TFrmSarvikFile() {
    // The strips are widgets of this window and outlive the document: none may be made
    // or told anything from here on.
    waveset_->RemoveObserver(*this);
    for (TOscillatorBox* box : SbxOsc) {
        box->SetStripFactory(nullptr);
    }
    history_.reset();
}

void TFrmSarvikFile::CreateMenus() {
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

    SampleChooser = new TSampleChooser(this);
    connect(SampleChooser, &TSampleChooser::Chosen, this,
            [this](int entry) { RunGuarded([this, entry] { ClickChooseSample(entry); }); });
    PopupOsc = new QMenu(this);
    PopupOsc->addAction(ActAddInstrument);
    PopupInst = new QMenu(this);
    PopupInst->addAction(ActAddInstrumentInst);
    PopupInst->addAction(ActDelInstrument);
}

void TFrmSarvikFile::resizeEvent(QResizeEvent* event) {
    TFrmBase::resizeEvent(event);
    // The panel around the pages has a border of 5 pixels.
    PagesSarvik->setGeometry(rect().adjusted(5, 5, -5, -5));
}

TInstrumentStripView* TFrmSarvikFile::MakeStrip(int box, int index) {
    auto* strip = new TInstrumentStripView(*waveset_, box, index);
    connect(strip, &TInstrumentStripView::PopupRequested, this, &TFrmSarvikFile::PopupInstAt);
    connect(
        strip, &TInstrumentStripView::KnobTurned, this,
        [this](TInstrumentStripView* turned, InstrumentKnob knob, std::int32_t position,
               bool dragging) {
            history_->SetInstrumentKnob({turned->Box(), turned->Index()}, knob, position, dragging);
        });
    connect(
        strip, &TInstrumentStripView::WaveEdited, this,
        [this](TInstrumentStripView* edited, const std::string& wave) {
            RunGuarded([&] { history_->SetWave({edited->Box(), edited->Index()}, wave, false); });
        });
    connect(strip, &TInstrumentStripView::SampleButtonClicked, this,
            [this](TInstrumentStripView* clicked) {
                RunGuarded([&] { ChooseSample(clicked->Box(), clicked->Index()); });
            });
    connect(strip, &TInstrumentStripView::KnobGestureEnded, this,
            [this] { history_->EndGesture(); });
    DocumentUndoKeys::Attach(*strip->WaveEdit(), *history_->Stack());
    return strip;
}

TInstrumentStripView* TFrmSarvikFile::StripAt(int box, int index) const {
    if (box < 0 || static_cast<std::size_t>(box) >= SbxOsc.size()) {
        return nullptr;
    }
    return SbxOsc[static_cast<std::size_t>(box)]->StripAt(index);
}

std::filesystem::path TFrmSarvikFile::GetFileName() const {
    return waveset_->FileName();
}

void TFrmSarvikFile::SetFileName(const std::filesystem::path& fileName) {
    waveset_->SetFileName(fileName);
    TFrmBase::SetFileName(fileName);
}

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
                SbxOsc[static_cast<std::size_t>(problem->Oscillator)]->ensureWidgetVisible(strip, 0,
                                                                                           0);
                strip->WaveEdit()->setFocus();
            }
        }
    }
    if (reportProblem) {
        ReportProblem(problem->Message);
    }
    return false;
}

bool TFrmSarvikFile::SaveToFile(const std::filesystem::path& fileName) {
    const bool saved = waveset_->SaveToFile(fileName);
    if (saved) {
        history_->MarkSaved();
    }
    return saved;
}

std::string TFrmSarvikFile::SaveRemark() const {
    return OwnershipRemark(waveset_->LastSaveKept());
}

bool TFrmSarvikFile::LoadFromFile(const std::filesystem::path& fileName) {
    const bool loaded = waveset_->LoadFromFile(fileName);
    if (loaded) {
        history_->Reset();
    }
    return loaded;
}

void TFrmSarvikFile::NewFile() {
    waveset_->Clear();
    history_->Reset();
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

void TFrmSarvikFile::InstrumentChanged(int box, int index) {
    if (TInstrumentStripView* strip =
            SbxOsc.at(static_cast<std::size_t>(box))->BuiltStripAt(index)) {
        strip->Mirror();
    }
}

void TFrmSarvikFile::InstrumentsInserted(int box, int first, int count) {
    SbxOsc.at(static_cast<std::size_t>(box))->InsertStrips(first, count);
}

void TFrmSarvikFile::InstrumentsRemoved(int box, int first, int count) {
    SbxOsc.at(static_cast<std::size_t>(box))->RemoveStrips(first, count);
}

void TFrmSarvikFile::InstrumentsMoved(int from, int first, int count, int into, int to) {
    // The strips of the run are made anew at their new place, built as they come into view.
    SbxOsc.at(static_cast<std::size_t>(from))->RemoveStrips(first, count);
    SbxOsc.at(static_cast<std::size_t>(into))->InsertStrips(to, count);
}

void TFrmSarvikFile::SamplesRelisted() {
    SampleChooser->SetCaptions({});
    TabSarvikWaveset->MirrorWavesetPath();
    for (TOscillatorBox* box : SbxOsc) {
        box->ForEachBuiltStrip([](TInstrumentStripView& strip) { strip.MirrorWaveMark(); });
    }
}

void TFrmSarvikFile::Reloaded() {
    SampleChooser->SetCaptions({});
    for (std::size_t box = 0; box < SbxOsc.size(); ++box) {
        SbxOsc[box]->ResetStrips(waveset_->Oscillators()[box]->Count());
    }
    TabSarvikWaveset->MirrorAll();
}

void TFrmSarvikFile::ChangesEnded() {
    TabSarvikWaveset->MirrorFileText();
}

void TFrmSarvikFile::BrowseWavesetFile() {
    const std::optional<std::string> name =
        BrowseForWaveset(*openDialog_, waveset_->InstallDir(), waveset_->WavesetFile());
    if (!name) {
        return;
    }
    // A file chosen is a step of its own, whatever was typed before.
    history_->EndGesture();
    history_->ChangeWavesetFile(*name, GestureKind::Typing);
    history_->EndGesture();
}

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
    const auto current =
        std::find(samples.begin(), samples.end(), waveset_->Instrument(box, index).Wave());
    const QWidget* button = strip->SampleButton();
    SampleChooser->Open(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()),
                        current == samples.end() ? -1
                                                 : static_cast<int>(current - samples.begin()));
}

void TFrmSarvikFile::ClickChooseSample(int tag) {
    const TSampleList& samples = waveset_->Samples();
    if (tag < 0 || static_cast<std::size_t>(tag) >= samples.size() || !samplePopupStrip_) {
        return;
    }
    history_->SetWave({samplePopupStrip_->Box(), samplePopupStrip_->Index()},
                      samples[static_cast<std::size_t>(tag)], true);
    samplePopupStrip_->WaveEdit()->setFocus();
}

void TFrmSarvikFile::AddInstrumentToOscillator(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= SbxOsc.size()) {
        return;
    }
    history_->AddInstrument(index);
    TOscillatorBox* box = SbxOsc[static_cast<std::size_t>(index)];
    if (TInstrumentStripView* added = box->StripAt(box->Count() - 1)) {
        box->Strips()->layout()->activate();
        box->ensureWidgetVisible(added, 0, 0);
        added->Container()->setFocus();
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

void TFrmSarvikFile::ActDelInstrumentExecute() {
    if (!instPopupComponent_) {
        return;
    }
    // The strip is the menu's popup component: it goes once the menu's event is over.
    QPointer<TInstrumentStripView> strip = instPopupComponent_;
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

void TFrmSarvikFile::PopupInstAt(TInstrumentStripView* strip, QPoint globalPosition) {
    instPopupComponent_ = strip;
    PopupInst->popup(globalPosition);
}

void TFrmSarvikFile::ReportProblem(const Problem& problem) {
    AppPrompts().Message(
        {BytesToText(problem.Text), BytesToText(problem.Caption),
         problem.Icon == ProblemIcon::Stop ? MessageIcon::Stop : MessageIcon::Warning,
         MessageButtons::Ok, MessageAnswer::Ok, QString::fromLocal8Bit(problem.Detail)});
}

void TFrmSarvikFile::ReportError(const std::string& message) {
    ReportUnhandledError(QString::fromLocal8Bit(message));
}
