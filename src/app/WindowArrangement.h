#pragma once

#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// How the main window lays out the document windows of its area: its Window menu's
// commands and the place of a new window. No window is made smaller than its minimum
// size; where they do not fit, the area scrolls.

// Full-width windows, one above the other.
void TileWindows(QMdiArea& area);
// Each window one step below and right of the one behind it, the active one in front.
void CascadeWindows(QMdiArea& area);
// From the least recently activated window to the most recent one.
void MinimizeAllWindows(QMdiArea& area);
// Minimised windows in rows along the bottom of the area, left to right.
void ArrangeIcons(QMdiArea& area);
// One step below and right of the newest window, starting again at the top-left corner
// where the title bar would leave the visible area.
void PlaceNewWindow(QMdiArea& area, QMdiSubWindow& window);
// The size of a document window in the area, its frame and title bar included, around
// a content of `content`.
QSize DocumentWindowSize(const QMdiArea& area, QSize content);
