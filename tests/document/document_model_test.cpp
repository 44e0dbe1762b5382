/*
 * Tests TSarvikWaveset, a document of four oscillators each holding a list of instruments, through
 * its setters, its run edits, its text load and save, and its update scopes. RecordingView is
 * attached as an observer to check which notifications come out and in what order. The helpers at
 * the top build instrument values and fill oscillator 1 with waves "a", "b" and so on. A run of
 * changes ends with an "ended" entry, a flip of the modified flag logs "modified", and an
 * UpdateGuard holds notifications back and reports the whole update as "reloaded". The last tests
 * check counters and oscillator contents when an observer throws, and an observer removed during a
 * notification.
 */
#include "RecordingView.h"

#include "document/KnobKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace {

// Passes the call through to the document, which throws std::out_of_range for an index past the
// oscillator's count.
TSarvikInstrument& InstrumentAt(TSarvikWaveset& document, int osc, std::int32_t index) {
    return document.Instrument(osc, index);
}

// Each instrument's stored Index, in list order. Tests compare the result with 0..n-1 to check
// renumbering.
std::vector<std::int32_t> Indices(const TSarvikOscillator& oscillator) {
    std::vector<std::int32_t> indices;
    for (const auto& instrument : oscillator.Instruments()) {
        indices.push_back(instrument->Index());
    }
    return indices;
}

// The waves of one oscillator, in order.
std::vector<std::string> Waves(const TSarvikWaveset& document, int osc) {
    std::vector<std::string> waves;
    for (const auto& instrument : document.Oscillator(osc).Instruments()) {
        // A fresh instrument's wave is "" in these tests.
        waves.push_back(instrument->Wave());
    }
    return waves;
}

// Only the wave and the volume are set; the other knobs keep the value-initialised zeros from {}.
InstrumentValues Step(const std::string& wave, std::int32_t volume = 0) {
    InstrumentValues values{wave, {}};
    values.Knobs[static_cast<std::size_t>(InstrumentKnob::Volume)] = volume;
    return values;
}

// Oscillator 1 holds the waves "a" to "a + count - 1"; the others their fresh one.
void FillFirst(TSarvikWaveset& document, int count) {
    std::vector<InstrumentValues> run;
    for (int i = 0; i < count; ++i) {
        run.push_back(Step(std::string(1, static_cast<char>('a' + i))));
    }
    // Removing the only instrument leaves a fresh one in its place. After the run is inserted at
    // 0, that fresh one stands at index count, and the last call removes it. For count 3 the list
    // goes fresh → fresh → a b c fresh → a b c.
    document.RemoveInstruments(0, 0, 1);
    document.InsertInstruments(0, 0, run);
    document.RemoveInstruments(0, count, 1);
}

} // namespace

TEST(DocumentModel, NewDocumentHasFourOscillatorsWithOneEmptyInstrumentEach) {
    RecordingView view;
    // The view serves as the document's reporter and, after Observe, as its observer.
    TSarvikWaveset document(&view);
    view.Observe(document);

    ASSERT_EQ(document.Oscillators().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const TSarvikOscillator& oscillator = document.Oscillator(i);
        EXPECT_EQ(oscillator.Box(), i);
        ASSERT_EQ(oscillator.Count(), 1);
        const TSarvikInstrument& instrument = *oscillator.Instruments()[0];
        EXPECT_EQ(instrument.Index(), 0);
        EXPECT_EQ(instrument.Values(), InstrumentValues{});
    }
    EXPECT_FALSE(document.Modified());
    // No update is open on a new document.
    EXPECT_EQ(document.UpdateCount(), 0);
    EXPECT_EQ(document.WavesetFile() + document.WavesetName() + document.Notes(), "");
    // Oscillators are numbered 0 to 3, and oscillator 0 has only index 0.
    EXPECT_THROW(document.Oscillator(4), std::out_of_range);
    EXPECT_THROW(document.Instrument(0, 1), std::out_of_range);
    EXPECT_TRUE(view.Log.empty());
}

