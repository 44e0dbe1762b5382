#include "support/QtTestRegistry.h"

#include "app/Application.h"
#include "app/Main.h"
#include "editor/EditHistory.h"
#include "editor/SarvikFileFrm.h"
#include "uikit/ErrorHandler.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdio>
#include <cstring>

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

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--edited-editor") == 0) {
        return RunEditedEditor(argv[0], argv[2]);
    }
    QuillkitApplication application(argc, argv);
    InstallFontSubstitutes();
    return RunRegisteredTests(argc, argv);
}
