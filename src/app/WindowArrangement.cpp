/*
 * Lays out the area's document windows by setting each one's geometry from the viewport size and
 * the window's minimum frame size, so windows may reach past the viewport. Cascading and
 * new-window placement step by the title-bar height, at least 16, plus 4. DocumentWindowSize works
 * out a window's outer size from style metrics alone, before it has a frame.
 */
#include "app/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace {

// How far each cascaded or newly placed window stands below and right of the last.
int CascadeStep(const QMdiSubWindow& window) {
    // A style reporting a 10-pixel title bar still steps 20 pixels.
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return std::max(title, 16) + 4;
}

// The larger of the size hint and any minimum set on the window, in each dimension.
QSize MinimumFrameSize(const QMdiSubWindow& window) {
    return window.minimumSizeHint().expandedTo(window.minimumSize());
}

} // namespace

void TileWindows(QMdiArea& area) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isMinimized()) {
            windows << window;
        }
    }
    if (windows.isEmpty()) {
        return;
    }
    const QSize visible = area.viewport()->size();
    // Each unminimised window gets an equal share of the height, at least 1 pixel: three windows
    // in 600 pixels get 200 each, but one with a 250-pixel minimum pushes those below it down 50.
    const int share = std::max(1, visible.height() / static_cast<int>(windows.size()));
    int top = 0;
    for (QMdiSubWindow* window : windows) {
        if (window->isMaximized()) {
            window->showNormal();
        }
        const QSize least = MinimumFrameSize(*window);
        const int height = std::max(share, least.height());
        window->setGeometry(0, top, std::max(visible.width(), least.width()), height);
        top += height;
    }
}

void CascadeWindows(QMdiArea& area) {
    // Each window keeps its size, at least its minimum.
    int place = 0;
    // StackingOrder runs from the bottom window to the top one, so raising each in turn leaves the
    // stack as it was, the top window in front.
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::StackingOrder)) {
        if (window->isMinimized()) {
            continue;
        }
        if (window->isMaximized()) {
            window->showNormal();
        }
        window->setGeometry(
            QRect(QPoint(place, place), window->size().expandedTo(MinimumFrameSize(*window))));
        window->raise();
        place += CascadeStep(*window);
    }
}

void MinimizeAllWindows(QMdiArea& area) {
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::ActivationHistoryOrder)) {
        window->showMinimized();
    }
}

void ArrangeIcons(QMdiArea& area) {
    const QSize visible = area.viewport()->size();
    int x = 0;
    // y is the lower edge of the current row; each icon sits its own height above it. A row wraps
    // when the next icon would pass the right edge, unless it is the row's first icon, and the
    // next row stands that icon's height higher.
    int y = visible.height();
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized()) {
            continue;
        }
        const QSize size = window->size();
        if (x > 0 && x + size.width() > visible.width()) {
            x = 0;
            y -= size.height();
        }
        window->move(x, y - size.height());
        x += size.width();
    }
}

void PlaceNewWindow(QMdiArea& area, QMdiSubWindow& window) {
    QPoint place(0, 0);
    // The last visible, unminimised other window in creation order wins, so the new window goes
    // one step below and right of the newest one.
    for (const QMdiSubWindow* other : area.subWindowList(QMdiArea::CreationOrder)) {
        if (other != &window && other->isVisible() && !other->isMinimized()) {
            place = other->pos() + QPoint(CascadeStep(window), CascadeStep(window));
        }
    }
    const QSize visible = area.viewport()->size();
    const QSize size = window.size();
    // Back to the top-left corner when the whole window would pass the bottom or right edge of the
    // viewport at that place.
    if (place.y() + size.height() > visible.height() ||
        place.x() + size.width() > visible.width()) {
        place = QPoint(0, 0);
    }
    window.move(place);
}

QSize DocumentWindowSize(const QMdiArea& area, QSize content) {
    // A window not shown yet has no frame to measure: the style says how wide it is.
    const QStyle* style = area.style();
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &area);
    // A title bar with a border of its own is 4 pixels taller, as the window draws it.
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &area) +
                      (style->styleHint(QStyle::SH_TitleBar_NoBorder, nullptr, &area) ? 0 : 4);
    // Frame on both sides but only below the title bar: a 400x300 content with frame 4 and title
    // 18 plus its 4-pixel border gives 408x326.
    return content + QSize(2 * frame, title + frame);
}
