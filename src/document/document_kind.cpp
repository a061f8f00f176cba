#include "document/document_kind.h"

#include "devices/qarn100_filter.h"
#include "devices/io_texts.h"
#include "devices/qarn2000_filter.h"

#include <algorithm>

namespace kamdex {

TDocumentKind KindOf(const TQarnBasisFilter& filter)
{
    TDocumentKind kind;
    kind.ioMapped = dynamic_cast<const TQarn100Filter*>(&filter) != nullptr;
    kind.singleModuleIo = kind.ioMapped && dynamic_cast<const TQarn2000Filter*>(&filter) == nullptr;
    kind.qarn200 = dynamic_cast<const TQarn200Filter*>(&filter) != nullptr;
    return kind;
}

bool IsDisplayableDevice(int deviceIndex)
{
    return (deviceIndex >= 4 && deviceIndex <= 18) || deviceIndex == 21 || (deviceIndex >= 26 && deviceIndex <= 39);
}

std::vector<std::string> TrackPinChoices(const TQarnBasisFilter& filter)
{
    std::vector<std::string> choices{std::string(kTrackNotDefined)};
    const auto* io = dynamic_cast<const TQarn100Filter*>(&filter);
    if (!io)
        return choices;
    // A track pin is kept in one byte.
    for (int row = 1; row <= std::min(io->GetOutputCount(), 255); ++row)
        if (io->IsOutputPin(row))
            choices.push_back(io->FormatPosition(row, 0));
    return choices;
}

} // namespace kamdex
