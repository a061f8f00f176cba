/*
 * Maps the print options state to three values under one settings key: the user style as bytes,
 * the borders as bytes and the selected style by name. Reading starts from the default state and
 * takes each value on its own.
 */
#include "print/print_options_store.h"

#include "platform/settings_store.h"

namespace kamdex::print {

namespace {

constexpr std::string_view kKey = "Software\\Holvant\\Kamdex32";
constexpr std::string_view kUserPrint = "UserPrint";
constexpr std::string_view kBorders = "Borders";
constexpr std::string_view kOpts = "Opts";

} // namespace

TPrintOptionsState ReadPrintOptions(const TSettingsStore& store)
{
    TPrintOptionsState state;
    // A missing or unreadable value leaves that part at its default; only the user style is read,
    // the other styles keep their built-in settings.
    if (const auto bytes = store.Binary(kKey, kUserPrint))
        if (const auto user = UserPrintFromBytes(*bytes)) {
            TPrintSettings& style = state.styles[kUserStyle];
            style.options = user->options;
            style.headerPosition = user->headerPosition;
            style.alignment = user->alignment;
            style.header = user->header;
        }
    if (const auto name = store.String(kKey, kOpts))
        state.selected = StyleIndexOfName(*name);
    if (const auto bytes = store.Binary(kKey, kBorders))
        if (const auto borders = BordersFromBytes(*bytes))
            state.borders = *borders;
    return state;
}

void WritePrintOptions(TSettingsStore& store, const TPrintOptionsState& state)
{
    store.Set(kKey, kUserPrint, UserPrintBytes(state.styles[kUserStyle]));
    store.Set(kKey, kBorders, BordersBytes(state.borders));
    store.Set(kKey, kOpts, state.Selected().name);
    // A single Flush after all three Sets, so the file is written at most once; it raises when the
    // file cannot be written.
    store.Flush();
}

} // namespace kamdex::print