// "modified" is logged once per real flip of the flag. Inside an UpdateGuard it is held back, and
// it is logged when the guard ends only if the flag then differs from its value when the update
// began.
TEST(DocumentModel, ModifiedChangesAreToldOnceAndHeldWhileUpdating) {
    TSarvikWaveset document;
    RecordingView view;
    view.Observe(document);

    document.SetModified(true);
    document.SetModified(true);
    EXPECT_EQ(view.Log, std::vector<std::string>{"modified"});

    // The flip back to false is the second entry.
    document.SetModified(false);
    {
        TSarvikWaveset::UpdateGuard updating(document);
        document.SetModified(true);
        document.SetModified(false);
    }
    // Back where it was when the update ended: nothing to tell.
    EXPECT_EQ(view.Log, (std::vector<std::string>{"modified", "modified"}));
    {
        TSarvikWaveset::UpdateGuard updating(document);
        document.SetModified(true);
        EXPECT_EQ(view.Log.size(), 2u);
    }
    EXPECT_EQ(view.Log, (std::vector<std::string>{"modified", "modified", "modified"}));
}

// Control positions convert to file units by division that truncates toward zero. Transpose uses a
// factor of 8: -12 gives -1, and -4 gives 0, not -1. Volume and reverb use a factor of 4: 511
// gives 127, and 3 gives 0. Blend uses a factor of 2: file 2500 gives 5000.
TEST(DocumentModel, FileUnitsConvertWithTruncation) {
    TSarvikWaveset document;
    TSarvikInstrument& instrument = InstrumentAt(document, 0, 0);
    struct Case {
        std::int32_t control;
        std::int32_t file;
    };
    for (const Case c : {Case{-12, -1}, Case{-4, 0}, Case{192, 24}, Case{-192, -24}}) {
        instrument.SetTranspose(c.control);
        EXPECT_EQ(instrument.FileTranspose(), c.file) << c.control;
    }
    for (const Case c : {Case{511, 127}, Case{512, 128}, Case{3, 0}}) {
        instrument.SetVolume(c.control);
        EXPECT_EQ(instrument.FileVolume(), c.file) << c.control;
        document.SetReverb(c.control);
        EXPECT_EQ(document.FileReverb(), c.file) << c.control;
    }
    instrument.SetFileVolume(128);
    EXPECT_EQ(instrument.Volume(), 512);
    instrument.SetFileTranspose(-24);
    EXPECT_EQ(instrument.Transpose(), -192);
    // Hold stores the file value as its position, yet reading it back in file units gives 9998 for
    // 9999.
    instrument.SetFileHold(9999);
    EXPECT_EQ(instrument.Hold(), 9999);
    EXPECT_EQ(instrument.FileHold(), 9998);
    instrument.SetFileBlend(2500);
    EXPECT_EQ(instrument.Blend(), 5000);
}

// Ranges that follow from the cases: volume 0..512, transpose -192..192, hold and blend 0..10000.
// File values that convert beyond the range are clamped, and the int32 extremes give the bounds
// instead of wrapping.
TEST(DocumentModel, EveryValueIsKeptWithinItsKnobsRange) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        InstrumentKnob knob;
        std::int32_t fileValue;
        std::int32_t position;
    };
    const Case cases[] = {
        {"volume above", InstrumentKnob::Volume, 129, 512},
        {"volume below", InstrumentKnob::Volume, -1, 0},
        {"volume saturated", InstrumentKnob::Volume, max, 512},
        {"transpose above", InstrumentKnob::Transpose, 30, 192},
        {"transpose below", InstrumentKnob::Transpose, -30, -192},
        {"transpose saturated", InstrumentKnob::Transpose, min, -192},
        {"hold above", InstrumentKnob::Hold, 20000, 10000},
        {"hold negative", InstrumentKnob::Hold, -5, 0},
        {"blend saturated", InstrumentKnob::Blend, max, 10000},
        {"blend at its end", InstrumentKnob::Blend, 10000, 10000},
    };
    for (const Case& c : cases) {
        TSarvikWaveset document;
        TSarvikInstrument& instrument = InstrumentAt(document, 1, 0);
        switch (c.knob) {
        case InstrumentKnob::Volume:
            instrument.SetFileVolume(c.fileValue);
            break;
        case InstrumentKnob::Transpose:
            instrument.SetFileTranspose(c.fileValue);
            break;
        case InstrumentKnob::Hold:
            instrument.SetFileHold(c.fileValue);
            break;
        case InstrumentKnob::Blend:
            instrument.SetFileBlend(c.fileValue);
            break;
        }
        EXPECT_EQ(instrument.Knob(c.knob), c.position) << c.what;
        // Setting 0 first means the extreme value that follows is a change from a known position.
        instrument.SetKnob(c.knob, 0);
        instrument.SetKnob(c.knob, c.fileValue < 0 ? min : max);
        EXPECT_EQ(instrument.Knob(c.knob),
                  c.fileValue < 0 ? KindOf(c.knob).Min : KindOf(c.knob).Max)
            << c.what;
    }
    TSarvikWaveset document;
    // The 600 and int32 min cases show that each effect knob is clamped to EffectKnob's range.
    for (const SarvikKnob knob : AllEffectKnobs) {
        document.SetEffect(knob, 600);
        EXPECT_EQ(document.Effect(knob), EffectKnob.Max);
        document.SetEffect(knob, min);
        EXPECT_EQ(document.Effect(knob), EffectKnob.Min);
    }
    // Clamping happens per knob, both on insertion and in SetValues. The second knob is volume
    // (min gives 0) and the last is transpose (min gives -192).
    InstrumentValues wild{"w", {max, min, max, min}};
    document.InsertInstruments(2, 0, {wild});
    EXPECT_EQ(InstrumentAt(document, 2, 0).Values(),
              (InstrumentValues{"w", {10000, 0, 10000, -192}}));
    // The insertion at 0 pushed oscillator 3's fresh instrument to index 1.
    InstrumentAt(document, 2, 1).SetValues(wild);
    EXPECT_EQ(InstrumentAt(document, 2, 1).Values(),
              (InstrumentValues{"w", {10000, 0, 10000, -192}}));
}

