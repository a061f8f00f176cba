#pragma once
#include "image/qarn_basis_filter.h"

#include <string>
#include <vector>

namespace kamdex {

// What a program window needs to know about a model's family to lay itself out.
struct TDocumentKind {
    bool ioMapped = false;          // QARN 90, QARN 100, ZELVO 100, QARN 2000, QARN 200
    bool singleModuleIo = false;    // I/O-mapped with one module
    bool multiModuleIo() const { return ioMapped && !singleModuleIo; }
};

TDocumentKind KindOf(const TQarnBasisFilter& filter);

// Device indices whose documents a program window can show; any other document can only be saved
// or downloaded.
bool IsDisplayableDevice(int deviceIndex);

// What the incremental track lists offer: "no pin", then the label of every output pin that takes
// cams.
std::vector<std::string> TrackPinChoices(const TQarnBasisFilter& filter);

} // namespace kamdex
