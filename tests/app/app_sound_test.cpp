#include "support/QtTestRegistry.h"
#include "support/SoundFixture.h"
#include "support/TestSkin.h"

#include "app/AppSound.h"
#include "editor/InstrumentStripView.h"
#include "editor/KeyboardPanel.h"
#include "uikit/ElidedLabel.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>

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

  private:
    std::optional<TestSkin> skin_;
};

static RegisterTest<AppSoundTest> registered;

#include "app_sound_test.moc"
