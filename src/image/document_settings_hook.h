#pragma once
#include "base/file_transaction.h"
#include "base/user_interaction.h"

#include <string>

namespace kamdex {

class TQarnBasisFilter;

// The per-document settings file (display language, comments and output descriptions per
// language) as the filter's document save and settings load reach it. The core installs one
// implementation; without one, documents are saved without a settings file and opened from the
// info file alone. By default the ".kamdex" settings file is installed.
class IDocumentSettings {
public:
    virtual ~IDocumentSettings() = default;
    // Writes the settings file beside the document as part of the document's save, which replaces
    // an existing one together with the image files. Raises on failure.
    virtual void WriteSettings(TQarnBasisFilter& filter, const std::string& documentPath,
                               TFileTransaction& save) = 0;
    // Reads the settings file beside the document; false when there is none. A damaged file is
    // reported through `ui` and what was read so far stays.
    virtual bool ReadSettings(TQarnBasisFilter& filter, const std::string& documentPath,
                              IUserInteraction& ui) = 0;
};

// The process-wide settings file implementation: the ".kamdex" file unless another is
// installed; installing none saves documents without a settings file.
IDocumentSettings* DocumentSettings();
void InstallDocumentSettings(IDocumentSettings* settings);

} // namespace kamdex
