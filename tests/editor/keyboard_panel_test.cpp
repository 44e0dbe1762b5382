/*
 * Tests a piano-keyboard panel by sending it synthetic mouse and key events, then checking which
 * notes it starts and ends. The Played fixture builds a window that holds the panel and a line
 * edit, and finds the keys widget and the two octave buttons by accessible name. Its NoteLog
 * records every NoteOn and NoteOff in arrival order. Each test acts through the fixture's helpers
 * and then checks the log, IsSounding, the range label, or pixels grabbed from the keys. The
 * geometry helpers depend on the size the constructor gives the window, so they only make sense on
 * a fully built fixture.
 */
#include "editor/KeyboardPanel.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace {

// What the panel played, in order: "+48" for a NoteOn of key 48, "-48" for its NoteOff.
struct NoteLog : QObject {
    // Keeps each NoteOn's arguments, key then velocity, so a test reads the velocity of the n-th
    // note as On.at(n).at(1).
    QSignalSpy On;
    QSignalSpy Off;
    // The spies keep NoteOn and NoteOff apart; this list interleaves them, so the order of starts
    // and ends can be compared as a whole.
    QStringList Events;

    // The spies and the lambdas see the same signals. The lambdas use this object as context, so
    // they are disconnected when the log is destroyed.
    explicit NoteLog(TKeyboardPanel& panel)
        : On(&panel, &TKeyboardPanel::NoteOn), Off(&panel, &TKeyboardPanel::NoteOff) {
        connect(&panel, &TKeyboardPanel::NoteOn, this,
                [this](int key, int) { Events << QStringLiteral("+%1").arg(key); });
        connect(&panel, &TKeyboardPanel::NoteOff, this,
                [this](int key) { Events << QStringLiteral("-%1").arg(key); });
    }

    // What breaks the pairing of NoteOn and NoteOff, or nothing if every NoteOn was
    // ended by one NoteOff and no NoteOff came without a NoteOn.
    QString Unpaired() const {
        // operator[] gives false for a key not seen yet. A first event that is a NoteOff therefore
        // matches and is reported as silent. For example, "+48" then "+48" sets sounding[48] to
        // true and then finds it already true, which returns "second NoteOn of 48".
        std::map<int, bool> sounding;
        for (const QString& event : Events) {
            // mid(1) drops the sign, so "-0" reads back as key 0.
            const int key = event.mid(1).toInt();
            const bool on = event.startsWith(QLatin1Char('+'));
            if (sounding[key] == on) {
                return (on ? QStringLiteral("second NoteOn of ")
                           : QStringLiteral("NoteOff of "
                                            "silent "))
                    .append(QString::number(key));
            }
            sounding[key] = on;
        }
        // std::map walks keys in ascending order, so the lowest key still sounding is the one
        // reported.
        for (const auto& [key, on] : sounding) {
            if (on) {
                return QStringLiteral("%1 left sounding").arg(key);
            }
        }
        // An empty string means every note was paired; tests compare the result against QString().
        return {};
    }
};

// The event carries both local and global positions and is delivered synchronously. `button` is
// the button that changed, and `buttons` is the state after the event, so a release passes
// LeftButton with NoButton.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Setting autoRepeat lets a test imitate the repeats the system sends while a key is held. `text`
// carries the printed character alongside the key code.
void SendKey(QWidget* target, QEvent::Type type, int key, const QString& text,
             bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &event);
}

// findChildren searches all descendants. The first match of type T is returned, or nullptr when
// none has the name; the first test checks that all three lookups succeed.
template <typename T>
T* Named(QWidget* parent, const QString& name) {
    for (T* child : parent->findChildren<T*>()) {
        if (child->accessibleName() == name) {
            return child;
        }
    }
    return nullptr;
}

// The keyboard in a window beside a text field that can take the focus from it.
struct Played {
    // The panel and the line edit are children of Window, so it deletes them. Members are
    // destroyed in reverse order, so Log goes before the window and its panel.
    std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
    TKeyboardPanel* Panel = new TKeyboardPanel(Window.get());
    QLineEdit* Other = new QLineEdit(Window.get());
    // These stay null until the constructor body has laid out the window and looked them up.
    QWidget* Keys = nullptr;
    QToolButton* Down = nullptr;
    QToolButton* Up = nullptr;
    // Declared after Panel so the panel exists when the log connects to it.
    NoteLog Log{*Panel};

