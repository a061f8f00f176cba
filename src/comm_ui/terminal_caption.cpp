/*
 * Maps a link address to the caption of its terminal window. Single addresses are checked first,
 * then six blocks of sixteen addresses each, which are named by a prefix plus the offset within
 * the block. For example, 37 lies in the block 32..47 and gives "Term 4, NSW 5". Addresses 64..79,
 * those above 127, and any other unmatched address get the plain "Terminal".
 */
#include "comm_ui/terminal_caption.h"

#include "comm_ui/texts.h"

#include <array>
#include <string_view>

namespace kamdex::comm_ui {

namespace {

struct TSingleAddress {
    int address;
    std::string_view caption;
};

constexpr std::array<TSingleAddress, 8> kSingles = {{
    {0, kTerminalRs232}, {1, kTerminalAdapter}, {2, kTerminalGwIbs}, {3, kTerminalGwProfibus},
    {4, kTerminalGwDeviceNet}, {5, kTerminalConcentrator}, {11, kTerminalGw232}, {254, kTerminalInterBus},
}};

// A block of sixteen addresses named by a prefix and the number within the block.
struct TAddressBlock {
    // The block covers first through first + 15.
    int first;
    std::string_view prefix;
};

constexpr std::array<TAddressBlock, 6> kBlocks = {{
    {16, kTerminalGateway}, {32, kTerminalTerm4}, {48, kTerminalFirstTerm},
    {80, kTerminalDevice}, {96, kTerminalSecondTerm}, {112, kTerminalThirdTerm},
}};

} // namespace

std::string TerminalCaption(int address)
{
    for (const auto& single : kSingles)
        if (single.address == address)
            return std::string(single.caption);
    for (const auto& block : kBlocks)
        if (address >= block.first && address < block.first + 16)
            return std::string(block.prefix) + std::to_string(address - block.first);
    return std::string(kTerminalOther);
}

} // namespace kamdex::comm_ui
