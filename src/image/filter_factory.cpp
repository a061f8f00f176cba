/*
 * Builds filters for device images through a registry that maps each filter class to a creator.
 * The base classes are entered on first use, and code of the device layer may add or remove
 * classes later. FilterFromImage reads the type code, picks the filter for the device table row,
 * falls back to a byte-keeping default on a KamdexError and then hands the image to the filter.
 */
#include "image/filter_factory.h"

#include "base/error.h"
#include "base/format.h"
#include "image/texts.h"

#include <map>

namespace kamdex {

namespace {

constexpr int kDefaultPrograms = 64;
constexpr int kDefaultOutputs = 64;

template <typename Filter>
TFilterCreator Creator()
{
    // The lambda captures nothing, so each creator is a plain constructor call with the capacity
    // of the row.
    return [](int programs, int outputs) -> std::unique_ptr<TQarnFilter> {
        return std::make_unique<Filter>(programs, outputs);
    };
}

std::map<FilterClass, TFilterCreator>& Registry()
{
    // A function-local static, so the registry exists before the first RegisterFilterClass call,
    // whatever the order of static initialization.
    static std::map<FilterClass, TFilterCreator> registry = {
        {FilterClass::Qarn, Creator<TQarnFilter>()},
        {FilterClass::Qarn2, Creator<TQarn2Filter>()},
        {FilterClass::Qarn16, Creator<TQarn16Filter>()},
        {FilterClass::Qarn17, Creator<TQarn17Filter>()},
        {FilterClass::Zelvo1, Creator<TZelvo1Filter>()},
        {FilterClass::Zelvo2, Creator<TZelvo2Filter>()},
    };
    return registry;
}

std::unique_ptr<TQarnFilter> ByteKeepingDefaultFilter(int programs, int outputs)
{
    auto filter = std::make_unique<TQarnFilter>(programs, outputs);
    filter->SetKeepImageBytes(true);
    return filter;
}

} // namespace

void RegisterFilterClass(FilterClass filterClass, TFilterCreator creator)
{
    // An empty creator removes the class, so rows of that class get the byte-keeping default from
    // FilterFromType.
    if (creator)
        Registry()[filterClass] = std::move(creator);
    else
        Registry().erase(filterClass);
}

bool IsFilterClassRegistered(FilterClass filterClass)
{
    return Registry().count(filterClass) > 0;
}

std::unique_ptr<TQarnFilter> TFilterTool::FilterFromType(int deviceIndex)
{
    const TDeviceRow& row = DeviceRow(deviceIndex);
    if (row.filter != FilterClass::None) {
        const auto found = Registry().find(row.filter);
        if (found != Registry().end())
            return found->second(row.programs, row.outputs);
        // The model's own filter is not there: reading its records in the base format would
        // turn them into nonsense, and saving would overwrite them.
        return ByteKeepingDefaultFilter(row.programs, row.outputs);
    }
    if (IsSupportedDevice(deviceIndex))
        throw KamdexError(Sprintf(kStandardFilterForSupportedDevice, row.longName, "Filter", "TFilterTool",
                                  "FilterFromType"));
    return std::make_unique<TQarnFilter>(kDefaultPrograms, kDefaultOutputs);
}

std::unique_ptr<TQarnFilter> TFilterTool::FilterFromImage(std::unique_ptr<TEEROM> image, IUserInteraction& ui)
{
    // A null image is treated as an unknown device; otherwise byte 1 holds the type code.
    const int index = image ? TypeCodeToIndex(image->GetByte(1)) : kUnknownDevice;
    std::unique_ptr<TQarnFilter> filter;
    try {
        filter = FilterFromType(index);
    } catch (const KamdexError& e) {
        // Only KamdexError is caught; the fallback keeps the image bytes, so records the base
        // format cannot read stay as they are.
        filter = ByteKeepingDefaultFilter(kDefaultPrograms, kDefaultOutputs);
        ui.Message(e.what(), MessageKind::Information);
    }
    // Set before AttachImage, because attaching turns the image into the model and may ask ui.
    filter->SetUserInteraction(ui);
    filter->AttachImage(std::move(image));
    return filter;
}

} // namespace kamdex
