#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QAction;
class THistoryModel;
class TFrmSarvikFile;

// The checks made after the soak's gestures. Each returns what it found wrong.

// The text view shows exactly the text Save would write.
std::optional<std::string> CheckTextView(const TFrmSarvikFile& window);
// The caption's modified mark is there exactly when the model says it must be.
std::optional<std::string> CheckModifiedMark(const TFrmSarvikFile& window,
                                             const THistoryModel& model);
// The file just saved holds what Save was to write, and a fresh document loaded from it
// writes the same bytes again.
std::optional<std::string> CheckSaveLoad(const TFrmSarvikFile& window,
                                         const std::filesystem::path& file);
// Undo back to the start of the history gives the bytes loaded there, redo to its end
// the edited bytes again, each place on the way what the model knows of it; then the
// history is left where it was. The menu's Undo and Redo do it.
std::optional<std::string> CheckRoundTrip(TFrmSarvikFile& window, const THistoryModel& model,
                                          QAction& undo, QAction& redo);
