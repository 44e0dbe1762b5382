/*
 * Plays sine-wave banks through TFluidSoundService into a private PulseAudio daemon and checks
 * what comes out. Each case that needs sound starts a daemon whose only sink is a null sink and
 * points PULSE_SERVER at its socket. It then records the sink's monitor with parec into a raw
 * file. That file is turned into interleaved stereo floats and measured for onset, end, median
 * pitch and loudness. Order matters: the server must be listening and the recorder must already
 * hold bytes before a note is pressed, or the start of the note is lost.
 */
#include "support/SineBank.h"
#include "support/SoundMeasure.h"
#include "support/TempDir.h"
#include "support/TestSkin.h"

#include "editor/InstrumentStripView.h"
#include "editor/SarvikFileFrm.h"
#include "playback/FluidSoundService.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// A host whose bank holds the sine, and a Sarvik file whose first step plays it at key
// 60 moved by `transpose`.
struct SineHost {
    TempDir Dir;

    explicit SineHost(int transpose) {
        std::filesystem::create_directories(Dir / "Samples");
        WriteBytes(Dir / "Samples" / "sine.sf2", sine_bank::Bytes());
        // Transpose shifts key 60, so the case that passes -5 expects key 55.
        WriteBytes(Dir / "song.txt",
                   "waveset = sine.sf2, 0, 0, 0\r\nosc = 0\r\ninstrument = Sine\r\n"
                   "transpose = " +
                       std::to_string(transpose) + "\r\nvolume = 128\r\n");
    }
};

// A PulseAudio daemon of the test's own, whose only sink is a null sink.
class NullSinkServer {
  public:
    explicit NullSinkServer(const TempDir& dir) : socket_((dir / "pulse.sock").string()) {
        // XDG_RUNTIME_DIR and HOME point into the test's temp folder, so the daemon keeps its
        // runtime and state files there, beside the socket.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(dir.Path()));
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(dir.Path()));
        daemon_.setProcessEnvironment(environment);
        // -n skips the default startup script, --daemonize=no keeps it a child that QProcess can
        // kill, and --exit-idle-time=-1 stops it quitting while idle. Anonymous auth on the socket
        // lets clients connect without a cookie.
        daemon_.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
             QStringLiteral("--disable-shm=yes"),
             QStringLiteral("--load=module-null-sink sink_name=quillkit_null"),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                 QString::fromStdString(socket_)});
    }
    // The wait reaps the daemon, and by declaration order this runs before the temp folder holding
    // its socket is removed.
    ~NullSinkServer() {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    NullSinkServer(const NullSinkServer&) = delete;
    NullSinkServer& operator=(const NullSinkServer&) = delete;

    // Polls for the socket file up to 100 times at 50 ms, about 5 s, and returns whether it
    // appeared.
    bool WaitUntilListening() {
        for (int i = 0; i < 100 && !std::filesystem::exists(socket_); ++i) {
            QTest::qWait(50);
        }
        return std::filesystem::exists(socket_);
    }
    // This is the unix: form that PULSE_SERVER accepts for a local socket.
    QString Address() const { return QStringLiteral("unix:") + QString::fromStdString(socket_); }

  private:
    std::string socket_;
    QProcess daemon_;
};

// Bytes are little-endian 16-bit pairs, low byte first, as parec's s16le writes them. For example,
// 0x00, 0x80 gives -32768 and so -1.0, while 0xFF, 0x7F gives 32767, just under 1.0. An odd
// trailing byte is dropped.
std::vector<float> RawSamples(const QByteArray& bytes) {
    std::vector<float> samples;
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) {
        const auto value = static_cast<std::int16_t>(
            static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
        samples.push_back(static_cast<float>(value) / 32768.0F);
    }
    return samples;
}

// Where the recording first sounds, in seconds; -1 when it never does.
double SoundStart(const std::vector<float>& samples) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > 0.01F) {
            // Samples are interleaved left and right, so i/2 is the frame; index 9 is frame 4. The
            // 0.01 threshold, -40 dBFS, ignores low noise.
            return static_cast<double>(i / 2) / sound_measure::Rate;
        }
    }
    return -1;
}

