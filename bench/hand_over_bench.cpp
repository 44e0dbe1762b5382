// Times the hand-over of one editor to another: from a second `quillkit FILE` started as
// a shell starts it to the file's window in the first editor (this program), and the
// second start's own run to its end. Needs a display (there is no hand-over offscreen);
// run it with a window manager, as users do.
#include "EditorBench.h"
#include "app/Application.h"
#include "app/Main.h"
#include "app/SingleInstance.h"
#include "host/RegistryReader.h"
#include "uikit/BaseFrm.h"
#include "uikit/ByteText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Compares each open document's file name with `file`; true on the first match.
bool Opened(const TFrmMain& window, const std::filesystem::path& file) {
    for (const TFrmBase* document : window.Documents()) {
        if (document->GetFileName() == file) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Settings, recovery copies and the socket in a folder of the benchmark's own.
    std::random_device seed;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quillkit-hand-over-bench-" + std::to_string(seed()));
    // The runtime folder is for the owner alone, as a runtime folder has to be.
    std::filesystem::create_directories(folder / "runtime");
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    // The three variables are set before the QApplication is built; the second start, which by
    // default gets this process's environment, therefore looks for the socket in the same folder.
    // The runtime one goes to "runtime", the others to folders named after the variable.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string sub = name == std::string("XDG_RUNTIME_DIR") ? "runtime" : name;
        qputenv(name, QByteArray::fromStdString((folder / sub).string()));
    }
    QApplication application(argc, argv);
    // An empty name means there is no hand-over on this platform, and the benchmark stops without
    // failing.
    const QString name = InstanceName();
    if (name.isEmpty()) {
        std::printf("no hand-over on the %s platform: run it with a display\n",
                    QApplication::platformName().toLocal8Bit().data());
        std::filesystem::remove_all(folder);
        return 0;
    }
    InstallFontSubstitutes();
    const std::unique_ptr<RegistryReader> registry = MakeSystemRegistryReader();
    TFrmMain window(*registry, folder / "quillkit");
    window.show();
    // Files that a second start hands over arrive as FilesHanded and are passed to the main window
    // below, so the server has to be listening before the first run.
    TInstanceServer server(nullptr);
    if (!server.Listen(name)) {
        std::fprintf(stderr, "the editor's name could not be served\n");
        return 1;
    }
    QObject::connect(&server, &TInstanceServer::FilesHanded, &window,
                     [&window](const QStringList& files) { window.TakeHandedFiles(files); });

    std::vector<double> toWindow;
    std::vector<double> secondRun;
    bool allOpened = true;
    for (int run = 0; run < 11; ++run) {
        const std::filesystem::path file = folder / ("patch " + std::to_string(run) + ".txt");
        // A new file name in each run, so Opened cannot match a window left from an earlier run.
        std::ofstream(file, std::ios::binary) << LargeSarvikText(4);
        QProcess second;
        // A relative file name and the folder as working directory, as a shell in that folder
        // would start it; the second start has to resolve the name itself.
        second.setWorkingDirectory(PathToText(folder));
        QElapsedTimer clock;
        clock.start();
        second.start(QStringLiteral(QUILLKIT_EDITOR), {PathToText(file.filename())});
        double finished = -1;
        double shown = -1;
        // Polls in steps of at most 1 ms, so the server's signal reaches the window, and stops
        // after 20 s. Each time is taken the first time its condition holds: 123 456 789 ns gives
        // 123.456789 ms.
        while (clock.elapsed() < 20000 && (shown < 0 || finished < 0)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (shown < 0 && Opened(window, file)) {
                shown = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            }
            if (finished < 0 && second.state() == QProcess::NotRunning) {
                finished = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                allOpened = allOpened && second.exitCode() == 0;
            }
        }
        // A run that timed out on either event marks a failure; only the times that were seen are
        // kept.
        allOpened = allOpened && shown >= 0 && finished >= 0;
        if (shown >= 0) {
            toWindow.push_back(shown);
        }
        if (finished >= 0) {
            secondRun.push_back(finished);
        }
        // The file's window is closed, so that each run starts with no documents open.
        window.ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    std::filesystem::remove_all(folder);
    if (toWindow.empty() || secondRun.empty()) {
        std::printf("the hand-over never reached the first editor\n");
        return 1;
    }
    std::printf("second `quillkit FILE` to the file's window in the first: median %.0f ms, "
                "worst %.0f ms (target 300 ms)\n",
                Median(toWindow), *std::max_element(toWindow.begin(), toWindow.end()));
    std::printf("the second start's own run, to its exit 0: median %.0f ms\n", Median(secondRun));
    std::printf("every file opened and every second start ended with 0: %s\n",
                allOpened ? "yes" : "NO");
    return allOpened ? 0 : 1;
}
