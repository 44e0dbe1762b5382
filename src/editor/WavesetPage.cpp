/*
 * Builds the waveset page's widgets at fixed positions and connects them both ways. User edits go
 * to TEditHistory, and the Mirror methods copy the document's values back into the widgets. While
 * a Mirror method sets a field, QScopedValueRollback raises mirroring_, and the change handlers
 * skip history, so showing a value is never recorded as an edit. Each of the three effect knobs is
 * wired through a TKnobBinding kept in effects_ by knob kind. The read-only file text view sits
 * right of the group boxes and stretches with the page while the page is its parent.
 */
#include "editor/WavesetPage.h"

#include "base/TextRules.h"
#include "controls/DIBContainer.h"
#include "controls/DIBKnob.h"
#include "controls/HighlightDIB.h"
#include "controls/SkinImages.h"
#include "document/KnobKinds.h"
#include "document/NotesWrap.h"
#include "document/SarvikFile.h"
#include "editor/EditHistory.h"
#include "editor/KnobBinding.h"
#include "editor/NameEdit.h"
#include "editor/NotesMemo.h"
#include "editor/PageLook.h"
#include "editor/SarvikTextView.h"
#include "host/HostPaths.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// The notes limit, also quoted in the memo's tooltip.
constexpr int NotesMaxLength = 1024;

const QColor ValueLabelColor(64, 64, 64);  // the dark 3D shadow of the classic scheme
const QColor TextViewColor(160, 160, 160); // the button shadow of the classic scheme

} // namespace

TWavesetPage::TWavesetPage(const TSarvikWaveset& document, TEditHistory& history)
    : document_(document), history_(history) {
    setObjectName(QStringLiteral("TabSarvikWaveset"));
    bevel_ = new QFrame(this);
    bevel_->setFrameShape(QFrame::StyledPanel);
    bevel_->setFrameShadow(QFrame::Sunken);
    bevel_->setObjectName(QStringLiteral("Bevel1"));

    auto* waveFile = new QGroupBox(QStringLiteral(" Waveset File "), this);
    waveFile->setGeometry(12, 8, 289, 57);
    EdtWaveset = new QLineEdit(waveFile);
    EdtWaveset->setGeometry(12, 20, 233, 21);
    MakeLineField(EdtWaveset);
    EdtWaveset->setAccessibleName(QStringLiteral("Waveset file"));
    // Each keystroke becomes a typing step in history, unless mirroring_ shows the text came from
    // the document.
    connect(EdtWaveset, &QLineEdit::textChanged, this, [this] {
        if (!mirroring_) {
            RunGuarded([this] {
                history_.ChangeWavesetFile(TextToBytes(EdtWaveset->text()), GestureKind::Typing);
            });
        }
    });
    // When the field is left, text that differs from what the document stored, such as letters the
    // document keeps in lower case, is replaced by the stored text; the rollback keeps that
    // replacement out of history.
    connect(EdtWaveset, &QLineEdit::editingFinished, this, [this] {
        const QString stored = BytesToText(document_.WavesetFile());
        if (EdtWaveset->text() != stored) {
            const QScopedValueRollback mirroring(mirroring_, true);
            EdtWaveset->setText(stored);
        }
    });
    BtnBrowseWavesetFile = new QPushButton(QStringLiteral("..."), waveFile);
    BtnBrowseWavesetFile->setGeometry(248, 20, 29, 21);
    BtnBrowseWavesetFile->setAccessibleName(QStringLiteral("Browse for a waveset file"));
    BtnBrowseWavesetFile->setToolTip(
        QStringLiteral("Choose a waveset file (.sf2, .nsp); one from outside the Samples "
                       "folder can be copied there"));
    // The page only signals the request; the dialog is run by whoever listens.
    connect(BtnBrowseWavesetFile, &QPushButton::clicked, this, &TWavesetPage::BrowseRequested);

    auto* effects = new QGroupBox(QStringLiteral(" Global FX "), this);
    effects->setGeometry(12, 76, 289, 65);
    DIBContainer2 = new TDIBContainer(effects);
    DIBContainer2->setGeometry(16, 20, 265, 41);
    DIBContainer2->SetColor(effects->palette().color(QPalette::Window));
    KnbSarvikChorus = CreateEffectKnob(SarvikKnob::Chorus, "Chorus", 0, LblSarvikChorus,
                                       QStringLiteral("How much chorus the host adds to the "
                                                      "whole waveset"));
    KnbSarvikReverb = CreateEffectKnob(SarvikKnob::Reverb, "Reverb", 92, LblSarvikReverb,
                                       QStringLiteral("How much reverb the host adds to the "
                                                      "whole waveset"));
    KnbSarvikDelay = CreateEffectKnob(SarvikKnob::Delay, "Delay", 184, LblSarvikDelay,
                                      QStringLiteral("How much delay (echo) the host adds to the "
                                                     "whole waveset"));

    auto* description = new QGroupBox(QStringLiteral(" Waveset Description "), this);
    description->setGeometry(12, 152, 289, 217);
    PageLabel(description, QStringLiteral("Waveset name"), 12, 20);
    EdtWavesetName = new TNameEdit(description);
    EdtWavesetName->setGeometry(12, 36, 265, 21);
    EdtWavesetName->setAccessibleName(QStringLiteral("Waveset name"));
    EdtWavesetName->setToolTip(
        QStringLiteral("The waveset's name, the file's first comment line; it follows the "
                       "waveset file until you give it a name of its own"));
    // Name edits go to history with no gesture kind, unlike the waveset field's typing steps.
    connect(EdtWavesetName, &QLineEdit::textChanged, this, [this] {
        if (!mirroring_) {
            RunGuarded([this] { history_.ChangeWavesetName(TextToBytes(EdtWavesetName->text())); });
        }
    });
    PageLabel(description, QStringLiteral("Notes about the waveset"), 12, 64);
    MmoSarvikWavesetNotes = new TNotesMemo(description);
    MmoSarvikWavesetNotes->setGeometry(12, 80, 265, 121);
    MmoSarvikWavesetNotes->SetMaxLength(NotesMaxLength);
    MmoSarvikWavesetNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmoSarvikWavesetNotes->setAccessibleName(QStringLiteral("Notes about the waveset"));
    MmoSarvikWavesetNotes->setToolTip(
        QStringLiteral("Written as comment lines under the name, wrapped at 70 columns; at "
                       "most %1 characters")
            .arg(NotesMaxLength));
    // The joined-lines note is updated on every change, mirrored or typed; only typed changes
    // reach history.
    connect(MmoSarvikWavesetNotes, &QPlainTextEdit::textChanged, this, [this] {
        UpdateNotesJoinedNote();
        if (!mirroring_) {
            RunGuarded(
                [this] { history_.ChangeNotes(TextToBytes(MmoSarvikWavesetNotes->NotesText())); });
        }
    });
    LblNotesJoined = new QLabel(
        QStringLiteral("Single line breaks are joined when the file is read; leave an empty "
                       "line between paragraphs."),
        description);
    LblNotesJoined->setObjectName(QStringLiteral("LblNotesJoined"));
    LblNotesJoined->setWordWrap(true);
    LblNotesJoined->setGeometry(12, 173, 265, 40);
    LblNotesJoined->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hidden until UpdateNotesJoinedNote finds a joined line break.
    LblNotesJoined->hide();

    PageLabel(this, QStringLiteral("Sarvik file view"), 328, 4);
    MmoSarvikTxt = new TSarvikTextView(this);
    MmoSarvikTxt->setObjectName(QStringLiteral("MmoSarvikTxt"));
    MmoSarvikTxt->setAcceptDrops(false);
    MmoSarvikTxt->setLineWrapMode(QPlainTextEdit::NoWrap);
    MmoSarvikTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmoSarvikTxt->setAccessibleName(QStringLiteral("Sarvik file view"));
    MmoSarvikTxt->setToolTip(
        QStringLiteral("The text that Save writes, as it stands after every change (read-only). "
                       "Double-click a line, or press Enter on it, to go to the control that "
                       "writes it; the margin marks the lines changed since the last save."));
    // The TypeWriter hint keeps a substitute font fixed-pitch too, so the file's columns stay
    // aligned.
    QFont monospace(QStringLiteral("Lucida Console"), 8);
    monospace.setStyleHint(QFont::TypeWriter);
    MmoSarvikTxt->setFont(monospace);
    SetPageColor(MmoSarvikTxt, QPalette::Base, TextViewColor);
    SetPageColor(MmoSarvikTxt, QPalette::Text, Qt::black);
}