// A load clamps every value to its knob's range, and a save writes file units. Reverb 129 × 4 =
// 516 is clamped to 512 and saved as 128. Transpose 30 × 8 = 240 is clamped to 192 and saved as
// 24. Negative values clamp to 0.
TEST(DocumentModel, ALoadStoresWhatTheKnobsCanHold) {
    TSarvikWaveset document;
    ASSERT_TRUE(document.ParseText("waveset = x.sf2, 600, -3, 129\r\nosc = 0\r\n"
                                   "instrument = A\r\nvolume = 129\r\ntranspose = 30\r\n"
                                   "hold = 20000\r\nblend = -7\r\n"));
    const std::string text = document.BuildText();
    for (const char* line : {"waveset = x.sf2, 128, 0, 128\r\n", "volume = 128\r\n",
                             "transpose = 24\r\n", "hold = 10000\r\n", "blend = 0\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

// Each case clears the log first. A setter that changes nothing produces no entries at all, not
// even "ended".
TEST(DocumentModel, SettersTellTheirObserversWhatChangedOnce) {
    TSarvikWaveset document;
    RecordingView view;
    view.Observe(document);
    TSarvikInstrument& instrument = InstrumentAt(document, 2, 0);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"chorus", [&] { document.SetChorus(12); }, {"effect 0", "ended"}},
        {"delay", [&] { document.SetEffect(SarvikKnob::Delay, 56); }, {"effect 2", "ended"}},
        {"the same value again", [&] { document.SetChorus(12); }, {}},
        {"a value beyond the range is where the knob already stands",
         [&] {
             // 512 is the chorus Max, so 9000 clamps to where the knob already stands and is not
             // told.
             document.SetChorus(512);
             document.SetChorus(9000);
         },
         {"effect 0", "ended"}},
        {"name", [&] { document.SetWavesetName("Pad"); }, {"text 1", "ended"}},
        {"notes", [&] { document.SetNotes("x"); }, {"text 2", "ended"}},
        {"the same notes again", [&] { document.SetNotes("x"); }, {}},
        {"hold", [&] { instrument.SetHold(5000); }, {"instrument 2 0", "ended"}},
        {"wave", [&] { instrument.SetWave("Strings"); }, {"instrument 2 0", "ended"}},
        {"all values at once",
         [&] {
             instrument.SetValues({"Strings", {1, 2, 3, 4}});
         },
         {"instrument 2 0", "ended"}},
        {"a run of changes ends once",
         [&] {
             // The batch's scope ends with the lambda, and only then is the single "ended" logged.
             const TSarvikWaveset::ChangeBatch batch(document);
             document.SetDelay(1);
             instrument.SetVolume(7);
         },
         {"effect 2", "instrument 2 0", "ended"}},
    };
    for (const Case& c : cases) {
        view.Log.clear();
        c.change();
        std::vector<std::string> log = view.Log;
        // Only the first case flips the modified flag, so "modified" is dropped from every log
        // before comparing.
        std::erase(log, "modified");
        EXPECT_EQ(log, c.log) << c.what;
    }
    EXPECT_TRUE(document.Modified());
    // SetValues wrote {1,2,3,4}, and SetVolume(7) then replaced only the second knob.
    EXPECT_EQ(instrument.Values(), (InstrumentValues{"Strings", {1, 7, 3, 4}}));
}

TEST(DocumentModel, WavesetNameFollowsTheFileUntilTheUserNamesIt) {
    TSarvikWaveset document;
    document.SetWavesetFile("bank.sf2");
    EXPECT_EQ(document.WavesetName(), "bank.sf2");
    document.SetWavesetFile("other.nsp");
    EXPECT_EQ(document.WavesetName(), "other.nsp");
    // Setting the file leaves no update open.
    EXPECT_EQ(document.UpdateCount(), 0);

    // Once the user has named the waveset, a new file no longer renames it.
    document.SetWavesetName("My Pad");
    document.SetWavesetFile("third.sf2");
    EXPECT_EQ(document.WavesetName(), "My Pad");
    EXPECT_TRUE(document.Modified());
}

TEST(DocumentModel, AnUpdateIsToldAsOneFillAnew) {
    TSarvikWaveset document;
    RecordingView view;
    view.Observe(document);
    {
        TSarvikWaveset::UpdateGuard updating(document);
        document.SetNotes("quiet");
        document.SetWavesetFile("quiet.sf2");
        InstrumentAt(document, 0, 0).SetVolume(3);
        EXPECT_TRUE(view.Log.empty());
    }
    // Everything done inside the guard is reported as one "reloaded", followed by "ended", with
    // "modified" last.
    EXPECT_EQ(view.Log, (std::vector<std::string>{"reloaded", "ended", "modified"}));
}

// Each case edits a fresh document whose oscillator 1 holds a b c. A move's target index counts
// positions in the list without the moved run: moving a b of a b c to 1 gives c, then c a b.
// Insert indices past the end and removal counts past the end are clamped.
TEST(DocumentModel, InsertingRemovingAndMovingRunsRenumberAndTellWhatMoved) {
    struct Case {
        const char* what;
        std::function<void(TSarvikWaveset&)> change;
        std::vector<std::string> first;  // the waves of oscillator 1 afterwards
        std::vector<std::string> second; // and of oscillator 2
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"insert at the first place",
         [](TSarvikWaveset& d) { d.InsertInstruments(0, 0, {Step("x")}); },
         {"x", "a", "b", "c"},
         {""},
         {"inserted 0 0 1"}},
        {"insert a run in the middle",
         [](TSarvikWaveset& d) {
             d.InsertInstruments(0, 1, {Step("x"), Step("y")});
         },
         {"a", "x", "y", "b", "c"},
         {""},
         {"inserted 0 1 2"}},
        {"insert past the last place goes last",
         [](TSarvikWaveset& d) { d.InsertInstruments(0, 99, {Step("x")}); },
         {"a", "b", "c", "x"},
         {""},
         {"inserted 0 3 1"}},
        {"insert beside the only one",
         [](TSarvikWaveset& d) { d.InsertInstruments(1, 1, {Step("x")}); },
         {"a", "b", "c"},
         {"", "x"},
         {"inserted 1 1 1"}},
        {"remove the first",
         [](TSarvikWaveset& d) { d.RemoveInstruments(0, 0, 1); },
         {"b", "c"},
         {""},
         {"removed 0 0 1"}},
        {"remove a run at the end, clamped",
         [](TSarvikWaveset& d) { d.RemoveInstruments(0, 1, 9); },
         {"a"},
         {""},
         {"removed 0 1 2"}},
        {"remove nothing past the end",
         [](TSarvikWaveset& d) { d.RemoveInstruments(0, 5, 1); },
         {"a", "b", "c"},
         {""},
         {}},
        {"remove all leaves a fresh one",
         [](TSarvikWaveset& d) { d.RemoveInstruments(0, 0, 3); },
         {""},
         {""},
         {"removed 0 0 3", "inserted 0 0 1"}},
        {"move the last up to the first",
         [](TSarvikWaveset& d) { d.MoveInstruments(0, 2, 1, 0, 0); },
         {"c", "a", "b"},
         {""},
         {"moved 0 2 1 to 0 0"}},
        {"move a run down by one",
         [](TSarvikWaveset& d) { d.MoveInstruments(0, 0, 2, 0, 1); },
         {"c", "a", "b"},
         {""},
         {"moved 0 0 2 to 0 1"}},
        {"move to where it stands changes nothing",
         [](TSarvikWaveset& d) { d.MoveInstruments(0, 1, 1, 0, 1); },
         {"a", "b", "c"},
         {""},
         {}},
        {"move a run to the end of another oscillator",
         [](TSarvikWaveset& d) { d.MoveInstruments(0, 1, 2, 1, 1); },
         {"a"},
         {"", "b", "c"},
         {"moved 0 1 2 to 1 1"}},
        {"move all out leaves a fresh one",
         [](TSarvikWaveset& d) { d.MoveInstruments(0, 0, 3, 1, 0); },
         {""},
         {"a", "b", "c", ""},
         {"moved 0 0 3 to 1 0", "inserted 0 0 1"}},
    };
    for (const Case& c : cases) {
        TSarvikWaveset document;
        // The fill is done before the view observes and the flag is cleared afterwards, so only
        // the case's own change is logged or sets Modified.
        FillFirst(document, 3);
        document.SetModified(false);
        RecordingView view;
        view.Observe(document);
        c.change(document);
        EXPECT_EQ(Waves(document, 0), c.first) << c.what;
        EXPECT_EQ(Waves(document, 1), c.second) << c.what;
        EXPECT_EQ(view.Changes(), c.log) << c.what;
        // An edit that changes nothing also leaves the document unmodified.
        EXPECT_EQ(document.Modified(), !c.log.empty()) << c.what;
        if (!c.log.empty()) {
            EXPECT_EQ(view.Log.back(), "ended") << c.what;
        }
        for (int osc = 0; osc < 2; ++osc) {
            const TSarvikOscillator& oscillator = document.Oscillator(osc);
            // iota fills 0, 1, 2, …, the indices that a renumbered list must hold.
            std::vector<std::int32_t> expected(oscillator.Instruments().size());
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(Indices(oscillator), expected) << c.what;
            for (const auto& instrument : oscillator.Instruments()) {
                EXPECT_EQ(&instrument->Oscillator(), &oscillator) << c.what;
            }
        }
    }
}

