/*
 * Turns clicks on a drawn piano and presses of letter keys into NoteOn and NoteOff signals.
 * TPianoKeys paints the keys and reports pointer presses, slides and releases as key indices from
 * its left end, with a velocity taken from how low on the key it was pressed. TKeyboardPanel adds
 * baseKey_ to those indices, and maps each computer key to a place in two rows and then to a
 * semitone offset. Both sources go through Hold and LetGo, which count the holders of each note. A
 * note thus sounds once even when pointer and key both hold it, and ReleaseAll silences everything
 * on Escape, focus loss, hiding, disabling and octave change.
 */
#include "editor/KeyboardPanel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// The lower rows play 17 keys from the base C, the upper rows 17 from the C above.
constexpr int RowLength = 17;
// Places 0 to 16 are the lower rows and 17 to 33 the upper rows; RowKeys and RowScanCodes are both
// indexed by place.
constexpr int RowPlaces = 2 * RowLength;

// The keys of a US layout, lower rows first, each in its place: Z S X D C V G B H N J M ,
// L . ; / then Q 2 W 3 E R 5 T 6 Y 7 U I 9 O 0 P.
constexpr std::array<int, RowPlaces> RowKeys{
    Qt::Key_Z,     Qt::Key_S, Qt::Key_X,      Qt::Key_D,         Qt::Key_C,     Qt::Key_V,
    Qt::Key_G,     Qt::Key_B, Qt::Key_H,      Qt::Key_N,         Qt::Key_J,     Qt::Key_M,
    Qt::Key_Comma, Qt::Key_L, Qt::Key_Period, Qt::Key_Semicolon, Qt::Key_Slash, Qt::Key_Q,
    Qt::Key_2,     Qt::Key_W, Qt::Key_3,      Qt::Key_E,         Qt::Key_R,     Qt::Key_5,
    Qt::Key_T,     Qt::Key_6, Qt::Key_Y,      Qt::Key_7,         Qt::Key_U,     Qt::Key_I,
    Qt::Key_9,     Qt::Key_O, Qt::Key_0,      Qt::Key_P};

// The same keys with Shift held, where the US layout gives them another key code.
constexpr std::array<std::pair<int, int>, 11> ShiftedRowKeys{{{Qt::Key_Less, Qt::Key_Comma},
                                                              {Qt::Key_Greater, Qt::Key_Period},
                                                              {Qt::Key_Colon, Qt::Key_Semicolon},
                                                              {Qt::Key_Question, Qt::Key_Slash},
                                                              {Qt::Key_At, Qt::Key_2},
                                                              {Qt::Key_NumberSign, Qt::Key_3},
                                                              {Qt::Key_Percent, Qt::Key_5},
                                                              {Qt::Key_AsciiCircum, Qt::Key_6},
                                                              {Qt::Key_Ampersand, Qt::Key_7},
                                                              {Qt::Key_ParenLeft, Qt::Key_9},
                                                              {Qt::Key_ParenRight, Qt::Key_0}}};

// The Linux input codes of the same places, which are also the PC scan codes set 1.
constexpr std::array<std::uint32_t, RowPlaces> RowScanCodes{
    44, 31, 45, 32, 46, 47, 34, 48, 35, 49, 36, 50, 51, 38, 52, 39, 53,
    16, 3,  17, 4,  18, 19, 6,  20, 7,  21, 8,  22, 23, 10, 24, 11, 25};
// XKB numbers the Linux input codes from 8.
constexpr std::uint32_t XkbOffset = 8;

// Letter keys carry no pressure, so every note they start has this fixed velocity.
constexpr int ComputerKeyVelocity = 100;
// The velocity at the very top of a piano key; it rises linearly to 127 at the bottom row.
constexpr int SoftestVelocity = 40;

// A nonzero scan code on a platform with known codes decides alone, so the place follows the key's
// position whatever the layout prints on it. An XKB code is first lowered by 8 before it is looked
// up. A scan code absent from the table gives nullopt and does not fall back to the Qt key.
// Without usable codes, a shifted key code is mapped to its plain one, e.g. Key_Less to Key_Comma,
// which is place 12.
std::optional<int> RowPlaceOf(int qtKey, std::uint32_t scanCode, TScanCodes codes) {
    if (scanCode != 0 && codes != TScanCodes::None) {
        const std::uint32_t code = codes == TScanCodes::Xkb ? scanCode - XkbOffset : scanCode;
        const auto* found = std::find(RowScanCodes.begin(), RowScanCodes.end(), code);
        if (found == RowScanCodes.end()) {
            return std::nullopt;
        }
        return static_cast<int>(found - RowScanCodes.begin());
    }
    for (const auto& [shifted, plain] : ShiftedRowKeys) {
        if (qtKey == shifted) {
            qtKey = plain;
        }
    }
    const auto* found = std::find(RowKeys.begin(), RowKeys.end(), qtKey);
    if (found == RowKeys.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - RowKeys.begin());
}

