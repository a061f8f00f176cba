/*
 * Turns a record given as hexadecimal text into the line the manual command page shows. ReadHex
 * joins every positional word, drops the blanks and converts digit pairs to bytes. RunDescribe
 * checks the shape: an address byte, a length byte, that many data bytes and an optional checksum
 * byte. It then builds the record from the bytes without the checksum and prints its description.
 */
#include "base/error.h"
#include "base/hex_digit.h"
#include "cli/verbs.h"
#include "comm/answer_describer.h"
#include "comm/texts.h"

#include <ostream>

namespace kamdex::cli {

namespace {

// The bytes of hexadecimal text, pairs of digits with or without blanks between them.
std::vector<uint8_t> ReadHex(const std::vector<std::string>& words)
{
    // Only the space character is dropped; any other character goes on to the digit check and is
    // refused there.
    std::string digits;
    for (const auto& word : words)
        for (const char ch : word)
            if (ch != ' ')
                digits += ch;
    // An odd digit count is refused before any pair is converted.
    if (digits.size() % 2 != 0)
        throw TUsageError{"the record must be given as pairs of hexadecimal digits"};
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigitValue(digits[i]);
        const int low = HexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0)
            throw TUsageError{"\"" + digits.substr(i, 2) + "\" is not a hexadecimal byte"};
        // For example, "D2" gives 13 * 16 + 2 = 210.
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

int RunDescribe(const TArgs& args, TContext& c)
{
    const auto bytes = ReadHex(args.Positional());
    // bytes[0] is the address and bytes[1] the length.
    if (bytes.size() < 2)
        throw TUsageError{"a record has at least an address and a length"};
    const size_t length = bytes[1];
    // The length byte is checked against the record's largest data length before the byte count is
    // compared.
    if (length > static_cast<size_t>(TKAVNETDaten::kMaxDataLength))
        throw KamdexError(std::string(kKavRecLengthWrong));
    // For example, a length byte of 3 accepts 5 bytes in all (no checksum) or 6 (with one).
    if (bytes.size() != length + 2 && bytes.size() != length + 3)
        throw TUsageError{"the length byte announces " + std::to_string(length) + " data bytes, but "
                          + std::to_string(bytes.size() - 2) + " bytes follow it"};
    // first(length + 2) leaves out a trailing checksum byte, which is therefore never checked.
    const auto record = TKAVNETDaten::FromWire(std::span(bytes).first(length + 2));
    c.out << DescribeAnswer(record) << '\n';
    return 0;
}

} // namespace

TVerb DescribeVerb()
{
    return {"describe", "describe HEX...", "describe a record received from a device as one line of text",
            "HEX is the record as hexadecimal bytes: address, length L and the L data bytes, e.g.\n"
            "\"53 07 0B 04 00 08 04 D2\"; a trailing record checksum is accepted and not checked.\n"
            "Prints the line the manual command page shows for it.",
            {}, RunDescribe};
}

} // namespace kamdex::cli