    Played() {
        auto* layout = new QVBoxLayout(Window.get());
        layout->addWidget(Other);
        layout->addWidget(Panel);
        // A fixed size gives the keys a known width, which WhiteWidth and At derive positions
        // from. The window is shown and activated so that the panel can actually take focus.
        Window->resize(600, 160);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        // The focus-loss tests start from a focused panel; SendKey delivers to the panel directly
        // whether or not it has focus.
        Panel->setFocus();
        Keys = Named<QWidget>(Panel, QStringLiteral("Piano keys"));
        Down = Named<QToolButton>(Panel, QStringLiteral("Octave Down"));
        Up = Named<QToolButton>(Panel, QStringLiteral("Octave Up"));
    }

    // The keys span two octaves from C to C, which is 7 + 7 + 1 = 15 white keys. If the keys were
    // 570 px wide, each white key would be 38 px, and At(1.0, y) would land on the edge between
    // the first two white keys, where the black key sits.
    double WhiteWidth() const { return Keys->width() / 15.0; }
    // A point on the keys, `whites` white keys from the left edge.
    QPoint At(double whites, int y) const { return {qRound(whites * WhiteWidth()), y}; }
    // The last row of pixels inside the keys widget; tests stay a few pixels above it.
    int Bottom() const { return Keys->height() - 1; }

