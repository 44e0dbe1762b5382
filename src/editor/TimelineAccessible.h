#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

class TOscillatorTimeline;

// A timeline as assistive technology sees it: a list whose items are the steps, each
// named "Oscillator N step M" and described by its wave and times, which a press
// chooses.
class TTimelineAccessible : public QAccessibleWidget {
  public:
    explicit TTimelineAccessible(TOscillatorTimeline* timeline);
    ~TTimelineAccessible() override;
    TTimelineAccessible(const TTimelineAccessible&) = delete;
    TTimelineAccessible& operator=(const TTimelineAccessible&) = delete;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    TOscillatorTimeline* Timeline() const;

    // The items made so far, by step; made when first asked for, owned by the toolkit's
    // registry once registered.
    mutable std::vector<QAccessible::Id> items_;
};

// Makes every timeline answer with TTimelineAccessible; safe to call more than once.
void InstallTimelineAccessibility();
