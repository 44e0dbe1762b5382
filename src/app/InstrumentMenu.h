#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;
class TFrmSarvikFile;

// The main window's Instrument menu: the commands that shape the sequences of steps,
// with their keys, for the active Sarvik file window. Enabled while one is active.
class TInstrumentMenu final : public QObject {
    Q_OBJECT
  public:
    // The menu's parent is `parent`, which also holds it in its menu bar.
    explicit TInstrumentMenu(QWidget* parent);

    QMenu* Menu() const { return menu_; }
    // The window the commands work on; nullptr disables them.
    void SetDocument(TFrmSarvikFile* document);

  private:
    QMenu* menu_;
    QPointer<TFrmSarvikFile> document_;
};
