#pragma once
#include "base/user_interaction.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "support/temp_dir.h"

#include <memory>
#include <string>
#include <string_view>

namespace kamdex::test {

// A document file of the image, saved as the program saves documents, with its settings file.
inline std::string DocumentFileOf(const TTempDir& dir, const std::string& name, std::unique_ptr<TEEROM> image)
{
    RegisterDeviceFilters();
    TSilentUserInteraction silent;
    auto filter = TFilterTool::FilterFromImage(std::move(image), silent);
    const std::string path = dir.File(name);
    filter->SetName(path);
    SaveDocument(*filter, path);
    return path;
}

// A document file of a model as kamdex-cli new writes it, with its settings file.
inline std::string NewDocumentFile(const TTempDir& dir, const std::string& name, std::string_view model = "QARN 24")
{
    return DocumentFileOf(dir, name, NewDocumentImage(DeviceIndexByName(model).value()));
}

} // namespace kamdex::test
