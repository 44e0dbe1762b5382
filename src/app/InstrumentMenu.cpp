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
        action->setShortcut(command.Key);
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
                                document_->RunMoveToOscillator(box);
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
    // The keys go with the actions, whether the menu shows or not.
    for (QAction* action : menu_->actions()) {
        action->setEnabled(document != nullptr);
    }
}