// left is the knob's x in the container (0, 92 or 184), so left / 92 gives tab order 0, 1 or 2,
// and its labels sit 36 pixels to its right.
TDIBKnob* TWavesetPage::CreateEffectKnob(SarvikKnob kind, const char* caption, int left,
                                         QLabel*& valueLabel, const QString& meaning) {
    auto* knob = new TDIBKnob(DIBContainer2);
    knob->setObjectName(QStringLiteral("KnbSarvik") + QString::fromLatin1(caption));
    knob->setGeometry(left, 0, 32, 32);
    knob->SetDIBImageList(SkinImages());
    knob->SetIndexMain(SkinKnob2);
    knob->SetNumGlyphs(SkinKnob2Frames);
    knob->SetDrawTweens(true);
    knob->SetOpacity(200);
    // A click gives the knob the keyboard focus, for its keys and its value field.
    knob->SetDIBTabOrder(left / 92);
    auto highlight = std::make_unique<THighlightDIB>();
    highlight->SetHighlightOpacity(255);
    knob->AddFeature(std::move(highlight));
    knob->setAccessibleName(QString::fromLatin1(caption));
    // The knob's own tip shows its value; its labels tell what it does.
    knob->setAccessibleDescription(meaning);

    PageLabel(DIBContainer2, QString::fromLatin1(caption), left + 36, 0)->setToolTip(meaning);
    valueLabel = PageLabel(DIBContainer2, QStringLiteral("100%"), left + 36, 16);
    valueLabel->setToolTip(meaning);
    valueLabel->setFont(QFont(QStringLiteral("Tahoma"), 8));
    SetPageColor(valueLabel, QPalette::WindowText, ValueLabelColor);
    // The binding reads the value from the document, sends each move to history with whether it is
    // a drag, and ends the history gesture through its last callback.
    effects_[static_cast<std::size_t>(kind)] = TKnobBinding::Bind(
        *knob, *valueLabel, EffectKnob, [this, kind] { return document_.Effect(kind); },
        [this, kind](std::int32_t position, bool dragging) {
            history_.SetEffect(kind, position, dragging);
        },
        [this] { history_.EndGesture(); }, DIBContainer2);
    return knob;
}

