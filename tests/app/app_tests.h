/*
 * Declares two QtTest classes whose private slots are the test cases: one for the document window
 * base, one for the main window. QtTest runs each slot as a test. A slot with a _data twin runs
 * once for each row that twin adds.
 */
#pragma once

#include <QObject>

class BaseWindowTest : public QObject {
    Q_OBJECT
  private slots:
    /* The _data slot builds the table of rows that the slot of the same name reads, one run per
       row. */
    void captionFollowsFileNameAndModifiedState_data();
    void captionFollowsFileNameAndModifiedState();
    void emptyNameAfterABoundOneShowsNewAgain();
    void closingAsksOnlyWhenModifiedAndOnlyYesCloses_data();
    void closingAsksOnlyWhenModifiedAndOnlyYesCloses();
};

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void showsItsTitleAndMenus();
    void saveCommandsNeedAnActiveDocument();
    void undoAndRedoFollowTheActiveDocument();
    void openingAnOpenFileActivatesItsWindow();
    void dialogFiltersMatchWavesetNamesInAnyCase();
    void openingAnUnknownFileCreatesNoWindow();
    void errorsOfACommandAreShownAndTheProgramGoesOn();
    void failedLoadShowsAnUntitledModifiedWindow();
    void saveOfAnUntitledDocumentGoesThroughSaveAs();
    void saveAsForcesTheTxtExtension_data();
    void saveAsForcesTheTxtExtension();
    void saveAsAsksBeforeReplacingAFileTheExtensionRuleChose();
    void exitAsksEveryModifiedWindowBeforeClosingAny();
    void minimizeAllAndArrangeIcons();
    void tileStacksFullWidthWindows();
    void hostFolderGivesDialogFoldersAndBackground();
    void droppedFilesOpenOneByOne();
    void theInstrumentMenuAndItsKeysShapeTheActiveWindowsSteps();
    void newWindowsFollowTheViewMenu();
    void fileAndMenuKeysWorkWithTheFocusInADocument_data();
    void fileAndMenuKeysWorkWithTheFocusInADocument();
};