TEST(DocumentModel, RunsKeepTheirValuesAndNewInstrumentsTakeTheFirstSample) {
    TSarvikWaveset document;
    document.Samples().Assign({"Organ", "bass"});
    // The added instrument is numbered 1 and gets the wave "bass" with default knobs.
    TSarvikInstrument& added = document.Oscillator(1).AddInstrument();
    EXPECT_EQ(added.Index(), 1);
    EXPECT_EQ(added.Values(), (InstrumentValues{"bass", {}}));

    InstrumentAt(document, 1, 0).SetValues({"Organ", {100, 200, 300, 8}});
    // The removed values come back in list order. Removing both leaves one fresh instrument, again
    // with "bass".
    const std::vector<InstrumentValues> removed = document.RemoveInstruments(1, 0, 2);
    EXPECT_EQ(removed,
              (std::vector<InstrumentValues>{{"Organ", {100, 200, 300, 8}}, {"bass", {}}}));
    EXPECT_EQ(Waves(document, 1), std::vector<std::string>{"bass"}) << "a fresh one";
    document.InsertInstruments(3, 0, removed);
    // The values survive both insertion into oscillator 3 and a move into oscillator 2.
    document.MoveInstruments(3, 0, 1, 2, 0);
    EXPECT_EQ(InstrumentAt(document, 2, 0).Values(), removed[0]);
}