// Where the recording last sounds, in seconds.
double SoundEnd(const std::vector<float>& samples) {
    // The loop scans from the back; i is one past the sample tested, so the loop ends at 0 without
    // unsigned wraparound.
    for (std::size_t i = samples.size(); i > 0; --i) {
        if (std::fabs(samples[i - 1]) > 0.01F) {
            return static_cast<double>((i - 1) / 2) / sound_measure::Rate;
        }
    }
    return -1;
}

// A busy machine may drop a period now and then: the pitch most tenths of a second have.
double MedianPitch(const std::vector<float>& samples, double from, double to) {
    std::vector<double> pitches;
    // Windows are 0.1 s long and start at `from`. The 1e-9 slack keeps the last window when
    // repeated += 0.1 drifts just past `to`. A span of 0.8 s gives eight windows.
    for (double at = from; at + 0.1 <= to + 1e-9; at += 0.1) {
        pitches.push_back(sound_measure::PitchOf(samples, at, at + 0.1));
    }
    std::sort(pitches.begin(), pitches.end());
    // For an even count this is the upper median: eight pitches give pitches[4]. No window at all
    // gives 0.
    return pitches.empty() ? 0 : pitches[pitches.size() / 2];
}

// `parec` recording the null sink's monitor into a file.
class Recorder {
  public:
    explicit Recorder(std::filesystem::path file) : file_(std::move(file)) {
        // Output goes straight into the file, which WaitUntilRecording then polls by size.
        process_.setStandardOutputFile(QString::fromStdString(file_.string()));
        // The null sink's monitor is recorded as raw 16-bit stereo at 44100 Hz, the layout
        // RawSamples and the i/2 frame arithmetic rely on. The 10 ms latency keeps the delay
        // before bytes reach the file short.
        process_.start(QStringLiteral("parec"),
                       {QStringLiteral("--device=quillkit_null.monitor"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                        QStringLiteral("--channels=2"), QStringLiteral("--raw"),
                        QStringLiteral("--latency-msec=10")});
    }
    ~Recorder() {
        process_.kill();
        process_.waitForFinished();
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The monitor takes a while to deliver its first bytes: a press waits for them.
    bool WaitUntilRecording() {
        if (!process_.waitForStarted()) {
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        // The 10 s limit counts from process start; false means the monitor never delivered a
        // byte.
        while (waited.elapsed() < 10000 && std::filesystem::file_size(file_) == 0) {
            QTest::qWait(20);
        }
        return std::filesystem::file_size(file_) > 0;
    }
    std::vector<float> Stop() {
        // terminate sends a signal parec can handle before exiting, unlike the kill in the
        // destructor, and the file is read only after it has finished.
        process_.terminate();
        process_.waitForFinished();
        return RawSamples(QByteArray::fromStdString(ReadBytes(file_)));
    }

  private:
    std::filesystem::path file_;
    QProcess process_;
};

// Two banks of the sine, the second an octave and a third higher (440 Hz at key 57),
// a null sink's server and a recording of it.
struct LiveHost {
    // Members are destroyed in reverse declaration order, so the recording stops before the
    // server, and the server before Host's temp folder goes.
    SineHost Host{0};
    std::optional<NullSinkServer> Server;
    std::optional<Recorder> Recording;

    // Returns false at the first stage that fails. PULSE_SERVER must be set before the recorder
    // starts, because parec reaches the private daemon through it.
    bool Start() {
        WriteBytes(Host.Dir / "Samples" / "high.sf2", sine_bank::Bytes(3, 57));
        Server.emplace(Host.Dir);
        if (!Server->WaitUntilListening()) {
            return false;
        }
        qputenv("PULSE_SERVER", Server->Address().toLocal8Bit());
        Recording.emplace(Host.Dir / "recording.raw");
        return Recording->WaitUntilRecording();
    }
    // Runs before the members' destructors and leaves PULSE_SERVER empty for later cases.
    ~LiveHost() { qputenv("PULSE_SERVER", QByteArray()); }

    // Key is 60 plus transpose, so a transpose of 7 plays key 67 from the same bank.
    TPlayableStep Step(const char* bank, int transpose) const {
        TPlayableStep played;
        played.Sound.Bank = Host.Dir / "Samples" / bank;
        played.Sound.BankName = bank;
        played.Sound.Wave = "Sine";
        played.Sound.Key = 60 + transpose;
        return played;
    }
};

} // namespace

class LiveSoundTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        skin_.emplace();
        // Whatever sound cards this machine has, ALSA finds none: the outputs tried are
        // those of the tests' own servers.
        WriteBytes(noDevices_ / "alsa.conf", "");
        // noDevices_ lives as long as the test object, so the path stays valid for every case.
        qputenv("ALSA_CONFIG_PATH", QByteArray::fromStdString((noDevices_ / "alsa.conf").string()));
    }

