#pragma once
#include <string>

namespace kamdex {

// Event codes the network adapter reports in telegrams with command code 48 (code in A0).
namespace adapter {
inline constexpr int TxError = 40;
inline constexpr int RxError = 41;
inline constexpr int DoubleId = 42;
inline constexpr int KavnetError = 43;
inline constexpr int RxOverrun = 44;
inline constexpr int UnknownId = 48;
inline constexpr int KavnetInit = 190;
inline constexpr int AcknowledgeError = 191;
inline constexpr int KavnetInitAgain = 192;
inline constexpr int MessageOverflow = 193;
inline constexpr int RecordTooLong = 194;
inline constexpr int RxFrameError = 195;
} // namespace adapter

// The text of an adapter event code; "Unknown Error Code %d" for a code without one.
std::string AdapterMessageText(int code);

} // namespace kamdex
