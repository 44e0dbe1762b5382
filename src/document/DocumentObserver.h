#pragma once

#include <array>
#include <cstdint>
#include <string>

// The values of a document that knobs edit, and its texts.
enum class SarvikKnob { Chorus, Reverb, Delay };
inline constexpr std::array AllEffectKnobs{SarvikKnob::Chorus, SarvikKnob::Reverb,
                                           SarvikKnob::Delay};
enum class SarvikField { Waveset, WavesetName, Notes };
enum class SarvikPage { Waveset, Oscillators };
enum class InstrumentKnob { Hold, Volume, Blend, Transpose };
inline constexpr std::array AllInstrumentKnobs{InstrumentKnob::Hold, InstrumentKnob::Volume,
                                               InstrumentKnob::Blend, InstrumentKnob::Transpose};

enum class ProblemIcon { Warning, Stop };

// A message the user must see, shown as a modal box with an OK button.
struct Problem {
    std::string Text;
    std::string Caption;
    ProblemIcon Icon = ProblemIcon::Warning;
    // Shown below the text, smaller: what the message is about.
    std::string Detail = {};
};

// Told of every change of a document, after it is made, with exactly what changed.
// Windows mirror the document through this and nothing else; the document never sees
// a widget. Oscillators and instruments are given by their places (0-based).
class DocumentObserver {
  public:
    virtual ~DocumentObserver() = default;

    virtual void EffectChanged(SarvikKnob) {}
    virtual void TextChanged(SarvikField) {}
    // The wave or a knob value of one instrument.
    virtual void InstrumentChanged(int /*oscillator*/, int /*index*/) {}
    // `count` instruments now stand at `first` and below it; those after them moved down.
    virtual void InstrumentsInserted(int /*oscillator*/, int /*first*/, int /*count*/) {}
    // The `count` instruments that stood at `first` are gone; those after them moved up.
    virtual void InstrumentsRemoved(int /*oscillator*/, int /*first*/, int /*count*/) {}
    // The run of `count` instruments at `first` of `from` now stands at `to` of `into`
    // (a place counted once the run was taken out).
    virtual void InstrumentsMoved(int /*from*/, int /*first*/, int /*count*/, int /*into*/,
                                  int /*to*/) {}
    // The waveset file was listed afresh: which waves it holds may have changed.
    virtual void SamplesRelisted() {}
    virtual void ModifiedChanged() {}
    // The document was filled anew (a load, a clear): every value may differ.
    virtual void Reloaded() {}
    // A run of changes is over: the moment to show what they add up to.
    virtual void ChangesEnded() {}
};

// Where a document's messages go: a window shows them, the command line prints them.
class DocumentReporter {
  public:
    virtual ~DocumentReporter() = default;
    virtual void ReportProblem(const Problem& problem) = 0;
    // An error that ended part of the work (a damaged waveset file, say), shown as
    // the application shows unexpected errors; the work goes on.
    virtual void ReportError(const std::string& message) = 0;
};
