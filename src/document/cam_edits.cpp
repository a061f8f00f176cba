/*
 * Applies the cam page's cell edits to the basis filter and reports what the status bar and the
 * grid should do. Edits that act through the selected output call SelectOutput inside a
 * TSelectionKeeper scope before the setter. Names are cut to the model's length. Dead times are
 * parsed without the locale and checked against the model's bounds before anything is written.
 */
#include "document/cam_edits.h"

#include "base/format.h"
#include "base/text.h"
#include "document/texts.h"
#include "image/qarn_basis_filter.h"
#include "model/dead_time_mode.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace kamdex {

namespace {

// A decimal number with a point or a comma; none for anything else. Independent of the locale.
std::optional<double> ParseDeadTime(const std::string& text)
{
    std::string number(Trim(text));
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0.0;
    const char* end = number.data() + number.size();
    // The fixed format rejects exponents, and requiring last == end rejects trailing text such as
    // "1.5ms".
    const auto [last, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    if (number.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

} // namespace

TCellEdit EditOutputName(TQarnBasisFilter& filter, int output, const std::string& text)
{
    const auto limit = static_cast<size_t>(std::max(0, filter.NameLength()));
    const size_t length = Utf8Length(text);
    TCellEdit edit;
    // A name exactly at the limit is stored whole with a notice; a longer one is cut to NameLength
    // UTF-8 characters and beeps.
    if (length == limit) {
        edit.status = kNameAtMaximumLength;
    } else if (length > limit) {
        edit.status = kNameTooLong;
        edit.beep = true;
    }
    filter.SetOutputName(output, Utf8Left(text, limit));
    return edit;
}

TCellEdit EditCamText(TQarnBasisFilter& filter, int output, const std::string& text)
{
    if (!filter.IsOutput(output))
        return {};
    TOutput* out = filter.OutputAt(filter.CurrentProgram(), output);
    if (!out)
        return {};
    TCamList& cams = out->CamList();
    // The list's limits are set before the text is parsed, so the parse uses this output's
    // position range and angle-time permission.
    cams.SetMaxPosition(filter.GetPositionRange());
    cams.SetAngleTimeAllowed(filter.AngleTimeAllowed(output));
    {
        TBaseNSW::TSelectionKeeper keep(filter);
        filter.SelectOutput(output);
        filter.SetCamText(text);
    }
    return {cams.Hint().empty() ? cams.ErrorText() : cams.Hint()};
}

TCellEdit EditDeadTime(TQarnBasisFilter& filter, int output, int which, const std::string& text)
{
    TCellEdit edit;
    edit.allRows = IsBlockwise(filter.GetDeadTimeMode());
    const double low = filter.DeadTimeMin();
    const double high = filter.DeadTimeMax();
    const std::optional<double> value = ParseDeadTime(text);
    const bool inRange = value && *value >= low && *value <= high;
    if (!inRange) {
        // A slip of the keyboard keeps what was there: with blockwise dead times one value serves
        // eight outputs, and replacing it with the lowest one would wipe all of them.
        edit.status = Sprintf(kDeadTimeOutOfRange, low, high);
        edit.beep = true;
        return edit;
    }
    edit.status = kDeadTimeInRange;
    TBaseNSW::TSelectionKeeper keep(filter);
    filter.SelectOutput(output);
    filter.SetDeadTime(which, *value);
    return edit;
}

TCellEdit EditRemark(TQarnBasisFilter& filter, int output, const std::string& text)
{
    filter.SetOutputText(output, text);
    return {};
}

TCellEdit StepDirection(TQarnBasisFilter& filter, int output)
{
    TBaseNSW::TSelectionKeeper keep(filter);
    filter.SelectOutput(output);
    const int now = filter.GetDirection();
    // Example: 1 becomes 2, 3 becomes 1, and 0 or 2 becomes 3.
    filter.SetDirection(now == 1 ? 2 : now == 3 ? 1 : 3);
    TCellEdit edit;
    // Outside direction mode 1 one direction serves every output, so the whole grid is rewritten.
    edit.allRows = filter.DirectionMode() != 1;
    return edit;
}

} // namespace kamdex