// The lower rows map place to offset directly (0 to 16), while the upper rows start an octave
// higher: place 17 gives 12 and place 33 gives 28. Offsets 12 to 16 can therefore come from either
// row.
int OffsetOfRowPlace(int place) {
    return place < RowLength ? place : place - RowLength + 12;
}

// Counts key 0 as a C, matching the C labels drawn at every key % 12 == 0.
bool IsBlack(int key) {
    switch (key % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

// The white keys left of `key` (white) or of the white key it stands on (black).
int WhitesBefore(int key) {
    // How many white keys in the octave precede each pitch class. For the black key 3: 0 * 7 + 2 =
    // 2, so KeyRect centres it on the left edge of white key 2, between the second and third
    // whites.
    constexpr std::array<int, 12> InOctave{0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};
    return key / 12 * 7 + InOctave[static_cast<std::size_t>(key % 12)];
}

// Uses the numbering where key 60 is C4: 60 / 12 - 1 = 4.
QString CName(int midiKey) {
    return QStringLiteral("C%1").arg(midiKey / 12 - 1);
}

const QColor WhiteKeyColor(250, 250, 245);
const QColor BlackKeyColor(32, 32, 38);
const QColor PressedWhiteKeyColor(150, 182, 240);
const QColor PressedBlackKeyColor(68, 100, 196);
const QColor KeyEdgeColor(70, 70, 80);
const QColor KeyLabelColor(120, 120, 130);

} // namespace

// xcb and Wayland report XKB codes and Windows reports the table's codes unchanged. Every other
// platform gets None, so only Qt key codes are used there.
TScanCodes PlatformScanCodes() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) {
        return TScanCodes::Xkb;
    }
    if (platform == QLatin1String("windows")) {
        return TScanCodes::Windows;
    }
    return TScanCodes::None;
}

// The semitone offset above the base key for a computer key, or nullopt when it is not one of the
// row keys.
std::optional<int> TrackerKeyOffset(int qtKey, std::uint32_t scanCode, TScanCodes codes) {
    const std::optional<int> place = RowPlaceOf(qtKey, scanCode, codes);
    if (!place) {
        return std::nullopt;
    }
    return OffsetOfRowPlace(*place);
}

TPianoKeys::TPianoKeys(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Piano keys"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A click gives the focus to the panel around, which plays the computer keys.
    setFocusPolicy(Qt::NoFocus);
}

// ShowDown calls this after every note change, so the widget repaints only when some key's state
// really differs.
void TPianoKeys::SetDown(const std::array<bool, KeyCount>& down) {
    if (down != down_) {
        down_ = down;
        update();
    }
}

// Only the C labels depend on the octave; the key geometry does not.
void TPianoKeys::SetBaseOctave(int octave) {
    baseOctave_ = octave;
    update();
}

// Fractional, so that the white keys fill the whole width without a leftover strip.
double TPianoKeys::WhiteWidth() const {
    return width() / static_cast<double>(WhiteKeyCount);
}

double TPianoKeys::BlackHeight() const {
    return std::round(height() * 0.62);
}

// White keys span the full height. Black keys are 0.6 of a white key wide, centred on the left
// edge of the white key that WhitesBefore names.
QRectF TPianoKeys::KeyRect(int key) const {
    const double white = WhiteWidth();
    if (!IsBlack(key)) {
        return {WhitesBefore(key) * white, 0.0, white, static_cast<double>(height())};
    }
    const double black = white * 0.6;
    return {WhitesBefore(key) * white - black / 2, 0.0, black, BlackHeight()};
}

