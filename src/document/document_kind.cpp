/*
 * Derives a model's I/O traits and builds the track pin choices: the not-defined entry first,
 * then, for I/O-mapped models only, each output pin among the first 255 rows.
 */
#include "document/document_kind.h"

#include "devices/io_texts.h"
#include "image/device_table.h"

#include <algorithm>

namespace kamdex {

TDocumentKind KindOf(const TQarnBasisFilter& filter)
{
    TDocumentKind kind;
    kind.ioMapped = filter.IsIoMapped();
    // A single-module model must be I/O-mapped and not multi-module.
    kind.singleModuleIo = kind.ioMapped && !filter.IsMultiModule();
    return kind;
}

bool IsDisplayableDevice(int deviceIndex)
{
    return IsSupportedDevice(deviceIndex);
}

std::vector<std::string> TrackPinChoices(const TQarnBasisFilter& filter)
{
    std::vector<std::string> choices{std::string(kTrackNotDefined)};
    // A model without I/O mapping offers only the not-defined entry.
    if (!filter.IsIoMapped())
        return choices;
    // A track pin is kept in one byte.
    for (int row = 1; row <= std::min(filter.GetOutputCount(), 255); ++row)
        if (filter.IsOutputPin(row))
            choices.push_back(filter.FormatPosition(row, 0));
    return choices;
}

} // namespace kamdex
