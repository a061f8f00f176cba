#pragma once
#include "base/user_interaction.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <memory>
#include <string_view>

namespace kamdex::test {

// The model of a new document of a device model, as kamdex-cli new makes it, without a file.
inline std::unique_ptr<TQarnFilter> NewFilter(std::string_view model, IUserInteraction& ui,
                                              const TNewDocumentOptions& options = {})
{
    RegisterDeviceFilters();
    const int index = DeviceIndexByName(model).value();
    return TFilterTool::FilterFromImage(NewDocumentImage(index, options), ui);
}

} // namespace kamdex::test
