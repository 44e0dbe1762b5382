#pragma once

#include "MainWindowFixture.h"
#include "support/ScopedEnv.h"

#include "document/SarvikWaveset.h"

#include <stdexcept>
#include <string>

// A state folder of the test's own, named before a main window looks for it: the
// recovery copies lie in Folder().
struct StateFolder {
#ifdef _WIN32
    static constexpr const char* Variable = "LOCALAPPDATA";
#else
    static constexpr const char* Variable = "XDG_STATE_HOME";
#endif
    TempDir State;
    ScopedEnv Env{Variable, (State / "state").string()};
    fs::path Folder() const {
        return State / "state" / "Norvex" / "Quillkit" / "recovery";
    }
};

// What Save writes for `text`, as a copy holds it.
inline std::string Written(const std::string& text) {
    TSarvikWaveset document;
    if (!document.ParseText(text)) {
        throw std::logic_error("unreadable test text");
    }
    return document.BuildText();
}
