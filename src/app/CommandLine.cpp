/*
 * Reads the editor's command line before any QApplication exists and answers help, version and
 * errors on its own. Qt's own options are registered with the parser only so that they are
 * accepted and their values are not taken for file names. The result is an EditorCommandLine that
 * either starts the editor with files or is answered by AnswerEditorCommandLine, which prints
 * through Print. Print writes to the standard streams and, on Windows, finds a console to write
 * into or falls back to a message box.
 */
#include "app/CommandLine.h"

#include "base/Version.h"
#include "uikit/ApplicationTitle.h"

#include <QCommandLineParser>

#include <cstdio>

#ifdef _WIN32
#include <string>

#include <windows.h>
#endif

namespace {

// The options QGuiApplication, QApplication and the platform plugins take out of the
// command line; those of the first list take a value.
const char* const QtValueOptions[] = {"platform",        "platformpluginpath",
                                      "platformtheme",   "plugin",
                                      "qwindowgeometry", "qwindowicon",
                                      "qwindowtitle",    "geometry",
                                      "title",           "icon",
                                      "display",         "name",
                                      "session",         "style",
                                      "stylesheet",      "qmljsdebugger"};
// These are registered without a value, so they count only as set and never take the next word
// away from the file list.
const char* const QtFlagOptions[] = {"reverse", "widgetcount", "testability",
                                     "sync",    "nograb",      "dograb"};

void Print(std::FILE* stream, const QString& text) {
#ifdef _WIN32
    // A program of the desktop starts without a console: it writes into that of the
    // command prompt it was started from, or shows a box where there is none. Where its
    // output goes to a file or a pipe, it has a handle already.
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // With no handle, the output is neither redirected nor attached to a console.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        const bool attached =
            AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
        // The stream is reopened onto the console. If attaching or reopening fails, a message box
        // shows the text instead, with an error icon for stderr.
        if (!attached || !std::freopen("CONOUT$", "w", stream)) {
            const std::wstring shown = text.toStdWString();
            const std::wstring title = QString::fromLatin1(ApplicationTitle).toStdWString();
            MessageBoxW(nullptr, shown.c_str(), title.c_str(),
                        stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION);
            return;
        }
    }
#endif
    // The text is written in the local 8-bit encoding, so characters that encoding lacks may not
    // come out as written.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

EditorCommandLine ReadEditorCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are words after a single dash, not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("help"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("version"));
    const QCommandLineOption newInstance(QStringLiteral("new-instance"),
                                         QStringLiteral("new instance"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(newInstance);
    // Each of these takes a value, so "-style fusion" consumes "fusion" rather than treating it as
    // a file to open.
    for (const char* name : QtValueOptions) {
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }
    for (const char* name : QtFlagOptions) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
    }

    EditorCommandLine command;
    // Parsing fails on an unknown option such as --foo, or on a value option given no value; the
    // parser's message becomes Error.
    if (!parser.parse(arguments)) {
        command.What = EditorCommandLine::Ask::Error;
        command.Error = parser.errorText();
    } else if (parser.isSet(help)) {
        command.What = EditorCommandLine::Ask::Help;
    } else if (parser.isSet(version)) {
        command.What = EditorCommandLine::Ask::Version;
    } else {
        command.Files = parser.positionalArguments();
        command.NewInstance = parser.isSet(newInstance);
    }
    return command;
}

QString EditorUsage() {
    return QStringLiteral("Usage: quillkit [options] [FILE...]\n"
                          "An editor for the instrument files of the Sarvik synthesizer.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     Displays this help.\n"
                          "  -v, --version  Displays version information.\n"
                          "  --new-instance Starts a new editor even when one runs on this\n"
                          "                 display (otherwise it is given the files).\n"
                          "  Qt's own options, such as -platform NAME and -style NAME.\n"
                          "\n"
                          "Arguments:\n"
                          "  FILE...        Sarvik files to open, as Open does.\n");
}

int AnswerEditorCommandLine(const EditorCommandLine& command) {
    switch (command.What) {
    case EditorCommandLine::Ask::Help:
        Print(stdout, EditorUsage());
        return 0;
    case EditorCommandLine::Ask::Version:
        Print(stdout, QStringLiteral("%1 %2\n").arg(QString::fromLatin1(ApplicationTitle),
                                                    QString::fromLatin1(ApplicationVersion)));
        return 0;
    // For Error, the message comes first, then a blank line and the usage, all on stderr, with
    // exit code 2.
    default:
        Print(stderr, QStringLiteral("quillkit: %1\n\n").arg(command.Error) + EditorUsage());
        return 2;
    }
}
