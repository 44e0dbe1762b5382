#pragma once

#include "document/SarvikFile.h"

#include <string>
#include <vector>

// A window double: it logs every notification of the document it observes, in order,
// and keeps the messages reported to it.
class RecordingView : public DocumentObserver, public DocumentReporter {
  public:
    // Observes `document`. A test drops the double and the document together, and a
    // document tells nothing while it goes, so the double never stops observing.
    void Observe(TSarvikWaveset& document) { document.AddObserver(*this); }

    void EffectChanged(SarvikKnob knob) override {
        Log.push_back("effect " + std::to_string(static_cast<int>(knob)));
    }
    void TextChanged(SarvikField field) override {
        Log.push_back("text " + std::to_string(static_cast<int>(field)));
    }
    void InstrumentChanged(int box, int index) override {
        Log.push_back("instrument " + std::to_string(box) + " " + std::to_string(index));
    }
    void InstrumentsInserted(int box, int first, int count) override {
        Log.push_back("inserted " + std::to_string(box) + " " + std::to_string(first) + " " +
                      std::to_string(count));
    }
    void InstrumentsRemoved(int box, int first, int count) override {
        Log.push_back("removed " + std::to_string(box) + " " + std::to_string(first) + " " +
                      std::to_string(count));
    }
    void InstrumentsMoved(int from, int first, int count, int into, int to) override {
        Log.push_back("moved " + std::to_string(from) + " " + std::to_string(first) + " " +
                      std::to_string(count) + " to " + std::to_string(into) + " " +
                      std::to_string(to));
    }
    void SamplesRelisted() override { Log.push_back("relisted"); }
    void ModifiedChanged() override { Log.push_back("modified"); }
    void Reloaded() override { Log.push_back("reloaded"); }
    void ChangesEnded() override { Log.push_back("ended"); }

    void ReportProblem(const Problem& problem) override { Problems.push_back(problem); }
    void ReportError(const std::string& message) override { Errors.push_back(message); }

    // The log without the ends of runs and the modified notes, for tests of what changed.
    std::vector<std::string> Changes() const {
        std::vector<std::string> changes;
        for (const std::string& entry : Log) {
            if (entry != "ended" && entry != "modified") {
                changes.push_back(entry);
            }
        }
        return changes;
    }

    std::vector<std::string> Log;
    std::vector<Problem> Problems;
    std::vector<std::string> Errors;
};
