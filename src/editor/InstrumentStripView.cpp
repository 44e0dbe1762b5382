#include "editor/InstrumentStripView.h"

#include "controls/DIBContainer.h"
#include "controls/DIBEdit.h"
#include "controls/DIBGlyphButton.h"
#include "controls/DIBKnob.h"
#include "controls/HighlightDIB.h"
#include "controls/SkinImages.h"
#include "document/KnobKinds.h"
#include "document/SarvikFile.h"
#include "editor/KnobBinding.h"
#include "editor/SkinFonts.h"
#include "sound/StepSound.h"
#include "uikit/ByteText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QColor StripColor(45, 46, 63);
// The mark of a selected step, and of the one that holds the keyboard focus itself (the
// knobs are drawn on the strip's own colour, so the mark is a bar beside them).
const QColor SelectedMarkColor(96, 132, 236);
const QColor FocusedMarkColor(255, 214, 64);
constexpr int MarkWidth = 4;
const QColor TitleColor(131, 132, 142);
const QColor WaveTextColor(205, 218, 255);
const QColor WaveBackground(78, 108, 202);
// A wave the waveset does not hold: the host would play nothing for it.
const QColor MissingWaveBackground(176, 58, 46);

QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint position, const QFont& font,
                  const QColor& color) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(position);
    label->adjustSize();
    return label;
}

void Highlighted(TCustomDIBControl& control) {
    control.SetOpacity(200);
    auto highlight = std::make_unique<THighlightDIB>();
    highlight->SetHighlightOpacity(255);
    control.AddFeature(std::move(highlight));
}

std::size_t Slot(InstrumentKnob knob) {
    return static_cast<std::size_t>(knob);
}

// What a knob does, for the tips of its caption and read-out and for screen readers:
// the knob's own tip shows its value.
QString KnobMeaning(InstrumentKnob knob) {
    switch (knob) {
    case InstrumentKnob::Hold:
        return QStringLiteral("Hold: how long this step holds its wave before the next step");
    case InstrumentKnob::Blend:
        return QStringLiteral("Blend: how long this step cross-fades into the next step");
    case InstrumentKnob::Volume:
        return QStringLiteral("Volume: how loud this step plays");
    case InstrumentKnob::Transpose:
        break;
    }
    return QStringLiteral("Transpose: how many semitones above or below its pitch this step plays");
}

// A triangle pointing right, in the strip's wave colour; dimmed where nothing can
// sound (the styles' own greying leaves a light triangle light on the dark strip).
QIcon PlayIcon() {
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor color = WaveTextColor;
        if (mode == QIcon::Disabled) {
            color.setAlphaF(0.3F);
        }
        painter.setBrush(color);
        painter.drawPolygon(QPolygonF({QPointF(2, 1), QPointF(11, 6), QPointF(2, 11)}));
        painter.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

constexpr int PlayLeft = 213;

const QString WaveTip = QStringLiteral(
    "The sample this step plays, by its name in the waveset: type it, or choose it with the "
    "button beside");

} // namespace

