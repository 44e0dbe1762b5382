/*
 * Drives a TDIBKnob inside a TDIBContainer with synthetic key, wheel, mouse and focus events, then
 * checks the position it reaches, the OnChange signals it emits and the override cursor it leaves
 * behind. Before each test, init builds a fresh container holding one knob with Max 512 and waits
 * until the window is exposed. After each test, cleanup destroys the container and fails if an
 * override cursor is still set, so every test also checks that any drag gave the cursor back. Each
 * data-driven test pairs a _data slot with the slot of the same name through QFETCH. A static
 * RegisterTest object adds the class to the runner, and the moc include supplies the Q_OBJECT
 * code.
 */
#include "TestInput.h"
#include "support/QtTestRegistry.h"

#include "controls/DIBContainer.h"
#include "controls/DIBKnob.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// The centre of the 32 by 32 knob, in knob coordinates; every mouse and wheel event below is sent
// here.
const QPoint PressPoint(16, 16);

// True only while the application override cursor is the blank one, which is what the knob shows
// during a drag.
bool CursorHidden() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::BlankCursor;
}

} // namespace

class KnobInputTest : public QObject {
    Q_OBJECT
  private:
    // Owns the window; resetting it also deletes the knob, which is its child.
    std::unique_ptr<TDIBContainer> container_;
    // Non-owning; the container is the knob's parent.
    TDIBKnob* knob_ = nullptr;