TEST(DocumentModel, ClearMakesANewDocumentButKeepsTheFileName) {
    RecordingView view;
    TSarvikWaveset document(&view);
    document.SetFileName("/tmp/pad.txt");
    document.SetWavesetFile("pad.sf2");
    document.SetNotes("notes");
    document.SetChorus(40);
    document.Oscillator(2).AddInstrument();
    InstrumentAt(document, 2, 0).SetVolume(400);
    // Observing starts only now, so the log holds nothing but what Clear reports.
    view.Observe(document);

    document.Clear();
    EXPECT_EQ(view.Log, (std::vector<std::string>{"reloaded", "ended", "modified"}));
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.FileName(), "/tmp/pad.txt");
    // Apart from the file name, the cleared document saves exactly like a new one.
    EXPECT_EQ(document.BuildText(), TSarvikWaveset().BuildText());
    EXPECT_EQ(document.Oscillator(2).Count(), 1);
    EXPECT_EQ(document.UpdateCount(), 0);
}

// The observer throws from TextChanged during SetWavesetFile. The exception passes out of the
// setter, yet the update counter returns to 0.
TEST(DocumentModel, CountersAreRestoredWhenAnObserverFails) {
    struct Failing : RecordingView {
        void TextChanged(SarvikField field) override {
            RecordingView::TextChanged(field);
            throw std::runtime_error("window gone");
        }
    };
    TSarvikWaveset document;
    Failing view;
    view.Observe(document);
    EXPECT_THROW(document.SetWavesetFile("y.sf2"), std::runtime_error);
    EXPECT_EQ(document.UpdateCount(), 0);
    // The next change is told, and its run ends.
    view.Log.clear();
    // Notifications still work after the failure: the effect change is logged and its run ends.
    document.SetDelay(5);
    EXPECT_EQ(view.Changes(), std::vector<std::string>{"effect 2"});
    EXPECT_EQ(view.Log.back(), "ended");
}

