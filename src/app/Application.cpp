#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/DocumentManager.h"
#include "app/Main.h"
#include "host/RegistryReader.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"

#include <QFont>
#include <QTimer>

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Lucida Console"),
        {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("standard 07_53"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

int RunApplication(int& argc, char** argv, const std::function<void(TFrmMain&)>& onShown) {
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(ApplicationVersion));
    // Read as QApplication reads its arguments, before it exists: it needs a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    }
    const EditorCommandLine command = ReadEditorCommandLine(arguments);
    if (command.What != EditorCommandLine::Ask::Start) {
        return AnswerEditorCommandLine(command);
    }

    QuillkitApplication application(argc, argv);
    InstallFontSubstitutes();

    const std::unique_ptr<RegistryReader> registry = MakeSystemRegistryReader();
    TFrmMain mainWindow(*registry, TextToPath(QApplication::applicationFilePath()));
    mainWindow.show();
    const QStringList files = command.Files;
    QTimer::singleShot(0, &mainWindow, [&mainWindow, files, onShown] {
        RunGuarded([&mainWindow] { mainWindow.OfferUnsavedWork(); });
        mainWindow.DocumentManager().OpenFiles(files);
        if (onShown) {
            onShown(mainWindow);
        }
    });
    return QApplication::exec();
}
