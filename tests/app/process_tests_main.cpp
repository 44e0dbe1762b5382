#include "support/QtTestRegistry.h"

#include "app/Application.h"
#include "app/Main.h"
#include "editor/EditHistory.h"
#include "editor/SarvikFileFrm.h"
#include "uikit/BaseFrm.h"
#include "uikit/ErrorHandler.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The editor the recovery tests kill: it opens FILE offscreen, turns Chorus to 77 as a
// user would, says so on its output, and runs until it is killed.
int RunEditedEditor(char* program, char* file) {
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* arguments[] = {program, platform, offscreen, file, nullptr};
    int count = 4;
    return RunApplication(count, arguments, [](TFrmMain& window) {
        QMdiSubWindow* active = window.ClientArea()->activeSubWindow();
        auto* document = active ? qobject_cast<TFrmSarvikFile*>(active->widget()) : nullptr;
        if (!document) {
            std::fputs("no document\n", stdout);
            std::fflush(stdout);
            QApplication::exit(3);
            return;
        }
        document->History().SetEffect(SarvikKnob::Chorus, 77, false);
        std::fputs("edited\n", stdout);
        std::fflush(stdout);
    });
}

// The editor as the program starts it, on the files named: once its window is shown it
// prints "open: PATH" for each open document, and runs until it is ended.
int RunListingEditor(int argc, char** argv) {
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    int count = argc - 1;
    return RunApplication(count, arguments.data(), [](TFrmMain& window) {
        for (const TFrmBase* document : window.Documents()) {
            std::printf("open: %s\n", document->GetFileName().string().c_str());
        }
        std::fflush(stdout);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--edited-editor") == 0) {
        return RunEditedEditor(argv[0], argv[2]);
    }
    if (argc >= 2 && std::strcmp(argv[1], "--listing-editor") == 0) {
        return RunListingEditor(argc, argv);
    }
    QuillkitApplication application(argc, argv);
    InstallFontSubstitutes();
    return RunRegisteredTests(argc, argv);
}
