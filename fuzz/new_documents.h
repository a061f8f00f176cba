// Fresh documents of every model that has new documents, made once per process by the project's
// own new-document entry and handed out as copies.
#pragma once
#include "base/error.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <map>
#include <memory>
#include <optional>

namespace kamdex::fuzz {

// The images of the models new documents can be made for, by device index.
inline const std::map<int, TEEROM>& NewImages()
{
    static const std::map<int, TEEROM> images = [] {
        std::map<int, TEEROM> made;
        for (int index = 0; index < kDeviceCount; ++index) {
            try {
                made.emplace(index, *NewDocumentImage(index));
            } catch (const KamdexError&) {
                // a model without new documents
            }
        }
        return made;
    }();
    return images;
}

// A new document of the model `choice` picks among those with new documents, opened through the
// factory.
inline std::unique_ptr<TQarnFilter> NewDocument(uint8_t choice, IUserInteraction& ui)
{
    RegisterDeviceFilters();
    const auto& images = NewImages();
    auto it = images.begin();
    std::advance(it, choice % images.size());
    return TFilterTool::FilterFromImage(std::make_unique<TEEROM>(it->second), ui);
}

} // namespace kamdex::fuzz
