#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

class QKeyEvent;
class QLabel;
class QToolButton;

// What the native scan codes of key events mean on the platform in use: they tell where a
// key lies on the keyboard, whatever its layout prints on it.
enum class TScanCodes {
    None,    // no usable codes: the key codes decide
    Xkb,     // X11 and Wayland: the Linux input code plus 8
    Windows, // the PC scan code set 1
};

// The codes of the platform this program runs on.
TScanCodes PlatformScanCodes();

// Where a key of the computer keyboard plays, as trackers lay it out: semitones above the
// base C, or nothing for a key that plays no note. The lower letter row and the one above
// it play from the base C (Z is C), the upper two rows from the C an octave higher (Q is
// C). The scan code decides where there is one, so that a French or German keyboard plays
// by the place of its keys; else the key code of a US layout does.
std::optional<int> TrackerKeyOffset(int qtKey, std::uint32_t scanCode, TScanCodes codes);

// The keys drawn by the piano keyboard, and the pointer gestures on them. Keys are counted
// from the keyboard's lowest C; the panel decides what they play.
class TPianoKeys : public QWidget {
    Q_OBJECT
  public:
    static constexpr int KeyCount = 25;
    static constexpr int WhiteKeyCount = 15;

    explicit TPianoKeys(QWidget* parent = nullptr);

    // The keys drawn pressed.
    void SetDown(const std::array<bool, KeyCount>& down);
    // The octave of the lowest C, for the names on the C keys (3 for C3).
    void SetBaseOctave(int octave);
    // The key under `point`, black keys before the white ones beneath them.
    std::optional<int> KeyAt(QPointF point) const;
    // How hard a press at `point` strikes `key`: soft at the top of the key, loud at its
    // bottom.
    int VelocityAt(int key, QPointF point) const;
    // Forgets the held pointer: it plays nothing more until pressed again.
    void CancelGesture();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // The pointer pressed a key, slid onto another one or off the keys (no key), or let go.
    void Pressed(int key, int velocity);
    void Slid(std::optional<int> key, int velocity);
    void Released();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    double WhiteWidth() const;
    double BlackHeight() const;
    QRectF KeyRect(int key) const;

    std::array<bool, KeyCount> down_{};
    int baseOctave_ = 3;
    // The key the held pointer is on, if any.
    std::optional<int> pointerKey_;
    bool pointerHeld_ = false;
};

// The body of the Keyboard dock: a two-octave piano keyboard played with the pointer or,
// while it has the focus, with the computer keyboard, and the buttons that move it by an
// octave. It tells what is played by NoteOn and NoteOff and never leaves a note sounding:
// whatever takes the keys away from the player (the focus going, hiding, Escape, another
// octave) ends every note.
class TKeyboardPanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int LowestBaseKey = 0;
    static constexpr int HighestBaseKey = 96;

    explicit TKeyboardPanel(QWidget* parent = nullptr);

    // The MIDI key of the keyboard's lowest C (60 is C4).
    int BaseKey() const { return baseKey_; }
    bool IsSounding(int key) const;

    TPianoKeys* Keys() const { return keys_; }
    QToolButton* OctaveDownButton() const { return octaveDown_; }
    QToolButton* OctaveUpButton() const { return octaveUp_; }
    QLabel* RangeLabel() const { return range_; }

    QSize sizeHint() const override;

  public slots:
    void OctaveDown();
    void OctaveUp();
    // Ends every sounding note.
    void ReleaseAll();

  signals:
    void NoteOn(int key, int velocity);
    void NoteOff(int key);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void SetBaseKey(int key);
    // The place in the tracker rows of the key of `event`, if it plays a note.
    static std::optional<int> RowPlace(const QKeyEvent& event);
    void Hold(int key, int velocity);
    void LetGo(int key);
    void ShowDown();

    int baseKey_ = 48;
    // How many holders (the pointer, computer keys) each MIDI key has: it sounds from its
    // first holder to its last, so one key never gets two NoteOn in a row.
    std::array<int, 128> holders_{};
    std::optional<int> pointerNote_;
    // The computer keys held down, by their place in the tracker rows (Q and comma play
    // the same note but are two keys), and the note each started.
    std::map<int, int> heldKeys_;

    TPianoKeys* keys_ = nullptr;
    QToolButton* octaveDown_ = nullptr;
    QToolButton* octaveUp_ = nullptr;
    QLabel* range_ = nullptr;
};