TInstrumentStripView::TInstrumentStripView(const TSarvikWaveset& document, int box, int index)
    : document_(document), box_(box), index_(index) {
    setFixedHeight(StripHeight);
    setMinimumWidth(StripMinimumWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The strip itself takes the focus (a click on its number or background, Tab): there
    // the arrow keys move from step to step.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Instrument %1").arg(index + 1));

    container_ = new TDIBContainer(this);
    container_->setFocusPolicy(Qt::NoFocus);
    container_->SetColor(StripColor);
    container_->setGeometry(rect());

    const QFont small = SkinSmallFont();
    QFont numberFont(QStringLiteral("Arial"), 11);
    numberFont.setBold(true);
    numberLabel_ = MakeLabel(container_, QString::number(index + 1), {6, 6}, numberFont, Qt::white);
    // The strip is dragged by its number.
    numberLabel_->setCursor(Qt::OpenHandCursor);
    ShowNumberTip();
    mark_ = new QWidget(container_);
    mark_->setAutoFillBackground(true);
    mark_->hide();
    MakeLabel(container_, QStringLiteral("Wave"), {30, 8}, small, TitleColor)->setToolTip(WaveTip);

    waveEdit_ = new TDIBEdit(container_);
    waveEdit_->setGeometry(64, 5, 120, 19);
    waveEdit_->setFont(small);
    waveEdit_->SetColors(WaveTextColor, WaveBackground);
    waveEdit_->setFrame(true);
    // The strip's own menu (Add / Delete Instrument), as everywhere else on the strip.
    waveEdit_->setContextMenuPolicy(Qt::NoContextMenu);
    MakeLineField(waveEdit_);
    waveEdit_->setAccessibleName(QStringLiteral("Wave"));
    waveEdit_->setToolTip(WaveTip);
    // Steps dropped here go into the column, not into the field.
    waveEdit_->setAcceptDrops(false);
    connect(waveEdit_, &TDIBEdit::OnChange, this, [this] { WaveFieldEdited(); });

    sampleButton_ = new TDIBGlyphButton(container_);
    sampleButton_->SetDIBImageList(SkinImages());
    sampleButton_->SetIndexMain(SkinBtn1);
    sampleButton_->SetNumGlyphs(SkinBtn1Glyphs);
    sampleButton_->setGeometry(189, 5, 22, 18);
    sampleButton_->setAccessibleName(QStringLiteral("Choose sample"));
    sampleButton_->setToolTip(QStringLiteral("Choose this step's sample from the waveset's list"));
    Highlighted(*sampleButton_);
    connect(sampleButton_, &TDIBGlyphButton::OnClick, this,
            [this] { emit SampleButtonClicked(this); });

    playButton_ = new QToolButton(container_);
    playButton_->setGeometry(PlayLeft, 5, 18, 18);
    playButton_->setIcon(PlayIcon());
    playButton_->setAutoRaise(true);
    // Space on a knob plays too; the Tab order stays that of the knobs.
    playButton_->setFocusPolicy(Qt::NoFocus);
    playButton_->setAccessibleName(QStringLiteral("Play"));
    connect(playButton_, &QToolButton::pressed, this, [this] { emit PlayPressed(this); });
    connect(playButton_, &QToolButton::released, this, [this] { emit PlayReleased(this); });

    AddKnob(InstrumentKnob::Hold, "Hold", {28, 29});
    AddKnob(InstrumentKnob::Volume, "Volume", {116, 29});
    AddKnob(InstrumentKnob::Blend, "Blend", {28, 61});
    AddKnob(InstrumentKnob::Transpose, "Transpose", {116, 61});
    Mirror();
}

void TInstrumentStripView::AddKnob(InstrumentKnob kind, const char* title, QPoint position) {
    const QFont small = SkinSmallFont();
    const QPoint label = position + QPoint(35, 3);
    const QString meaning = KnobMeaning(kind);
    MakeLabel(container_, QString::fromLatin1(title), label, small, TitleColor)
        ->setToolTip(meaning);
    QLabel* readout =
        MakeLabel(container_, QStringLiteral("0"), label + QPoint(0, 12), small, Qt::white);
    readout->setToolTip(meaning);
    values_[Slot(kind)] = readout;

    auto* knob = new TDIBKnob(container_);
    knob->SetDIBImageList(SkinImages());
    knob->SetIndexMain(SkinKnob1);
    knob->SetNumGlyphs(SkinKnob1Frames);
    knob->SetDrawTweens(true);
    knob->SetLoopLastFrame(false);
    knob->SetOrientation(TKnobOrientation::koVertical);
    knob->setGeometry(QRect(position, QSize(32, 32)));
    knob->setAccessibleName(QString::fromLatin1(title));
    knob->setAccessibleDescription(meaning);
    // A click gives the knob the keyboard focus, for its keys and its value field.
    knob->SetDIBTabOrder(static_cast<int>(kind));
    knob->installEventFilter(this);
    Highlighted(*knob);
    knobs_[Slot(kind)] = TKnobBinding::Bind(
        *knob, *readout, KindOf(kind), [this, kind] { return Instrument().Knob(kind); },
        [this, kind](std::int32_t turnedTo, bool dragging) {
            emit KnobTurned(this, kind, turnedTo, dragging);
        },
        [this] { emit KnobGestureEnded(); }, this);
}

const TSarvikInstrument& TInstrumentStripView::Instrument() const {
    return document_.Instrument(box_, index_);
}

void TInstrumentStripView::SetIndex(int index) {
    if (index == index_) {
        return;
    }
    index_ = index;
    numberLabel_->setText(QString::number(index + 1));
    numberLabel_->adjustSize();
    ShowNumberTip();
}

void TInstrumentStripView::ShowNumberTip() {
    // On the strip itself: its number and background, where it is chosen and dragged.
    setToolTip(
        QStringLiteral("Step %1: click to select it (Shift, Ctrl: more steps), drag to move it "
                       "(Ctrl: copy it); right-click or Shift+F10 for its menu")
            .arg(index_ + 1));
}

TDIBKnob* TInstrumentStripView::Knob(InstrumentKnob knob) const {
    return &knobs_[Slot(knob)]->Knob();
}

QLabel* TInstrumentStripView::ValueLabel(InstrumentKnob knob) const {
    return values_[Slot(knob)];
}

void TInstrumentStripView::Mirror() {
    for (TKnobBinding* knob : knobs_) {
        knob->Mirror();
    }
    const QString wave = BytesToText(Instrument().Wave());
    // Rewriting the same text would move the caret of someone typing.
    if (waveEdit_->text() != wave) {
        mirroring_ = true;
        waveEdit_->SetText(wave);
        mirroring_ = false;
    }
    // The mark and the Play control's tip depend on the wave and the waveset alone (a new
    // listing marks again), and finding out may look at the disk: a knob turn leaves them.
    if (markedWave_ != Instrument().Wave()) {
        MirrorWaveMark();
    }
}

void TInstrumentStripView::SetSoundMissing(const QString& reason) {
    soundMissing_ = reason;
    playButton_->setEnabled(reason.isEmpty());
    ShowPlayTip();
}

void TInstrumentStripView::ShowPlayTip() {
    if (!soundMissing_.isEmpty()) {
        playButton_->setToolTip(soundMissing_);
        playButton_->setAccessibleDescription(soundMissing_);
        return;
    }
    const std::string problem = PlayProblem(document_, Instrument().Wave());
    playButton_->setToolTip(
        problem.empty()
            ? QStringLiteral("Play this step's wave at its transpose and volume while held (a "
                             "click plays a second; Space on a knob of the strip does the same). "
                             "Chorus and reverb are heard as FluidSynth makes them; delay is not "
                             "imitated.")
            : QStringLiteral("Cannot play: ") + BytesToText(problem));
    playButton_->setAccessibleDescription(problem.empty() ? QString() : playButton_->toolTip());
}

bool TInstrumentStripView::eventFilter(QObject* watched, QEvent* event) {
    const auto* key = dynamic_cast<QKeyEvent*>(event);
    const bool space = key && key->key() == Qt::Key_Space;
    if (space && event->type() == QEvent::KeyPress && key->modifiers() == Qt::NoModifier) {
        if (!key->isAutoRepeat() && !spacePlaying_) {
            spacePlaying_ = true;
            emit PlayPressed(this);
        }
        return true;
    }
    // Whatever is held with it when Space comes up, the sound ends.
    const bool ends = (space && event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) ||
                      event->type() == QEvent::FocusOut;
    if (ends && spacePlaying_) {
        spacePlaying_ = false;
        emit PlayReleased(this);
        return space;
    }
    return QWidget::eventFilter(watched, event);
}

void TInstrumentStripView::MirrorWaveMark() {
    markedWave_ = Instrument().Wave();
    ShowPlayTip();
    const QString note = BytesToText(document_.MissingWaveNote(Instrument().Wave()));
    if (note == waveEdit_->accessibleDescription()) {
        return;
    }
    waveEdit_->SetColors(WaveTextColor, note.isEmpty() ? WaveBackground : MissingWaveBackground);
    waveEdit_->setToolTip(note.isEmpty() ? WaveTip : note);
    waveEdit_->setAccessibleDescription(note);
}

void TInstrumentStripView::WaveFieldEdited() {
    if (!mirroring_) {
        emit WaveEdited(this, TextToBytes(waveEdit_->text()));
    }
}

void TInstrumentStripView::SetSelected(bool selected) {
    if (selected != selected_) {
        selected_ = selected;
        ShowColor();
    }
}

void TInstrumentStripView::ShowColor() {
    const bool focused = hasFocus();
    mark_->setVisible(focused || selected_);
    QPalette colors = mark_->palette();
    colors.setColor(QPalette::Window, focused ? FocusedMarkColor : SelectedMarkColor);
    mark_->setPalette(colors);
    colors = numberLabel_->palette();
    colors.setColor(QPalette::WindowText, focused     ? FocusedMarkColor
                                          : selected_ ? SelectedMarkColor
                                                      : QColor(Qt::white));
    numberLabel_->setPalette(colors);
}

void TInstrumentStripView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    dragFrom_.reset();
    if (numberLabel_->geometry().translated(container_->pos()).contains(at)) {
        dragFrom_ = at;
    }
    pressed_ = true;
    emit Pressed(this, event->modifiers());
    event->accept();
}

