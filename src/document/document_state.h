#pragma once
#include "image/eerom.h"
#include "image/qarn_filter.h"

#include <memory>
#include <string>

namespace kamdex {

// One complete state of a document as its save would write it: the image with every module and
// the settings file's content (display language, comments and output descriptions per language).
// Undo keeps whole states; they are small, and rebuilding a filter from one is what reopening the
// saved files does, so undoing every edit gives back the saved document byte for byte.
struct TDocumentState {
    TEEROM image;
    std::string settings;

    bool operator==(const TDocumentState& other) const;
};

// The state of a filter now; the model is written into its image first. Raises when the model
// cannot be turned into an image.
TDocumentState CaptureState(TQarnBasisFilter& filter);

// A new filter holding a state, asking `ui` (which must outlive the filter) as opening does.
std::unique_ptr<TQarnFilter> RestoreState(const TDocumentState& state, IUserInteraction& ui);

bool SameImage(const TEEROM& a, const TEEROM& b);

} // namespace kamdex
