#include "editor/OscillatorsPage.h"

#include "editor/OscillatorBox.h"
#include "editor/PageLook.h"

#include <QLabel>

#include <algorithm>

namespace {

const QColor OscillatorPageColor(205, 208, 209);
const QColor OscillatorBoxColor(197, 200, 201);
const QColor HeadingColor(45, 46, 63);

// A column and the room between two, as the window first shows them.
constexpr int ColumnWidth = 238;
constexpr int ColumnGap = 3;
// Right of the last column.
constexpr int RightMargin = 12;

} // namespace

TOscillatorsPage::TOscillatorsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSarvikOsc"));
    setAutoFillBackground(true);
    SetPageColor(this, QPalette::Window, OscillatorPageColor);

    QFont headingFont(QStringLiteral("Arial"), 11);
    headingFont.setBold(true);
    for (int i = 0; i < 4; ++i) {
        auto* heading = new QLabel(QStringLiteral("Oscillator %1").arg(i + 1), this);
        headings_[static_cast<std::size_t>(i)] = heading;
        heading->setAlignment(Qt::AlignCenter);
        heading->setFont(headingFont);
        SetPageColor(heading, QPalette::WindowText, HeadingColor);
        heading->setToolTip(
            QStringLiteral("The steps of oscillator %1, played from the top down: each holds "
                           "its wave for its Hold time, then blends (cross-fades) into the next "
                           "over its Blend time. Right-click the column to add a step.")
                .arg(i + 1));

        auto* box = new TOscillatorBox(i, this);
        box->setObjectName(QStringLiteral("SbxOsc%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Oscillator %1").arg(i + 1));
        box->setToolTip(QStringLiteral("Oscillator %1: right-click to add a step; steps dropped "
                                       "below the last go to the end")
                            .arg(i + 1));
        SetPageColor(box->viewport(), QPalette::Window, OscillatorBoxColor);
        SbxOsc[static_cast<std::size_t>(i)] = box;
    }
}

void TOscillatorsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The columns keep their top and follow the bottom; a page wider than the window's
    // first width widens them alike, so a wide window shows longer wave names.
    const int boxHeight = std::max(100, height() - 23 - 4);
    const int boxWidth = std::max(ColumnWidth, (width() - RightMargin - 3 * ColumnGap) / 4);
    for (std::size_t i = 0; i < SbxOsc.size(); ++i) {
        const int left = static_cast<int>(i) * (boxWidth + ColumnGap);
        SbxOsc[i]->setGeometry(left, 23, boxWidth, boxHeight);
        headings_[i]->setGeometry(left + 1, 4, boxWidth - 2, 16);
    }
}
