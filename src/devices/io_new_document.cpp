/*
 * Builds the first image of a new document for the I/O-mapped models from a fixed recipe per
 * filter class: the offered record and output counts, the header parameters and the pin count.
 * NewIoDocumentImage first checks the requested counts and module pins against the recipe. It then
 * creates the model's filter, fills one header per module (or the single header) through
 * FillIoHeader, lets the filter write its image and copies it. A fresh filter reads the copy back,
 * and any message that reading produces is raised as an error, so only an image the model reads
 * without a message is handed out.
 */
#include "devices/io_new_document.h"

#include "base/error.h"
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "devices/choice_lists.h"
#include "devices/device_filters.h"
#include "devices/io_texts.h"
#include "devices/io_values.h"
#include "devices/qarn2000_filter.h"
#include "devices/texts.h"
#include "image/device_table.h"
#include "image/filter_factory.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace kamdex {

namespace {

using P = std::pair<int, std::string_view>;

constexpr std::string_view kSoftwareVersion = "1.0";
constexpr int kPins = 48;
constexpr int kModulePins = 16;
constexpr int kModuleOutputs = 8;
constexpr int kLargestModelRows = 256;

struct TIoRecipe {
    FilterClass filter;
    std::vector<int> recordCounts;      // the first is the default
    std::vector<int> outputCounts;      // the first is the default
    std::vector<P> params;
    int pins = kPins;                   // 0: as many pins as outputs
};

// The encoder, dead times and pins of the I/O-mapped header.
const std::vector<P> kIoHeader = {
    {kParamEncoderType, "SSI singleturn"}, {kParamEncoderResolution, "1024"}, {kParamVirtualResolution, "1024"},
    {kParamTurnCount, "1"}, {kParamDeadTimeMode, "bitwise"},
    {kParamDeadTimeBase, "100"}, {kParamAngleTimeBase, "1000"}, {kParamDisplayFactor, "60"},
    {kParamPresetPolarity1, "positive"}, {kParamPresetPolarity2, "positive"}, {kParamPreDivider, "1"},
};

// The counts from..to, `preferred` first: it is the default.
std::vector<int> Range(int from, int to, int preferred)
{
    // Range(1, 48, 16) gives 16, 1, 2 ... 15, 17 ... 48.
    std::vector<int> numbers = {preferred};
    for (int n = from; n <= to; ++n)
        if (n != preferred)
            numbers.push_back(n);
    return numbers;
}

const std::vector<TIoRecipe>& Recipes()
{
    using F = FilterClass;
    // Static, so the pointers RecipeOf hands out stay valid. The two recipes without output counts
    // are the multi-module models, whose outputs follow from the module pins.
    static const std::vector<TIoRecipe> recipes = {
        {F::Qarn100, {1000, 500, 2000}, Range(1, kPins, 16), kIoHeader},
        {F::Qarn90, {1000, 500, 2000}, {8}, kIoHeader},
        {F::Zelvo100, {1000, 500, 2000}, Range(1, kPins, kPins), kIoHeader, 0},
        {F::Qarn2000, {500, 1000, 2000}, {}, kIoHeader},
        {F::Qarn200, {500, 1000, 2000}, {}, kIoHeader},
    };
    return recipes;
}

const TIoRecipe* RecipeOf(int deviceIndex)
{
    // An unsupported device and a supported one whose filter class has no recipe both answer null,
    // which HasIoNewDocument reports as false.
    if (!IsSupportedDevice(deviceIndex))
        return nullptr;
    const FilterClass filter = DeviceRow(deviceIndex).filter;
    const auto& recipes = Recipes();
    const auto found = std::find_if(recipes.begin(), recipes.end(), [filter](const TIoRecipe& r) { return r.filter == filter; });
    return found == recipes.end() ? nullptr : &*found;
}

void SetAll(TQarnBasisFilter& filter, const std::vector<P>& params)
{
    for (const auto& [id, text] : params)
        filter.SetParamText(id, std::string(text));
}

// The header of the selected module (or the single image) of an I/O-mapped model.
void FillIoHeader(TQarnBasisFilter& filter, int deviceIndex, const TIoRecipe& recipe, int records, int pins, int outputs,
                  int logicInputs)
{
    filter.SetDeviceIndex(deviceIndex);
    filter.SetSoftwareVersionText(std::string(kSoftwareVersion));
    filter.SetRecordCount(records);
    filter.SetParamText(kParamMaxIo, std::to_string(pins));
    filter.SetOutputs(outputs);
    filter.SetLogicInputCount(logicInputs);
    filter.SetParamText(kParamProgramCount, std::to_string(filter.ProgramCount()));
    SetAll(filter, recipe.params);
    // Runs after the recipe's parameters, so every pin map ends up not mapped whatever was set
    // above.
    filter.UnmapPins();
    // The largest dead time, 999.9 ms in units of 100 µs.
    filter.Image()->SetWord(filter.IsMultiModule() ? 66 : 50, 9999);
}

} // namespace

