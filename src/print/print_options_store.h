#pragma once
#include "print/print_settings.h"

#include <array>

namespace kamdex {
class TSettingsStore;
}

namespace kamdex::print {

// What the print options keep between runs: the three styles (only the user style is stored),
// the selected style and the borders.
struct TPrintOptionsState {
    std::array<TPrintSettings, 3> styles = DefaultStyles();
    int selected = kStandardStyle;
    TBorders borders;

    const TPrintSettings& Selected() const { return styles[static_cast<size_t>(selected)]; }
};

// Reads "UserPrint", "Opts" and "Borders"; a value missing or of the wrong form keeps its default.
TPrintOptionsState ReadPrintOptions(const TSettingsStore& store);
// Sets the three values and writes the store.
void WritePrintOptions(TSettingsStore& store, const TPrintOptionsState& state);

} // namespace kamdex::print
