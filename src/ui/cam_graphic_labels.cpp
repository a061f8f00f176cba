/*
 * Names the graphic's rows by output. The constructor decides once, from the filter, whether rows
 * are named at all and copies the incremental track texts. Of then swaps a caption equal to the
 * first or second track text for the fixed track captions. The filter is held by reference, so it
 * must outlive this object.
 */
#include "ui/cam_graphic_labels.h"

#include "image/qarn_basis_filter.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

namespace kamdex::ui {

TPinLabels::TPinLabels(const TQarnBasisFilter& filter)
    : filter_(filter), named_(filter.IsIoMapped() && (!filter.IsMultiModule() || filter.HasIncrementalTracks()))
{
    if (named_ && filter.HasIncrementalTracks())
        tracks_ = filter.GetIncrementalTrackTexts();
}

QString TPinLabels::Of(int output) const
{
    if (!named_)
        return {};
    // A track names its pin by the pin's caption.
    const std::string caption = filter_.FormatPosition(output, 0);
    // With fewer than two track texts no caption is swapped, and only the first two are ever
    // compared.
    if (tracks_.size() >= 2 && caption == tracks_[0])
        return Q(kGraphicTrackA);
    if (tracks_.size() >= 2 && caption == tracks_[1])
        return Q(kGraphicTrackB);
    return Q(caption);
}

} // namespace kamdex::ui
