/*
 * Captures a filter's whole state as a copy of its image plus its settings written out as XML
 * text, and builds a new filter from such a state by opening the image first and applying the
 * parsed settings to it. Two states are equal when the settings text matches and every module of
 * the two images agrees.
 */
#include "document/document_state.h"

#include "image/filter_factory.h"
#include "image/settings_file.h"
#include "image/xml.h"

#include <algorithm>

namespace kamdex {

namespace {
// The encoding the settings text is kept in between capture and restore; it never reaches a file.
constexpr const char* kStateEncoding = "UTF-8";
} // namespace

bool SameImage(const TEEROM& a, const TEEROM& b)
{
    if (a.ModuleCount() != b.ModuleCount())
        return false;
    for (int m = 0; m < a.ModuleCount(); ++m) {
        const TEEROMData& x = a.Module(m);
        const TEEROMData& y = b.Module(m);
        // Modules are paired by index; each pair must agree in declared size, used size and every
        // data byte.
        if (x.Size != y.Size || x.RealUsedSize != y.RealUsedSize || x.Data != y.Data)
            return false;
    }
    return true;
}

bool TDocumentState::operator==(const TDocumentState& other) const
{
    return settings == other.settings && SameImage(image, other.image);
}

TDocumentState CaptureState(TQarnBasisFilter& filter)
{
    // The image is refreshed from the model before it is copied, so the state holds the latest
    // edits rather than the image as it was last written.
    filter.UpdateImage();
    TDocumentState state;
    if (const TEEROM* image = filter.Image())
        state.image = *image;
    state.settings = WriteXml(TSettingsFile::BuildSettings(filter), kStateEncoding);
    return state;
}

std::unique_ptr<TQarnFilter> RestoreState(const TDocumentState& state, IUserInteraction& ui)
{
    auto filter = TFilterTool::FilterFromImage(std::make_unique<TEEROM>(state.image), ui);
    TSettingsFile::ApplySettings(*filter, ParseXml(state.settings));
    return filter;
}

} // namespace kamdex
