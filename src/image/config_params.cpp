/*
 * Holds the parameter caption and listing-order tables and the configuration page's rules for a
 * parameter. Captions map to identifiers both ways. A typed text is parsed into a 64-bit number
 * and checked against the range in TConfigParamProps. IsParamListed decides from those props and
 * the page's boxes whether a row shows. Props are filled per model through SetChoices and
 * SetRange; the other functions only read them.
 */
#include "image/config_params.h"

#include "base/error.h"
#include "base/format.h"
#include "image/texts.h"

namespace kamdex {

namespace {

// Indexed by identifier, so entries must stay in ParamId order. Lookups compare whole strings, so
// entry 3, 66 or 72 is only found with its trailing blank or tab.
constexpr std::array<std::string_view, kParamCount> kCaptions = {
    "Softwareversion", "Gerätetyp", "Checksumme", "Nullverschiebung ", "Zählbereich",
    "Geberauflösung", "Outputs", "Anzahl verriegelter Ausgänge", "Anzahl der Datensätze", "Gebertyp",
    "Art der TZK", "Eigene Netz-ID", "Part. TZK Start", "Part. TZK Stop", "Anzeigefaktor",
    "Anzeigemodus", "Drehrichtung", "fiktive Geberauflösung", "Sprache", "Geschw.Anzeige",
    "Geberüberwachung", "Drehrichtung abh. Ausgang", "Ausgangsnamen speichern", "Run Control",
    "Winkel-Zeit-Ausgänge", "Anzahl Analogausgänge", "Hochdynam. Totzeitausgänge",
    "Anzahl Logikeingänge", "Anzahl Umdrehungen", "Reset Zählerposition", "Länge Clearimpuls",
    "Max. Umdrehungen", "Letztes Programm", "Letzte Achse", "Zählbereich Achse 1",
    "Zählbereich Achse 2", "Zählbereich Achse 3", "Auflösung inkr. Achse 1",
    "Auflösung inkr. Achse 2", "Auflösung inkr. Achse 3", "Nullverschiebung Achse 1",
    "Nullverschiebung Achse 2", "Nullverschiebung Achse 3", "Slow down Cam A", "Slow down Cam B",
    "V-Nummer", "Seriennummer", "Analoger Endwert", "Zeitbasis", "Max. Anz. Ink. pro Umdrehung",
    "Rahmen Geberüberwachung", "PD-In-Mapping Byte 1", "PD-In-Mapping Byte 2",
    "PD-In-Mapping Byte 3", "PD-In-Mapping Byte 4", "PD-Out-Mapping Byte 1",
    "PD-Out-Mapping Byte 2", "PD-Out-Mapping Byte 3", "PD-Out-Mapping Byte 4", "Profibus ID",
    "Inkremental Startwert", "MPI ID", "MPI Partneradresse", "MPI GAP-Factor", "MPI Max. Station",
    "DB Nummer", "Software Logikeingänge\t", "Outputs for module", "Max. Outputs for module",
    "EEROM-Länge", "Programmanzahl", "Zeitbasis Winkel-Zeit-Nocken (µs)", "Zeitbasis TZK (µs) ",
    "Program Enable", "Program Start", "Programm 1", "Programm 2", "Programm 4", "Programm 8",
    "Programm 16", "Programm 32", "Programm 64", "Programm 128", "Count Enable", "Output Enable",
    "Max I/O's", "Logic Marks", "Preset 1", "Preset 2", "Preset polarity 1", "Preset polarity 2",
    "Bus operation mode", "Virtual Countrange", "Virtual Resolution per turn",
    "Virtual Number of turns", "Dyn. zero shift mapping", "Preset logic function",
    "Run-Control Ausgang", "PLL Initiator", "PLL Synchron Ausgang", "PLL Synchron Fenster",
    "Dynamic zero shift", "Incremental pre divider", "TZK Funktion", "Schnittstellen Betriebsart",
    "Max. Inkremente Geberdifferenz", "Anzahl Teach-In Eingaenge", "Erster Teach-In Eingang",
    "Erster Teach-In Ausgang", "DataInRamOnly", "Run-Control-Typ", "Run-Control-Intervall",
    "Option-X",
};

constexpr std::array<int, kDisplayOrderLength> kDisplayOrder = {
    1, 0, 45, 46, 69, 70, 8, 85, 6, 67, 68, 25, 21, 26, 24, 7, 27, 66, 86, 9, 5, 48, 28, 4, 92, 93,
    94, 34, 35, 36, 37, 38, 39, 40, 41, 42, 17, 16, 20, 105, 109, 50, 3, 60, 102, 29, 30, 10, 103,
    104, 106, 107, 108, 72, 12, 13, 71, 14, 15, 18, 11, 51, 52, 53, 54, 55, 56, 57, 58, 112, 59, 91,
    61, 62, 63, 64, 65, 98, 99, 100, 83, 84, 87, 89, 88, 90, 96, 73, 74, 75, 76, 77, 78, 79, 80, 81,
    82, 97, 110, 111, 95, 101, 31, 49, 22, 23, 32, 19, 33, 43, 44, 47,
};

} // namespace

std::string_view ParamCaption(int id)
{
    return id >= 0 && id < kParamCount ? kCaptions[static_cast<size_t>(id)] : std::string_view();
}

int ParamIdOfCaption(std::string_view caption)
{
    // A linear scan: a caption that matches none raises instead of returning a sentinel.
    for (int id = 0; id < kParamCount; ++id)
        if (kCaptions[static_cast<size_t>(id)] == caption)
            return id;
    throw KamdexError(Sprintf(kUnknownParamType, caption));
}

const std::array<int, kDisplayOrderLength>& DisplayOrder()
{
    return kDisplayOrder;
}

void TConfigParamProps::SetChoices(std::vector<std::string> choices)
{
    Choices = std::move(choices);
    // Choices make the parameter a pick list. AcceptParamValue then accepts its values unchecked,
    // and IsParamListed counts it as editable despite ReadOnly. Nothing here turns it back into
    // free text.
    Style = EditStyle::PickList;
}

void TConfigParamProps::SetRange(int32_t minimum, uint32_t maximum)
{
    Minimum = minimum;
    Maximum = maximum;
}

int64_t ParseParamNumber(std::string_view text)
{
    size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        pos = 1;
    if (pos >= text.size())
        return kInvalidNumber;
    // Accumulated as a negative number so that the smallest value fits as well.
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return kInvalidNumber;
        const int digit = c - '0';
        // Refuses a step that would pass below the int64 minimum. The division truncates toward
        // zero: after -922337203685477580, digit 8 still fits and reaches the minimum exactly, but
        // digit 9 is refused.
        if (value < (std::numeric_limits<int64_t>::min() + digit) / 10)
            return kInvalidNumber;
        value = value * 10 - digit;
    }
    if (negative)
        return value == kInvalidNumber ? kInvalidNumber : value;
    // The minimum equals kInvalidNumber, so 9223372036854775808 reads as invalid with or without
    // the sign. "9223372036854775807" returns that value.
    return value == std::numeric_limits<int64_t>::min() ? kInvalidNumber : -value;
}