void TInstrumentStripView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && std::exchange(pressed_, false)) {
        dragFrom_.reset();
        emit Clicked(this, event->modifiers());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TInstrumentStripView::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *dragFrom_).manhattanLength() >=
            QApplication::startDragDistance()) {
        dragFrom_.reset();
        pressed_ = false;
        emit DragStarted(this);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void TInstrumentStripView::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) == 0;
    if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        emit StepKey(this, event->key(), event->modifiers());
        return;
    }
    QWidget::keyPressEvent(event);
}

void TInstrumentStripView::focusInEvent(QFocusEvent* event) {
    // What a screen reader tells of the step it lands on; a strip whose step has just
    // gone says nothing new.
    const std::int32_t count = document_.Oscillator(box_).Count();
    if (index_ < count) {
        setAccessibleName(QStringLiteral("Instrument %1 of %2").arg(index_ + 1).arg(count));
        setAccessibleDescription(BytesToText(Instrument().Wave()));
    }
    QWidget::focusInEvent(event);
    ShowColor();
}

void TInstrumentStripView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    ShowColor();
}

void TInstrumentStripView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    container_->setGeometry(rect());
    mark_->setGeometry(0, 0, MarkWidth, height());
    // A wider column gives its room to the wave's name.
    const int extra = std::max(0, width() - StripMinimumWidth);
    waveEdit_->setGeometry(64, 5, 120 + extra, 19);
    sampleButton_->move(189 + extra, 5);
    playButton_->move(PlayLeft + extra, 5);
}

