/*
 * Loads FILE into the document during construction; an exception from the load is reported and
 * counted rather than propagated.
 */
#include "cli/LoadedDocument.h"

#include <exception>

LoadedDocument::LoadedDocument(const std::filesystem::path& file,
                               const std::filesystem::path& installDir, std::ostream& err)
    : reporter_(err), document_(&reporter_, installDir) {
    try {
        document_.LoadFromFile(file);
    } catch (const std::exception& error) {
        reporter_.Report(error.what());
    }
}
