/*
 * Picks the parameters the configuration page lists: each parameter of the model that the page's
 * boxes choose, leaving out device-wide ones while an I/O-mapped model has a module other than 0
 * selected.
 */
#include "document/config_listing.h"

#include "document/document_kind.h"

#include <algorithm>
#include <array>

namespace kamdex {

bool IsDeviceWideParameter(int id)
{
    static constexpr std::array kSingle = {3, 5, 14, 16, 17, 20, 23, 59, 60, 102, 104, 110};
    if (std::find(kSingle.begin(), kSingle.end(), id) != kSingle.end())
        return true;
    const auto within = [id](int first, int last) { return id >= first && id <= last; };
    // The ranges include both ends, so 73 and 84 both count.
    return within(73, 84) || within(87, 91) || within(95, 99) || within(106, 108);
}

std::vector<int> ListedParameters(TQarnBasisFilter& filter, const TParamPageFilter& boxes)
{
    const bool moduleSelected = filter.CurrentModule() != 0 && KindOf(filter).ioMapped;
    const std::vector<int>& ids = filter.ParameterList();
    // The properties are fetched once for the whole list, so props[i] belongs to ids[i].
    const std::vector<TConfigParamProps> props = filter.GetParamPropsOf(ids);
    std::vector<int> listed;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (moduleSelected && IsDeviceWideParameter(ids[i]))
            continue;
        if (IsParamListed(ids[i], props[i], boxes))
            listed.push_back(ids[i]);
    }
    return listed;
}

} // namespace kamdex
