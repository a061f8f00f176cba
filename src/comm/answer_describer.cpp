/*
 * Turns a received KAVNET record into one line of text. DescribeAnswer first handles empty
 * records, the adapter ident address, non-telegram data and adapter messages. It then looks the
 * command code up in a table that BuildFormats creates once. Each table entry picks a layout: the
 * name alone, the name with a decoded logic record, or the name with values produced by a
 * per-command function. The helpers decode bytes, words, 24-bit positions, name characters and hex
 * or binary dumps, and DecodeMaxPara is shared with the GET_MAXPARA entry.
 */
#include "comm/answer_describer.h"

#include "base/format.h"
#include "base/text.h"
#include "comm/adapter_message.h"
#include "comm/command_table.h"
#include "comm/logic_bytes.h"
#include "comm/parameter_table.h"
#include "comm/texts.h"
#include "image/device_table.h"

#include <functional>
#include <map>

namespace kamdex {

namespace {

using C = Command;

// How the line of a telegram answer is built.
enum class Layout {
    Values,     // name, blank, values, " ID=" and the ID
    NameOnly,   // the command name alone
    Logic,      // name, blank, " ID=" and the ID, blank, the logic record's text
};

using TValues = std::function<std::string(const TKAVNETDaten&)>;

// values is called only for the Values layout. It is left null for the NameOnly and Logic layouts.
struct TAnswerFormat {
    Layout layout = Layout::Values;
    TValues values;
};

// Positions of devices with more than 65536 steps carry bits 16..23 in an extra argument.
uint32_t WithHighByte(const TKAVNETDaten& r, int word, int high, int shortCount)
{
    const uint32_t low = r.ArgumentWord(word);
    // shortCount is the telegram count that has no extra argument. Any other count ORs in the high
    // byte: a word of 0x1170 with a high byte of 1 gives 0x11170, which is 70000.
    return r.TelegramCount() != shortCount ? low | (static_cast<uint32_t>(r.Argument(high)) << 16) : low;
}

// The arguments A0 .. A(n−3), each formatted and followed by a blank.
std::string EachArgument(const TKAVNETDaten& r, const std::function<std::string(uint8_t)>& format)
{
    // Each argument is followed by a blank, so a non-empty result ends with one.
    std::string text;
    for (int i = 0; i < r.ArgumentCount(); ++i)
        text += format(r.Argument(i)) + " ";
    return text;
}

std::string Hex(uint8_t b)
{
    // Gives two upper-case hex digits, so 10 becomes "0A".
    return Sprintf("%2.2X", b);
}

std::string Binary(uint8_t b)
{
    // Writes the most significant bit first, so 5 becomes "00000101".
    std::string digits;
    for (int bit = 7; bit >= 0; --bit)
        digits += (b >> bit) & 1 ? '1' : '0';
    return digits;
}

// The eight name characters A0..A7 as the device sends them (ISO-8859-1); a zero byte ends them.
std::string NameCharacters(const TKAVNETDaten& r)
{
    std::string latin1;
    // At most eight characters are taken, and a zero byte stops the loop earlier.
    for (int i = 0; i < 8 && r.Argument(i) != 0; ++i)
        latin1 += static_cast<char>(r.Argument(i));
    return Latin1ToUtf8(latin1);
}

std::string Byte(const TKAVNETDaten& r)
{
    return Sprintf("%d", r.Argument(0));
}

// Maps each command code to its format. Codes without an entry fall back in DescribeAnswer to the
// unknown-command hex dump.
std::map<int, TAnswerFormat> BuildFormats()
{
    std::map<int, TAnswerFormat> f;
    const auto code = [](C c) { return static_cast<int>(c); };
    // Gives the on point and off point, each with its high byte in A6 or A7 unless the count is 8,
    // followed by the word at A4.
    const auto camPoints = [](const TKAVNETDaten& r) {
        return Sprintf("%d %d %d", WithHighByte(r, 0, 6, 8), WithHighByte(r, 2, 7, 8), r.ArgumentWord(4));
    };
    f[code(C::GetOutput)] = {Layout::Values, [](const TKAVNETDaten& r) { return EachArgument(r, Hex); }};
    f[code(C::GetNextCam)] = {Layout::Values, camPoints};
    f[code(C::GetBackCam)] = {Layout::Values, camPoints};
    f[code(C::GetIdleTime)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%d %d", r.ArgumentWord(0), r.ArgumentWord(2));
    }};
    f[code(C::GetType)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return std::string(LongName(TypeCodeToIndex(r.Argument(0))));
    }};
    f[code(C::GetMaxPara)] = {Layout::Values, [](const TKAVNETDaten& r) {
        const TMaxPara m = DecodeMaxPara(r);
        return Sprintf("%d %d %d %d %d", m.programs, m.outputs, m.largestEncoderValue, m.largestDeadTime,
                       m.axes);
    }};
    f[code(C::GetPosition)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%d", WithHighByte(r, 0, 2, 4));
    }};
    f[code(C::GetSpeed)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%d", r.ArgumentWord(0));
    }};
    f[code(C::GetStatus)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%d %d %d %d", r.Argument(0), r.Argument(1), r.Argument(2), r.Argument(3));
    }};
    f[code(C::GetConfigPara)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%d %d %d %d %d", r.Argument(0), r.Argument(1), r.ArgumentWord(2), r.Argument(4),
                       r.Argument(5));
    }};
    f[code(C::GetSystemPara)] = {Layout::Values, [](const TKAVNETDaten&) { return std::string(kNotSupported); }};
    f[code(C::GetOutName)] = {Layout::Values, NameCharacters};
    f[code(C::GetDisplay)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%d %d %d %d", r.Argument(0), r.Argument(1), r.ArgumentWord(2), WithHighByte(r, 4, 6, 8));
    }};
    // The SET_ commands but SET_PARAMETER answer with one acknowledge byte.
    for (int c = code(C::SetCamNew); c <= code(C::SetGatewayId); ++c)
        f[c] = {Layout::Values, Byte};
    for (const C c : {C::SetCamChangeMT, C::SetOutputName, C::SetOutputMatte})
        f[code(c)] = {Layout::Values, Byte};
    // This entry comes after the loops, so it replaces any Byte entry they made for the same code.
    f[code(C::SetParameter)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%s %d", ParameterName(static_cast<int>(r.ArgumentWord(0))), r.Argument(2));
    }};
    // An empty value string leaves only the name, the blanks and the ID.
    f[code(C::GetOutputMatte)] = {Layout::Values, [](const TKAVNETDaten&) { return std::string(); }};
    f[code(C::GetProtRec)] = {Layout::NameOnly, nullptr};
    f[code(C::GetGearPara)] = {Layout::NameOnly, nullptr};
    f[code(C::GetLogic)] = {Layout::Logic, nullptr};
    f[code(C::GetDataExist)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%d %d", r.Argument(0), r.Argument(1));
    }};
    f[code(C::GetGatewayId)] = {Layout::Values, Byte};
    // The word at A0 is the parameter, A2 the selector, and the long from A3 on is printed as a
    // signed value.
    f[code(C::GetParameter)] = {Layout::Values, [](const TKAVNETDaten& r) {
        return Sprintf("%s %s %d", ParameterName(static_cast<int>(r.ArgumentWord(0))),
                       std::string(SelectorText(r.Argument(2))), static_cast<int32_t>(r.ArgumentLong(3)));
    }};
    f[code(C::GetOutputName)] = {Layout::Values, NameCharacters};
    f[code(C::GetInput)] = {Layout::Values, [](const TKAVNETDaten& r) { return EachArgument(r, Binary); }};
    return f;
}

