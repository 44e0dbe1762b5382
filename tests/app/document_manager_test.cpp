#include "support/QtTestRegistry.h"
#include "support/ScopedUserSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include "app/DocumentFrame.h"
#include "app/DocumentManager.h"
#include "uikit/BaseFrm.h"

#include <QTest>

#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

QString Text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A document window that records what the document manager asks of it.
class RecordingWindow : public TFrmBase {
  public:
    RecordingWindow() { FormCreate(); }

    fs::path GetFileName() const override { return fileName_; }
    void SetFileName(const fs::path& fileName) override {
        fileName_ = fileName;
        TFrmBase::SetFileName(fileName);
    }
    bool CanSave(bool, bool) override {
        ++CanSaveCalls;
        return true;
    }
    bool SaveToFile(const fs::path& fileName) override {
        Written.push_back(fileName.empty() ? fileName_ : fileName);
        return true;
    }
    bool ChangedOnDisk() const override { return !fileName_.empty() && fileName_ == ChangedFile; }

    int CanSaveCalls = 0;
    std::vector<fs::path> Written;
    // Another program changed this file since the window read it.
    fs::path ChangedFile;

  private:
    fs::path fileName_;
};

// A frame that shows one window and keeps the status texts.
class OneWindowFrame : public TDocumentFrame {
  public:
    QList<TFrmBase*> Documents() const override { return {window_.get()}; }
    // Opening is not tried here.
    TFrmBase* CreateDocumentWindow() override { return window_.get(); }
    void ShowDocument(TFrmBase&) override {}
    void ShowStatus(const QString& text) override { Statuses << text; }

    RecordingWindow& Window() { return *window_; }
    QStringList Statuses;

  private:
    std::unique_ptr<RecordingWindow> window_ = std::make_unique<RecordingWindow>();
};

} // namespace

class DocumentManagerTest : public QObject {
    Q_OBJECT
  private slots:
    // Each command asks the window once, whichever way it takes to a name: the window
    // reports a problem (and moves the focus to it) once.
    void eachSaveAsksTheWindowOnceWhetherItCanBeSaved() {
        const ScopedUserSettings user;
        ScriptedPrompts prompts;
        TempDir dir;
        OneWindowFrame frame;
        TDocumentManager manager(frame);
        RecordingWindow& window = frame.Window();

        prompts.FileChoices.push_back(Text(dir / "song"));
        QVERIFY(manager.Save(window)); // untitled: through Save as
        QCOMPARE(window.CanSaveCalls, 1);
        QCOMPARE(prompts.SaveDialogs.size(), 1);
        QCOMPARE(window.Written.size(), 1u);
        QCOMPARE(window.Written.back(), dir / "song.txt");
        QCOMPARE(frame.Statuses.last(), "Saved " + Text(dir / "song.txt"));

        QVERIFY(manager.Save(window));
        QCOMPARE(window.CanSaveCalls, 2);
        QCOMPARE(prompts.SaveDialogs.size(), 1);
        QCOMPARE(window.Written.size(), 2u);

        prompts.FileChoices.push_back(Text(dir / "other.txt"));
        QVERIFY(manager.SaveAs(window));
        QCOMPARE(window.CanSaveCalls, 3);
        QCOMPARE(window.GetFileName(), dir / "other.txt");

        // The question about another program's change leads to Save as.
        window.ChangedFile = dir / "other.txt";
        prompts.Answers.push_back(MessageAnswer::SaveAs);
        prompts.FileChoices.push_back(Text(dir / "third.txt"));
        QVERIFY(manager.Save(window));
        QCOMPARE(window.CanSaveCalls, 4);
        QCOMPARE(prompts.MessageTexts().size(), 1);
        QCOMPARE(window.Written.size(), 4u);
        QCOMPARE(window.Written.back(), dir / "third.txt");
    }
};

static RegisterTest<DocumentManagerTest> registered;

#include "document_manager_test.moc"
