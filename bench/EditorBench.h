#pragma once

// What the benchmarks of the document window share: the platform, the editor's fonts and
// skin, and a window shown with a document.
#include "app/Application.h"
#include "controls/DIBImageList.h"
#include "controls/SkinImages.h"
#include "editor/SarvikFileFrm.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <filesystem>

// Offscreen unless a display or QT_QPA_PLATFORM says otherwise; before the application.
inline void UseOffscreenWithoutDisplay() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty() && qgetenv("DISPLAY").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// The editor's fonts and its skin drawn for the screen; prints "WHAT on the P platform".
inline void PrepareEditorLook(QApplication& application, const char* what) {
    InstallFontSubstitutes();
    SetSkinImages(CreateSkinImages(application.devicePixelRatio(), &application));
    std::printf("%s on the %s platform\n", what, QApplication::platformName().toLocal8Bit().data());
}

// `window` at `size`, shown, then holding `file`; false, with a message, when it did not
// open.
inline bool ShowWithDocument(TFrmSarvikFile& window, const std::filesystem::path& file,
                             QSize size) {
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !window.LoadFromFile(file)) {
        std::fprintf(stderr, "the document did not open\n");
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}
