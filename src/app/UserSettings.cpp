/*
 * Reads and writes each user setting through a fresh INI store, with the default for a missing
 * value given at the read. The recent-file list is cleaned when read and trimmed to MaxRecentFiles
 * both when read and when written, so a damaged or older file never yields more or empty entries.
 */
#include "app/UserSettings.h"

#include <QSettings>

namespace {

QSettings Store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvex"),
                     QStringLiteral("Quillkit"));
}

const QString RecentFilesKey = QStringLiteral("RecentFiles");

// Takes the list by value so it can be cut: entries go from the end, the oldest, so a list of 12
// stores its first 10.
void StoreRecentFiles(QStringList files) {
    while (files.size() > UserSettings::MaxRecentFiles) {
        files.removeLast();
    }
    Store().setValue(RecentFilesKey, files);
}

} // namespace

namespace UserSettings {

QByteArray MainWindowGeometry() {
    return Store().value(QStringLiteral("MainWindow/Geometry")).toByteArray();
}

void SetMainWindowGeometry(const QByteArray& geometry) {
    Store().setValue(QStringLiteral("MainWindow/Geometry"), geometry);
}

QString DialogFolder(const QString& dialog) {
    return Store().value(QStringLiteral("Dialogs/%1Folder").arg(dialog)).toString();
}

void SetDialogFolder(const QString& dialog, const QString& folder) {
    Store().setValue(QStringLiteral("Dialogs/%1Folder").arg(dialog), folder);
}

// Empty entries, as a damaged file might hold, are dropped before the trim, and a longer stored
// list is cut to MaxRecentFiles here.
QStringList RecentFiles() {
    QStringList files = Store().value(RecentFilesKey).toStringList();
    files.removeAll(QString());
    while (files.size() > MaxRecentFiles) {
        files.removeLast();
    }
    return files;
}

// Starts from RecentFiles so the list is already clean; removing before prepending keeps the path
// once: with [b, a, c], adding a gives [a, b, c].
void AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    StoreRecentFiles(files);
}

void RemoveRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    StoreRecentFiles(files);
}

void ClearRecentFiles() {
    StoreRecentFiles({});
}

bool PreviewSamples() {
    return Store().value(QStringLiteral("SampleChooser/Preview"), false).toBool();
}

void SetPreviewSamples(bool on) {
    Store().setValue(QStringLiteral("SampleChooser/Preview"), on);
}

bool ShowTimelines() {
    return Store().value(QStringLiteral("View/Timelines"), true).toBool();
}

void SetShowTimelines(bool on) {
    Store().setValue(QStringLiteral("View/Timelines"), on);
}

bool ShowTextView() {
    return Store().value(QStringLiteral("View/TextView"), false).toBool();
}

void SetShowTextView(bool on) {
    Store().setValue(QStringLiteral("View/TextView"), on);
}

// The ok flag catches a stored value that is no number; that, and any width of 0 or less or of
// 10000 or more, reads as 0, the value before the user chose.
int TextViewWidth() {
    bool ok = false;
    const int width = Store().value(QStringLiteral("View/TextViewWidth"), 0).toInt(&ok);
    // A width from a damaged file is no width at all.
    return ok && width > 0 && width < 10000 ? width : 0;
}

void SetTextViewWidth(int width) {
    Store().setValue(QStringLiteral("View/TextViewWidth"), width);
}

} // namespace UserSettings