// Black keys are tested first because they are drawn over the whites. Otherwise the white column
// is found by division and clamped, so that a point on the last fractional pixel still maps to the
// last white key.
std::optional<int> TPianoKeys::KeyAt(QPointF point) const {
    if (point.x() < 0 || point.y() < 0 || point.x() >= width() || point.y() >= height()) {
        return std::nullopt;
    }
    // The black keys lie on top of the white ones.
    for (int key = 0; key < KeyCount; ++key) {
        if (IsBlack(key) && KeyRect(key).contains(point)) {
            return key;
        }
    }
    const int white = std::min(static_cast<int>(point.x() / WhiteWidth()), WhiteKeyCount - 1);
    for (int key = 0; key < KeyCount; ++key) {
        if (!IsBlack(key) && WhitesBefore(key) == white) {
            return key;
        }
    }
    return std::nullopt;
}

int TPianoKeys::VelocityAt(int key, QPointF point) const {
    const QRectF rect = KeyRect(key);
    // The last row of pixels is the bottom of the key, the loudest.
    const double depth = std::max(1.0, rect.height() - 1);
    const double t = std::clamp((point.y() - rect.top()) / depth, 0.0, 1.0);
    const auto velocity =
        static_cast<int>(std::lround(SoftestVelocity + (127 - SoftestVelocity) * t));
    return std::clamp(velocity, 1, 127);
}

// Forgets the pointer without any signal; the caller deals with the note. Later moves and the
// release then fall through to QWidget, because pointerHeld_ is false.
void TPianoKeys::CancelGesture() {
    pointerHeld_ = false;
    pointerKey_.reset();
}

QSize TPianoKeys::sizeHint() const {
    return {WhiteKeyCount * 24, 92};
}

QSize TPianoKeys::minimumSizeHint() const {
    return {WhiteKeyCount * 14, 48};
}

// Whites are painted before blacks so the blacks lie on top. Each rectangle is shrunk by one pixel
// so its outline stays inside the widget. C labels appear only when a white key is at least 16 px
// wide.
void TPianoKeys::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(KeyEdgeColor);
    const bool labels = WhiteWidth() >= 16;
    QFont labelFont = font();
    labelFont.setPointSizeF(std::max(6.0, labelFont.pointSizeF() * 0.75));
    painter.setFont(labelFont);
    for (int key = 0; key < KeyCount; ++key) {
        if (IsBlack(key)) {
            continue;
        }
        const QRectF rect = KeyRect(key).adjusted(0, 0, -1, -1);
        painter.setBrush(down_[static_cast<std::size_t>(key)] ? PressedWhiteKeyColor
                                                              : WhiteKeyColor);
        painter.drawRect(rect);
        if (labels && key % 12 == 0) {
            painter.setPen(KeyLabelColor);
            painter.drawText(rect.adjusted(0, 0, 0, -3), Qt::AlignHCenter | Qt::AlignBottom,
                             QStringLiteral("C%1").arg(baseOctave_ + key / 12));
            painter.setPen(KeyEdgeColor);
        }
    }
    for (int key = 0; key < KeyCount; ++key) {
        if (IsBlack(key)) {
            painter.setBrush(down_[static_cast<std::size_t>(key)] ? PressedBlackKeyColor
                                                                  : BlackKeyColor);
            painter.drawRect(KeyRect(key).adjusted(0, 0, -1, -1));
        }
    }
}

// The gesture counts as held even when no key was hit, so sliding onto a key later still sounds it
// through Slid.
void TPianoKeys::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pointerHeld_ = true;
    pointerKey_ = KeyAt(event->position());
    if (pointerKey_) {
        emit Pressed(*pointerKey_, VelocityAt(*pointerKey_, event->position()));
    }
}

// Slid fires only when the key under the pointer changes, including to nullopt with velocity 0
// when the pointer leaves. The buttons check ends a gesture whose release never arrived here.
void TPianoKeys::mouseMoveEvent(QMouseEvent* event) {
    if (!pointerHeld_ || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const std::optional<int> key = KeyAt(event->position());
    if (key != pointerKey_) {
        pointerKey_ = key;
        emit Slid(key, key ? VelocityAt(*key, event->position()) : 0);
    }
}

// The gesture is cleared before Released goes out, so a slot that reacts cannot see a stale
// pointer key.
void TPianoKeys::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pointerHeld_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    CancelGesture();
    emit Released();
}

