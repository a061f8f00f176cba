// Parses arbitrary cam lines as the cam editor does. The first byte says whether angle-time cams
// are allowed (bit 0), the next three give the largest position. The cams a line leaves are
// sorted by their on position without two on the same position, and their text reads back to the
// same cams without an error.
#include "fuzz_support.h"
#include "model/cam_list.h"
#include "model/cam_text_parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kamdex;

namespace {

void CheckTokens(std::string_view text)
{
    const auto tokens = TokenizeCamText(text);
    FUZZ_CHECK(!tokens.empty() && tokens.back().kind == TCamTokenKind::End);
    int position = 0;
    for (const auto& token : tokens) {
        FUZZ_CHECK(token.position >= position && token.position <= static_cast<int>(text.size()) + 1);
        position = token.position;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const bool angleTime = data[0] & 1;
    const uint32_t maxPosition = (uint32_t{data[1]} << 16) | (uint32_t{data[2]} << 8) | data[3];
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    CheckTokens(text);

    TCamList list;
    list.SetMaxPosition(maxPosition);
    list.SetAngleTimeAllowed(angleTime);
    list.SetText(text);
    const auto& cams = list.Cams();
    for (size_t i = 1; i < cams.size(); ++i)
        FUZZ_CHECK(cams[i - 1].On < cams[i].On);
    for (const TCam& cam : cams)
        FUZZ_CHECK(angleTime || !cam.IsAngleTime());

    TCamList again;
    again.SetMaxPosition(maxPosition);
    again.SetAngleTimeAllowed(angleTime);
    again.SetText(list.GetText());
    FUZZ_CHECK(again.ErrorCount() == 0);
    FUZZ_CHECK(again.Cams() == cams);
    return 0;
}
