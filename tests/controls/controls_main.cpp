/*
 * Creates the QApplication that widget tests need, then hands the arguments to the registered test
 * runner.
 */
#include "support/QtTestRegistry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return RunRegisteredTests(argc, argv);
}
