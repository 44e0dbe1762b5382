/*
 * Exposes a step timeline to assistive technology as a list whose children are one item per step.
 * TTimelineAccessible makes a TStepAccessible the first time child() asks for that step, registers
 * it with QAccessible and keeps only its Id, so later child and indexOfChild calls meet the same
 * object. Each item holds a guarded pointer to the timeline and its step index, and reads name,
 * description, rectangle and state from the timeline on every query. InstallTimelineAccessibility
 * installs a factory that answers only for TOscillatorTimeline objects.
 */
#include "editor/TimelineAccessible.h"

#include "editor/OscillatorTimeline.h"

namespace {

// One step of a timeline. It holds its place, not the step: a step that is gone leaves
// an item that is no longer valid.
class TStepAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    TStepAccessible(TOscillatorTimeline* timeline, int index)
        : timeline_(timeline), index_(index) {}

    // An item stays valid while the widget exists and the step count still exceeds its index; when
    // steps are removed, items past the new end become invalid rather than renumbered.
    bool isValid() const override { return timeline_ && index_ < timeline_->StepCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return timeline_ ? timeline_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(timeline_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override {
        if (!isValid()) {
            return {};
        }
        switch (type) {
        case QAccessible::Name:
            // Both numbers are shown 1-based: Box() 0 and index 2 give "Oscillator 1 step 3".
            return QStringLiteral("Oscillator %1 step %2")
                .arg(timeline_->Box() + 1)
                .arg(index_ + 1);
        case QAccessible::Description:
            return timeline_->StepDescription(index_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // StepRect is fractional and in timeline coordinates; toAlignedRect rounds it outward to
        // whole pixels, and only the top-left is mapped to screen coordinates.
        const QRect local = timeline_->StepRect(index_).toAlignedRect();
        return {timeline_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isValid() && timeline_->IsSelected(index_);
        // Focus is reported only for the timeline's current step, and only while the timeline
        // itself holds keyboard focus.
        state.focused = isValid() && timeline_->hasFocus() && timeline_->Current() == index_;
        state.invisible = !isValid() || !timeline_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) {
            timeline_->Choose(index_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<TOscillatorTimeline> timeline_;
    int index_;
};

// Returns null for any object that is not a TOscillatorTimeline, so other widgets keep their own
// interfaces.
QAccessibleInterface* TimelineInterface(const QString&, QObject* object) {
    auto* timeline = qobject_cast<TOscillatorTimeline*>(object);
    return timeline ? new TTimelineAccessible(timeline) : nullptr;
}

} // namespace

TTimelineAccessible::TTimelineAccessible(TOscillatorTimeline* timeline)
    : QAccessibleWidget(timeline, QAccessible::List) {}

// Each item is deleted through the registry by its Id, so no item outlives this list.
TTimelineAccessible::~TTimelineAccessible() {
    for (const QAccessible::Id id : items_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

TOscillatorTimeline* TTimelineAccessible::Timeline() const {
    return static_cast<TOscillatorTimeline*>(widget());
}

int TTimelineAccessible::childCount() const {
    return Timeline()->StepCount();
}

QAccessibleInterface* TTimelineAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // Fills every gap up to index, so items_[i] always holds step i; each new item takes the
    // vector's size as its step index.
    while (static_cast<int>(items_.size()) <= index) {
        items_.push_back(QAccessible::registerAccessibleInterface(
            new TStepAccessible(Timeline(), static_cast<int>(items_.size()))));
    }
    return QAccessible::accessibleInterface(items_[static_cast<std::size_t>(index)]);
}

// Only items already made are searched; a step never asked for gives -1.
int TTimelineAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (QAccessible::accessibleInterface(items_[i]) == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QAccessibleInterface* TTimelineAccessible::childAt(int x, int y) const {
    // x and y are screen coordinates; steps are tested in order in timeline coordinates, and the
    // first one whose rectangle holds the point wins.
    const QPoint local = Timeline()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i) {
        if (Timeline()->StepRect(i).contains(local)) {
            return child(i);
        }
    }
    return nullptr;
}

void InstallTimelineAccessibility() {
    // A function-local static is initialised once, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(TimelineInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
