// The ways between the text view and the controls of a Sarvik file window: from a line
// to the control that writes it, from the focused control to its lines, and where the
// text view stands.

#include "controls/DIBContainer.h"
#include "controls/DIBEdit.h"
#include "controls/DIBGlyphButton.h"
#include "controls/DIBKnob.h"
#include "editor/InstrumentStripView.h"
#include "editor/NameEdit.h"
#include "editor/NotesMemo.h"
#include "editor/OscillatorTimeline.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SarvikTextView.h"
#include "editor/SequenceCommands.h"
#include "editor/StepSelection.h"
#include "uikit/ByteText.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// How wide the text view stands beside the columns until the user moves the splitter.
constexpr int DefaultTextViewWidth = 320;

// Any knob without a line of its own here, Volume included, gives the Volume line; so Hold maps to
// InstrumentLine::Hold and Volume to InstrumentLine::Volume.
InstrumentLine LineOfKnob(InstrumentKnob knob) {
    switch (knob) {
    case InstrumentKnob::Transpose:
        return InstrumentLine::Transpose;
    case InstrumentKnob::Hold:
        return InstrumentLine::Hold;
    case InstrumentKnob::Blend:
        return InstrumentLine::Blend;
    case InstrumentKnob::Volume:
        break;
    }
    return InstrumentLine::Volume;
}

} // namespace

