#include "image/document_settings_hook.h"

namespace kamdex {

namespace {
IDocumentSettings* installed = nullptr;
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
