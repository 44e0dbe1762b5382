/*
 * Checks the editor window against the text Save would write and against THistoryModel; each check
 * returns a message of what differs, or nothing. CheckTextView and CheckModifiedMark look at a
 * single moment. CheckSaveLoad compares the file on disk with TextToSave and loads it into fresh
 * documents. CheckRoundTrip walks the whole history through the Undo and Redo actions, asking the
 * model and the other two checks at each place, and leaves the stack where it found it.
 */
#include "soak/SoakChecks.h"

#include "soak/HistoryModel.h"
#include "support/TempDir.h"

#include "document/NotesWrap.h"
#include "document/SarvikFile.h"
#include "editor/SarvikFileFrm.h"
#include "editor/SarvikTextView.h"
#include "uikit/ByteText.h"

#include <QAction>
#include <QUndoStack>

namespace {

// Puts both texts under headings, as every message here ends, so a reader can compare them line by
// line.
std::string Shown(const std::string& expected, const std::string& shown) {
    return "\n--- expected\n" + expected + "\n--- shown\n" + shown;
}

} // namespace

std::optional<std::string> CheckTextView(const TFrmSarvikFile& window) {
    const std::string expected = window.TextToSave();
    const TSarvikTextView& view = *window.MmoSarvikTxt;
    // ShownText is the view's own copy of the text; it is compared byte for byte before the
    // widget's lines are.
    if (view.ShownText() != expected) {
        return "the text view's text is not what Save would write:" +
               Shown(expected, view.ShownText());
    }
    // What the widget holds, as the user reads it: its lines are the file's lines.
    QString lines = BytesToText(expected);
    // The widget ends its lines with a bare line feed, so CRLF line ends are turned into LF before
    // comparing.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString plain = view.toPlainText();
    if (plain != lines) {
        return "the text view's widget shows other lines than Save would write:" +
               Shown(lines.toStdString(), plain.toStdString());
    }
    return std::nullopt;
}

std::optional<std::string> CheckModifiedMark(const TFrmSarvikFile& window,
                                             const THistoryModel& model) {
    const int index = window.UndoStack()->index();
    const bool expected = model.ModifiedAt(index);
    // "file* (Sarvik File)" while modified.
    const bool marked = window.windowTitle().contains(QLatin1String("* ("));
    // The caption and IsModified must both agree with the model; either one differing is reported.
    if (marked != expected || window.IsModified() != expected) {
        return "at place " + std::to_string(index) + " of the history the window is " +
               (window.IsModified() ? "" : "not ") + "modified, its caption \"" +
               window.windowTitle().toStdString() + "\"; the edits since the last save say " +
               (expected ? "modified" : "not modified");
    }
    return std::nullopt;
}

std::optional<std::string> CheckSaveLoad(const TFrmSarvikFile& window,
                                         const std::filesystem::path& file) {
    const std::string expected = window.TextToSave();
    const std::string written = ReadBytes(file);
    // Save must have written exactly TextToSave; the three loads that follow check that the file
    // reads back.
    if (written != expected) {
        return "Save wrote other bytes than it was to write:" + Shown(expected, written);
    }
    TSarvikWaveset fresh(nullptr, window.Waveset().InstallDir());
    if (!fresh.LoadFromFile(file)) {
        return "the file just saved does not load";
    }
    // The file joins the notes' single line breaks and drops blanks at the ends of their
    // lines, as the Notes field says: the notes read back as the editor says they will,
    // and everything else as written.
    const std::string& notes = window.Waveset().Notes();
    // Compared through StableNotes, because fresh holds the notes as the file gives them back, not
    // as the editor holds them.
    if (fresh.Notes() != StableNotes(notes)) {
        return "the notes read back from the file just saved are not those the editor "
               "says they read back as:" +
               Shown(StableNotes(notes), fresh.Notes());
    }
    TSarvikWaveset same(nullptr, window.Waveset().InstallDir());
    same.LoadFromFile(file);
    // same gets the editor's notes back, which undoes the reshaping of notes, so it must write
    // exactly what was written. Its load result is not checked here, since fresh already checked
    // it.
    same.SetNotes(notes);
    if (same.BuildText() != written) {
        return "the file just saved, loaded into a fresh document, writes other bytes:" +
               Shown(written, same.BuildText());
    }
    // Once read, the file's text holds: loaded again it writes the same bytes.
    const std::string again = fresh.BuildText();
    TSarvikWaveset second(nullptr, window.Waveset().InstallDir());
    // Parsing must succeed and build the same text, so reading once more changes nothing further.
    if (!second.ParseText(again) || second.BuildText() != again) {
        return "the text of a loaded file, read again, writes other bytes:" +
               Shown(again, second.BuildText());
    }
    return std::nullopt;
}

std::optional<std::string> CheckRoundTrip(TFrmSarvikFile& window, const THistoryModel& model,
                                          QAction& undo, QAction& redo) {
    QUndoStack& stack = *window.UndoStack();
    const int place = stack.index();
    const int end = stack.count();
    // place, end and edited are taken first: the walk comes back to place and must find edited
    // there.
    const std::string edited = window.TextToSave();
    // One move by an action: the action must be enabled and must move the index, the model must
    // accept the bytes at the new place, and the modified mark is checked there.
    const auto step = [&](QAction& action, const char* name) -> std::optional<std::string> {
        const int before = stack.index();
        if (!action.isEnabled()) {
            return std::string(name) + " is disabled at place " + std::to_string(before) +
                   " of a history of " + std::to_string(stack.count());
        }
        action.trigger();
        if (stack.index() == before) {
            return std::string(name) + " did not move the history from place " +
                   std::to_string(before);
        }
        if (auto wrong = model.Moved(stack, window.TextToSave())) {
            // Which steps lie where, to tell a fault of a step from one of the order.
            std::string steps;
            for (int i = 0; i < stack.count(); ++i) {
                steps += "\n  step " + std::to_string(i + 1) + ": " + stack.text(i).toStdString();
            }
            return *wrong + "\n--- the history (at place " + std::to_string(stack.index()) +
                   ", moved by " + name + " from " + std::to_string(before) + ")" + steps;
        }
        return CheckModifiedMark(window, model);
    };
    // Undo one place at a time down to 0, checking each place on the way.
    while (stack.index() > 0) {
        if (auto wrong = step(undo, "Undo")) {
            return "undoing to the start: " + *wrong;
        }
    }
    if (window.TextToSave() != model.StartBytes()) {
        return "undo to the start of the history did not give the bytes loaded there:" +
               Shown(model.StartBytes(), window.TextToSave());
    }
    if (auto wrong = CheckTextView(window)) {
        return "at the start of the history: " + *wrong;
    }
    // Redo up to the count taken at the start.
    while (stack.index() < end) {
        if (auto wrong = step(redo, "Redo")) {
            return "redoing to the end: " + *wrong;
        }
    }
    // Undo back to the user's place, which leaves the history where the check found it.
    while (stack.index() > place) {
        if (auto wrong = step(undo, "Undo")) {
            return "undoing back to where the user was: " + *wrong;
        }
    }
    if (window.TextToSave() != edited) {
        return "undo to the start and redo gave other bytes than the edits:" +
               Shown(edited, window.TextToSave());
    }
    return CheckTextView(window);
}
