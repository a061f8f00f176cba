/*
 * Opens and saves documents by combining image loading with filter creation, and turns failures
 * into a KamdexError the user can read.
 */
#include "image/filter_document.h"

#include "base/error.h"
#include "base/format.h"
#include "image/document_file.h"
#include "image/filter_factory.h"
#include "image/texts.h"

namespace kamdex {

std::unique_ptr<TQarnFilter> OpenDocument(const std::string& path, IUserInteraction& ui)
{
    auto image = LoadDocumentImage(path, ui);
    // Only failures after the image was read are caught here, so an error from LoadDocumentImage
    // reaches the caller unchanged.
    try {
        auto filter = TFilterTool::FilterFromImage(std::move(image), ui);
        filter->SetName(path);
        filter->LoadSettings(path);
        return filter;
    } catch (const std::exception&) {
        throw KamdexError(std::string(kNoFilterFromData));
    }
}

bool SaveDocument(TQarnBasisFilter& filter, const std::string& path)
{
    try {
        // The template flag comes from the path alone; a false result from the filter is passed
        // back as is.
        return filter.SaveToFile(path, IsTemplatePath(path));
    } catch (const std::exception& e) {
        throw KamdexError(Sprintf(kErrorWhileSaving, path) + "\n" + e.what());
    }
}

} // namespace kamdex
