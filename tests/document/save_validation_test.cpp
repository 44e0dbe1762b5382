/*
 * Checks that SaveProblemOf reports only the first problem, in a fixed order: the missing waveset
 * file comes before any missing wave. It also checks that the report gives the page and the place
 * to mend it, and that asking neither notifies the view nor sets Modified.
 */
#include "RecordingView.h"

#include <gtest/gtest.h>

TEST(SaveValidation, TheFirstProblemSaysWhereToMendIt) {
    struct Case {
        const char* what;
        bool giveWaveset;
        bool giveWaves;
        std::optional<SarvikPage> page;
        const char* message;
    };
    const Case cases[] = {
        {"a new document lacks its waveset file first", false, false, SarvikPage::Waveset,
         "You need to give a waveset file name before saving."},
        {"a missing wave is found on the oscillators page", true, false, SarvikPage::Oscillators,
         "One of the instrument wave names has not been given."},
        {"a complete document can be saved", true, true, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        RecordingView view;
        TSarvikWaveset document(&view);
        if (c.giveWaveset) {
            document.SetWavesetFile("bank.sf2");
        }
        // Every oscillator's first instrument gets a wave, so only the added instrument, at
        // oscillator index 2 and instrument index 1, can lack one.
        for (const auto& oscillator : document.Oscillators()) {
            oscillator->Instruments()[0]->SetWave("Piano");
        }
        // Oscillator 3's second instrument has no wave unless the case gives it one.
        document.Oscillator(2).AddInstrument().SetWave(c.giveWaves ? "Bass" : "");
        // Modified is cleared and the view starts recording only now, so any later log entry would
        // come from the question itself.
        document.SetModified(false);
        view.Observe(document);

        const std::optional<SaveProblem> problem = document.SaveProblemOf();
        EXPECT_EQ(document.CanSave(), !c.page) << c.what;
        ASSERT_EQ(problem.has_value(), c.page.has_value()) << c.what;
        if (problem) {
            EXPECT_EQ(problem->Page, *c.page) << c.what;
            EXPECT_EQ(problem->Message.Text, c.message);
            EXPECT_EQ(problem->Message.Caption, "Save");
            EXPECT_EQ(problem->Message.Icon, ProblemIcon::Stop);
            if (problem->Page == SarvikPage::Waveset) {
                EXPECT_EQ(problem->Field, SarvikField::Waveset);
            } else {
                EXPECT_EQ(problem->Oscillator, 2);
                EXPECT_EQ(problem->Index, 1);
            }
        }
        // Asking changes nothing and tells nothing.
        EXPECT_TRUE(view.Log.empty()) << c.what;
        EXPECT_TRUE(view.Problems.empty()) << c.what;
        EXPECT_FALSE(document.Modified()) << c.what;
    }
}
