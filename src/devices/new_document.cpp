#include "devices/new_document.h"

#include "base/error.h"
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "devices/choice_lists.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "devices/io_texts.h"
#include "devices/texts.h"
#include "image/config_params.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace kamdex {

namespace {

// How a new document of a filter class is made: the record counts it offers (the first is the
// default), the output counts (none: 1 .. the capacity, which is the default), and the parameters
// set in turn, so that the model's follow-ups fill in what depends on them.
struct TRecipe {
    FilterClass filter;
    std::vector<int> recordCounts;
    std::vector<int> outputCounts;
    std::vector<std::pair<int, std::string_view>> params;
};

constexpr std::string_view kSoftwareVersion = "1.0";

using P = std::pair<int, std::string_view>;
const P kDisplayFactor{kParamDisplayFactor, "60"};

// An absolute parallel encoder of 1024 steps in the base encoder word.
const std::vector<P> kBaseAbsolute = {{kParamEncoderType, "absolute parallel"}, {kParamCountRange, "1024"}, kDisplayFactor};
// The QARN 9 keeps the count range only while the encoder is incremental.
const std::vector<P> kQarn9Absolute = {{kParamEncoderType, "incremental(24V)"}, {kParamCountRange, "1024"},
                                       {kParamEncoderType, "absolute parallel"}, kDisplayFactor};
const std::vector<P> kMultiturn = {{kParamMaxIncrementsPerTurn, "4096"}, {kParamMaxTurns, "4096"},
                                   {kParamEncoderType, "SSI singleturn"}, {kParamEncoderResolution, "1024"},
                                   {kParamTurnCount, "16"}, kDisplayFactor};
const std::vector<P> kEightByteSingleturn = {{kParamEncoderType, "SSI singleturn"}, {kParamEncoderResolution, "1024"},
                                             kDisplayFactor};
const std::vector<P> kEightByteMultiturn = {{kParamEncoderType, "SSI multiturn"}, {kParamTurnCount, "16"},
                                            {kParamEncoderResolution, "1024"}, kDisplayFactor};

const std::vector<TRecipe>& Recipes()
{
    using F = FilterClass;
    static const std::vector<TRecipe> recipes = {
        {F::Qarn1, {500, 120, 1000, 2000}, {}, kBaseAbsolute},
        // Their length rules leave room for 120 records.
        {F::Qarn7, {120}, {}, {{kParamCountRange, "1024"}, kDisplayFactor}},
        {F::Zelvo3, {120}, {}, kBaseAbsolute},
        {F::Qarn9, {400, 800, 1600}, {}, kQarn9Absolute},
        {F::QarnMTR, {500, 250, 1000}, {}, kMultiturn},
        {F::Qarn9MT, {500, 250, 1000}, {}, kMultiturn},
        {F::Qarn24, {500, 1000, 2000}, {}, kEightByteSingleturn},
        {F::Qarn48, {500, 1000, 2000}, {}, kEightByteSingleturn},
        {F::Qarn64, {500, 1000, 2000}, {}, kEightByteSingleturn},
        {F::Qarn24MT, {500, 1000, 2000}, {}, kEightByteMultiturn},
        {F::Qarn48MT, {500, 1000, 2000}, {}, kEightByteMultiturn},
        {F::Qarn64MT, {500, 1000, 2000}, {}, kEightByteMultiturn},
        {F::Inline, {500, 1000, 2000}, {64, 24, 32, 40, 48}, {{kParamEncoderType, "SSI singleturn"}, kDisplayFactor}},
        // Records from 1024 lie within the image by the length rule of the type only for these counts.
        {F::Qarn32, {1024, 512, 1536}, {},
         {{kParamEncoderType, "absolute parallel"}, {kParamEncoderResolution, "1024"}, {kParamVirtualResolution, "1024"},
          kDisplayFactor, {kParamDeadTimeMode, "bitwise"}, {kParamNetId, "0"}}},
        {F::Zelvo4, {500, 1000, 2000}, {64, 24, 32, 48},
         {{kParamEncoderType, "SSI singleturn"}, {kParamEncoderResolution, "1024"}, {kParamTurnCount, "1"},
          {kParamDeadTimeMode, "bitwise"}, kDisplayFactor}},
        // A base record keeps no more than 16 outputs.
        {F::Zelvo80, {500, 1000, 2000}, {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {{kParamEncoderType, "absolute parallel"}, {kParamCountRange, "1024"}, kDisplayFactor,
          {kParamDeadTimeMode, "bitwise"}}},
    };
    return recipes;
}

const TRecipe* RecipeOf(int deviceIndex)
{
    if (!IsSupportedDevice(deviceIndex))
        return nullptr;
    const FilterClass filter = DeviceRow(deviceIndex).filter;
    const auto& recipes = Recipes();
    const auto found = std::find_if(recipes.begin(), recipes.end(), [filter](const TRecipe& r) { return r.filter == filter; });
    return found == recipes.end() ? nullptr : &*found;
}

// The I/O-mapped models have a builder of their own, which also fills in their pin maps and
// modules.
bool BuiltAsIoMapped(int deviceIndex)
{
    if (!IsSupportedDevice(deviceIndex) || DeviceRow(deviceIndex).filter == FilterClass::None)
        return false;
    RegisterDeviceFilters();
    return TFilterTool::FilterFromType(deviceIndex)->IsIoMapped();
}

std::optional<TNewDocumentChoices> CompactDocumentChoices(int deviceIndex)
{
    const TRecipe* recipe = RecipeOf(deviceIndex);
    if (!recipe)
        return std::nullopt;
    TNewDocumentChoices choices;
    choices.recordCounts = recipe->recordCounts;
    choices.defaultRecords = recipe->recordCounts.front();
    if (recipe->outputCounts.empty()) {
        choices.outputCounts.resize(static_cast<size_t>(DeviceRow(deviceIndex).outputs));
        std::iota(choices.outputCounts.begin(), choices.outputCounts.end(), 1);
        choices.defaultOutputs = DeviceRow(deviceIndex).outputs;
    } else {
        choices.outputCounts = recipe->outputCounts;
        choices.defaultOutputs = recipe->outputCounts.front();
    }
    return choices;
}

std::unique_ptr<TEEROM> CompactDocumentImage(int deviceIndex, const TNewDocumentOptions& options)
{
    const TRecipe* recipe = RecipeOf(deviceIndex);
    const std::string_view model = LongName(deviceIndex);
    if (!recipe)
        throw KamdexError(Sprintf(kNoNewDocumentForModel, model));
    const TNewDocumentChoices choices = *CompactDocumentChoices(deviceIndex);
    const int records = options.records.value_or(choices.defaultRecords);
    if (!Offers(choices.recordCounts, records))
        throw KamdexError(Sprintf(kNewRecordCountNotOffered, records, model, JoinSorted(choices.recordCounts)));
    const int outputs = options.outputs.value_or(choices.defaultOutputs);
    if (!Offers(choices.outputCounts, outputs))
        throw KamdexError(Sprintf(kNewOutputCountNotOffered, outputs, model, JoinSorted(choices.outputCounts)));

    // The model's own filter writes every item, so the layout is known in one place only.
    RegisterDeviceFilters();
    auto filter = TFilterTool::FilterFromType(deviceIndex);
    TScriptedUserInteraction quiet;
    filter->SetUserInteraction(quiet);
    filter->AttachImage(std::make_unique<TEEROM>());
    filter->SetDeviceIndex(deviceIndex);
    filter->SetSoftwareVersionText(std::string(kSoftwareVersion));
    filter->SetRecordCount(records);
    filter->SetOutputs(outputs);
    for (const auto& [id, text] : recipe->params)
        filter->SetParamText(id, std::string(text));
    filter->UpdateImage();
    auto image = std::make_unique<TEEROM>(*filter->Image());

    // What the model's filter finds reading it back is a fault of this builder.
    TScriptedUserInteraction check;
    const auto reader = TFilterTool::FilterFromImage(std::make_unique<TEEROM>(*image), check);
    if (!check.History().empty() || !reader->Findings().empty()) {
        const std::string what = !reader->Findings().empty() ? reader->Findings().front() : check.History().front().text;
        throw KamdexError(Sprintf(kNewDocumentNotClean, model, what));
    }
    return image;
}

} // namespace

std::optional<TNewDocumentChoices> NewDocumentChoices(int deviceIndex)
{
    return BuiltAsIoMapped(deviceIndex) ? IoNewDocumentChoices(deviceIndex) : CompactDocumentChoices(deviceIndex);
}

std::unique_ptr<TEEROM> NewDocumentImage(int deviceIndex, const TNewDocumentOptions& options,
                                         const std::vector<int>& modulePins)
{
    if (BuiltAsIoMapped(deviceIndex))
        return NewIoDocumentImage(deviceIndex, options, modulePins);
    if (!modulePins.empty())
        throw KamdexError(Sprintf(kNewModulesOfSingleModule, LongName(deviceIndex)));
    return CompactDocumentImage(deviceIndex, options);
}

} // namespace kamdex
