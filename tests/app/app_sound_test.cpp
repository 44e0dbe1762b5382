#include "support/QtTestRegistry.h"
#include "support/SoundFixture.h"
#include "support/TestSkin.h"

#include "app/AppSound.h"
#include "controls/DIBKnob.h"
#include "editor/InstrumentStripView.h"
#include "editor/KeyboardPanel.h"
#include "editor/SampleChooser.h"
#include "playback/NoSoundService.h"
#include "uikit/ElidedLabel.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QToolButton>

using Calls = std::vector<std::string>;

// The main window's sound: its Keyboard dock and its status label.
class AppSoundTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { skin_.emplace(); }

    void theKeyboardDockPlaysTheActiveWindowsCurrentStep() {
        SoundFixture f;
        QMainWindow main;
        auto sound = std::make_unique<RecordingSound>();
        RecordingSound& recorded = *sound;
        TFrmSarvikFile* active = f.Window.get();
        TAppSound app(
            main, [&] { return active; }, std::move(sound));
        main.show();
        QVERIFY(!app.KeyboardDock()->isVisible());
        app.KeyboardAction()->trigger();
        QVERIFY(app.KeyboardDock()->isVisible());
        QCOMPARE(app.KeyboardDock()->accessibleName(), QStringLiteral("Keyboard"));

        QTest::mouseClick(f.Strip(1).NumberLabel(), Qt::LeftButton);
        TKeyboardPanel* keyboard = app.Keyboard();
        keyboard->setFocus();
        QTest::keyPress(keyboard, Qt::Key_Z);
        QTest::keyPress(keyboard, Qt::Key_E);
        QCOMPARE(recorded.LastPrepared(TSoundSource::Keyboard).Sound.Wave, std::string("bass"));
        QTest::keyRelease(keyboard, Qt::Key_Z);
        // Another window: no note goes on sounding.
        app.ActiveWindowChanged();
        QCOMPARE(recorded.Of(TSoundSource::Keyboard, false),
                 Calls({"Press 48 100", "Press 64 100", "Release 48", "Release 64"}));

        // With no Sarvik window there is nothing to play, and the label says so.
        active = nullptr;
        recorded.Calls.clear();
        QTest::keyClick(keyboard, Qt::Key_X);
        QVERIFY(recorded.Of(TSoundSource::Keyboard) == Calls({"Release 50"}));
        QCOMPARE(app.StatusLabel()->accessibleName(), QStringLiteral("Sound"));
        QVERIFY(app.StatusLabel()->isVisible());
        QVERIFY(app.StatusLabel()->FullText().startsWith(QStringLiteral("Cannot play: ")));
        // What the service tells stands there too, and in the About box.
        emit recorded.StatusChanged(QStringLiteral("No sound output: PulseAudio: refused"));
        QCOMPARE(app.StatusLabel()->FullText(),
                 QStringLiteral("No sound output: PulseAudio: refused"));
        recorded.Output = QStringLiteral("No sound output: PulseAudio: refused");
        QVERIFY(app.AboutText().endsWith(recorded.Output));
    }

    // A build without sound (Windows): every control that would play is disabled and
    // says why, and nothing reaches the service.
    void withoutSoundEveryPlayControlSaysWhy() {
        // The service outlives the window that calls it.
        QMainWindow main;
        auto owned = std::make_unique<TNoSoundService>();
        TNoSoundService& service = *owned;
        TFrmSarvikFile* active = nullptr;
        TAppSound app(
            main, [&] { return active; }, std::move(owned));
        SoundFixture f("bank.sf2", &service);
        active = f.Window.get();
        const QString why = service.Missing();
        QVERIFY(why.startsWith(QStringLiteral("Sound is not part of ")));

        QToolButton* play = f.Strip(0).PlayButton();
        QVERIFY(!play->isEnabled());
        QCOMPARE(play->toolTip(), why);
        QCOMPARE(play->accessibleDescription(), why);
        // A wave the bank lacks, which rewrites the tip, keeps the reason.
        f.Window->Waveset().Instrument(0, 0).SetWave("Flute");
        QCOMPARE(play->toolTip(), why);
        QCOMPARE(play->accessibleDescription(), why);

        QToolButton* preview = f.Window->SampleChooser->PreviewButton();
        QVERIFY(!preview->isEnabled());
        QCOMPARE(preview->toolTip(), why);
        QCOMPARE(preview->accessibleDescription(), why);

        QVERIFY(!app.KeyboardAction()->isEnabled());
        QCOMPARE(app.KeyboardAction()->statusTip(), why);
        QVERIFY(!app.Keyboard()->isEnabled());
        QCOMPARE(app.Keyboard()->toolTip(), why);
        QCOMPARE(app.AboutText(), why + u'.');

        // Space on a knob of the strip, and a highlighted sample, play nothing and tell
        // nothing.
        QSignalSpy told(&service, &TSoundService::StatusChanged);
        TDIBKnob* volume = f.Strip(0).Knob(InstrumentKnob::Volume);
        volume->setFocus();
        QTest::keyClick(volume, Qt::Key_Space);
        f.Preview = true; // as the user last left it, where sound was
        f.Window->ChooseSample(0, 1);
        QVERIFY(f.Window->SampleChooser->isVisible());
        emit f.Window->SampleChooser->PreviewRequested(0);
        QCOMPARE(told.count(), 0);
        // A press that reaches the service anyway says why.
        service.Press(TSoundSource::Keyboard, 60, 100);
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toString(), why);
    }

  private:
    std::optional<TestSkin> skin_;
};

static RegisterTest<AppSoundTest> registered;

#include "app_sound_test.moc"
