#include "cli/Commands.h"
#include "cli/LoadedDocument.h"
#include "host/Settings.h"

int CheckCommand(const Invocation& invocation, std::ostream&, std::ostream& err) {
    LoadedDocument loaded(invocation.File, Settings.InstallDir, err);
    const TSarvikWaveset& document = loaded.Document();
    const auto problem = document.SaveProblemOf();
    if (problem) {
        loaded.Report(problem->Message.Text);
    }
    // Saving takes a waveset that is not there, but the host would play nothing. One
    // that is there but cannot be read was reported by the load.
    if (!document.WavesetFile().empty() && !document.WavesetFound()) {
        loaded.Report("Waveset \"" + document.WavesetFile() + "\": " + document.NoSamplesDetail());
    }
    // Saving accepts them, but the host would play nothing for these.
    for (const std::string& missing : document.MissingWaves()) {
        loaded.Report(missing);
    }
    return !problem && invocation.EarlierMessages + loaded.Messages() == 0 ? 0 : 1;
}
