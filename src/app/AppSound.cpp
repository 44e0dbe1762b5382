/*
 * Ties the one sound service to the main window through a status-bar label and a Keyboard dock
 * whose presses play the active Sarvik window's current step. The constructor parents both widgets
 * to the window and connects the panel's note signals. A press prepares the step and then presses
 * the key, while a release goes straight to the service. When the service reports something
 * missing, the panel and its menu action are disabled and carry that text as tooltip and
 * description.
 */
#include "app/AppSound.h"

#include "editor/KeyboardPanel.h"
#include "editor/SarvikFileFrm.h"
#include "playback/SoundService.h"
#include "uikit/ElidedLabel.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QStatusBar>

TAppSound::TAppSound(QMainWindow& window, std::function<TFrmSarvikFile*()> active,
                     std::unique_ptr<TSoundService> service)
    : QObject(&window), active_(std::move(active)), service_(std::move(service)) {
    status_ = new TElidedLabel(Qt::ElideRight, window.statusBar());
    status_->setObjectName(QStringLiteral("SoundStatus"));
    status_->setAccessibleName(QStringLiteral("Sound"));
    status_->SetWidestShare(0.35);
    // The label stays hidden until ShowStatus first receives text, and nothing here hides it
    // again.
    status_->hide();
    window.statusBar()->addPermanentWidget(status_);
    connect(service_.get(), &TSoundService::StatusChanged, this, &TAppSound::ShowStatus);

    dock_ = new QDockWidget(QStringLiteral("Keyboard"), &window);
    dock_->setObjectName(QStringLiteral("KeyboardDock"));
    dock_->setAccessibleName(QStringLiteral("Keyboard"));
    dock_->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    keyboard_ = new TKeyboardPanel(dock_);
    dock_->setWidget(keyboard_);
    window.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();
    // The dock's own toggle action serves as View > Keyboard, so its check mark follows the dock
    // even when the dock is closed by its title bar.
    KeyboardAction()->setText(QStringLiteral("&Keyboard"));
    KeyboardAction()->setStatusTip(
        QStringLiteral("Show a keyboard that plays the current step's wave"));
    if (const QString missing = service_->Missing(); !missing.isEmpty()) {
        keyboard_->setEnabled(false);
        keyboard_->setToolTip(missing);
        keyboard_->setAccessibleDescription(missing);
        KeyboardAction()->setEnabled(false);
        KeyboardAction()->setToolTip(missing);
        KeyboardAction()->setStatusTip(missing);
    }
    connect(keyboard_, &TKeyboardPanel::NoteOn, this, &TAppSound::KeyPressed);
    connect(keyboard_, &TKeyboardPanel::NoteOff, this,
            [this](int key) { service_->Release(TSoundSource::Keyboard, key); });
}

TAppSound::~TAppSound() = default;

QAction* TAppSound::KeyboardAction() const {
    return dock_->toggleViewAction();
}

QString TAppSound::AboutText() const {
    // With something missing, the line is that reason with a full stop; otherwise the output text,
    // when there is one, follows a semicolon.
    if (const QString missing = service_->Missing(); !missing.isEmpty()) {
        return missing + u'.';
    }
    const QString output = service_->OutputText();
    return QStringLiteral("Sound: FluidSynth (GNU LGPL 2.1), loaded at the first press") +
           (output.isEmpty() ? QStringLiteral(".") : QStringLiteral("; ") + output);
}

void TAppSound::ActiveWindowChanged() {
    keyboard_->ReleaseAll();
}

void TAppSound::ShowStatus(const QString& text) {
    status_->SetFullText(text);
    status_->setToolTip(text);
    status_->show();
}

void TAppSound::KeyPressed(int key, int velocity) {
    // No callback and no active window both lead to the same status message instead of a sound.
    TFrmSarvikFile* window = active_ ? active_() : nullptr;
    const std::optional<TPlayableStep> step = window ? window->CurrentPlayableStep() : std::nullopt;
    if (!step) {
        ShowStatus(QStringLiteral("Cannot play: choose a step of a Sarvik file first."));
        return;
    }
    // Prepare runs before every press, so each key plays the step that is current at the moment of
    // the press, even if the step changed since the last one.
    service_->Prepare(TSoundSource::Keyboard, *step);
    service_->Press(TSoundSource::Keyboard, key, velocity);
}