// StrongFocus lets a click on the panel or on the keys, which take no focus themselves, give it
// the computer keys.
TKeyboardPanel::TKeyboardPanel(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Keyboard"));
    setToolTip(QStringLiteral(
        "Click the keys to play them (higher on a key plays softer), or, while the keyboard has "
        "the focus, play the lower letter rows from Z and the upper rows from Q"));
    setFocusPolicy(Qt::StrongFocus);

    keys_ = new TPianoKeys(this);
    // The buttons take the focus by Tab only: a click on one leaves the keys playable.
    octaveDown_ = new QToolButton(this);
    octaveDown_->setArrowType(Qt::LeftArrow);
    octaveDown_->setAccessibleName(QStringLiteral("Octave Down"));
    octaveDown_->setToolTip(QStringLiteral("Octave Down: the keys play an octave lower"));
    octaveDown_->setFocusPolicy(Qt::TabFocus);
    octaveUp_ = new QToolButton(this);
    octaveUp_->setArrowType(Qt::RightArrow);
    octaveUp_->setAccessibleName(QStringLiteral("Octave Up"));
    octaveUp_->setToolTip(QStringLiteral("Octave Up: the keys play an octave higher"));
    octaveUp_->setFocusPolicy(Qt::TabFocus);
    range_ = new QLabel(this);
    range_->setAlignment(Qt::AlignCenter);
    range_->setToolTip(QStringLiteral("The notes the keys play, lowest to highest"));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(octaveDown_);
    buttons->addWidget(octaveUp_);
    auto* octave = new QVBoxLayout;
    octave->addStretch();
    octave->addWidget(range_);
    octave->addLayout(buttons);
    octave->addStretch();
    auto* layout = new QHBoxLayout(this);
    // Room for the focus frame around.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(octave);
    layout->addWidget(keys_, 1);

    connect(octaveDown_, &QToolButton::clicked, this, &TKeyboardPanel::OctaveDown);
    connect(octaveUp_, &QToolButton::clicked, this, &TKeyboardPanel::OctaveUp);
    // A new press first lets go of any note the pointer still holds, so the pointer never holds
    // two notes.
    connect(keys_, &TPianoKeys::Pressed, this, [this](int key, int velocity) {
        if (pointerNote_) {
            LetGo(*std::exchange(pointerNote_, std::nullopt));
        }
        pointerNote_ = baseKey_ + key;
        Hold(*pointerNote_, velocity);
    });
    // Moving between keys lets go of the old note and holds the new one with the velocity at the
    // new position; sliding off every key only lets go.
    connect(keys_, &TPianoKeys::Slid, this, [this](std::optional<int> key, int velocity) {
        if (pointerNote_) {
            LetGo(*std::exchange(pointerNote_, std::nullopt));
        }
        if (key) {
            pointerNote_ = baseKey_ + *key;
            Hold(*pointerNote_, velocity);
        }
    });
    connect(keys_, &TPianoKeys::Released, this, [this] {
        if (pointerNote_) {
            LetGo(*std::exchange(pointerNote_, std::nullopt));
        }
    });
    // Called with the current value so the range label, button states and key marks are filled in
    // once.
    SetBaseKey(baseKey_);
}

// ShowDown asks about baseKey_ + key for every key on screen, so notes outside holders_ must read
// as silent.
bool TKeyboardPanel::IsSounding(int key) const {
    return key >= 0 && key < static_cast<int>(holders_.size()) &&
           holders_[static_cast<std::size_t>(key)] > 0;
}

QSize TKeyboardPanel::sizeHint() const {
    return {QWidget::sizeHint().width(), 100};
}

void TKeyboardPanel::OctaveDown() {
    SetBaseKey(baseKey_ - 12);
}

void TKeyboardPanel::OctaveUp() {
    SetBaseKey(baseKey_ + 12);
}

// The range label spans two octaves, e.g. base 48 gives C3–C5. The octave passed to the keys uses
// the same numbering as CName, so the labels agree. The arrow buttons disable at the clamp limits.
void TKeyboardPanel::SetBaseKey(int key) {
    key = std::clamp(key, LowestBaseKey, HighestBaseKey);
    if (key != baseKey_) {
        // A held key would end on a note other than the one it started.
        ReleaseAll();
        baseKey_ = key;
    }
    range_->setText(CName(baseKey_) + QChar(0x2013) + CName(baseKey_ + 24));
    keys_->SetBaseOctave(baseKey_ / 12 - 1);
    octaveDown_->setEnabled(baseKey_ > LowestBaseKey);
    octaveUp_->setEnabled(baseKey_ < HighestBaseKey);
    ShowDown();
}