bool HasIoNewDocument(int deviceIndex)
{
    return RecipeOf(deviceIndex) != nullptr;
}

std::vector<int> DefaultModulePins()
{
    return {kModulePins, kModulePins};
}

std::optional<TNewDocumentChoices> IoNewDocumentChoices(int deviceIndex)
{
    const TIoRecipe* recipe = RecipeOf(deviceIndex);
    if (!recipe)
        return std::nullopt;
    TNewDocumentChoices choices;
    choices.recordCounts = recipe->recordCounts;
    choices.defaultRecords = recipe->recordCounts.front();
    choices.outputCounts = recipe->outputCounts;
    // A model without output choices reports 0 as its default output count.
    choices.defaultOutputs = recipe->outputCounts.empty() ? 0 : recipe->outputCounts.front();
    return choices;
}

std::unique_ptr<TEEROM> NewIoDocumentImage(int deviceIndex, const TNewDocumentOptions& options,
                                           const std::vector<int>& modulePins)
{
    const TIoRecipe* recipe = RecipeOf(deviceIndex);
    const std::string_view model = LongName(deviceIndex);
    if (!recipe)
        throw KamdexError(Sprintf(kNoNewDocumentForModel, model));
    // Makes sure the filter classes are registered before the model's filter is created below.
    RegisterDeviceFilters();
    auto filter = TFilterTool::FilterFromType(deviceIndex);
    const bool multi = filter->IsMultiModule();
    const int records = options.records.value_or(recipe->recordCounts.front());
    // Every check runs before anything is built: the record count, then modules given to a
    // single-module model, outputs given to a multi-module one, the output count, and last the
    // module pins.
    if (!Offers(recipe->recordCounts, records))
        throw KamdexError(Sprintf(kNewRecordCountNotOffered, records, model, JoinSorted(recipe->recordCounts)));
    if (!multi && !modulePins.empty())
        throw KamdexError(Sprintf(kNewModulesOfSingleModule, model));
    if (multi && options.outputs)
        throw KamdexError(Sprintf(kNewOutputsOfModules, model));
    const int outputs = multi ? 0 : options.outputs.value_or(recipe->outputCounts.front());
    if (!multi && !Offers(recipe->outputCounts, outputs))
        throw KamdexError(Sprintf(kNewOutputCountNotOffered, outputs, model, JoinSorted(recipe->outputCounts)));
    const std::vector<int> pins = modulePins.empty() ? DefaultModulePins() : modulePins;
    if (multi) {
        // For the default 16,16 the rows add up to 32; each module needs 1..16 pins, and all
        // modules together at most 256.
        const int rows = std::accumulate(pins.begin(), pins.end(), 0);
        if (pins.size() > static_cast<size_t>(kMaxModules) || rows > kLargestModelRows
            || std::any_of(pins.begin(), pins.end(), [](int p) { return p < 1 || p > kModulePins; }))
            throw KamdexError(Sprintf(kNewModulePinsNotOffered, model));
    }

    // Messages the filter raises while the parameters are set go to this scripted interaction
    // instead of the user.
    TScriptedUserInteraction quiet;
    filter->SetUserInteraction(quiet);
    filter->AttachImage(std::make_unique<TEEROM>());
    if (multi) {
        for (size_t m = 0; m < pins.size(); ++m) {
            if (m > 0)
                filter->Image()->AddModule(static_cast<int>(m));
            filter->SelectModule(static_cast<int>(m));
            // The first pins of each module, at most 8, are its outputs, and on module 0 the rest
            // are logic inputs. With 16 pins per module, module 0 gets 8 outputs and 8 logic
            // inputs, and every later module 8 outputs and none.
            const int moduleOutputs = std::min(pins[m], kModuleOutputs);
            FillIoHeader(*filter, deviceIndex, *recipe, records, pins[m], moduleOutputs,
                         m == 0 ? pins[m] - moduleOutputs : 0);
        }
        // Module 0 is selected again before the filter writes its image.
        filter->SelectModule(0);
    } else {
        // ZELVO 100 has 0 pins in its recipe, so its pin count is the output count, 48 by default;
        // the other single-module models use 48 pins.
        FillIoHeader(*filter, deviceIndex, *recipe, records, recipe->pins ? recipe->pins : outputs, outputs, 0);
    }
    filter->UpdateImage();
    // The image is copied, so the result does not depend on the filter, which ends with this
    // function.
    auto image = std::make_unique<TEEROM>(*filter->Image());

    // What the model's filter finds reading it back is a fault of this builder.
    TScriptedUserInteraction check;
    const auto reader = TFilterTool::FilterFromImage(std::make_unique<TEEROM>(*image), check);
    // Only the first message is named in the error, and no image is returned then.
    if (!check.History().empty())
        throw KamdexError(Sprintf(kNewDocumentNotClean, model, check.History().front().text));
    return image;
}

} // namespace kamdex
