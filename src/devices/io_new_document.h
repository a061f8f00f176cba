#pragma once
#include "devices/new_document.h"

#include <memory>
#include <optional>
#include <vector>

namespace kamdex {

// New documents of the I/O-mapped models: the single-module ones (QARN 100, QARN 90, ZELVO 100) and
// the multi-module ones (QARN 2000, QARN 200). NewDocumentImage hands them over to this builder.
//
// Single-module I/O-mapped: 48 pins, an SSI singleturn encoder of 1024 steps (it takes no pins),
// bitwise dead times at 100 µs, every pin map "not mapped"; QARN 100 16 outputs, QARN 90 its fixed
// 8 outputs, ZELVO 100 48 outputs on 48 pins. Multi-module: one image per module with the given
// pin counts (default 16,16), each module's first pins (at most 8) its outputs, module 0's
// remaining pins its logic inputs, the encoder and dead times as the single-module models; the record count is per module.
bool HasIoNewDocument(int deviceIndex);
std::optional<TNewDocumentChoices> IoNewDocumentChoices(int deviceIndex);

// The pins of each module of a new multi-module document when none are given.
std::vector<int> DefaultModulePins();

// Raises KamdexError with the text to show for a count the model does not offer, for module pin
// counts outside 1..16 or more than 32 modules or 256 pins, and for modules given to a
// single-module model.
std::unique_ptr<TEEROM> NewIoDocumentImage(int deviceIndex, const TNewDocumentOptions& options,
                                           const std::vector<int>& modulePins = {});

} // namespace kamdex