    // Without a sound server the Play control tells so, and the window goes on.
    void withoutAServerThereIsNoSoundOutputAndTheEditorGoesOn() {
        SineHost host(0);
        // none.sock never exists, so the service cannot connect and must say so through
        // StatusChanged.
        qputenv("PULSE_SERVER",
                QByteArray("unix:") + QByteArray::fromStdString((host.Dir / "none.sock").string()));
        TFluidSoundService sound;
        TFrmSarvikFile window(SarvikFileServices{host.Dir.Path() / "", nullptr, &sound});
        QVERIFY(window.LoadFromFile(host.Dir / "song.txt"));
        window.show();
        window.PagesSarvik->setCurrentIndex(1);
        QSignalSpy told(&sound, &TSoundService::StatusChanged);
        TInstrumentStripView* strip = window.StripAt(0, 0);
        QTest::mouseClick(strip->PlayButton(), Qt::LeftButton);
        // Waits up to 5 s for the first status; its first argument is the text compared with
        // OutputText.
        QVERIFY(told.wait(5000));
        const QString text = told.front().front().toString();
        QVERIFY2(text.startsWith(QStringLiteral("No sound output: PulseAudio: ")),
                 qPrintable(text));
        QCOMPARE(sound.OutputText(), text);
        // Another press asks again, and the window still takes edits.
        QTest::mouseClick(strip->PlayButton(), Qt::LeftButton);
        QTest::qWait(100);
        // An edit made right after the failed press still takes hold: volume 64 reads back.
        window.Waveset().Instrument(0, 0).SetFileVolume(64);
        QCOMPARE(window.Waveset().Instrument(0, 0).FileVolume(), 64);
    }

    // With a server whose only sink is a null sink, the sink gets the step's pitch.
    void thePlayControlSoundsTheStepsPitchOnTheSink() {
        SineHost host(-5);
        NullSinkServer server(host.Dir);
        QVERIFY2(server.WaitUntilListening(), "the PulseAudio daemon did not start");
        qputenv("PULSE_SERVER", server.Address().toLocal8Bit());

        Recorder recorder(host.Dir / "recording.raw");
        QVERIFY2(recorder.WaitUntilRecording(), "the recorder heard nothing");

        TFluidSoundService sound;
        TFrmSarvikFile window(SarvikFileServices{host.Dir.Path() / "", nullptr, &sound});
        QVERIFY(window.LoadFromFile(host.Dir / "song.txt"));
        window.show();
        window.PagesSarvik->setCurrentIndex(1);
        QSignalSpy told(&sound, &TSoundService::StatusChanged);
        QToolButton* play = window.StripAt(0, 0)->PlayButton();
        QTest::mousePress(play, Qt::LeftButton);
        // The note is held 1.5 s, then 0.5 s more passes so the release tail reaches the recording
        // before it stops.
        QTest::qWait(1500);
        QTest::mouseRelease(play, Qt::LeftButton);
        QTest::qWait(500);
        const std::vector<float> recorded = recorder.Stop();
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.front().front().toString(), QStringLiteral("Sound output: PulseAudio"));

