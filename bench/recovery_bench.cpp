// Times the recovery copy of a modified document of 4 x 1024 instruments: what the
// keeper's look at the windows costs the windows' thread (the text Save would write),
// and the writing of the copy on the writer's thread (atomic, as a save).
#include "EditorBench.h"
#include "app/RecoveryKeeper.h"
#include "base/RecoveryCopies.h"
#include "editor/EditHistory.h"

#include <QCoreApplication>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double SinceMs(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    PrepareEditorLook(application, "Recovery copies of 4 x 1024 instruments");
    LargeDocumentFolder folder("recovery", "large.txt", 1024);
    const std::filesystem::path copies = folder.InstallDir() / "recovery";

    TFrmSarvikFile window({folder.InstallDir()});
    if (!ShowWithDocument(window, folder.File(), {900, 700})) {
        return 1;
    }
    TRecoveryKeeper keeper([&window] { return QList<TFrmBase*>{&window}; }, copies, nullptr);

    std::vector<double> looks;
    std::vector<double> idle;
    std::vector<double> writes;
    bool whole = true;
    for (int run = 0; run < 21; ++run) {
        window.History().SetEffect(SarvikKnob::Chorus, run % 2 == 0 ? 100 : 50, false);
        auto start = Clock::now();
        keeper.Check(); // an edit since the last look: the text is made and handed over
        looks.push_back(SinceMs(start));
        keeper.Flush();
        start = Clock::now();
        keeper.Check(); // nothing changed since
        idle.push_back(SinceMs(start));

        RecoveryCopy copy;
        copy.Id = "bench-1";
        copy.File = folder.File();
        copy.Pid = 1;
        copy.Text = window.TextToSave();
        start = Clock::now();
        WriteRecoveryCopy(copies, copy);
        writes.push_back(SinceMs(start));
        const std::vector<RecoveryCopy> read = RecoveryCopies(copies);
        whole = whole && read.size() == 2 && read[0].Text == copy.Text && read[1].Text == copy.Text;
        RemoveRecoveryCopy(copies, copy.Id);
    }
    std::printf("document text: %zu bytes\n", window.TextToSave().size());
    std::printf("windows' thread, look after an edit: median %.2f ms, worst %.2f ms (target "
                "under 1 ms)\n",
                Median(looks), *std::max_element(looks.begin(), looks.end()));
    std::printf("windows' thread, look without an edit: median %.3f ms\n", Median(idle));
    std::printf("writing the copy (writer's thread): median %.2f ms (target under 20 ms)\n",
                Median(writes));
    std::printf("copies read back whole: %s\n", whole ? "yes" : "NO");
    return whole ? 0 : 1;
}
