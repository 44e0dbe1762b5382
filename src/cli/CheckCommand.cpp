#include "cli/Commands.h"
#include "cli/LoadedDocument.h"
#include "host/Settings.h"

int CheckCommand(const Invocation& invocation, std::ostream&, std::ostream& err) {
    LoadedDocument loaded(invocation.File, Settings.InstallDir, err);
    const auto problem = loaded.Document().SaveProblemOf();
    if (problem) {
        loaded.Report(problem->Message.Text);
    }
    // Saving accepts them, but the host would play nothing for these.
    for (const std::string& missing : loaded.Document().MissingWaves()) {
        loaded.Report(missing);
    }
    return !problem && invocation.EarlierMessages + loaded.Messages() == 0 ? 0 : 1;
}
