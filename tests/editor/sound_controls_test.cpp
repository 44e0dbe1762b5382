/*
 * Tests how the editor window's sound controls drive a recording sound service that SoundFixture
 * provides, using Qt Test to send simulated mouse and key events. Each slot builds its own fixture
 * and clears the recorded Calls before acting, so only its own effects are compared. Results are
 * checked in two ways: as call strings per source (Step, Keyboard, Preview) through Of, and as the
 * last prepared step through LastPrepared. One TestSkin is created in initTestCase and held for
 * every slot.
 */
#include "support/SoundFixture.h"
#include "support/TestSkin.h"

#include "controls/DIBKnob.h"
#include "editor/InstrumentStripView.h"
#include "editor/SampleChooser.h"
#include "editor/SarvikFileFrm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

using Calls = std::vector<std::string>;

class SoundControlsTest : public QObject {
    Q_OBJECT

  private slots:
    // The skin is built once, before any slot runs, and lives in the optional until the test
    // object goes.
    void initTestCase() { skin_.emplace(); }

    void playAndSpaceOnAKnobPlayTheStripsStep() {
        SoundFixture f;
        // Clearing right after construction drops whatever the fixture's own setup sent, so later
        // checks see only this test's calls.
        f.Sound.Calls.clear();
        QToolButton* play = f.Strip(0).PlayButton();
        QCOMPARE(play->accessibleName(), QStringLiteral("Play"));
        QTest::mousePress(play, Qt::LeftButton);
        // Read while the button is still down: the press itself must already have prepared the
        // step with its levels and bank path.
        const TPlayableStep step = f.Sound.LastPrepared(TSoundSource::Step);
        QCOMPARE(step.Sound.Wave, std::string("Piano"));
        QCOMPARE(step.Sound.Key, 63);
        QCOMPARE(step.Sound.Levels.Volume, 100);
        QCOMPARE(step.Sound.Levels.Reverb, 64);
        QCOMPARE(step.Sound.Levels.Chorus, 32);
        QCOMPARE(step.Sound.Bank, f.Host.Path() / "Samples" / "bank.sf2");
        QVERIFY(step.Problem.empty());
        QTest::mouseRelease(play, Qt::LeftButton);
        // One press and one release give exactly one Press and one Release.
        QCOMPARE(f.Sound.Of(TSoundSource::Step, false), Calls({"Press 60 127", "Release 60"}));

        // Space held on a knob of the second strip: one press however long it repeats.
        f.Sound.Calls.clear();
        TDIBKnob* knob = f.Strip(1).Knob(InstrumentKnob::Volume);
        knob->setFocus();
        QTest::keyPress(knob, Qt::Key_Space);
        // Built by hand because the final true marks it as an auto-repeat, which must not become a
        // second Press.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
        QApplication::sendEvent(knob, &repeat);
        QTest::keyRelease(knob, Qt::Key_Space);
        QCOMPARE(f.Sound.Of(TSoundSource::Step, false), Calls({"Press 60 127", "Release 60"}));
        QCOMPARE(f.Sound.LastPrepared(TSoundSource::Step).Sound.Wave, std::string("bass"));
        // Space let go with Shift held ends it too, as does the focus leaving; and Space
        // left the knob where it was.
        QTest::keyPress(knob, Qt::Key_Space);
        // Shift on the release must not stop it from ending the sound.
        QTest::keyRelease(knob, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(f.Sound.Of(TSoundSource::Step, false).back(), std::string("Release 60"));
        QTest::keyPress(knob, Qt::Key_Space);
        // Moving the focus away while Space is still down counts as a release, which completes the
        // third Press/Release pair.
        f.Window->EdtWaveset->setFocus();
        QCOMPARE(f.Sound.Of(TSoundSource::Step, false),
                 Calls({"Press 60 127", "Release 60", "Press 60 127", "Release 60", "Press 60 127",
                        "Release 60"}));
        // A window that goes ends its sounds.
        f.Window->hide();
        QCOMPARE(f.Sound.Of(TSoundSource::Step).back(), std::string("ReleaseAll 0"));
        // The knob's FileVolume is still 50, so Space played the step without turning the knob.
        QCOMPARE(f.Window->Waveset().Instrument(0, 1).FileVolume(), 50);
    }

    void theCurrentStepIsPreparedAheadAndFollowsItsEdits() {
        SoundFixture f;
        f.Sound.Calls.clear();
        // Clicking the number label makes this strip the current step, and its wave is prepared
        // for both Step and Keyboard before any press.
        QTest::mouseClick(f.Strip(2).NumberLabel(), Qt::LeftButton);
        QCOMPARE(f.Sound.LastPrepared(TSoundSource::Step).Sound.Wave, std::string("Organ"));
        QCOMPARE(f.Sound.LastPrepared(TSoundSource::Keyboard).Sound.Wave, std::string("Organ"));
        QCOMPARE(f.Sound.Of(TSoundSource::Step).back(), std::string("Prepare Organ"));
        // A turn of its knobs, and of the effects, is heard at the next press.
        f.Window->Waveset().Instrument(0, 2).SetFileTranspose(-7);
        f.Window->Waveset().SetChorus(512);
        QCOMPARE(f.Sound.LastPrepared(TSoundSource::Step).Sound.Key, 53);
        QCOMPARE(f.Sound.LastPrepared(TSoundSource::Step).Sound.Levels.Chorus, 128);
    }

    void thePlayControlsTipSaysWhyItCannotPlay() {
        const struct {
            const char* waveset;
            const char* tip;
        } cases[] = {
            {"bank.sf2", "delay is not imitated"},
            {"program.nsp", "Cannot play: \"program.nsp\" is a Norvex Sampler program"},
            {"gone.sf2", "Cannot play: No waveset file was found at"},
        };
        for (const auto& c : cases) {
            // Each case loads a different waveset file, and the tooltip only has to contain the
            // expected text.
            SoundFixture f(c.waveset);
            QVERIFY2(f.Strip(0).PlayButton()->toolTip().contains(QString::fromLatin1(c.tip)),
                     qPrintable(f.Strip(0).PlayButton()->toolTip()));
        }
        SoundFixture f;
        f.Window->Waveset().Instrument(0, 1).SetWave("Flute");
        QCOMPARE(f.Strip(1).PlayButton()->toolTip(),
                 QStringLiteral("Cannot play: \"Flute\" is not an instrument of \"bank.sf2\"."));
        // The accessible description carries the same reason as the tooltip.
        QCOMPARE(f.Strip(1).PlayButton()->accessibleDescription(),
                 f.Strip(1).PlayButton()->toolTip());
        // Pressed all the same, the service is asked and tells why.
        f.Sound.Calls.clear();
        // A click on a step that cannot play still reaches the service, whose Problem holds the
        // reason without the "Cannot play:" prefix.
        QTest::mouseClick(f.Strip(1).PlayButton(), Qt::LeftButton);
        QCOMPARE(f.Sound.LastPrepared(TSoundSource::Step).Problem,
                 std::string("\"Flute\" is not an instrument of \"bank.sf2\"."));
    }

    void theChoosersPreviewPlaysTheHighlightedSample() {
        SoundFixture f;
        // Opens the chooser for the first strip, with Preview off at the start.
        f.Window->ChooseSample(0, 0);
        TSampleChooser* chooser = f.Window->SampleChooser;
        QVERIFY(chooser->isVisible());
        QVERIFY(!chooser->PreviewButton()->isChecked());
        f.Sound.Calls.clear();
        // Piano, the last entry, to Organ: nothing heard while Preview is off.
        QTest::keyClick(chooser->FilterField(), Qt::Key_Up);
        QVERIFY(f.Sound.Of(TSoundSource::Preview).empty());

        // Turned on, it is remembered, plays the entry highlighted, and then each entry
        // moved to, at the step's key.
        chooser->PreviewButton()->click();
        // The fixture must have recorded the Preview setting, which is what carries it to the next
        // opening.
        QVERIFY(f.Preview);
        // Switching Preview on plays the highlighted entry at once, before any further move.
        QCOMPARE(f.Sound.Of(TSoundSource::Preview), Calls({"Prepare Organ", "Press 60 100"}));
        QTest::keyClick(chooser->FilterField(), Qt::Key_Up);
        QCOMPARE(f.Sound.Of(TSoundSource::Preview).back(), std::string("Press 60 100"));
        QCOMPARE(f.Sound.LastPrepared(TSoundSource::Preview).Sound.Key, 63);
        QCOMPARE(f.Sound.LastPrepared(TSoundSource::Preview).Sound.Wave, std::string("bass"));
        QTest::keyClick(chooser->FilterField(), Qt::Key_Escape);
        // The next opening starts as the user left it, without playing the step's own wave.
        f.Sound.Calls.clear();
        // Reopened for another strip, Preview is still checked but nothing plays until the
        // highlight moves.
        f.Window->ChooseSample(0, 1);
        QVERIFY(chooser->PreviewButton()->isChecked());
        QVERIFY(f.Sound.Of(TSoundSource::Preview).empty());
        QTest::keyClick(chooser->FilterField(), Qt::Key_Escape);
    }

  private:
    // The optional lets initTestCase create the skin and keeps it alive with the test object.
    std::optional<TestSkin> skin_;
};

// QTEST_MAIN supplies main, creating the QApplication and running each private slot; the moc
// include provides the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(SoundControlsTest)
#include "sound_controls_test.moc"
