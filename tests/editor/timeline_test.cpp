/*
 * Drives the oscillator timelines of the Sarvik file window through Qt Test. The layout helpers
 * (TimelineSteps, SequenceLengthMs, TimelineStepAt) are checked as plain arithmetic first. The
 * widget cases each build their own TimelineFixture, so selection, undo history and zoom start
 * fresh every time. They cover accessibility items, mouse and arrow-key selection, the refresh
 * counters that edits, undo and reload bump, and the room freed when timelines are hidden. The
 * TestSkin made once in initTestCase lives as long as the test object, so it outlasts every window
 * the cases create.
 */
#include "support/RiffBytes.h"
#include "support/TempDir.h"
#include "support/TestSkin.h"

#include "editor/EditHistory.h"
#include "editor/InstrumentStripView.h"
#include "editor/OscillatorBox.h"
#include "editor/OscillatorTimeline.h"
#include "editor/OscillatorsPage.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SequenceCommands.h"
#include "editor/TimelineLayout.h"

#include <QAccessible>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <array>
#include <memory>
#include <optional>

namespace {

// A window on a song whose first oscillator holds steps of 1000, 500 and 250 ms (the
// third blends 100 ms into nothing), whose second holds one step of 1000 ms.
struct TimelineFixture {
    TempDir Host;
    std::unique_ptr<TFrmSarvikFile> Window;

    TimelineFixture() {
        std::filesystem::create_directories(Host / "Samples");
        // EOI closes the list as the SoundFont 2 terminal record, and the song names only A, B and
        // C.
        WriteBytes(Host / "Samples" / "bank.sf2", Bank(InstRecords({"A", "B", "C", "EOI"})));
        // Volumes 128, 64 and 32 are what the accessibility case reads as 100%, 50% and 25%.
        // Oscillator 0 sums to 1000 + 500 + 250 + 100 = 1850 ms, the "1.85 s" its timeline shows.
        WriteBytes(Host / "song.txt",
                   "waveset = bank.sf2\r\nosc = 0\r\ninstrument = A\r\nhold = 1000\r\n"
                   "volume = 128\r\ninstrument = B\r\nhold = 500\r\nvolume = 64\r\n"
                   "instrument = C\r\nhold = 250\r\nblend = 100\r\nvolume = 32\r\nosc = 1\r\n"
                   "instrument = A\r\nhold = 1000\r\n");
        Window = std::make_unique<TFrmSarvikFile>(SarvikFileServices{Host.Path() / ""});
        Window->LoadFromFile(Host / "song.txt");
        Window->show();
        QApplication::setActiveWindow(Window.get());
        Window->PagesSarvik->setCurrentWidget(Window->TabSarvikOsc);
        // This lets the shown window and its newly current oscillator page lay out before any case
        // measures a StepRect or checks isVisible.
        QApplication::processEvents();
    }
    // at() throws std::out_of_range for a box beyond the page's timelines instead of reading past
    // them.
    TOscillatorTimeline& Timeline(int box) const {
        return *Window->TabSarvikOsc->Timelines.at(static_cast<std::size_t>(box));
    }
    // Takes a snapshot of the refresh counters of the first four timelines; the edit case compares
    // two snapshots to see which oscillators redrew.
    std::array<int, 4> Refreshes() const {
        std::array<int, 4> counts{};
        for (std::size_t box = 0; box < counts.size(); ++box) {
            counts[box] = Window->TabSarvikOsc->Timelines[box]->Refreshes();
        }
        return counts;
    }
};

} // namespace

class TimelineTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { skin_.emplace(); }

    void blocksAreAsWideAsHoldAndBlend() {
        const struct {
            TStepTimes times;
            double hold;
            double blend;
        } cases[] = {
            {{1000, 0}, 60, 0},
            {{500, 100}, 30, 6},
            {{250, 0}, 15, 0},
            {{0, 0}, TimelineSliver, 0}, // still a sliver to click
            {{0, 50}, 1, 3},             // the blend's 3 pixels and 1 of hold make the sliver
            {{10000, 10000}, 600, 600},
        };
        std::vector<TStepTimes> times;
        for (const auto& c : cases) {
            times.push_back(c.times);
        }
        // 60 is pixels per second. So 1000 ms gives 60 px, 500 ms of hold gives 30 px, 100 ms of
        // blend gives 6 px and 10000 ms gives 600 px.
        const std::vector<TTimelineStep> steps = TimelineSteps(times, 60);
        double left = 0;
        // Steps sit edge to edge: each Left must equal the previous step's Right, starting at 0.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i].Left, left);
            QCOMPARE(steps[i].HoldWidth, cases[i].hold);
            QCOMPARE(steps[i].BlendWidth, cases[i].blend);
            left = steps[i].Right();
        }
        // The length sums hold plus blend over every step with no sliver padding: 1000, 500+100,
        // 250, 0, 0+50 and 10000+10000.
        QCOMPARE(SequenceLengthMs(times), std::int64_t{1000 + 600 + 250 + 50 + 20000});
        // Hit testing is half open. 59.9 lies inside step 0, exactly 60 is the left edge of step
        // 1, and the right end of the last step belongs to no step, giving -1.
        QCOMPARE(TimelineStepAt(steps, 59.9), 0);
        QCOMPARE(TimelineStepAt(steps, 60), 1);
        QCOMPARE(TimelineStepAt(steps, left), -1);
    }

    void theFourTimelinesShareOneScale() {
        TimelineFixture f;
        for (int box = 0; box < 4; ++box) {
            QCOMPARE(f.Timeline(box).accessibleName(),
                     QStringLiteral("Oscillator %1 timeline").arg(box + 1));
            QVERIFY(f.Timeline(box).isVisible());
        }
        // Oscillator 0's 1000 ms step is twice its 500 ms step and as wide as oscillator 1's 1000
        // ms step, so both timelines use one scale.
        QCOMPARE(f.Timeline(0).StepRect(0).width(), 2 * f.Timeline(0).StepRect(1).width());
        QCOMPARE(f.Timeline(0).StepRect(0).width(), f.Timeline(1).StepRect(0).width());
        QCOMPARE(f.Timeline(0).LengthText(), QStringLiteral("1.85 s"));
        // Zoomed in, all four widen alike.
        const double before = f.Timeline(1).StepRect(0).width();
        // One zoom step multiplies widths by 1.25 on every timeline, not only on the one measured
        // first.
        f.Window->TabSarvikOsc->ZoomInButton()->click();
        QCOMPARE(f.Timeline(1).StepRect(0).width(), before * 1.25);
        QCOMPARE(f.Timeline(0).StepRect(0).width(), before * 1.25);
    }

    void eachStepIsAnAccessibleItem() {
        TimelineFixture f;
        QAccessibleInterface* timeline = QAccessible::queryAccessibleInterface(&f.Timeline(0));
        QVERIFY(timeline);
        QCOMPARE(timeline->text(QAccessible::Name), QStringLiteral("Oscillator 1 timeline"));
        // Oscillator 0 holds three steps, so there are three child items.
        QCOMPARE(timeline->childCount(), 3);
        const QStringList descriptions = {"A, hold 1000 ms, blend 0 ms, volume 100%",
                                          "B, hold 500 ms, blend 0 ms, volume 50%",
                                          "C, hold 250 ms, blend 100 ms, volume 25%"};
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* step = timeline->child(i);
            QVERIFY(step && step->isValid());
            QCOMPARE(step->role(), QAccessible::ListItem);
            QCOMPARE(step->text(QAccessible::Name),
                     QStringLiteral("Oscillator 1 step %1").arg(i + 1));
            QCOMPARE(step->text(QAccessible::Description), descriptions[i]);
            QCOMPARE(timeline->indexOfChild(step), i);
            QCOMPARE(step->parent(), timeline);
        }
        // A step of 1000 ms is twice as wide as one of 500 ms.
        QCOMPARE(timeline->child(0)->rect().width(), 2 * timeline->child(1)->rect().width());
        // childAt at the centre of step 2's rect must return that same item, so item rects and hit
        // testing agree.
        QCOMPARE(timeline->childAt(timeline->child(2)->rect().center().x(),
                                   timeline->child(2)->rect().center().y()),
                 timeline->child(2));
        // Pressed, an item chooses its step.
        QAccessibleActionInterface* press = timeline->child(2)->actionInterface();
        QVERIFY(press);
        press->doAction(QAccessibleActionInterface::pressAction());
        // The press selects index 2 in the window's sequence selection, and the item then reports
        // itself selected.
        QCOMPARE(f.Window->Sequence().Selection().Current(), 2);
        QVERIFY(timeline->child(2)->state().selected);
        // A step that goes leaves an item that says so.
        QAccessibleInterface* third = timeline->child(2);
        // Deleting the selected third step leaves two children; the interface fetched before must
        // report itself invalid rather than stand for another step.
        f.Window->Sequence().Delete();
        QCOMPARE(timeline->childCount(), 2);
        QVERIFY(!third->isValid());
    }

    void aClickChoosesTheStepAndLeftRightMoveAlong() {
        TimelineFixture f;
        TOscillatorTimeline& timeline = f.Timeline(0);
        // The click lands at the centre of step 1, so it selects box 0, step 1 and hands focus to
        // that step's strip.
        QTest::mouseClick(&timeline, Qt::LeftButton, Qt::NoModifier,
                          timeline.StepRect(1).center().toPoint());
        const TStepSelection& selection = f.Window->Sequence().Selection();
        QCOMPARE(selection.Box(), 0);
        QCOMPARE(selection.Current(), 1);
        QVERIFY(f.Window->StripAt(0, 1)->hasFocus());
        // The Instrument menu acts on it: Move Up makes it the first step.
        f.Window->Sequence().MoveUp();
        QCOMPARE(f.Window->Waveset().Instrument(0, 0).Wave(), std::string("B"));
        QVERIFY(f.Window->SaveToFile(f.Host / "moved.txt"));
        QVERIFY(ReadBytes(f.Host / "moved.txt").find("instrument = B") <
                ReadBytes(f.Host / "moved.txt").find("instrument = A"));

        // Focus goes back to the timeline for the arrow keys, which move the selection one step
        // and keep focus there.
        timeline.setFocus();
        QTest::keyClick(&timeline, Qt::Key_Right);
        QCOMPARE(selection.Current(), 1);
        QVERIFY(timeline.hasFocus());
        // With three steps, index 2 is the last, so of these two Rights the second can go no
        // further than 2.
        QTest::keyClick(&timeline, Qt::Key_Right);
        QTest::keyClick(&timeline, Qt::Key_Right);
        QCOMPARE(selection.Current(), 2);
        QTest::keyClick(&timeline, Qt::Key_Left);
        QCOMPARE(selection.Current(), 1);
    }

    void editsUndoAndReloadRefreshTheOscillatorsTheyTouch() {
        TimelineFixture f;
        std::array<int, 4> before = f.Refreshes();
        // Changing the hold of step 0 on oscillator 1 must refresh timeline 1 only; boxes 0 and 2
        // keep their counts.
        f.Window->History().SetInstrumentKnob({1, 0}, InstrumentKnob::Hold, 100, false);
        std::array<int, 4> after = f.Refreshes();
        QCOMPARE(after[1], before[1] + 1);
        QCOMPARE(after[0], before[0]);
        QCOMPARE(after[2], before[2]);
        // The length text follows the stored hold, whatever the knob value 100 maps to, and it no
        // longer reads the original 1 s.
        QCOMPARE(f.Timeline(1).LengthText(),
                 QString::number(f.Window->Waveset().Instrument(1, 0).FileHold() / 1000.0) +
                     QStringLiteral(" s"));
        QVERIFY(f.Timeline(1).LengthText() != QStringLiteral("1 s"));

        before = after;
        // Undo refreshes timeline 1 once more, leaves box 3 alone and restores the 1 s length.
        f.Window->UndoStack()->undo();
        after = f.Refreshes();
        QCOMPARE(after[1], before[1] + 1);
        QCOMPARE(after[3], before[3]);
        QCOMPARE(f.Timeline(1).LengthText(), QStringLiteral("1 s"));

        before = after;
        // Reloading the file must refresh all four timelines, each at least once.
        QVERIFY(f.Window->LoadFromFile(f.Host / "song.txt"));
        after = f.Refreshes();
        for (std::size_t box = 0; box < 4; ++box) {
            QVERIFY(after[box] > before[box]);
        }
    }

    void hiddenTimelinesGiveTheirRoomToTheColumns() {
        TimelineFixture f;
        const int top = f.Window->SbxOsc[0]->y();
        f.Window->SetTimelinesShown(false);
        QVERIFY(!f.Timeline(0).isVisible());
        // Hiding the timelines moves the first oscillator column up by TimelineHeight plus 2
        // pixels; showing them puts it back exactly.
        QCOMPARE(f.Window->SbxOsc[0]->y(), top - TimelineHeight - 2);
        f.Window->SetTimelinesShown(true);
        QCOMPARE(f.Window->SbxOsc[0]->y(), top);
    }

  private:
    // Created in initTestCase and kept until the test object goes away, so every window of every
    // case sees it.
    std::optional<TestSkin> skin_;
};

QTEST_MAIN(TimelineTest)
#include "timeline_test.moc"
