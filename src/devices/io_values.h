#pragma once
#include "image/encoder_type.h"

#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

// The parameters of the I/O-mapped models (identifiers of the parameter catalogue).
enum IoParamId : int {
    kParamProgramEnable = 73, kParamProgramStart = 74, kParamProgramBit1 = 75, kParamCountEnable = 83,
    kParamOutputEnable = 84, kParamMaxIo = 85, kParamLogicMarks = 86, kParamPreset1 = 87, kParamPreset2 = 88,
    kParamPresetPolarity1 = 89, kParamPresetPolarity2 = 90, kParamBusMode = 91, kParamVirtualCountRange = 92,
    kParamVirtualResolutionPerTurn = 93, kParamVirtualTurns = 94, kParamDynamicZeroShiftMap = 95,
    kParamPresetLogic = 96, kParamRunControlOutput = 97, kParamPllInitiator = 98, kParamPllSyncOutput = 99,
    kParamPllSyncWindow = 100, kParamDynamicZeroShift = 101, kParamPreDivider = 102, kParamDtcFunction = 103,
    kParamInterfaceMode = 104, kParamMaxEncoderDifference = 105, kParamTeachInCount = 106,
    kParamFirstTeachInInput = 107, kParamFirstTeachInOutput = 108, kParamDataInRamOnly = 109,
    kParamRunControlType = 110, kParamRunControlInterval = 111,
};

// The encoder type code byte of the I/O-mapped header: codes 1..11 stand for the types 1..5 and
// 7..12; any other code is type 0. A type without a code ("SSI/DSI") is written as 0.
int EncoderTypeOfIoCode(int code);
int IoCodeOfEncoderType(int type);

// Groups of encoder types the parameter rules name.
bool IsAbsoluteEncoder(int type);           // absolute parallel, SSI singleturn, SSI multiturn
bool IsCountingEncoder(int type);           // incremental types, timers, PLL
bool IsIncrementalEncoder(int type);        // the four incremental types
bool IsIncremental24VEncoder(int type);     // incremental(24V), inc. 16777216(24V)
bool IsTimerEncoder(int type);              // Timer, Timer 16777216
// The position range is the virtual count range for these types, 0 for the others.
bool HasVirtualPositionRange(int type);

// The input pins an encoder takes: absolute parallel the bit length of resolution - 1 (none for
// a resolution of 0 or 1), the 24 V incremental types two tracks, PLL one pin, the others none.
int EncoderPinCount(int type, unsigned resolution);

// Texts of the byte items, and the byte each text stores.
std::string_view PresetPolarityText(int value);     // 1 positive, 2 falling, 3 raising, else negative
int PresetPolarityOfText(std::string_view text);
std::string_view BusModeText(int value);            // 0 S7, else Com. Profile
int BusModeOfText(std::string_view text);
std::string_view DtcFunctionText(int value);        // 0 standard, 1 zycl, 2 direct; empty otherwise
int DtcFunctionOfText(std::string_view text);
std::string_view InterfaceModeText(int value);      // 1 Term_off, 3 Term_on, else RS232
int InterfaceModeOfText(std::string_view text);
std::string_view RunControlTypeText(int value);     // bit 0: blink, else static
int RunControlTypeOfText(std::string_view text);

// Pick lists.
std::vector<std::string> PresetPolarityChoices();
std::vector<std::string> BusModeChoices();
std::vector<std::string> DtcFunctionChoices();
std::vector<std::string> InterfaceModeChoices();
std::vector<std::string> RunControlTypeChoices();
std::vector<std::string> PresetLogicChoices();
std::vector<std::string> MaxEncoderDifferenceChoices();

} // namespace kamdex