TEST(DocumentModel, AnOscillatorStaysWhole) {
    // Within its limit, and never empty, also when an observer fails.
    TSarvikWaveset document;
    // Together with the existing instrument this fills oscillator 0 to the limit, which the Count
    // check below shows is 1024.
    const std::vector<InstrumentValues> many(TSarvikWaveset::MaxInstrumentsPerOscillator - 1);
    document.InsertInstruments(0, 0, many);
    EXPECT_THROW(document.InsertInstruments(0, 0, {Step("x")}), std::length_error);
    EXPECT_THROW(document.Oscillator(0).AddInstrument(), std::length_error);
    // Moving into the full oscillator throws too, and oscillator 1 keeps its one instrument.
    EXPECT_THROW(document.MoveInstruments(1, 0, 1, 0, 0), std::length_error);
    EXPECT_EQ(document.Oscillator(0).Count(), 1024);
    EXPECT_EQ(document.Oscillator(1).Count(), 1);

    struct Failing : RecordingView {
        void InstrumentsRemoved(int box, int first, int count) override {
            RecordingView::InstrumentsRemoved(box, first, count);
            throw std::runtime_error("window gone");
        }
    };
    Failing view;
    view.Observe(document);
    // The removal's notification throws, yet oscillator 2 is left with a fresh instrument.
    EXPECT_THROW(document.RemoveInstruments(2, 0, 1), std::runtime_error);
    EXPECT_EQ(document.Oscillator(2).Count(), 1) << "a fresh one, all the same";
    // The observers hear of it with the next change, as a fill anew.
    view.Log.clear();
    document.SetChorus(9);
    // The unfinished notification turns the next change into a fill anew: only "reloaded" remains
    // after Changes() filters the log.
    EXPECT_EQ(view.Changes(), std::vector<std::string>{"reloaded"});
}

// first removes second from inside its own EffectChanged, while the document is still telling
// observers about SetDelay(3).
TEST(DocumentModel, AnObserverThatStopsWhileOthersAreToldHearsNoMore) {
    TSarvikWaveset document;
    RecordingView second;
    struct Stopping : RecordingView {
        TSarvikWaveset* Document = nullptr;
        RecordingView* Other = nullptr;
        void EffectChanged(SarvikKnob knob) override {
            RecordingView::EffectChanged(knob);
            // From this point second gets no more notifications, including the rest of the current
            // change.
            Document->RemoveObserver(*Other);
        }
    };
    Stopping first;
    first.Document = &document;
    first.Other = &second;
    first.Observe(document);
    second.Observe(document);
    document.SetDelay(3);
    EXPECT_EQ(first.Changes(), std::vector<std::string>{"effect 2"});
    // "modified" reached second before first's EffectChanged removed it, and the effect entry
    // never did.
    EXPECT_EQ(second.Log, std::vector<std::string>{"modified"}) << "told before it stopped";
    document.SetDelay(4);
    // The second change reaches first only.
    EXPECT_EQ(second.Log, std::vector<std::string>{"modified"});
}
