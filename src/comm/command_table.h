#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kamdex {

// Command codes (telegram byte P1). An answer repeats the code of the command it answers.
enum class Command : uint8_t {
    GetOutput = 1, GetNextCam = 3, GetBackCam = 4, GetIdleTime = 5, GetType = 6, GetMaxPara = 7,
    GetPosition = 8, GetSpeed = 9, GetStatus = 10, GetConfigPara = 11, GetSystemPara = 12,
    GetOutName = 13, GetOutPos = 14, GetDisplay = 15, SetCamNew = 16, SetCamChange = 17,
    SetIdleTime = 18, SetActPara = 19, SetConfigPara = 20, SetSystemPara = 21, SetOutName = 22,
    SetErrorQuit = 23, SetLogic = 24, SetGearPara = 25, SetCamMove = 26, SetCamChangeShort = 27,
    SetGatewayId = 28, SetCamChangeMT = 32, SetParameter = 33, SetOutputName = 34,
    AdapterMessage = 48,    // events the network adapter reports; no command word
    GetOutputMatte = 49, SetOutputMatte = 50, GetProtRec = 64, GetLogic = 65, GetGearPara = 66,
    GetDataExist = 67, GetGatewayId = 68, GetParameter = 69, GetOutputName = 70, GetInput = 74,
    Raw = 255,
};

constexpr uint8_t Code(Command c)
{
    return static_cast<uint8_t>(c);
}

// What a command text carries after its ID clause.
enum class ArgumentSyntax {
    None,               // nothing; a device's arguments can only be sent with RAW
    CamSearch,          // program, output, point or FIRST_CAM, optional MT
    ProgramOutput,      // program, output
    ScaledPosition,     // one number, not sent
    CamNew,             // program, output, on point, off point, optional MT
    Logic,              // program, logic record text
    CamChangeShort,     // on point, off point, cam number, each as div 256 and mod 256
    SetParameter,       // parameter, 32-bit value
    GetLogic,           // program, output, output type (not sent)
    GetParameter,       // parameter, value selector
    OutputName,         // output, pointer
    Raw,                // pairs of hexadecimal digits from P1 on
};

struct TCommandRow {
    Command code;
    std::string_view name;
    ArgumentSyntax syntax;
};

std::span<const TCommandRow> CommandTable();
// The row of a command word, any letter case; none for a word that is no command.
const TCommandRow* FindCommand(std::string_view word);
const TCommandRow* CommandRow(int code);
// The command word of a code; "unknown" for a code without one.
std::string_view CommandName(int code);

} // namespace kamdex
