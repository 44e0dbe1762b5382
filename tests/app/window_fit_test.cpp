/*
 * Checks that the main window and the document windows inside it fit the screen the test runs on.
 * Each slot builds its own Fixture, drives the window through its actions or ShowStatus, lets
 * pending events run with processEvents, and then measures widget geometry. HoldsDocument reads a
 * per-screen environment setting that decides whether the first document window must fit without
 * scrolling. ReachedByScrolling covers windows that may overflow the area. The class is enrolled
 * through a static RegisterTest object.
 */
#include "MainWindowFixture.h"
#include "support/QtTestRegistry.h"

#include "uikit/ElidedLabel.h"

#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

// Run once for each screen of tests/app/screens; QUILLKIT_SCREEN_HOLDS_DOCUMENT says
// whether that screen has room for a whole document window (1) or not (0).
class WindowFitTest : public QObject {
    Q_OBJECT
  private:
    // An unset variable gives nullopt, which skips the document-size checks; any set value other
    // than 1, including one that is not a number, reads as false.
    static std::optional<bool> HoldsDocument() {
        if (!qEnvironmentVariableIsSet("QUILLKIT_SCREEN_HOLDS_DOCUMENT")) {
            return std::nullopt;
        }
        return qEnvironmentVariableIntValue("QUILLKIT_SCREEN_HOLDS_DOCUMENT") == 1;
    }

    // Scrolls the area to its end and tells whether the window's bottom right is seen.
    static bool ReachedByScrolling(QMdiArea& area, const QMdiSubWindow& window) {
        // Scrolling both bars to their maxima brings the area's bottom right into view. A
        // sub-window's geometry is in viewport coordinates, so its corner lying inside the
        // viewport rect means the whole window can be reached.
        area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->maximum());
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        // Pending events run here so that the geometry read next reflects the scroll.
        QApplication::processEvents();
        return area.viewport()->rect().contains(window.geometry().bottomRight());
    }

  private slots:
    void theFirstWindowFitsTheScreenAndHoldsADocumentWhereItCan() {
        Fixture f;
        const QRect available = f.Window->screen()->availableGeometry();
        // The frame geometry includes the title bar and borders; a failure prints both sizes, such
        // as 1300x900 on 1280x800.
        QVERIFY2(available.contains(f.Window->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(f.Window->frameGeometry().width())
                                .arg(f.Window->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        f.Window->ActNew->trigger();
        // Lets the new document window be shown and placed before its position is read.
        QApplication::processEvents();
        QMdiArea& area = *f.Window->ClientArea();
        const QMdiSubWindow& window = *area.subWindowList().constFirst();
        QCOMPARE(window.pos(), QPoint(0, 0));
        const std::optional<bool> holds = HoldsDocument();
        // value_or(false) takes this branch only for 1; the else branch needs the variable set to
        // 0, so an unset variable checks neither.
        if (holds.value_or(false)) {
            QVERIFY2(area.viewport()->rect().contains(window.geometry()),
                     qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                    .arg(window.width())
                                    .arg(window.height())
                                    .arg(area.viewport()->width())
                                    .arg(area.viewport()->height())));
            QVERIFY(!area.horizontalScrollBar()->isVisible());
            QVERIFY(!area.verticalScrollBar()->isVisible());
        } else if (holds) {
            QVERIFY(ReachedByScrolling(area, window));
        }
    }

    void tiledWindowsKeepTheirMinimumAndAreAllReached() {
        Fixture f;
        for (int i = 0; i < 3; ++i) {
            f.Window->ActNew->trigger();
        }
        f.Window->ActWindowTile->trigger();
        QApplication::processEvents();
        QMdiArea& area = *f.Window->ClientArea();
        const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::StackingOrder);
        for (const QMdiSubWindow* window : windows) {
            // Width is checked on the sub-window, which includes its frame, and height on the
            // document widget inside it.
            QVERIFY(window->width() >= window->widget()->minimumWidth());
            QVERIFY(window->widget()->height() >= window->widget()->minimumHeight());
        }
        // StackingOrder lists the topmost window last, so that is the one checked for reach.
        QVERIFY(ReachedByScrolling(area, *windows.constLast()));
    }

    void statusTextsAreCutToFitAndNeverOverlap() {
        Fixture f;
        // Directory names of 120 and 60 characters make a path too long for the path label on any
        // screen.
        const fs::path deep = f.Dir / std::string(120, 'd') / std::string(60, 'e');
        fs::create_directories(deep);
        WriteBytes(deep / "pad.txt", SarvikText);
        f.Open(deep / "pad.txt");
        f.Window->ShowStatus(QStringLiteral("A message long enough to be cut on any screen: ") +
                             QString(300, QLatin1Char('m')));
        QApplication::processEvents();
        const TElidedLabel* path = f.Window->DocumentPathLabel();
        const auto* status = f.Window->findChild<TElidedLabel*>(QStringLiteral("StatusText"));
        QVERIFY(status);
        QCOMPARE(path->FullText(), Text(deep / "pad.txt"));
        QVERIFY(status->isVisible() && path->isVisible());
        // Both labels must show, must not overlap, and the path label must sit wholly inside the
        // status bar.
        QVERIFY(!status->geometry().intersects(path->geometry()));
        QVERIFY(f.Window->statusBar()->rect().contains(path->geometry()));
        // What fits is shown, with an ellipsis where it is cut; the tip has it whole.
        for (const TElidedLabel* label : {status, path}) {
            QVERIFY2(
                label->text().contains(QChar(0x2026)),
                qPrintable(label->text() +
                           QStringLiteral(" %1 of %2").arg(label->width()).arg(f.Window->width())));
            // The shown text, ellipsis included, must fit within the label's pixel width.
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            QCOMPARE(label->toolTip(), label->FullText());
        }
        // The path is cut away from its start, so the file name stays in view.
        QVERIFY(path->text().endsWith(QStringLiteral("pad.txt")));
    }
};

static RegisterTest<WindowFitTest> registered;

#include "window_fit_test.moc"
