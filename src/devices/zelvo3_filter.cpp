/*
 * Narrows the base filter's parameter table for ZELVO 3 light by marking nine parameters
 * unavailable and leaving every other property as the base gives it.
 */
#include "devices/zelvo3_filter.h"

namespace kamdex {

TConfigParamProps TZelvo3Filter::GetParamProps(int id)
{
    TConfigParamProps p = TQarnFilter::GetParamProps(id);
    switch (id) {
    case kParamCountRange:
    case kParamLockedOutputs:
    case kParamDisplayFactor:
    case kParamVirtualResolution:
    case kParamLanguage:
    case kParamEncoderMonitoring:
    case kParamDirectionOutputs:
    case kParamStoreNames:
    case kParamRunControl:
        // Only Available changes; range and choices stay as the base set them.
        p.Available = false;
        break;
    default:
        break;
    }
    return p;
}

} // namespace kamdex
