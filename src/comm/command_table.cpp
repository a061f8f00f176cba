/*
 * Keeps the fixed list of command codes with their command words and argument syntaxes, and finds
 * a row by word or by code. A word is looked up in a hashed index that the first FindCommand call
 * builds from every row. A code is looked up by walking the rows. AdapterMessage has no row, so
 * CommandRow(48) gives null and CommandName(48) gives kUnknownCommandName.
 */
#include "comm/command_table.h"

#include "comm/name_hash.h"
#include "comm/texts.h"

#include <array>

namespace kamdex {

namespace {

using C = Command;
using S = ArgumentSyntax;

// Codes run in ascending order, from GetOutput (1) to Raw (255), though CommandRow does not depend
// on that. A new command needs its row here so that both the word lookup and the code lookup find
// it.
constexpr std::array kCommands = {
    TCommandRow{C::GetOutput, "GET_OUTPUT", S::None},
    TCommandRow{C::GetNextCam, "GET_NEXT_CAM", S::CamSearch},
    TCommandRow{C::GetBackCam, "GET_BACK_CAM", S::CamSearch},
    TCommandRow{C::GetIdleTime, "GET_IDLETIME", S::ProgramOutput},
    TCommandRow{C::GetType, "GET_TYPE", S::None},
    TCommandRow{C::GetMaxPara, "GET_MAXPARA", S::None},
    TCommandRow{C::GetPosition, "GET_POSITION", S::None},
    TCommandRow{C::GetSpeed, "GET_SPEED", S::None},
    TCommandRow{C::GetStatus, "GET_STATUS", S::None},
    TCommandRow{C::GetConfigPara, "GET_CONFIG_PARA", S::None},
    TCommandRow{C::GetSystemPara, "GET_SYSTEM_PARA", S::None},
    TCommandRow{C::GetOutName, "GET_OUT_NAME", S::None},
    TCommandRow{C::GetOutPos, "GET_OUT_POS", S::ScaledPosition},
    TCommandRow{C::GetDisplay, "GET_DISPLAY", S::None},
    TCommandRow{C::SetCamNew, "SET_CAM_NEW", S::CamNew},
    TCommandRow{C::SetCamChange, "SET_CAM_CHANGE", S::None},
    TCommandRow{C::SetIdleTime, "SET_IDLETIME", S::None},
    TCommandRow{C::SetActPara, "SET_ACT_PARA", S::None},
    TCommandRow{C::SetConfigPara, "SET_CONFIG_PARA", S::None},
    TCommandRow{C::SetSystemPara, "SET_SYSTEM_PARA", S::None},
    TCommandRow{C::SetOutName, "SET_OUT_NAME", S::None},
    TCommandRow{C::SetErrorQuit, "SET_ERROR_QUIT", S::None},
    TCommandRow{C::SetLogic, "SET_LOGIC", S::Logic},
    TCommandRow{C::SetGearPara, "SET_GEAR_PARA", S::None},
    TCommandRow{C::SetCamMove, "SET_CAM_MOVE", S::None},
    TCommandRow{C::SetCamChangeShort, "SET_CAM_CHANGE_SHORT", S::CamChangeShort},
    TCommandRow{C::SetGatewayId, "SET_GATEWAY_ID", S::None},
    TCommandRow{C::SetCamChangeMT, "SET_CAM_CHANGE_MT", S::None},
    TCommandRow{C::SetParameter, "SET_PARAMETER", S::SetParameter},
    TCommandRow{C::SetOutputName, "SET_OUTPUT_NAME", S::None},
    TCommandRow{C::GetOutputMatte, "GET_OUTPUT_MATTE", S::None},
    TCommandRow{C::SetOutputMatte, "SET_OUTPUT_MATTE", S::None},
    TCommandRow{C::GetProtRec, "GET_PROT_REC", S::None},
    TCommandRow{C::GetLogic, "GET_LOGIC", S::GetLogic},
    TCommandRow{C::GetGearPara, "GET_GEAR_PARA", S::None},
    TCommandRow{C::GetDataExist, "GET_DATA_EXIST", S::ProgramOutput},
    TCommandRow{C::GetGatewayId, "GET_GATEWAY_ID", S::None},
    TCommandRow{C::GetParameter, "GET_PARAMETER", S::GetParameter},
    TCommandRow{C::GetOutputName, "GET_OUTPUT_NAME", S::OutputName},
    TCommandRow{C::GetInput, "GET_INPUT", S::None},
    TCommandRow{C::Raw, "RAW", S::Raw},
};

const THashedNames<const TCommandRow*>& Names()
{
    // The lambda runs once, on the first call, and the built index is kept for the program's life.
    // Its pointers stay valid because they point into kCommands, which has static storage and
    // never moves.
    static const THashedNames<const TCommandRow*> names = [] {
        THashedNames<const TCommandRow*> n;
        for (const auto& row : kCommands)
            n.Add(row.name, &row);
        return n;
    }();
    return names;
}

} // namespace

std::span<const TCommandRow> CommandTable()
{
    return kCommands;
}

const TCommandRow* FindCommand(std::string_view word)
{
    // Find gives an empty optional for a word with no row, and value_or turns that into nullptr
    // here.
    return Names().Find(word).value_or(nullptr);
}

const TCommandRow* CommandRow(int code)
{
    // The code is compared as an int. Any value outside 0..255, or one without a row such as 2,
    // ends the walk with nullptr.
    for (const auto& row : kCommands)
        if (static_cast<int>(row.code) == code)
            return &row;
    return nullptr;
}

std::string_view CommandName(int code)
{
    const TCommandRow* row = CommandRow(code);
    return row ? row->name : kUnknownCommandName;
}

} // namespace kamdex