// Pointer and computer-key holders are dropped without LetGo, because the counts are zeroed
// wholesale below.
void TKeyboardPanel::ReleaseAll() {
    keys_->CancelGesture();
    pointerNote_.reset();
    heldKeys_.clear();
    // Every note is marked off before the first NoteOff goes out, so that a receiver that
    // plays again at once starts from silence.
    std::vector<int> sounding;
    for (std::size_t key = 0; key < holders_.size(); ++key) {
        if (holders_[key] > 0) {
            holders_[key] = 0;
            sounding.push_back(static_cast<int>(key));
        }
    }
    ShowDown();
    for (int key : sounding) {
        emit NoteOff(key);
    }
}

// Only the first holder sends NoteOn; the velocity of later holders is dropped. Example: with Z
// holding note 48, a click on the same key raises the count to 2 and sends nothing. Letting go of
// Z then leaves it sounding until the mouse is released.
void TKeyboardPanel::Hold(int key, int velocity) {
    if (holders_[static_cast<std::size_t>(key)]++ == 0) {
        ShowDown();
        emit NoteOn(key, velocity);
    }
}

// A note with no holders is ignored, so an extra release neither goes negative nor sends a second
// NoteOff.
void TKeyboardPanel::LetGo(int key) {
    int& holders = holders_[static_cast<std::size_t>(key)];
    if (holders > 0 && --holders == 0) {
        ShowDown();
        emit NoteOff(key);
    }
}

void TKeyboardPanel::ShowDown() {
    std::array<bool, TPianoKeys::KeyCount> down{};
    for (int key = 0; key < TPianoKeys::KeyCount; ++key) {
        down[static_cast<std::size_t>(key)] = IsSounding(baseKey_ + key);
    }
    keys_->SetDown(down);
}

// Keypad digits share Qt key codes with the top-row digits, so without this they could play the 2,
// 3, 5 … places.
std::optional<int> TKeyboardPanel::RowPlace(const QKeyEvent& event) {
    if (event.modifiers() & Qt::KeypadModifier) {
        return std::nullopt;
    }
    return RowPlaceOf(event.key(), event.nativeScanCode(), PlatformScanCodes());
}

// Accepting ShortcutOverride makes Qt deliver the key as a KeyPress here instead of triggering the
// shortcut. The same chord test as keyPressEvent keeps Ctrl, Alt and Meta shortcuts working.
bool TKeyboardPanel::event(QEvent* event) {
    // A note key wins over a shortcut of the same key elsewhere in the window.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers chords =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (!(key->modifiers() & chords) && RowPlace(*key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// Escape silences every note, including those held by the pointer.
void TKeyboardPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        ReleaseAll();
        event->accept();
        return;
    }
    // A chord with Ctrl, Alt or Meta is a command for someone else.
    const std::optional<int> place = RowPlace(*event);
    if (!place ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Auto-repeats and a place that is already down are swallowed, so holding a key sounds its
    // note once.
    if (event->isAutoRepeat() || heldKeys_.count(*place) != 0) {
        return;
    }
    // The note is stored per place, so the release lets go of exactly the note this press started.
    // Example: place 0 at base 48 holds note 48.
    const int note = baseKey_ + OffsetOfRowPlace(*place);
    heldKeys_[*place] = note;
    Hold(note, ComputerKeyVelocity);
}

void TKeyboardPanel::keyReleaseEvent(QKeyEvent* event) {
    // The modifiers do not matter here: a key lets go of its note whatever else is held.
    const std::optional<int> place = RowPlace(*event);
    if (!place) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Auto-repeat releases come paired with repeated presses that were ignored, so they must not
    // end the note.
    if (event->isAutoRepeat()) {
        return;
    }
    const auto held = heldKeys_.find(*place);
    if (held != heldKeys_.end()) {
        const int note = held->second;
        heldKeys_.erase(held);
        LetGo(note);
    }
}

// Repaints so paintEvent draws or removes the focus frame.
void TKeyboardPanel::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TKeyboardPanel::focusOutEvent(QFocusEvent* event) {
    // The key releases would go to another widget.
    ReleaseAll();
    QWidget::focusOutEvent(event);
    update();
}

// A hidden panel would never see the key releases or the mouse release, so its notes are ended
// now.
void TKeyboardPanel::hideEvent(QHideEvent* event) {
    ReleaseAll();
    QWidget::hideEvent(event);
}

// Disabling alone does not take focus away at once, so the notes are ended here as well.
void TKeyboardPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        ReleaseAll();
    }
    QWidget::changeEvent(event);
}

// Draws only a 2 px highlight frame inset by 1 px, inside the 4 px layout margin, while the panel
// has focus.
void TKeyboardPanel::paintEvent(QPaintEvent*) {
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
