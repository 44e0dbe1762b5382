#pragma once

#include <QString>
#include <QStringList>

// What the editor's command line asks for. It is read before the QApplication is made:
// making that needs a display, and --help, --version and a wrong command line must be
// answered without one.
struct EditorCommandLine {
    enum class Ask { Start, Help, Version, Error };
    Ask What = Ask::Start;
    // The files to open, for Start.
    QStringList Files;
    // --new-instance: never hand the files to an editor already running.
    bool NewInstance = false;
    // What was wrong, for Error.
    QString Error;
};

// Reads `arguments`, the program's name first. Qt's own options (-platform NAME,
// -style NAME, -reverse, ...) are passed over with their values: the QApplication takes
// them from the same command line.
EditorCommandLine ReadEditorCommandLine(const QStringList& arguments);

// What --help prints.
QString EditorUsage();

// Prints the answer to Help, Version or Error and returns the exit code: 0, or 2 for
// a wrong command line.
int AnswerEditorCommandLine(const EditorCommandLine& command);
