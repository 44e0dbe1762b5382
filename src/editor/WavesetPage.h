#pragma once

#include "document/DocumentObserver.h"

#include <QWidget>

#include <array>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDIBContainer;
class TDIBKnob;
class TEditHistory;
class TKnobBinding;
class TNameEdit;
class TNotesMemo;
class TSarvikTextView;
class TSarvikWaveset;

// The Waveset page of a Sarvik file window: the waveset file, the global effects, the
// name and notes, and the text that saving writes. It mirrors the document when told
// to; the user's edits go to the window's history as steps.
class TWavesetPage : public QWidget {
    Q_OBJECT
  public:
    TWavesetPage(const TSarvikWaveset& document, TEditHistory& history);

    // What the document holds, shown again.
    void MirrorEffect(SarvikKnob knob);
    void MirrorText(SarvikField field);
    // Where the waveset file was looked for, in the field's tip.
    void MirrorWavesetPath();
    // The waveset field's tip: what it holds and why in lower case, then where the
    // file was looked for (`path`, empty when nowhere) and whether it was found.
    static QString WavesetTip(const QString& path, bool found);
    // The text that saving writes; only the lines that changed are replaced.
    void MirrorFileText();
    void MirrorAll();
    // The field that edits `field`.
    QWidget* FieldOf(SarvikField field) const;
    // The text view comes back to its place here from beside the oscillators.
    void TakeBackTextView();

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

  signals:
    void BrowseRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // `meaning` tells what the knob does, in the tips of its labels.
    TDIBKnob* CreateEffectKnob(SarvikKnob kind, const char* caption, int left, QLabel*& valueLabel,
                               const QString& meaning);
    void UpdateNotesJoinedNote();
    void PlaceTextView();

    const TSarvikWaveset& document_;
    TEditHistory& history_;
    QFrame* bevel_;
    std::array<TKnobBinding*, 3> effects_{};
    // A field is being set to what the document holds: no edit of the user's.
    bool mirroring_ = false;
};
