/*
 * Implements the parse verb. It joins all positional words with single blanks into one command
 * text and parses it into a record. The record is then prepared for sending, and two lines are
 * printed: the record as it goes out, then its telegram bytes, both as hex.
 */
#include "cli/verbs.h"
#include "comm/command_parser.h"

#include <ostream>

namespace kamdex::cli {

namespace {

std::string HexLine(const std::vector<uint8_t>& bytes)
{
    // Each byte becomes two upper-case digits, from its high and low nibble, separated by blanks:
    // {0x0A, 0xFF} gives "0A FF", and an empty vector gives an empty line.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string line;
    for (const uint8_t b : bytes) {
        if (!line.empty())
            line += ' ';
        line += kDigits[b >> 4];
        line += kDigits[b & 0x0F];
    }
    return line;
}

int RunParse(const TArgs& args, TContext& c)
{
    if (args.Positional().empty())
        throw TUsageError{"a command text is needed"};
    std::string text;
    for (const auto& word : args.Positional())
        text += (text.empty() ? "" : " ") + word;
    TKAVNETDaten record = ParseCommand(text);
    // The record is prepared before its bytes are read, so the output shows the bytes as they
    // leave, with the checksum the help mentions.
    record.PrepareForSending();
    c.out << HexLine(record.WireBytes()) << '\n' << "telegram: " << HexLine(record.DataBytes()) << '\n';
    return 0;
}

} // namespace

TVerb ParseVerb()
{
    return {"parse", "parse TEXT", "turn a command text into the record and telegram sent to a device",
            "TEXT is one command line, e.g. \"GET_TYPE ID=0\" (several words are joined by blanks).\n"
            "Prints the record as it goes out in adapter mode (address, length, data, checksum;\n"
            "a text without ID goes to address 80), then \"telegram: \" and the bytes that go out\n"
            "in direct mode, as upper-case hexadecimal bytes. A text that is no command prints\n"
            "the parser's message on stderr and exits 1.",
            {}, RunParse};
}

} // namespace kamdex::cli