    // Press and Release bracket a gesture; Drag reports the left button as held in between.
    void Press(QPoint at) {
        SendMouse(Keys, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    void Drag(QPoint to) { SendMouse(Keys, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); }
    void Release(QPoint at) {
        SendMouse(Keys, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Key events go to the panel itself, not to the keys widget.
    void KeyDown(int key, const QString& text) { SendKey(Panel, QEvent::KeyPress, key, text); }
    void KeyUp(int key, const QString& text) { SendKey(Panel, QEvent::KeyRelease, key, text); }
    // The label's text is two note names joined by an en dash, as built by Range below.
    QString Range() const { return Panel->RangeLabel()->text(); }
};

// The ways a player loses the keys while playing.
enum TakeAway {
    // Data rows store these as int; the switch in the test maps each one to an action, and
    // ReleaseAll falls to its default branch.
    FocusElsewhere,
    Escape,
    Hidden,
    WindowHidden,
    Disabled,
    OctaveUp,
    OctaveDown,
    ReleaseAll
};

QString Range(const char* low, const char* high) {
    // 0x2013 is the en dash, so Range("C3", "C5") gives "C3–C5", matching the panel's label.
    return QLatin1String(low) + QChar(0x2013) + QLatin1String(high);
}

} // namespace

class KeyboardPanelTest : public QObject {
    Q_OBJECT
  private slots:
    void theKeysAndButtonsAreFoundByTheirNames() {
        Played f;
        QCOMPARE(f.Panel->accessibleName(), QStringLiteral("Keyboard"));
        QVERIFY(f.Keys);
        QVERIFY(f.Down);
        QVERIFY(f.Up);
        // The default base key 48 shows two octaves starting at C3.
        QCOMPARE(f.Range(), Range("C3", "C5"));
    }

    // White keys from the left are C48, D50, E52, and so on. At 1.0, near the top, the pointer is
    // on the black key C#49; at 1.1, near the bottom, it is on D. White index 13 is B71, so 13.0
    // near the top hits A#70. Index 14 is the top C, 72.
    void aClickPlaysTheKeyUnderThePointer_data() {
        QTest::addColumn<double>("whites");
        QTest::addColumn<bool>("top");
        QTest::addColumn<int>("key");
        QTest::newRow("the first white key is the base C") << 0.5 << false << 48;
        QTest::newRow("the black key between C and D") << 1.0 << true << 49;
        QTest::newRow("below the black key, the white one") << 1.1 << false << 50;
        QTest::newRow("E beside D sharp, at the top") << 2.5 << true << 52;
        QTest::newRow("A sharp of the upper octave") << 13.0 << true << 70;
        QTest::newRow("the last key is the top C") << 14.9 << false << 72;
    }
    void aClickPlaysTheKeyUnderThePointer() {
        QFETCH(double, whites);
        QFETCH(bool, top);
        QFETCH(int, key);
        Played f;
        // A "top" point sits 3 px below the upper edge, inside the black keys. Any other point
        // sits 3 px above the bottom, where only white keys reach.
        const QPoint at = f.At(whites, top ? 3 : f.Bottom() - 3);
        // The image is taken before the press so the pressed and released states can be compared
        // at the same pixel.
        const QImage before = f.Keys->grab().toImage();
        f.Press(at);
        QCOMPARE(f.Log.Events, QStringList{QStringLiteral("+%1").arg(key)});
        QVERIFY(f.Panel->IsSounding(key));
        // The key is drawn pressed while it sounds, and as before once it is let go.
        const QImage pressed = f.Keys->grab().toImage();
        QVERIFY(pressed.pixel(at) != before.pixel(at));
        f.Release(at);
        QCOMPARE(f.Log.Events,
                 (QStringList{QStringLiteral("+%1").arg(key), QStringLiteral("-%1").arg(key)}));
        // After release, the pixel must be back to its unpressed colour, not just different from
        // the pressed one.
        QCOMPARE(f.Keys->grab().toImage().pixel(at), before.pixel(at));
    }

    // Velocity rises from 40 at the top edge to 127 at the bottom; halfway down it lands between
    // 80 and 87. A black key's top edge gives the same 40 as a white key's.
    void aKeyPlaysSofterTheHigherItIsStruck_data() {
        QTest::addColumn<double>("whites");
        QTest::addColumn<double>("depth"); // 0 at the top of the keys, 1 at their bottom
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::newRow("top of a white key") << 0.5 << 0.0 << 40 << 40;
        QTest::newRow("middle of a white key") << 0.5 << 0.5 << 80 << 87;
        QTest::newRow("bottom of a white key") << 0.5 << 1.0 << 127 << 127;
        QTest::newRow("top of a black key") << 1.0 << 0.0 << 40 << 40;
    }
    void aKeyPlaysSofterTheHigherItIsStruck() {
        QFETCH(double, whites);
        QFETCH(double, depth);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        Played f;
        // The depth is scaled to a row of the keys: 0.0 gives row 0 and 1.0 gives Bottom().
        const QPoint at = f.At(whites, qRound(depth * f.Bottom()));
        f.Press(at);
        f.Release(at);
        QCOMPARE(f.Log.On.count(), 1);
        const int velocity = f.Log.On.at(0).at(1).toInt();
        // QVERIFY2 prints the velocity that was actually played when it falls outside the range.
        QVERIFY2(velocity >= lowest && velocity <= highest, qPrintable(QString::number(velocity)));
    }

    // Trace: the press at 0.5 starts C48, and 0.6 stays on C. At 1.5 the pointer is on D, so 48
    // ends before 50 starts. At 1.0 near the top it reaches C#49. At y -20 it has left the keys,
    // so 49 ends. At 3.5 it is on F53, which the release ends.
    void draggingAcrossTheKeysEndsEachNoteBeforeTheNext() {
        Played f;
        const int low = f.Bottom() - 3;
        f.Press(f.At(0.5, low));
        f.Drag(f.At(0.6, low)); // still on C: nothing new
        f.Drag(f.At(1.5, low));
        f.Drag(f.At(1.0, 3));
        f.Drag(f.At(1.0, -20)); // off the keys: silence
        f.Drag(f.At(3.5, 10));
        f.Release(f.At(3.5, 10));
        QCOMPARE(f.Log.Events,
                 (QStringList{"+48", "-48", "+50", "-50", "+49", "-49", "+53", "-53"}));
        // Each key reached is struck as hard as the height the pointer reaches it at.
        QVERIFY(f.Log.On.at(1).at(1).toInt() >= 120);
        QVERIFY(f.Log.On.at(2).at(1).toInt() <= 45);

        // A pointer moved without a button held plays nothing.
        f.Drag(f.At(5.5, low));
        SendMouse(f.Keys, QEvent::MouseMove, f.At(6.5, low), Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.Log.Events.size(), 8);
    }

    // The offsets from base 48 come from the rows: Z gives 0 and M gives 11, and the lower row
    // runs up to slash at 16. Q and comma both give 12, so the upper row overlaps the lower one,
    // and P reaches 28.
    void theComputerKeysPlayTheTrackerRows_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::newRow("Z is the base C") << int(Qt::Key_Z) << "z" << 48;
        QTest::newRow("S") << int(Qt::Key_S) << "s" << 49;
        QTest::newRow("M") << int(Qt::Key_M) << "m" << 59;
        QTest::newRow("comma") << int(Qt::Key_Comma) << "," << 60;
        QTest::newRow("slash, the highest of the lower rows") << int(Qt::Key_Slash) << "/" << 64;
        QTest::newRow("Q is the C above") << int(Qt::Key_Q) << "q" << 60;
        QTest::newRow("2") << int(Qt::Key_2) << "2" << 61;
        QTest::newRow("P, the highest of the upper rows") << int(Qt::Key_P) << "p" << 76;
        // Shift+comma reports Key_Less with "<", yet it still plays the comma's note.
        QTest::newRow("Shift with comma") << int(Qt::Key_Less) << "<" << 60;
    }
    void theComputerKeysPlayTheTrackerRows() {
        QFETCH(int, qtKey);
        QFETCH(QString, text);
        QFETCH(int, key);
        Played f;
        f.KeyDown(qtKey, text);
        QCOMPARE(f.Log.On.count(), 1);
        QCOMPARE(f.Log.On.at(0).at(0).toInt(), key);
        // Notes played from the computer keyboard always carry velocity 100.
        QCOMPARE(f.Log.On.at(0).at(1).toInt(), 100);
        QVERIFY(f.Panel->IsSounding(key));
        f.KeyUp(qtKey, text);
        QCOMPARE(f.Log.Events,
                 (QStringList{QStringLiteral("+%1").arg(key), QStringLiteral("-%1").arg(key)}));
    }

    // A is in neither row, a Ctrl chord is not a note, and the same digit from the keypad is
    // ignored.
    void otherKeysAndChordsPlayNothing() {
        Played f;
        f.KeyDown(Qt::Key_A, QStringLiteral("a"));
        SendKey(f.Panel, QEvent::KeyPress, Qt::Key_Z, {}, false, Qt::ControlModifier);
        SendKey(f.Panel, QEvent::KeyPress, Qt::Key_2, QStringLiteral("2"), false,
                Qt::KeypadModifier);
        QVERIFY(f.Log.Events.isEmpty());
    }

    // Unlike SendKey, QTest::keyClick goes through Qt's shortcut handling. The plain Z note must
    // take precedence over the window's Z action, while Ctrl+Z still reaches its action.
    void aNoteKeyWinsOverAShortcutButAChordDoesNot() {
        Played f;
        // Window shortcuts only fire in an active window.
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        QAction plain(f.Window.get());
        plain.setShortcut(Qt::Key_Z);
        QAction chord(f.Window.get());
        chord.setShortcut(Qt::CTRL | Qt::Key_Z);
        f.Window->addAction(&plain);
        f.Window->addAction(&chord);
        QSignalSpy plainRun(&plain, &QAction::triggered);
        QSignalSpy chordRun(&chord, &QAction::triggered);
        QTest::keyClick(f.Panel, Qt::Key_Z);
        QTest::keyClick(f.Panel, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Log.Events, (QStringList{"+48", "-48"}));
        QCOMPARE(plainRun.count(), 0);
        QCOMPARE(chordRun.count(), 1);
    }

    // The scan code, read according to the TScanCodes kind, picks the note by the key's physical
    // position. The key code is used only when the scan code is 0 or the kind is None; in those
    // rows, Y gives offset 21 and Period gives 14.
    void theKeysPlaceDecidesOverWhatItPrints_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("offset"); // -1: no note
        QTest::newRow("German Y where US has Z, X11")
            << int(Qt::Key_Y) << 52u << int(TScanCodes::Xkb) << 0;
        QTest::newRow("French W where US has Z, Windows")
            << int(Qt::Key_W) << 0x2Cu << int(TScanCodes::Windows) << 0;
        QTest::newRow("French A where US has Q, X11")
            << int(Qt::Key_A) << 24u << int(TScanCodes::Xkb) << 12;
        QTest::newRow("French Q where US has A plays nothing")
            << int(Qt::Key_Q) << 38u << int(TScanCodes::Xkb) << -1;
        QTest::newRow("French comma where US has M, Windows")
            << int(Qt::Key_Comma) << 50u << int(TScanCodes::Windows) << 11;
        QTest::newRow("no scan code: the US key code")
            << int(Qt::Key_Y) << 0u << int(TScanCodes::Xkb) << 21;
        QTest::newRow("codes of no known kind: the key code")
            << int(Qt::Key_Period) << 61u << int(TScanCodes::None) << 14;
    }
    void theKeysPlaceDecidesOverWhatItPrints() {
        QFETCH(int, qtKey);
        QFETCH(uint, scanCode);
        QFETCH(int, codes);
        QFETCH(int, offset);
        // An empty optional means the key plays no note, which value_or turns into -1.
        QCOMPARE(TrackerKeyOffset(qtKey, scanCode, static_cast<TScanCodes>(codes)).value_or(-1),
                 offset);
    }

    void autoRepeatNeverRestartsANote() {
        Played f;
        f.KeyDown(Qt::Key_Z, QStringLiteral("z"));
        for (int i = 0; i < 3; ++i) {
            // Auto-repeated release and press pairs are ignored: neither ends the note nor starts
            // it again.
            SendKey(f.Panel, QEvent::KeyRelease, Qt::Key_Z, QStringLiteral("z"), true);
            SendKey(f.Panel, QEvent::KeyPress, Qt::Key_Z, QStringLiteral("z"), true);
        }
        QCOMPARE(f.Log.Events, QStringList{"+48"});
        f.KeyUp(Qt::Key_Z, QStringLiteral("z"));
        QCOMPARE(f.Log.Events, (QStringList{"+48", "-48"}));
    }

    void aNoteHeldTwiceSoundsOnceUntilTheLastLetsGo() {
        Played f;
        // White index 7 is the C an octave above the base, 60. Comma, Q and this point all play
        // the same key.
        const QPoint middleC = f.At(7.5, f.Bottom() - 3);
        f.KeyDown(Qt::Key_Comma, QStringLiteral(","));
        f.KeyDown(Qt::Key_Q, QStringLiteral("q"));
        f.Press(middleC);
        f.KeyUp(Qt::Key_Comma, QStringLiteral(","));
        f.Release(middleC);
        // Two of the three holders have let go, but Q still holds 60, so no NoteOff yet.
        QCOMPARE(f.Log.Events, QStringList{"+60"});
        f.KeyUp(Qt::Key_Q, QStringLiteral("q"));
        QCOMPARE(f.Log.Events, (QStringList{"+60", "-60"}));
    }

    // With the range at C4–C6, Z plays 60. Five Downs take the base from 60 to 0 in steps of 12,
    // which labels C-1–C1 and disables Down. A sixth click hits a disabled button and leaves the
    // base at 0.
    void theOctaveButtonsMoveTheKeysWithinTheMidiRange() {
        Played f;
        QTest::mouseClick(f.Up, Qt::LeftButton);
        QCOMPARE(f.Range(), Range("C4", "C6"));
        f.KeyDown(Qt::Key_Z, QStringLiteral("z"));
        f.KeyUp(Qt::Key_Z, QStringLiteral("z"));
        QCOMPARE(f.Log.Events, (QStringList{"+60", "-60"}));

        for (int i = 0; i < 5; ++i) {
            QVERIFY(f.Down->isEnabled());
            QTest::mouseClick(f.Down, Qt::LeftButton);
        }
        QVERIFY(!f.Down->isEnabled());
        QCOMPARE(f.Range(), Range("C-1", "C1"));
        QTest::mouseClick(f.Down, Qt::LeftButton);
        QCOMPARE(f.Panel->BaseKey(), 0);
        // With the base at 0, the first white key plays key 0.
        f.Press(f.At(0.5, 40));
        f.Release(f.At(0.5, 40));

        // Eight Ups take the base from 0 to 96, covering 96 to 120. Up is then disabled, because
        // another octave would reach 132, past MIDI's 127. P at offset 28 plays 124, and the top
        // white key plays 120.
        for (int i = 0; i < 8; ++i) {
            QVERIFY(f.Up->isEnabled());
            QTest::mouseClick(f.Up, Qt::LeftButton);
        }
        QVERIFY(!f.Up->isEnabled());
        QVERIFY(f.Down->isEnabled());
        QCOMPARE(f.Range(), Range("C7", "C9"));
        f.KeyDown(Qt::Key_P, QStringLiteral("p"));
        f.KeyUp(Qt::Key_P, QStringLiteral("p"));
        f.Press(f.At(14.9, 40));
        f.Release(f.At(14.9, 40));
        QCOMPARE(f.Log.Events,
                 (QStringList{"+60", "-60", "+0", "-0", "+124", "-124", "+120", "-120"}));
    }

    void everyWayOfTakingTheKeysAwayEndsEveryNote_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("the focus goes elsewhere") << int(FocusElsewhere);
        QTest::newRow("Escape") << int(Escape);
        QTest::newRow("hidden") << int(Hidden);
        QTest::newRow("the window around closes") << int(WindowHidden);
        QTest::newRow("disabled") << int(Disabled);
        QTest::newRow("octave up") << int(OctaveUp);
        QTest::newRow("octave down") << int(OctaveDown);
        QTest::newRow("ReleaseAll") << int(ReleaseAll);
    }
    void everyWayOfTakingTheKeysAwayEndsEveryNote() {
        QFETCH(int, way);
        Played f;
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        QVERIFY(f.Panel->hasFocus());
        // The edge between D and E near the top is the black key D#, 51.
        const QPoint dSharp = f.At(2.0, 3);
        f.KeyDown(Qt::Key_Z, QStringLiteral("z"));
        f.KeyDown(Qt::Key_Q, QStringLiteral("q"));
        f.Press(dSharp);
        // The three notes are Z48, Q60 and the mouse's 51.
        QCOMPARE(f.Log.On.count(), 3);

        switch (way) {
        case FocusElsewhere:
            f.Other->setFocus();
            break;
        case Escape:
            QTest::keyClick(f.Panel, Qt::Key_Escape);
            break;
        case Hidden:
            f.Panel->hide();
            break;
        case WindowHidden:
            f.Window->hide();
            break;
        case Disabled:
            f.Panel->setEnabled(false);
            break;
        case OctaveUp:
            QTest::mouseClick(f.Up, Qt::LeftButton);
            break;
        case OctaveDown:
            QTest::mouseClick(f.Down, Qt::LeftButton);
            break;
        default:
            f.Panel->ReleaseAll();
            break;
        }
        // Each of the three notes must end exactly once, and no NoteOff may come for a silent key.
        QCOMPARE(f.Log.Unpaired(), QString());
        QCOMPARE(f.Log.Off.count(), 3);
        for (int key : {48, 51, 60}) {
            QVERIFY(!f.Panel->IsSounding(key));
        }

        // What the player lets go of afterwards ended already, and the held pointer plays
        // no more.
        const int events = static_cast<int>(f.Log.Events.size());
        f.KeyUp(Qt::Key_Z, QStringLiteral("z"));
        f.KeyUp(Qt::Key_Q, QStringLiteral("q"));
        f.Drag(f.At(4.5, 40));
        f.Release(f.At(4.5, 40));
        QCOMPARE(f.Log.Events.size(), events);
    }

