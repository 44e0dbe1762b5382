#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QDockWidget;
class QMainWindow;
class TElidedLabel;
class TFrmSarvikFile;
class TKeyboardPanel;
class TSoundService;

// The application's sound as the main window shows it: the one sound service, the
// status bar's label that tells of it, and the Keyboard dock that plays the active
// window's current step.
class TAppSound : public QObject {
    Q_OBJECT
  public:
    // Adds the label to `window`'s status bar and the dock at its bottom, hidden until
    // View > Keyboard shows it. `active` gives the active Sarvik window, if any.
    TAppSound(QMainWindow& window, std::function<TFrmSarvikFile*()> active,
              std::unique_ptr<TSoundService> service);
    ~TAppSound() override;

    TSoundService& Service() const { return *service_; }
    // View > Keyboard: shows or hides the dock.
    QAction* KeyboardAction() const;
    QDockWidget* KeyboardDock() const { return dock_; }
    TKeyboardPanel* Keyboard() const { return keyboard_; }
    TElidedLabel* StatusLabel() const { return status_; }
    // The About box's line on the sound: the output in use, or why there is none.
    QString AboutText() const;
    // Another window became active: no note goes on sounding for the last one.
    void ActiveWindowChanged();

  private:
    void ShowStatus(const QString& text);
    void KeyPressed(int key, int velocity);

    std::function<TFrmSarvikFile*()> active_;
    std::unique_ptr<TSoundService> service_;
    TElidedLabel* status_;
    QDockWidget* dock_;
    TKeyboardPanel* keyboard_;
};
