#include "app/InstrumentMenu.h"

#include "editor/SarvikFileFrm.h"
#include "editor/SequenceCommands.h"

#include <QAction>
#include <QMenu>

TInstrumentMenu::TInstrumentMenu(QWidget* parent)
    : QObject(parent), menu_(new QMenu(QStringLiteral("&Instrument"), parent)) {
    menu_->setObjectName(QStringLiteral("InstrumentMenu"));
    for (const SequenceCommand& command : SequenceCommandList()) {
        QAction* action = menu_->addAction(command.Caption);
        // The key is shown here; the window answers it where its steps are, so that
        // elsewhere (the file view, say) Ctrl+C and Ctrl+A keep their meaning.
        action->setShortcut(command.Key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, run = command.Run] {
            if (document_) {
                document_->RunSequence(run);
            }
        });
        // Move to Oscillator, a submenu, follows Move Down.
        if (command.Caption == QLatin1String("Move Down")) {
            QMenu* moveTo = menu_->addMenu(QStringLiteral("Move to Oscillator"));
            for (int box = 0; box < 4; ++box) {
                connect(moveTo->addAction(QString::number(box + 1)), &QAction::triggered, this,
                        [this, box] {
                            if (document_) {
                                document_->RunSequence([box](TSequenceCommands& commands) {
                                    commands.MoveToOscillator(box);
                                });
                            }
                        });
            }
        }
    }
    SetDocument(nullptr);
}

void TInstrumentMenu::SetDocument(TFrmSarvikFile* document) {
    document_ = document;
    menu_->setEnabled(document != nullptr);
    for (QAction* action : menu_->actions()) {
        action->setEnabled(document != nullptr);
    }
}