void TWavesetPage::MirrorEffect(SarvikKnob knob) {
    effects_[static_cast<std::size_t>(knob)]->Mirror();
}

// Notes falls out of the switch so that every path returns a widget; a value not listed also gets
// the notes memo.
QWidget* TWavesetPage::FieldOf(SarvikField field) const {
    switch (field) {
    case SarvikField::Waveset:
        return EdtWaveset;
    case SarvikField::WavesetName:
        return EdtWavesetName;
    case SarvikField::Notes:
        break;
    }
    return MmoSarvikWavesetNotes;
}

void TWavesetPage::MirrorText(SarvikField field) {
    const QString text = BytesToText(document_.Text(field));
    const QScopedValueRollback mirroring(mirroring_, true);
    // Text that is already shown is left alone, so that a caret never jumps.
    switch (field) {
    case SarvikField::Waveset:
        // What is being typed stays as typed until the field is left, when it shows
        // the lower case the file keeps.
        if (EdtWaveset->text() != text &&
            !(EdtWaveset->hasFocus() &&
              AsciiLower(TextToBytes(EdtWaveset->text())) == document_.Text(field))) {
            EdtWaveset->setText(text);
        }
        break;
    case SarvikField::WavesetName:
        if (EdtWavesetName->text() != text) {
            EdtWavesetName->setText(text);
        }
        break;
    case SarvikField::Notes:
        if (MmoSarvikWavesetNotes->NotesText() != text) {
            MmoSarvikWavesetNotes->SetNotesText(text);
        }
        break;
    }
}

// An empty path means nowhere was looked, and the tip is the meaning alone; otherwise a second
// line says whether the file was found at that path.
QString TWavesetPage::WavesetTip(const QString& path, bool found) {
    const QString meaning =
        QStringLiteral("The bank whose samples the steps play, in the host's Samples folder. Kept "
                       "in lower case, as the host reads the file name in lower case.");
    if (path.isEmpty()) {
        return meaning;
    }
    return meaning + u'\n' +
           (found ? QStringLiteral("Looked for at: ") : QStringLiteral("Not found: ")) + path;
}

void TWavesetPage::MirrorWavesetPath() {
    EdtWaveset->setToolTip(
        WavesetTip(PathToText(document_.WavesetPath()), document_.WavesetFound()));
}

void TWavesetPage::MirrorFileText() {
    MmoSarvikTxt->ShowText(document_.BuildText());
}

// showEvent calls this to refresh every read-out at once.
void TWavesetPage::MirrorAll() {
    for (const SarvikKnob knob : AllEffectKnobs) {
        MirrorEffect(knob);
    }
    for (const SarvikField field :
         {SarvikField::Waveset, SarvikField::WavesetName, SarvikField::Notes}) {
        MirrorText(field);
    }
    MirrorWavesetPath();
    MirrorFileText();
}

void TWavesetPage::UpdateNotesJoinedNote() {
    // The field gives room to the note while it shows.
    const bool joined = HasJoinedLineBreak(TextToBytes(MmoSarvikWavesetNotes->NotesText()));
    LblNotesJoined->setVisible(joined);
    // The note starts at y 173, while the full memo ends at 80 + 121 = 201; at 91 high the memo
    // ends at 171, just above the note.
    MmoSarvikWavesetNotes->resize(MmoSarvikWavesetNotes->width(), joined ? 91 : 121);
}

void TWavesetPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bevel covers the left 313 pixels, behind the group boxes, at the page's full height.
    bevel_->setGeometry(0, 0, 313, height());
    PlaceTextView();
}

void TWavesetPage::PlaceTextView() {
    // The view is placed only while the page is its parent; a 1000 x 600 page gives it 660 x 572,
    // and it never gets narrower than 633 or shorter than 100.
    if (MmoSarvikTxt->parentWidget() == this) {
        // The text view keeps its top and left and follows the bottom and the right.
        MmoSarvikTxt->setGeometry(328, 20, std::max(633, width() - 328 - 12),
                                  std::max(100, height() - 20 - 8));
    }
}

// setParent hides a widget, so the view is placed and then shown again.
void TWavesetPage::TakeBackTextView() {
    if (MmoSarvikTxt->parentWidget() == this) {
        return;
    }
    MmoSarvikTxt->setParent(this);
    PlaceTextView();
    MmoSarvikTxt->show();
}

void TWavesetPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the page refreshes the read-outs and the view, but changes nothing.
    RunGuarded([this] { MirrorAll(); });
}
