#pragma once

// What the benchmarks of the document window share: the platform, the editor's fonts and
// skin, and a window shown with a document.
#include "LargeDocument.h"
#include "app/Application.h"
#include "controls/DIBImageList.h"
#include "controls/SkinImages.h"
#include "editor/SarvikFileFrm.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

inline double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A folder of its own in the temporary folder, holding a document of `steps` steps in each
// oscillator as `name`; taken away with the object.
class LargeDocumentFolder {
  public:
    LargeDocumentFolder(const std::string& bench, const std::string& name, int steps)
        : text_(LargeSarvikText(steps)) {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillkit-" + bench + "-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
        file_ = folder_ / name;
        std::ofstream(file_, std::ios::binary) << text_;
    }
    ~LargeDocumentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LargeDocumentFolder(const LargeDocumentFolder&) = delete;
    LargeDocumentFolder& operator=(const LargeDocumentFolder&) = delete;

    // The folder as a document's installation: its Samples folder is looked for there.
    std::filesystem::path InstallDir() const { return folder_ / ""; }
    const std::filesystem::path& File() const { return file_; }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
};
