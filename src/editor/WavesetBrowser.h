#pragma once

#include "uikit/Prompts.h"

#include <filesystem>
#include <optional>
#include <string>

// Browsing for a waveset file. The host looks for wavesets in its Samples folder only:
// a bank in a folder there keeps its path relative to it ("GM\bank.sf2"); one from
// elsewhere may be copied there (a different file of that name is replaced only when
// the user says so) or kept by its name. Returns the name the document is to get, or
// nothing when the user changed their mind or the name cannot be written.
std::optional<std::string> BrowseForWaveset(FileDialogSettings& dialog,
                                            const std::filesystem::path& installDir,
                                            const std::string& currentFile);