// The layout is built afresh from the document on each call, so a line number always refers to the
// text as the document would write it now. Name, notes and waveset lines focus a control on the
// Waveset page; oscillator and instrument lines focus a strip on the Oscillators page.
bool TFrmSarvikFile::FocusLine(int line, int column) {
    if (line < 0) {
        return false;
    }
    const SarvikTextLines layout(*waveset_);
    const TextLineOwner owner = layout.OwnerOf(static_cast<std::size_t>(line));
    QWidget* target = nullptr;
    switch (owner.Role) {
    case TextLineRole::None:
        return false;
    case TextLineRole::Name:
        target = EdtWavesetName;
        break;
    case TextLineRole::Notes:
        target = MmoSarvikWavesetNotes;
        break;
    case TextLineRole::Waveset: {
        // The column is clamped at zero and looked up in the line's bytes; a column that falls on
        // no effect leads to the waveset file's edit box.
        const std::optional<SarvikKnob> effect =
            EffectAtColumn(TextToBytes(MmoSarvikTxt->LineText(line)),
                           static_cast<std::size_t>(std::max(column, 0)));
        target = !effect                         ? static_cast<QWidget*>(EdtWaveset)
                 : *effect == SarvikKnob::Chorus ? KnbSarvikChorus
                 : *effect == SarvikKnob::Reverb ? KnbSarvikReverb
                                                 : KnbSarvikDelay;
        break;
    }
    case TextLineRole::Oscillator:
    case TextLineRole::Instrument:
        break;
    }
    // The page is made current before the focus is given, so the control is showing when it takes
    // the focus.
    if (target) {
        PagesSarvik->setCurrentWidget(TabSarvikWaveset);
        target->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // An oscillator's own lines lead to its first step.
    const std::int32_t index = owner.Role == TextLineRole::Oscillator ? 0 : owner.Index;
    PagesSarvik->setCurrentWidget(TabSarvikOsc);
    TInstrumentStripView* strip = StripAt(owner.Box, index);
    if (!strip) {
        return false;
    }
    target = strip;
    // A wave line leads to the strip's wave edit and a knob's line to that knob; any other
    // instrument line leaves the focus on the strip itself.
    if (owner.Role == TextLineRole::Instrument) {
        if (owner.Line == InstrumentLine::Wave) {
            target = strip->WaveEdit();
        }
        for (const InstrumentKnob knob : AllInstrumentKnobs) {
            if (LineOfKnob(knob) == owner.Line) {
                target = strip->Knob(knob);
            }
        }
    }
    // The strip is scrolled into view first, so the focused control is on screen.
    TabSarvikOsc->ScrollToStrip(*strip);
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

// The checks run in order: the waveset controls, the name, the notes, then the strip or timeline
// that holds the control. A control matching none of them gives no lines.
std::vector<TextLineSpan> TFrmSarvikFile::LinesOfControl(const QWidget* control) const {
    if (!control) {
        return {};
    }
    const SarvikTextLines layout(*waveset_);
    // A span with no lines, as from an empty name or empty notes, becomes no span, so nothing is
    // highlighted.
    const auto some = [](TextLineSpan span) {
        return span.Count > 0 ? std::vector<TextLineSpan>{span} : std::vector<TextLineSpan>{};
    };
    // A knob turned by the pointer gives the focus to the knobs' container.
    if (control == EdtWaveset || control == BtnBrowseWavesetFile || control == DIBContainer2 ||
        control == KnbSarvikChorus || control == KnbSarvikReverb || control == KnbSarvikDelay) {
        return {{layout.WavesetLine(), 1}};
    }
    if (control == EdtWavesetName) {
        return some(layout.NameLines());
    }
    if (control == MmoSarvikWavesetNotes) {
        return some(layout.NotesLines());
    }
    // The walk climbs from the control through its parents and stops at this window; the first
    // strip or timeline it meets decides the lines, so a knob inside a strip is matched through
    // that strip.
    for (const QWidget* widget = control; widget && widget != this;
         widget = widget->parentWidget()) {
        if (const auto* strip = qobject_cast<const TInstrumentStripView*>(widget)) {
            const int box = strip->Box();
            const int index = strip->Index();
            // A strip whose index is past its oscillator's instruments gives no lines.
            if (index < 0 || index >= waveset_->Oscillator(box).Count()) {
                return {};
            }
            for (const InstrumentKnob knob : AllInstrumentKnobs) {
                if (control == strip->Knob(knob)) {
                    return {{layout.LineOf(box, index, LineOfKnob(knob)), 1}};
                }
            }
            if (control == strip->WaveEdit() || control == strip->SampleButton()) {
                return {{layout.LineOf(box, index, InstrumentLine::Wave), 1}};
            }
            // Any other part of the strip stands for all of its instrument's lines.
            return {layout.InstrumentLines(box, index)};
        }
        // The timeline shows the lines of the current step when the selection lies on its
        // oscillator and that step exists; otherwise it shows the oscillator's own lines.
        if (const auto* timeline = qobject_cast<const TOscillatorTimeline*>(widget)) {
            const TStepSelection& selection = sequence_->Selection();
            const int box = timeline->Box();
            if (!selection.Empty() && selection.Box() == box && selection.Current() >= 0 &&
                selection.Current() < waveset_->Oscillator(box).Count()) {
                return {layout.InstrumentLines(box, selection.Current())};
            }
            return {layout.OscillatorLines(box)};
        }
    }
    return {};
}

void TFrmSarvikFile::HighlightFocusLines(bool focusMoved) {
    QWidget* focus = QApplication::focusWidget();
    // The text view's own focus, or another window's, leaves the lines of the control
    // that had it last.
    if (focus && isAncestorOf(focus) && focus != MmoSarvikTxt) {
        linesControl_ = focus;
    }
    // linesControl_ is a QPointer, so a control deleted since it had the focus leaves null here
    // and clears the highlight.
    MmoSarvikTxt->HighlightLines(LinesOfControl(linesControl_), focusMoved);
}

void TFrmSarvikFile::SetTextViewShown(bool shown) {
    textViewShown_ = shown;
    PlaceTextView();
}

// The text view stands beside the columns only while both conditions hold. Its width is set only
// when it is first placed there, so a width the user has given is kept; a width of zero or less
// falls back to DefaultTextViewWidth. In every other case the view is taken off the side and
// handed back to the Waveset page.
void TFrmSarvikFile::PlaceTextView() {
    if (textViewShown_ && PagesSarvik->currentWidget() == TabSarvikOsc) {
        if (TabSarvikOsc->SideView() != MmoSarvikTxt) {
            TabSarvikOsc->SetSideView(MmoSarvikTxt,
                                      textViewWidth_ > 0 ? textViewWidth_ : DefaultTextViewWidth);
        }
        return;
    }
    if (TabSarvikOsc->SideView()) {
        TabSarvikOsc->SetSideView(nullptr, 0);
    }
    TabSarvikWaveset->TakeBackTextView();
}