        const double start = SoundStart(recorded);
        QVERIFY2(start >= 0, "the sink heard nothing");
        // Measuring starts 0.2 s after onset to skip the attack and ends well inside the 1.5 s
        // hold.
        const double pitch = MedianPitch(recorded, start + 0.2, start + 1.0);
        // Key 69 sounds SineHz in this formula, so key 55 lies 14 semitones below: SineHz ×
        // 2^(-14/12), about 0.445 × SineHz. The check allows 5 cents either way.
        const double expected = sine_bank::SineHz * std::pow(2.0, (60 - 5 - 69) / 12.0);
        QVERIFY2(std::fabs(sound_measure::Cents(pitch, expected)) < 5,
                 qPrintable(QStringLiteral("%1 Hz, not %2 Hz").arg(pitch).arg(expected)));
        qputenv("PULSE_SERVER", QByteArray());
    }

    // Two clicks of Play within a second, on steps of other transposes: both notes end.
    void twoPressesOfOneKeyEndBothNotes() {
        LiveHost live;
        QVERIFY(live.Start());
        TFluidSoundService sound;
        // Both presses are key 60 on the Step source; transposes 0 and 7 differ only in the step
        // prepared before each.
        sound.Prepare(TSoundSource::Step, live.Step("sine.sf2", 0));
        sound.Press(TSoundSource::Step, 60, 127);
        sound.Release(TSoundSource::Step, 60);
        QTest::qWait(200);
        sound.Prepare(TSoundSource::Step, live.Step("sine.sf2", 7));
        sound.Press(TSoundSource::Step, 60, 127);
        sound.Release(TSoundSource::Step, 60);
        // After 2 s, the last 0.5 s of the recording must be near silence (RMS below 1e-3) if both
        // notes ended.
        QTest::qWait(2000);
        const std::vector<float> recorded = live.Recording->Stop();
        QVERIFY2(SoundEnd(recorded) > 0, "the sink heard nothing");
        // Length in seconds is frames, half the interleaved samples, over the rate.
        const double length = static_cast<double>(recorded.size() / 2) / sound_measure::Rate;
        QVERIFY2(sound_measure::RootMeanSquare(recorded, length - 0.5, length) < 1e-3,
                 "a note went on sounding");
    }

    // A source whose channel another source's bank took over plays its own bank again.
    void eachSourceKeepsItsBank() {
        LiveHost live;
        QVERIFY(live.Start());
        TFluidSoundService sound;
        // The keyboard plays sine.sf2, then the Step source plays high.sf2, then the keyboard
        // presses again without a new Prepare. The last note must come from sine.sf2 at key 60,
        // not from the higher bank.
        sound.Prepare(TSoundSource::Keyboard, live.Step("sine.sf2", 0));
        sound.Press(TSoundSource::Keyboard, 60, 100);
        QTest::qWait(300);
        sound.Release(TSoundSource::Keyboard, 60);
        sound.Prepare(TSoundSource::Step, live.Step("high.sf2", 0));
        sound.Press(TSoundSource::Step, 60, 127);
        sound.Release(TSoundSource::Step, 60);
        QTest::qWait(1500);
        sound.Press(TSoundSource::Keyboard, 60, 100);
        QTest::qWait(800);
        sound.Release(TSoundSource::Keyboard, 60);
        QTest::qWait(300);
        const std::vector<float> recorded = live.Recording->Stop();
        const double end = SoundEnd(recorded);
        // The span from 0.7 to 0.1 s before the last sound aims inside the 800 ms keyboard note,
        // away from its release, and gives six windows.
        const double pitch = MedianPitch(recorded, end - 0.7, end - 0.1);
        // Key 60 on the unshifted sine bank lies 9 semitones below key 69: SineHz × 2^(-9/12).
        const double expected = sine_bank::SineHz * std::pow(2.0, (60 - 69) / 12.0);
        QVERIFY2(std::fabs(sound_measure::Cents(pitch, expected)) < 5,
                 qPrintable(QStringLiteral("%1 Hz, not %2 Hz").arg(pitch).arg(expected)));
    }

  private:
    std::optional<TestSkin> skin_;
    // Holds the empty alsa.conf for the whole run, since ALSA_CONFIG_PATH points at it.
    TempDir noDevices_;
};

QTEST_MAIN(LiveSoundTest)
#include "live_sound_test.moc"
