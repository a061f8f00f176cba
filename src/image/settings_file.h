#pragma once
#include "image/document_settings_hook.h"
#include "image/xml.h"

#include <string>

namespace kamdex {

// The ".kamdex" file beside a document: a readable copy of the configuration, the display
// language, and per language the comment and the output descriptions. ISO-8859-1 on disk.
class TSettingsFile : public IDocumentSettings {
public:
    void WriteSettings(TQarnBasisFilter& filter, const std::string& documentPath,
                       TFileTransaction& save) override;
    bool ReadSettings(TQarnBasisFilter& filter, const std::string& documentPath,
                      IUserInteraction& ui) override;

    // The file's content for a filter, as written (UTF-8 internally; converted on writing).
    static TXmlElement BuildSettings(TQarnBasisFilter& filter);
    // Applies a parsed settings tree to a filter.
    static void ApplySettings(TQarnBasisFilter& filter, const TXmlElement& root);
};

// The settings file path of a document: its extension replaced by ".kamdex", or the existing
// settings file whose extension differs only in case (".KAMDEX").
std::string SettingsFilePath(const std::string& documentPath);

} // namespace kamdex
