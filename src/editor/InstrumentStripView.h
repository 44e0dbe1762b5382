#pragma once

#include "document/DocumentObserver.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QToolButton;
class TDIBContainer;
class TDIBEdit;
class TDIBGlyphButton;
class TDIBKnob;
class TKnobBinding;
class TSarvikInstrument;
class TSarvikWaveset;

// Every strip is this tall, so that a column knows where each lies before it is built.
inline constexpr int StripHeight = 100;
inline constexpr int StripMinimumWidth = 234;

// The strip of the instrument at one place of an oscillator: its number, wave field,
// sample button and four knobs with live read-outs. It shows what the document holds
// there when told to (Mirror), and hands every gesture of the user on as a signal; it
// never writes into the document itself.
class TInstrumentStripView : public QWidget {
    Q_OBJECT
  public:
    TInstrumentStripView(const TSarvikWaveset& document, int box, int index);

    int Box() const { return box_; }
    int Index() const { return index_; }
    // The strip now stands at `index` (instruments above it came or went).
    void SetIndex(int index);
    const TSarvikInstrument& Instrument() const;

    TDIBContainer* Container() const { return container_; }
    QLabel* NumberLabel() const { return numberLabel_; }
    TDIBEdit* WaveEdit() const { return waveEdit_; }
    TDIBGlyphButton* SampleButton() const { return sampleButton_; }
    QToolButton* PlayButton() const { return playButton_; }
    // Nothing can sound in this build: the Play control is disabled with `reason` as its
    // tip.
    void SetSoundMissing(const QString& reason);
    TDIBKnob* Knob(InstrumentKnob knob) const;
    QLabel* ValueLabel(InstrumentKnob knob) const;

    // Shows what the instrument holds: knobs, read-outs, wave and its mark.
    void Mirror();
    // Shows the wave field in the warning colour, with a tip that says so, when the
    // waveset does not hold the wave.
    void MirrorWaveMark();
    // Drawn as one of the selected steps, or not.
    void SetSelected(bool selected);
    bool Selected() const { return selected_; }

  signals:
    // The strip's menu is asked for at `globalPosition`.
    void PopupRequested(TInstrumentStripView* strip, QPoint globalPosition);
    void KnobTurned(TInstrumentStripView* strip, InstrumentKnob knob, std::int32_t position,
                    bool dragging);
    // The user changed the text of the wave field.
    void WaveEdited(TInstrumentStripView* strip, const std::string& wave);
    void SampleButtonClicked(TInstrumentStripView* strip);
    // The Play control, or Space on a knob of the strip, was pressed or let go.
    void PlayPressed(TInstrumentStripView* strip);
    void PlayReleased(TInstrumentStripView* strip);
    // A knob was pressed or let go: whatever gesture ran is over.
    void KnobGestureEnded();
    // The number or the background was pressed, with these keys held; and let go again
    // without a drag.
    void Pressed(TInstrumentStripView* strip, Qt::KeyboardModifiers modifiers);
    void Clicked(TInstrumentStripView* strip, Qt::KeyboardModifiers modifiers);
    // Up or Down on the strip itself: another step is to be current.
    void StepKey(TInstrumentStripView* strip, int key, Qt::KeyboardModifiers modifiers);
    // The strip is being dragged by its number.
    void DragStarted(TInstrumentStripView* strip);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AddKnob(InstrumentKnob kind, const char* title, QPoint position);
    void ShowNumberTip();
    // The Play control's tip: what it plays, or why it cannot.
    void ShowPlayTip();
    void ShowColor();
    void WaveFieldEdited();

    const TSarvikWaveset& document_;
    int box_;
    int index_;
    TDIBContainer* container_;
    QLabel* numberLabel_;
    // The bar beside the number that marks a selected step.
    QWidget* mark_;
    TDIBEdit* waveEdit_;
    TDIBGlyphButton* sampleButton_;
    QToolButton* playButton_;
    // Space is held on a knob: its release ends the sound.
    bool spacePlaying_ = false;
    QString soundMissing_;
    // The wave the mark and the Play control's tip were last made for.
    std::optional<std::string> markedWave_;
    std::array<TKnobBinding*, 4> knobs_{};
    std::array<QLabel*, 4> values_{};
    // The wave field is being set to what the document holds.
    bool mirroring_ = false;
    bool selected_ = false;
    // Where the number was pressed, while it may yet be dragged.
    std::optional<QPoint> dragFrom_;
    // The strip was pressed and has not been dragged since.
    bool pressed_ = false;
};

// The place of one strip in its column: as tall as a strip, and empty until the strip
// is first needed (it comes into view, or the program works with it), when `build`
// builds it inside.
class TStripSlot final : public QWidget {
    Q_OBJECT
  public:
    explicit TStripSlot(std::function<void(TStripSlot&)> build);
    void Build();
    bool Built() const { return !build_; }
    // The strip once built, else nullptr.
    TInstrumentStripView* Strip() const;

  private:
    void TakeTabPlace();

    std::function<void(TStripSlot&)> build_;
};
