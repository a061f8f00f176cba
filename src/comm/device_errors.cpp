/*
 * Keeps the fixed list of error numbers a cam controller reports, with their English texts, and
 * finds the text of one number. ErrorText walks the list from the start and relies on its
 * ascending order to stop early. The numbers are sparse, so many values in 1..255 have no entry
 * and give an empty view.
 */
#include "comm/device_errors.h"

#include <array>

namespace kamdex {

namespace {

// Numbers must stay strictly ascending, since ErrorText stops at the first entry not below the
// number sought. An entry out of place would hide the entries after it from lookups of smaller
// numbers. The size 89 is written out: more initializers fail to compile, and fewer would leave
// trailing entries of number 0 with an empty text.
constexpr std::array<TErrorType, 89> kErrors = {{
    {1, "SelftestError"}, {2, "No Memorycard"}, {3, "Copy EERROM Config error"},
    {4, "EEROM Init Error"}, {5, "Hardware Error"}, {6, "RS485 Init Error"}, {7, "AX3 Error"},
    {8, "Stack Error"}, {9, "Fieldbus Hardware Error"}, {10, "Q17HS KAVNET Error"},
    {11, "New EEROM Error"}, {12, "Encoder Resolution 2 exp n Error"},
    {20, "Error writing to EEPROM"}, {21, "Error saving zero-point offset"},
    {22, "Error saving a cam value"}, {23, "Error deleting a data record"},
    {24, "Error deleting a program parameter"}, {25, "program copy error / shifting cam track error"},
    {26, "Set idle time error"}, {27, "Error record No. does neot exist / too many cams"},
    {28, "Error programming an idle time"}, {29, "Error in function CLEAR_CAM"},
    {30, "No programming enable"}, {31, "Overload switch-off of the output driver"},
    {32, "EEPROM full"}, {33, "Error duplicate switch-on point / no more angle time pointer "},
    {34, "Set parameter error"}, {35, "Prog logic error"}, {36, "Error parameter does not exist"},
    {37, "Error angle time not allowed"}, {38, "Error programming an idle time / logic not enabled"},
    {39, "ERROR NO DTC type / No DTC possible"},
    {40, "KAVNET - transmit errorDuplicate error on transmit"}, {41, "KAVNET - receive error"},
    {42, "KAVNET - ID error"}, {43, "Field Bus Error"}, {44, "Overflow of the serial receive buffer"},
    {45, "TX-Overrun Error"}, {46, "Error Save blank data record / Frame Check Error"},
    {47, "Error No turn-direction sensitive Outputupdate allowed / PLL Error"},
    {49, "Rx-Checksum Error"}, {50, "Outputs off"}, {51, "Parameter-Range Error"},
    {52, "Error Mapping Collision"},
    {80, "Error wrong DB table Typ"}, {81, "Error Data component readonly"},
    {82, "Error DB Logic Config"}, {83, "Error DB ProgNo. not allowed"},
    {100, "Error in Gray code"}, {101, "EEROM Checksum error"}, {102, "Error initializing the cams field"},
    {103, "Cam too short"}, {104, "Plausibility error (illegal device configuration)"},
    {105, "Encoder error "}, {106, "Fiedlbus Config Error"}, {107, "Module Consistency error"},
    {108, "SSI Timeout error"}, {109, "Calc_Analog_Tab error"}, {110, "Too much cams"},
    {111, "SSI Gray code error"}, {112, "RS switch error"},
    {201, "Self-test error"}, {202, "Internal error"}, {206, "Error initialising the RS485 interface"},
    {207, "RS232 error"}, {208, "Undefined Protocol error"}, {210, "RX overflow error"},
    {211, "TX overflow error"}, {212, "TX change ID errorr"}, {213, "Timeout accessing LCD"},
    {214, "Undefined field error"}, {215, "Get key error"}, {216, "LCD XY error"},
    {220, "Timeout connecting to programmable limit switch"},
    {221, "Incorrect data record on transmission to programmable limit switch"},
    {222, "Checksum error on reception from programmable limit switch"},
    {223, "Checksum error on transmission to programmable limit switch"},
    {224, "Unknown command on transmission to programmable limit switch"},
    {230, "Incorrect configuration data record or not possible to configure the PLC"},
    {231, "Incorrect initialisation data record"},
    {240, "KAVNET transmit error"}, {241, "KAVNET receive error"},
    {242, "Duplicate device number in KAVNET\xC2\xAE or connection problems"},
    {243, "Too many terminals in network (max. 3 allowed)"},
    {244, "Max. 1 external terminal in the case of multiple-axis version of the QARN 32"},
    {251, "Internal error"}, {252, "CMD UNKNOWN ERROR"}, {253, "CMD CHECKSUM ERROR"},
    {254, "CMD IO ERROR"},
}};

} // namespace

std::span<const TErrorType> DeviceErrorTable()
{
    // A view of all 89 entries, in ascending order of the number.
    return kErrors;
}

std::string_view ErrorText(int number)
{
    // The table is ordered: stop at the first entry that is not below the number.
    for (const auto& e : kErrors) {
        // Smaller numbers are passed over. A lookup of 0 or a negative number stops at the first
        // entry, 1, and gets the empty view.
        if (e.number < number)
            continue;
        // ErrorText(48) passes 1..47 and stops at 49; since 49 is not 48, it returns the empty
        // view. ErrorText(254) returns "CMD IO ERROR".
        return e.number == number ? e.text : std::string_view();
    }
    // Reached only for a number above 254, the last entry.
    return {};
}

} // namespace kamdex
