#include "image/document_settings_hook.h"

#include "image/settings_file.h"

namespace kamdex {

namespace {
// Documents keep their settings in the ".kamdex" file unless a caller installs something else.
TSettingsFile settingsFile;
IDocumentSettings* installed = &settingsFile;
}

IDocumentSettings* DocumentSettings()
{
    return installed;
}

void InstallDocumentSettings(IDocumentSettings* settings)
{
    installed = settings;
}

} // namespace kamdex
