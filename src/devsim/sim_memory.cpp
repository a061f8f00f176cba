#include "devsim/sim_memory.h"

#include "base/error.h"
#include "base/user_interaction.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/document_file.h"
#include "image/filter_factory.h"

namespace kamdex::devsim {

namespace {

// The image as the program saves a new document: through the model's filter, whose image holds
// the whole record area.
std::unique_ptr<TEEROM> NewMemory(int typeCode)
{
    const int index = TypeCodeToIndex(typeCode);
    std::unique_ptr<TEEROM> image;
    try {
        image = NewDocumentImage(index);
    } catch (const KamdexError&) {
        return nullptr;
    }
    TSilentUserInteraction ui;
    const auto filter = TFilterTool::FilterFromImage(std::move(image), ui);
    filter->UpdateImage();
    return filter->Image() ? std::make_unique<TEEROM>(*filter->Image()) : nullptr;
}

} // namespace

std::unique_ptr<TEEROM> InitialMemory(const TSimOptions& options, int id)
{
    const auto it = options.images.find(id);
    const std::string path = it != options.images.end() ? it->second : options.image;
    if (path.empty())
        return NewMemory(options.typeCode >= 0 ? options.typeCode : kDefaultTypeCode);
    TSilentUserInteraction ui;
    return LoadDocumentImage(path, ui);
}

} // namespace kamdex::devsim