int64_t ParamNumberOrZero(std::string_view text)
{
    const int64_t value = ParseParamNumber(text);
    return value == kInvalidNumber ? 0 : value;
}

TParamAcceptance AcceptParamValue(const TConfigParamProps& props, std::string_view text)
{
    // Both bounds are widened to 64 bits because comparing int32 with uint32 converts the signed
    // side. Without that, Minimum -1 would equal Maximum 4294967295 and skip the check.
    if (props.IsPickList() || static_cast<int64_t>(props.Minimum) == static_cast<int64_t>(props.Maximum))
        return {true, {}};
    const int64_t value = ParseParamNumber(text);
    // An unparsable text fails the check. Example: range 0..2 and text "3" give false with "3 NOT
    // in Range 0 - 2".
    const bool inRange = value != kInvalidNumber && value >= props.Minimum
                         && value <= static_cast<int64_t>(props.Maximum);
    const std::string_view format = inRange ? kParamInRange : kParamNotInRange;
    return {inRange, Sprintf(format, text, props.Minimum, static_cast<int64_t>(props.Maximum))};
}

bool IsParamListed(int id, const TConfigParamProps& props, const TParamPageFilter& boxes)
{
    if (!props.Available)
        return false;
    const bool editable = !props.ReadOnly || props.IsPickList();
    // The device type shows whenever it is available. The hardware and software boxes split on the
    // Hardware flag, so ticking both lists every available parameter. The fixed box takes
    // read-only free-text parameters outside the wizard category.
    return id == kParamDeviceType || (boxes.hardware && props.Hardware)
           || (boxes.software && !props.Hardware)
           || (boxes.fixed && props.ReadOnly && !props.IsPickList() && props.Category != kWizardCategory)
           || (boxes.wizard && props.Category == kWizardCategory) || (boxes.variable && editable);
}

} // namespace kamdex
