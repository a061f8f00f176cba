/*
 * Tells the filter factory how to build the filter of each FilterClass value of this layer.
 * Creator turns a filter type into a factory function, and RegisterDeviceFilters hands one such
 * function per class to RegisterFilterClass. Nothing is built here; a filter is only created
 * later, when the factory is asked for a class with a program and output count.
 */
#include "devices/device_filters.h"

#include "devices/inline_filter.h"
#include "devices/qarn100_filter.h"
#include "devices/qarn2000_filter.h"
#include "devices/qarn1_filter.h"
#include "devices/qarn24_filter.h"
#include "devices/qarn32_filter.h"
#include "devices/qarn7_filter.h"
#include "devices/qarn9_filter.h"
#include "devices/qarn_mtr_filter.h"
#include "devices/zelvo3_filter.h"
#include "devices/zelvo4_filter.h"
#include "devices/zelvo80_filter.h"
#include "image/filter_factory.h"

namespace kamdex {

namespace {

// Fits any Filter derived from TQarnFilter whose constructor takes the program and output counts.
// The lambda captures nothing, so every creator is a plain function object.
template <typename Filter>
TFilterCreator Creator()
{
    return [](int programs, int outputs) -> std::unique_ptr<TQarnFilter> {
        return std::make_unique<Filter>(programs, outputs);
    };
}

} // namespace

void RegisterDeviceFilters()
{
    using F = FilterClass;
    // The FilterClass names the kind of document and the template argument the type the factory
    // builds for it, so a new model needs one line here and its header included above.
    RegisterFilterClass(F::Qarn1, Creator<TQarn1Filter>());
    RegisterFilterClass(F::Qarn7, Creator<TQarn7Filter>());
    RegisterFilterClass(F::Zelvo3, Creator<TZelvo3Filter>());
    RegisterFilterClass(F::Qarn9, Creator<TQarn9Filter>());
    RegisterFilterClass(F::QarnMTR, Creator<TQarnMTRFilter>());
    RegisterFilterClass(F::Qarn9MT, Creator<TQarn9MTFilter>());
    RegisterFilterClass(F::Qarn24, Creator<TQarn24Filter>());
    RegisterFilterClass(F::Qarn48, Creator<TQarn48Filter>());
    RegisterFilterClass(F::Qarn64, Creator<TQarn64Filter>());
    RegisterFilterClass(F::Qarn24MT, Creator<TQarn24MTFilter>());
    RegisterFilterClass(F::Qarn48MT, Creator<TQarn48MTFilter>());
    RegisterFilterClass(F::Qarn64MT, Creator<TQarn64MTFilter>());
    RegisterFilterClass(F::Inline, Creator<TInlineFilter>());
    RegisterFilterClass(F::Qarn32, Creator<TQarn32Filter>());
    RegisterFilterClass(F::Qarn100, Creator<TQarn100Filter>());
    RegisterFilterClass(F::Qarn90, Creator<TQarn90Filter>());
    RegisterFilterClass(F::Zelvo100, Creator<TZelvo100Filter>());
    RegisterFilterClass(F::Zelvo4, Creator<TZelvo4Filter>());
    RegisterFilterClass(F::Zelvo80, Creator<TZelvo80Filter>());
    RegisterFilterClass(F::Qarn2000, Creator<TQarn2000Filter>());
    RegisterFilterClass(F::Qarn200, Creator<TQarn200Filter>());
}

} // namespace kamdex
