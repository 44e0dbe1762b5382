// Times the editor from process start to its main window mapped and exposed on the
// screen, against a bare toolkit window of the same size built into the same program,
// the two starting in turn, and prints the medians of several starts: on the display
// when there is one (run it with a window manager, as users do), else on the offscreen
// platform.
#include "app/Application.h"
#include "app/Main.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The platform the children start on: the one asked for, the display, or offscreen.
std::string Platform() {
    const char* asked = std::getenv("QT_QPA_PLATFORM");
    if (asked && *asked) {
        return asked;
    }
    const char* display = std::getenv("DISPLAY");
    return display && *display ? "xcb" : "offscreen";
}

struct Start {
    double Ms = -1; // -1: the window never showed
    int Width = 0;
    int Height = 0;
};

Start TimeOneStart(const std::string& self, const std::string& mode) {
    const std::string command = "QT_QPA_PLATFORM='" + Platform() + "' '" + self + "' " + mode;
    const auto start = std::chrono::steady_clock::now();
    FILE* child = popen(command.c_str(), "r");
    if (!child) {
        return {};
    }
    char line[64] = {};
    Start result;
    const bool shown = std::fgets(line, sizeof line, child) &&
                       std::sscanf(line, "shown %d %d", &result.Width, &result.Height) == 2;
    const auto end = std::chrono::steady_clock::now();
    pclose(child);
    if (shown) {
        result.Ms = std::chrono::duration<double, std::milli>(end - start).count();
    }
    return result;
}

// Says "shown" with the window's size once its window is mapped and exposed, then quits.
class ExposedReport final : public QObject {
  public:
    static void Watch(QWidget& window) {
        QWindow* handle = window.windowHandle();
        if (handle != nullptr && handle->isExposed()) {
            Report(window);
            return;
        }
        if (handle != nullptr) {
            handle->installEventFilter(new ExposedReport(window));
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            Report(window_);
        }
        return false;
    }

  private:
    explicit ExposedReport(QWidget& window) : QObject(&window), window_(window) {}

    static void Report(QWidget& window) {
        static bool reported = false;
        if (reported) {
            return;
        }
        reported = true;
        std::printf("shown %d %d\n", window.width(), window.height());
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QApplication::quit(); });
    }

    QWidget& window_;
};

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A main window of the given size with a menu bar and a status line, and nothing of the
// editor's.
int RunBareWindow(int argc, char** argv, int width, int height) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(width, height);
    window.show();
    QTimer::singleShot(0, &window, [&window] { ExposedReport::Watch(window); });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        int childArgc = 1; // the editor takes only files to open
        return RunApplication(childArgc, argv,
                              [](TFrmMain& window) { ExposedReport::Watch(window); });
    }
    if (argc > 3 && std::strcmp(argv[1], "--bare") == 0) {
        return RunBareWindow(1, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    }
    // Turn about, so that what else the machine does weighs on both alike.
    std::vector<double> editor;
    std::vector<double> bare;
    for (int run = 0; run < 15; ++run) {
        const Start started = TimeOneStart(argv[0], "--child");
        const Start bareStarted = TimeOneStart(argv[0], "--bare " + std::to_string(started.Width) +
                                                            " " + std::to_string(started.Height));
        if (started.Ms < 0 || bareStarted.Ms < 0 || bareStarted.Width != started.Width) {
            std::fprintf(stderr, "a window did not show, or not at the editor's size\n");
            return 1;
        }
        editor.push_back(started.Ms);
        bare.push_back(bareStarted.Ms);
    }
    const double editorMs = Median(editor);
    const double bareMs = Median(bare);
    std::printf("process start to main window mapped (%s): %.1f ms, a bare window of its size "
                "%.1f ms: "
                "%.2f times (medians of %zu; target: at most 1.2 times)\n",
                Platform().c_str(), editorMs, bareMs, editorMs / bareMs, editor.size());
    return 0;
}
