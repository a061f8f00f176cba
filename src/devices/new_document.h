#pragma once
#include "image/eerom.h"

#include <memory>
#include <optional>
#include <vector>

namespace kamdex {

// What a new document of a model may be made with, and what it gets when nothing is said.
struct TNewDocumentChoices {
    std::vector<int> recordCounts;
    int defaultRecords = 0;
    std::vector<int> outputCounts;      // every count the model offers
    int defaultOutputs = 0;
};

struct TNewDocumentOptions {
    std::optional<int> records = std::nullopt;
    std::optional<int> outputs = std::nullopt;
};

// The choices of a model; none for a model new documents cannot be made for yet. Every model's
// new document comes through here: the I/O-mapped models' builder, the one below for the others.
std::optional<TNewDocumentChoices> NewDocumentChoices(int deviceIndex);

// A fresh image of the model: its type code, a software version, the record count, the outputs,
// an encoder with ranges the model's own rules set, an empty record area, the header sum and the
// image checksum. The model's filter fills it through its parameters, so every filter reads it
// back without findings. Raises KamdexError with the text to show for a model without new
// documents, for record or output counts the model does not offer, and for module pin counts given
// to a model without modules.
std::unique_ptr<TEEROM> NewDocumentImage(int deviceIndex, const TNewDocumentOptions& options = {},
                                         const std::vector<int>& modulePins = {});

} // namespace kamdex