  private slots:
    void init() {
        container_ = std::make_unique<TDIBContainer>();
        container_->resize(200, 100);
        knob_ = new TDIBKnob(container_.get());
        knob_->setGeometry(40, 20, 32, 32);
        // A Max of 512 is the upper bound that the tables below expect.
        knob_->SetMax(512);
        container_->show();
        // Events go out only once the window is on screen, so that focus and mapToGlobal refer to
        // a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(container_.get()));
    }
    void cleanup() {
        container_.reset();
        // A drag that never ended would leave the blank cursor set, and this check would then fail
        // after the test.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Each row gives a start position, a key, a SmallChange, the expected position and the number
    // of OnChange emissions. The page step is 5: 0 + PageUp gives 5 and 10 - PageDown gives 5.
    // Arrows move by SmallChange. A key that cannot move the knob because it is already at a bound
    // emits no signal.
    void keysTurnTheKnobAndStopAtItsBounds_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("smallChange");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("changes");
        QTest::newRow("Page Up adds PageSize") << 0 << int{Qt::Key_PageUp} << 1 << 5 << 1;
        QTest::newRow("Page Up at Max does nothing") << 512 << int{Qt::Key_PageUp} << 1 << 512 << 0;
        QTest::newRow("Page Down takes PageSize") << 10 << int{Qt::Key_PageDown} << 1 << 5 << 1;
        // 3 - 5 = -2 is clamped to Min 0; this is still a real move, so OnChange fires once.
        QTest::newRow("Page Down clamps at Min") << 3 << int{Qt::Key_PageDown} << 1 << 0 << 1;
        QTest::newRow("Page Down at Min does nothing") << 0 << int{Qt::Key_PageDown} << 1 << 0 << 0;
        QTest::newRow("Up adds SmallChange") << 100 << int{Qt::Key_Up} << 20 << 120 << 1;
        QTest::newRow("Right adds SmallChange") << 100 << int{Qt::Key_Right} << 1 << 101 << 1;
        QTest::newRow("Down takes SmallChange") << 100 << int{Qt::Key_Down} << 20 << 80 << 1;
        QTest::newRow("Left takes SmallChange") << 100 << int{Qt::Key_Left} << 1 << 99 << 1;
        QTest::newRow("Home goes to Min") << 100 << int{Qt::Key_Home} << 1 << 0 << 1;
        QTest::newRow("End goes to Max") << 100 << int{Qt::Key_End} << 1 << 512 << 1;
        QTest::newRow("End at Max does nothing") << 512 << int{Qt::Key_End} << 1 << 512 << 0;
        QTest::newRow("a letter is ignored") << 100 << int{Qt::Key_A} << 1 << 100 << 0;
    }
    void keysTurnTheKnobAndStopAtItsBounds() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, smallChange);
        QFETCH(int, expected);
        QFETCH(int, changes);
        knob_->SetPosition(start);
        knob_->SetSmallChange(smallChange);
        // The spy is created after SetPosition and SetSmallChange, so it counts only what the key
        // click emits.
        QSignalSpy spy(knob_, &TCustomDIBKnob::OnChange);
        QTest::keyClick(knob_, static_cast<Qt::Key>(key));
        QCOMPARE(knob_->Position(), expected);
        QCOMPARE(spy.count(), changes);
    }

    // Every row starts at position 100 with SmallChange 20. Shift+arrow moves by 1, Ctrl+arrow
    // moves by the page step of 5 (105, 95), and Ctrl+PageUp and Alt+Up leave the knob alone.
    void shiftMakesAnArrowFineAndCtrlAPage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("Shift+Up: one position") << int{Qt::Key_Up} << int{Qt::ShiftModifier} << 101;
        QTest::newRow("Shift+Left") << int{Qt::Key_Left} << int{Qt::ShiftModifier} << 99;
        QTest::newRow("Ctrl+Up: a page") << int{Qt::Key_Up} << int{Qt::ControlModifier} << 105;
        QTest::newRow("Ctrl+Down") << int{Qt::Key_Down} << int{Qt::ControlModifier} << 95;
        QTest::newRow("Ctrl+Page Up is the window's")
            << int{Qt::Key_PageUp} << int{Qt::ControlModifier} << 100;
        QTest::newRow("Alt+Up is the window's") << int{Qt::Key_Up} << int{Qt::AltModifier} << 100;
    }
    void shiftMakesAnArrowFineAndCtrlAPage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        knob_->SetPosition(100);
        knob_->SetSmallChange(20);
        QTest::keyClick(knob_, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(knob_->Position(), expected);
    }

    // The stepper receives the current position, the step kind and the direction, and returns the
    // new position; the knob clamps that result. Keys and wheel notches map to the same kinds: no
    // modifier gives Small, PageUp/PageDown or Ctrl gives Page, and Shift gives Fine.
    void aKeyStepperDecidesWhereKeysAndNotchesGo() {
        QList<TKnobKeyStep> asked;
        // Fine steps of 1, small of 10, pages of 100.
        knob_->SetKeyStepper([&asked](std::int32_t position, TKnobKeyStep step, int direction) {
            // Records every call, so the test can check which kind each input asked for.
            asked.append(step);
            const int size = step == TKnobKeyStep::Fine    ? 1
                             : step == TKnobKeyStep::Small ? 10
                                                           : 100;
            // The direction is +1 or -1. For example, PageDown from 210 asks for Page and returns
            // 210 - 100 = 110.
            return position + direction * size;
        });
        knob_->SetPosition(200);
        knob_->setFocus();
        QTest::keyClick(knob_, Qt::Key_Up);
        QCOMPARE(knob_->Position(), 210);
        QTest::keyClick(knob_, Qt::Key_PageDown);
        QCOMPARE(knob_->Position(), 110);
        QTest::keyClick(knob_, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(knob_->Position(), 111);
        // Sends one vertical wheel event at PressPoint; 120 units of angle delta make one notch.
        const auto notches = [this](int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent wheel(QPointF(PressPoint), QPointF(knob_->mapToGlobal(PressPoint)),
                              QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(knob_, &wheel);
        };
        notches(240, Qt::NoModifier); // two notches: asked twice
        // The two notches ask for Small twice: 111 + 10 + 10 = 131.
        QCOMPARE(knob_->Position(), 131);
        notches(-120, Qt::ControlModifier);
        // A Ctrl notch asks for Page: 131 - 100 = 31. The next Shift notch asks for Fine: 31 - 1 =
        // 30.
        QCOMPARE(knob_->Position(), 31);
        notches(-120, Qt::ShiftModifier);
        QCOMPARE(knob_->Position(), 30);
        notches(-120, Qt::ControlModifier); // clamps at Min and asks no further
        notches(-120, Qt::ControlModifier);
        QCOMPARE(knob_->Position(), 0);
        // Nine calls, in event order. The 240 delta accounts for two Small calls, and each of the
        // last two Ctrl notches adds one Page call; 30 - 100 is clamped to 0.
        QCOMPARE(asked,
                 (QList<TKnobKeyStep>{TKnobKeyStep::Small, TKnobKeyStep::Page, TKnobKeyStep::Fine,
                                      TKnobKeyStep::Small, TKnobKeyStep::Small, TKnobKeyStep::Page,
                                      TKnobKeyStep::Fine, TKnobKeyStep::Page, TKnobKeyStep::Page}));
        // A drag keeps its resolution of SmallChange a pixel.
        SendMouse(knob_, QEvent::MouseButtonPress, PressPoint, Qt::LeftButton, Qt::LeftButton);
        // Three pixels up move the knob from 0 to 3, so the stepper is not used for drags.
        SendMouse(knob_, QEvent::MouseMove, PressPoint + QPoint(0, -3), Qt::NoButton,
                  Qt::LeftButton);
        SendMouse(knob_, QEvent::MouseButtonRelease, PressPoint, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(knob_->Position(), 3);
    }

    // Every row starts at 100 with SmallChange 20, and each full notch acts like one arrow key.
    // 120 gives 120, and two notches down give 60. Partial deltas are summed: 40+40+30+10 = 120
    // makes one notch, while 60+50 = 110 falls short and leaves 100.
    void aWheelNotchActsAsAnArrowKey_data() {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("expected");
        QTest::newRow("one notch up") << QList<int>{120} << 120;
        QTest::newRow("two notches down") << QList<int>{-120, -120} << 60;
        QTest::newRow("fine wheel: eighths add up to a notch") << QList<int>{40, 40, 30, 10} << 120;
        QTest::newRow("fine wheel short of a notch") << QList<int>{60, 50} << 100;
    }
    void aWheelNotchActsAsAnArrowKey() {
        QFETCH(QList<int>, deltas);
        QFETCH(int, expected);
        knob_->SetPosition(100);
        knob_->SetSmallChange(20);
        knob_->setFocus();
        for (const int delta : deltas) {
            QWheelEvent wheel(QPointF(PressPoint), QPointF(knob_->mapToGlobal(PressPoint)),
                              QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(knob_, &wheel);
            // A focused knob accepts every wheel event, including partial ones that do not move
            // it.
            QVERIFY(wheel.isAccepted());
        }
        QCOMPARE(knob_->Position(), expected);
    }

    // Without focus the knob ignores the wheel and leaves the event unaccepted, so a scrolling
    // parent can take it.
    void theWheelOverAKnobWithoutTheFocusScrollsInstead() {
        knob_->SetPosition(100);
        // Owned by the container and deleted with it in cleanup.
        auto* elsewhere = new QLineEdit(container_.get());
        elsewhere->show();
        elsewhere->setFocus();
        QVERIFY(!knob_->hasFocus());
        QWheelEvent wheel(QPointF(PressPoint), QPointF(knob_->mapToGlobal(PressPoint)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(knob_, &wheel);
        QCOMPARE(knob_->Position(), 100);
        QVERIFY(!wheel.isAccepted());
    }

    // On a vertical knob, up increases the value; on a horizontal knob, right does. Movement
    // across the axis is ignored. Each move adds pixels times SmallChange, then clamps. For
    // example, 30 up and 5 down give 30 - 5 = 25 with two signals, 5 × 20 = 100, and 40 × 20 = 800
    // is clamped to 512.
    void dragAddsSmallChangePerPixelAlongItsAxis_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("smallChange");
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("changes");
        QList<QPoint> tenSteps;
        for (int i = 0; i < 10; ++i) {
            // Ten separate moves, each one pixel up, produce ten signals; the same distance in a
            // single move produces one.
            tenSteps << QPoint(0, -1);
        }
        QTest::newRow("10 pixels up, one at a time") << false << 1 << tenSteps << 10 << 10;
        QTest::newRow("10 pixels up at once") << false << 1 << QList<QPoint>{{0, -10}} << 10 << 1;
        QTest::newRow("right on a vertical knob") << false << 1 << QList<QPoint>{{10, 0}} << 0 << 0;
        QTest::newRow("up and back down")
            << false << 1 << QList<QPoint>{{0, -30}, {0, 5}} << 25 << 2;
        QTest::newRow("SmallChange per pixel") << false << 20 << QList<QPoint>{{0, -5}} << 100 << 1;
        QTest::newRow("past Max clamps") << false << 20 << QList<QPoint>{{0, -40}} << 512 << 1;
        QTest::newRow("right on a horizontal knob") << true << 1 << QList<QPoint>{{7, 0}} << 7 << 1;
        QTest::newRow("up on a horizontal knob") << true << 1 << QList<QPoint>{{0, -7}} << 0 << 0;
    }
    void dragAddsSmallChangePerPixelAlongItsAxis() {
        QFETCH(bool, horizontal);
        QFETCH(int, smallChange);
        QFETCH(QList<QPoint>, moves);
        QFETCH(int, expected);
        QFETCH(int, changes);
        // The orientation is set before the press, because the drag reads its axis during the
        // moves.
        knob_->SetOrientation(horizontal ? TKnobOrientation::koHorizontal
                                         : TKnobOrientation::koVertical);
        knob_->SetSmallChange(smallChange);
        // Counts one OnChange per move that changes the position.
        QSignalSpy spy(knob_, &TCustomDIBKnob::OnChange);
        SendMouse(knob_, QEvent::MouseButtonPress, PressPoint, Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& move : moves) {
            // The cursor went back to the press point after the previous move.
            SendMouse(knob_, QEvent::MouseMove, PressPoint + move, Qt::NoButton, Qt::LeftButton);
        }
        SendMouse(knob_, QEvent::MouseButtonRelease, PressPoint, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(knob_->Position(), expected);
        QCOMPARE(spy.count(), changes);
    }

    // While the cursor is held, each move is measured from the press point, and the knob warps the
    // cursor back there.
    void dragHidesTheCursorAndHoldsItAtThePressPoint() {
        const QPoint origin = knob_->mapToGlobal(PressPoint);
        SendMouse(knob_, QEvent::MouseButtonPress, PressPoint, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(knob_->Dragging());
        QVERIFY(CursorHidden());
        SendMouse(knob_, QEvent::MouseMove, PressPoint + QPoint(0, -12), Qt::NoButton,
                  Qt::LeftButton);
        // After the 12-pixel move, the real cursor is back at the press point.
        QCOMPARE(QCursor::pos(), origin);
        // Moves the real cursor away before the release, to show that the knob restores it.
        QCursor::setPos(origin + QPoint(30, 30));
        SendMouse(knob_, QEvent::MouseButtonRelease, PressPoint + QPoint(30, 30), Qt::LeftButton,
                  Qt::NoButton);
        QVERIFY(!knob_->Dragging());
        QCOMPARE(QCursor::pos(), origin);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Only the 12 pixels of the move count; the release point 30 pixels away adds nothing.
        QCOMPARE(knob_->Position(), 12);
    }

    // With holding off, each move is measured from the previous event's position and the cursor is
    // never warped.
    void withoutHoldingTheCursorEachMoveCountsFromThePreviousOne() {
        knob_->SetHoldsCursor(false);
        const QPoint elsewhere(5, 5);
        // Screen point (5, 5) lies away from the knob, so a warp back to the press point would be
        // visible.
        QCursor::setPos(elsewhere);
        SendMouse(knob_, QEvent::MouseButtonPress, PressPoint, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(CursorHidden());
        // Steps of -1, -2, -3 and +2 pixels give 1 + 2 + 3 - 2 = 4 upward.
        for (int y : {-1, -3, -6, -4}) {
            SendMouse(knob_, QEvent::MouseMove, PressPoint + QPoint(0, y), Qt::NoButton,
                      Qt::LeftButton);
        }
        QCOMPARE(knob_->Position(), 4);
        // The cursor is still hidden but stays where it was placed, unlike the held case.
        QCOMPARE(QCursor::pos(), elsewhere);
        SendMouse(knob_, QEvent::MouseButtonRelease, PressPoint, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(QCursor::pos(), elsewhere);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Only the left button starts a drag: the position stays 0 and no cursor is overridden.
    void rightButtonDoesNotDrag() {
        SendMouse(knob_, QEvent::MouseButtonPress, PressPoint, Qt::RightButton, Qt::RightButton);
        QVERIFY(!knob_->Dragging());
        SendMouse(knob_, QEvent::MouseMove, PressPoint + QPoint(0, -9), Qt::NoButton,
                  Qt::RightButton);
        SendMouse(knob_, QEvent::MouseButtonRelease, PressPoint, Qt::RightButton, Qt::NoButton);
        QCOMPARE(knob_->Position(), 0);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Five ways to interrupt a drag; the test slot below applies each one.
    void cursorReappearsWhenTheDragIsCutShort_data() {
        QTest::addColumn<QString>("cut");
        QTest::newRow("focus lost") << "focus";
        QTest::newRow("knob hidden") << "hide";
        QTest::newRow("knob disabled") << "disable";
        QTest::newRow("window deactivated") << "deactivate";
        QTest::newRow("knob destroyed") << "destroy";
    }
    // After each interruption, the cursor must be visible again at the point where the drag began.
    void cursorReappearsWhenTheDragIsCutShort() {
        QFETCH(QString, cut);
        const QPoint origin = knob_->mapToGlobal(PressPoint);
        SendMouse(knob_, QEvent::MouseButtonPress, PressPoint, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(CursorHidden());
        // Becomes null when the knob is deleted in the "destroy" row, so Dragging is checked only
        // on a knob that still exists.
        QPointer<TDIBKnob> knob = knob_;
        if (cut == QLatin1String("focus")) {
            SendFocus(knob_, QEvent::FocusOut);
        } else if (cut == QLatin1String("hide")) {
            knob_->hide();
        } else if (cut == QLatin1String("disable")) {
            knob_->setEnabled(false);
        } else if (cut == QLatin1String("deactivate")) {
            SendPlain(knob_, QEvent::WindowDeactivate);
        } else {
            // Deleting the knob removes it from the container's children. knob_ is left dangling
            // until the next init replaces it.
            delete knob_;
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(QCursor::pos(), origin);
        if (knob) {
            QVERIFY(!knob->Dragging());
        }
    }

    // A negative DIB tab order means a press does not focus the knob; order 0 means it does.
    void mousePressFocusesOnlyWithATabOrder_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("focused");
        QTest::newRow("negative order") << -1 << false;
        QTest::newRow("order 0") << 0 << true;
    }
    void mousePressFocusesOnlyWithATabOrder() {
        QFETCH(int, order);
        QFETCH(bool, focused);
        auto* edit = new QLineEdit(container_.get());
        edit->show();
        // The window must be active for setFocus and the mouse click to move the focus.
        container_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(container_.get()));
        edit->setFocus();
        // The container would hand the focus back to a knob that had it before.
        container_->SetFocusedControl(nullptr);
        knob_->SetDIBTabOrder(order);
        QTest::mouseClick(knob_, Qt::LeftButton, {}, PressPoint);
        QCOMPARE(knob_->hasFocus(), focused);
        // In both rows the edit loses focus, so a press on a knob with no tab order still takes
        // focus away from the edit.
        QCOMPARE(edit->hasFocus(), false);
    }

    // Tab follows the Qt tab order edit → knob_ → second. Focusing the container then passes focus
    // to the knob that had it most recently, here second.
    void tabReachesEveryKnobAndTheContainerHandsItsFocusBack() {
        auto* edit = new QLineEdit(container_.get());
        auto* second = new TDIBKnob(container_.get());
        second->setGeometry(100, 20, 32, 32);
        // Sets the chain that the two Tab clicks below follow.
        QWidget::setTabOrder(edit, knob_);
        QWidget::setTabOrder(knob_, second);
        edit->show();
        second->show();
        container_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(container_.get()));
        edit->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), knob_);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);

        edit->setFocus();
        // The container does not keep focus itself; it passes focus on to second, the knob that
        // last had it.
        container_->setFocus();
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // second keeps the default settings, so one Up moves it from 0 to 1.
        QCOMPARE(second->Position(), 1);
    }
};

// A static object whose construction adds KnobInputTest to the list that RunRegisteredTests runs.
static RegisterTest<KnobInputTest> registered;
#include "knob_input_test.moc"
