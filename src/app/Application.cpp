#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/DocumentManager.h"
#include "app/Main.h"
#include "app/SingleInstance.h"
#include "host/RegistryReader.h"
#include "uikit/ByteText.h"
#include "uikit/ErrorHandler.h"

#include <QFont>
#include <QTimer>

namespace {

// How long a second start waits for the running editor to take its files.
constexpr int HandOverTimeoutMs = 1000;

} // namespace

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
    // One editor per user and display: the files go to the one that runs. One that does
    // not take them within a second is passed by, so that no file is lost. The name is
    // served before the window is made, so that starts close together find this one.
    TInstanceServer server(nullptr);
    if (StartInstance(server, InstanceName(), command.Files, command.NewInstance,
                      HandOverTimeoutMs) == InstanceStart::HandedOver) {
        return 0;
    }
    InstallFontSubstitutes();

    const std::unique_ptr<RegistryReader> registry = MakeSystemRegistryReader();
    TFrmMain mainWindow(*registry, TextToPath(QApplication::applicationFilePath()));
    QObject::connect(
        &server, &TInstanceServer::FilesHanded, &mainWindow,
        [&mainWindow](const QStringList& handed) { mainWindow.TakeHandedFiles(handed); });
    QObject::connect(&mainWindow, &TFrmMain::CloseAccepted, &server, &TInstanceServer::Close);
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