std::string LogicText(const TKAVNETDaten& r)
{
    // The logic bytes start zeroed and are filled from A0 on, one per byte of the record.
    TLogicBytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = r.Argument(static_cast<int>(i));
    // Shown in the device's own numbering, whatever module the logic editor shows.
    return UnpackLogicRecord(bytes).GetText(TLogicDisplayContext{});
}

} // namespace

std::string DescribeAnswer(const TKAVNETDaten& r)
{
    // An empty record is checked first, before its address or telegram shape is looked at.
    if (r.Length() == 0)
        return std::string(kAcknowledge);
    if (r.Address() == TKAVNETDaten::kAdapterIdentAddress)
        return std::string(kAdapterResponse);
    if (!r.IsTelegram())
        return std::string(kBinaryData);

    const int code = r.CommandCode();
    // Adapter messages are described from A0 through the adapter table and never reach the command
    // table.
    if (code == Code(C::AdapterMessage))
        return Sprintf(kAdapterMessageLine, std::string(kAdapterName), AdapterMessageText(r.Argument(0)));

    // The table is built once, on the first call.
    static const std::map<int, TAnswerFormat> formats = BuildFormats();
    const auto it = formats.find(code);
    if (it == formats.end())
        return std::string(kUnknownCommand) + EachArgument(r, Hex);

    const std::string name(CommandName(code));
    const int address = r.Address();
    // A device address is shown relative to the base, so base+3 reads "ID=3". Lower addresses are
    // shown as they are.
    const int id = address >= TKAVNETDaten::kDeviceAddressBase ? address - TKAVNETDaten::kDeviceAddressBase
                                                               : address;
    const std::string idText = Sprintf(" ID=%d", id);
    switch (it->second.layout) {
    case Layout::NameOnly: return name;
    case Layout::Logic: return name + " " + idText + " " + LogicText(r);
    case Layout::Values: break;
    }
    // For the Values layout, the line is the name, a blank, the values and then " ID=n".
    return name + " " + it->second.values(r) + idText;
}

TMaxPara DecodeMaxPara(const TKAVNETDaten& r)
{
    TMaxPara m;
    m.programs = r.Argument(0);
    m.outputs = r.Argument(1);
    // A2 gives bits 16..23 and the word at A3 the low 16 bits: A2 = 1 with a word of 0x86A0 gives
    // 0x186A0, which is 100000.
    m.largestEncoderValue = (static_cast<uint32_t>(r.Argument(2)) << 16) | r.ArgumentWord(3);
    m.largestDeadTime = static_cast<int>(r.ArgumentWord(5));
    m.axes = r.Argument(7);
    return m;
}

} // namespace kamdex