void TInstrumentStripView::contextMenuEvent(QContextMenuEvent* event) {
    emit PopupRequested(this, event->globalPos());
}

TStripSlot::TStripSlot(std::function<void(TStripSlot&)> build) : build_(std::move(build)) {
    setFixedHeight(StripHeight);
    setMinimumWidth(StripMinimumWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TStripSlot::Build() {
    if (build_) {
        const auto build = std::exchange(build_, nullptr);
        build(*this);
        TakeTabPlace();
    }
}

TInstrumentStripView* TStripSlot::Strip() const {
    QLayoutItem* item = layout()->count() > 0 ? layout()->itemAt(0) : nullptr;
    return item ? qobject_cast<TInstrumentStripView*>(item->widget()) : nullptr;
}

namespace {

// The strip and the widgets in it that take the focus, in the order they were made,
// which is the strip's own Tab order (the toolkit's Tab order passes over the others).
QList<QWidget*> FocusableIn(QWidget* strip) {
    QList<QWidget*> focusable;
    if (strip->focusPolicy() != Qt::NoFocus) {
        focusable << strip;
    }
    for (QWidget* child : strip->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus) {
            focusable << child;
        }
    }
    return focusable;
}

} // namespace

void TStripSlot::TakeTabPlace() {
    // A strip built later than its neighbours would come last in the Tab order: it
    // goes after the nearest built strip above, or before the nearest one below.
    TInstrumentStripView* strip = Strip();
    QLayout* column = parentWidget() ? parentWidget()->layout() : nullptr;
    const QList<QWidget*> own = strip ? FocusableIn(strip) : QList<QWidget*>();
    if (own.isEmpty() || !column) {
        return;
    }
    QWidget* after = nullptr;
    const int index = column->indexOf(this);
    for (int above = index - 1; above >= 0 && !after; --above) {
        const auto* slot = qobject_cast<TStripSlot*>(column->itemAt(above)->widget());
        if (TInstrumentStripView* built = slot ? slot->Strip() : nullptr) {
            const QList<QWidget*> focusable = FocusableIn(built);
            after = focusable.isEmpty() ? nullptr : focusable.back();
        }
    }
    for (int below = index + 1; below < column->count() && !after; ++below) {
        const auto* slot = qobject_cast<TStripSlot*>(column->itemAt(below)->widget());
        if (TInstrumentStripView* built = slot ? slot->Strip() : nullptr) {
            const QList<QWidget*> focusable = FocusableIn(built);
            if (focusable.isEmpty()) {
                continue;
            }
            after = focusable.front()->previousInFocusChain();
            while (after != focusable.front() && after->focusPolicy() == Qt::NoFocus) {
                after = after->previousInFocusChain();
            }
            if (after == focusable.front()) {
                after = nullptr;
            }
        }
    }
    for (QWidget* widget : own) {
        if (after) {
            QWidget::setTabOrder(after, widget);
        }
        after = widget;
    }
}