    // Focus starts on the line edit. Pixel (1, 1) lies where the panel draws its focus frame, so
    // it changes once a click gives the panel focus.
    void aClickOnTheKeysTakesTheFocusWhichAFrameShows() {
        Played f;
        QVERIFY(QTest::qWaitForWindowActive(f.Window.get()));
        f.Other->setFocus();
        const QImage unfocused = f.Panel->grab().toImage();
        QTest::mouseClick(f.Keys, Qt::LeftButton, Qt::NoModifier, f.At(0.5, 40));
        QVERIFY(f.Panel->hasFocus());
        QVERIFY(f.Panel->grab().toImage().pixel(1, 1) != unfocused.pixel(1, 1));
        // The octave buttons leave it there, so that the keys play on.
        QTest::mouseClick(f.Up, Qt::LeftButton);
        QVERIFY(f.Panel->hasFocus());
    }

    // Built without a parent, the panel is tested as a top-level widget at its own hints.
    void itFitsADockAtTheBottomOfASmallWindow() {
        TKeyboardPanel panel;
        // A height between 90 and 110 leaves room for a dock at the bottom of a small window.
        QVERIFY(panel.sizeHint().height() >= 90 && panel.sizeHint().height() <= 110);
        const QSize smallest = panel.minimumSizeHint();
        QVERIFY(smallest.width() <= 400);
        panel.resize(smallest.width(), panel.sizeHint().height());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // At the minimum width the 15 white keys are each still at least 14 px wide.
        QVERIFY(panel.Keys()->width() >= 15 * 14);
        // The range label is not squeezed below the width its text needs.
        QVERIFY(panel.RangeLabel()->width() >= panel.RangeLabel()->sizeHint().width());
    }
};

// QTEST_MAIN supplies main() with a QApplication. The .moc include is needed because Q_OBJECT
// classes are declared in this .cpp.
QTEST_MAIN(KeyboardPanelTest)
#include "keyboard_panel_test.moc"
