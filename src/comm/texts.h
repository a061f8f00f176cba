/*
 * Gathers the fixed texts of the link records, command parser, answer decoder, on-line view and
 * zero offset teach-in as string_view constants. Several are printf-style formats, and callers
 * must pass their values in the order and of the types the placeholders name. The teach-in step
 * and result texts are German; the others are English.
 */
#pragma once
#include <string_view>

namespace kamdex {

// Link records.
inline constexpr std::string_view kKavRecLengthWrong = "KavnetDaten: KavRec Length Byte wrong";

// Messages of the command parser.
inline constexpr std::string_view kIdClauseExpected = "\"ID = xx\" expected";
// Parser messages name the token that was expected where parsing stopped.
inline constexpr std::string_view kEqualsExpected = "\"=\" expected";
inline constexpr std::string_view kNumberExpected = "Number expected";
inline constexpr std::string_view kIdRangeExpected = "ID in range 0..15 expected";
inline constexpr std::string_view kProgramExpected = "Program identifier expected";
inline constexpr std::string_view kOutputExpected = "Output identifier expected";
inline constexpr std::string_view kOnPointOrFirstCamExpected = "On Point or \"FIRST_CAM\" expected";
inline constexpr std::string_view kLastOnPointExpected = "Last On-Point expected";
inline constexpr std::string_view kScaledPositionExpected = "Scaled Encoder Position expected";
inline constexpr std::string_view kOnPointExpected = "On Point expected";
inline constexpr std::string_view kOffPointExpected = "Off Point expected";
inline constexpr std::string_view kShortOnPointExpected = "On-Point expected";
inline constexpr std::string_view kShortOffPointExpected = "Off-Point expected";
inline constexpr std::string_view kCamNumberExpected = "Cam No expected";
inline constexpr std::string_view kValueExpected = "value expected";
inline constexpr std::string_view kOutputTypeExpected = "Output Type identifier expected";
inline constexpr std::string_view kParameterExpected = "Parameter expected";
inline constexpr std::string_view kParameterNumberOrNameExpected = "Parameter number or identifier expected";
inline constexpr std::string_view kSelectorWordExpected = "Parameter type expected";
inline constexpr std::string_view kSelectorExpected = "Parameter Type expected";
inline constexpr std::string_view kPointerExpected = "Pointer expected";
inline constexpr std::string_view kHexPairsExpected = "Sequence of 2-char-hex-numbers expected";
inline constexpr std::string_view kEndOfCommandExpected = "End of Command expected";
// The %s takes the text that failed to read as an integer.
inline constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";

// Texts of the answer decoder and the lookups.
inline constexpr std::string_view kUnknownCommandName = "unknown";
// %4.4x pads to four lowercase hex digits, so 0x1A gives "unknown_Parameter(001a)".
inline constexpr std::string_view kUnknownParameter = "unknown_Parameter(%4.4x)";
inline constexpr std::string_view kAcknowledge = "Acknowledge";
inline constexpr std::string_view kAdapterResponse = "Adapter Response";
inline constexpr std::string_view kBinaryData = "Binary Data";
// The trailing space separates the prefix from whatever is appended after it.
inline constexpr std::string_view kUnknownCommand = "Unknown Command: ";
inline constexpr std::string_view kNotSupported = "not supported";
// Takes two strings; with kAdapterName first it reads "Kavadap 3 Message: " followed by the
// second.
inline constexpr std::string_view kAdapterMessageLine = "%s Message: %s";
inline constexpr std::string_view kAdapterName = "Kavadap 3";

// Selector codes of a GET_PARAMETER answer.
inline constexpr std::string_view kActualReadWrite = "actual_value_read_write";
inline constexpr std::string_view kActualReadOnly = "actual_value_read_only";
inline constexpr std::string_view kMinReadWrite = "min_value_read_write";
inline constexpr std::string_view kMinReadOnly = "min_value_read_only";
inline constexpr std::string_view kMaxReadWrite = "max_value_read_write";
inline constexpr std::string_view kMaxReadOnly = "max_value_read_only";
inline constexpr std::string_view kValueDoesNotExist = "value_does_not_exist";

// Event codes of the network adapter.
inline constexpr std::string_view kTxError = "TX Error";
inline constexpr std::string_view kRxError = "RX Error";
inline constexpr std::string_view kDoubleId = "Double ID";
inline constexpr std::string_view kKavnetError = "KAVNET Error";
inline constexpr std::string_view kRxOverrun = "RX Overrun";
inline constexpr std::string_view kUnknownId = "Unknown ID";
inline constexpr std::string_view kKavnetInit = "KAVNET Init";
inline constexpr std::string_view kAcknowledgeError = "Acknowledge Error";
inline constexpr std::string_view kMessageOverflow = "Message Overflow";
inline constexpr std::string_view kRecordTooLong = "Record too long";
inline constexpr std::string_view kRxFrameError = "RX Frame Error";
// The %d takes the code that matched none of the named events.
inline constexpr std::string_view kUnknownErrorCode = "Unknown Error Code %d";

// The on-line view.
inline constexpr std::string_view kOnlineRequest = "%s ID=%d";
inline constexpr std::string_view kOnlineInitialization = "Initialization";
// The order is the reverse of kOnlineRequest: the ID first, then the string.
inline constexpr std::string_view kOnlineCaption = "ID %d %s";
// The message text gives the display limit of 64 outputs.
inline constexpr std::string_view kOnlineTooManyOutputs =
    "Number of Outputs > 64. Only the first 64 Outputs can be displayed!";
inline constexpr std::string_view kOnlineUnknownInternalError = "unknown internal error";

// The zero offset teach-in.
inline constexpr std::string_view kTeachInTypeRequest = "GET_TYPE ID=%d";
inline constexpr std::string_view kTeachInConfigRequest = "GET_CONFIG_PARA ID=%d";
inline constexpr std::string_view kTeachInCommand = "SET_PARAMETER ID=%d TEACHIN_ZEROPOINT 0";
inline constexpr std::string_view kTeachInOffsetRequest = "GET_PARAMETER ID=%d ZEROPOINT_OFFSET 0";
inline constexpr std::string_view kTeachInTurnsRequest = "GET_PARAMETER ID=%d NUMBER_OF_TURNS 0";
inline constexpr std::string_view kTeachInScaledResRequest = "GET_PARAMETER ID=%d SCALED_ENCODER_RES 0";
inline constexpr std::string_view kTeachInTurnResRequest = "GET_PARAMETER ID=%d RESOLUTION_PER_TURN 0";
inline constexpr std::string_view kTeachInDisplayRequest = "GET_DISPLAY ID=%d";
// Takes two integers, the ID and then the new offset.
inline constexpr std::string_view kTeachInWriteOffset = "SET_PARAMETER ID=%d ZEROPOINT_OFFSET %d";
// Step texts of the teach-in, in German.
inline constexpr std::string_view kTeachInStep1 = "Bestimme Gerätetype und Softwareversion";
inline constexpr std::string_view kTeachInStep2 = "Bestimme Nullpunktverschiebung";
inline constexpr std::string_view kTeachInStep3 = "Bestimme Position und Auflösung";
// The %d takes the offset being written.
inline constexpr std::string_view kTeachInStep4 = "Setze den physikalischen Offset auf %d";
// A name and two version numbers, so "X", 1 and 2 give "X V1.2".
inline constexpr std::string_view kTeachInVersion = "%s V%d.%d";
inline constexpr std::string_view kTeachInTooOld1 = "Software ist zu alt";
inline constexpr std::string_view kTeachInTooOld2 = "Nullpunktverschiebung nicht veränderbar ";
inline constexpr std::string_view kTeachInIncremental = "Inkrementaler Geber hat keine Nullpunktverschiebung";
inline constexpr std::string_view kTeachInDone = "Position ist jetzt Null";
inline constexpr std::string_view kTeachInNotReleased = "Setzen des Nullpunkt nicht freigegeben";
inline constexpr std::string_view kTeachInWriteFailed = "Fehler bei Einstellung neuer Nullpunktverschiebung";

} // namespace kamdex
