// Parses arbitrary logic record texts as the logic editor and the command language do. A text
// that is refused says why. A record that is taken is shown, and packed into the seven bytes of
// SET_LOGIC where the bytes can hold it: unpacking those bytes gives the same operands, operators,
// target, trigger and delay, and packing again the same bytes.
#include "base/error.h"
#include "comm/logic_bytes.h"
#include "fuzz_support.h"
#include "model/logic_record.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace kamdex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TLogicRecord record;
    try {
        record = TLogicRecord::CreateFromText(text);
    } catch (const KamdexError& e) {
        FUZZ_CHECK(!std::string_view(e.what()).empty());
        return 0;
    }
    FUZZ_CHECK(!record.GetText().empty());

    TLogicBytes bytes;
    try {
        bytes = PackLogicRecord(record);
    } catch (const KamdexError& e) {
        FUZZ_CHECK(!std::string_view(e.what()).empty());
        return 0;
    }
    const TLogicRecord unpacked = UnpackLogicRecord(bytes);
    FUZZ_CHECK(PackLogicRecord(unpacked) == bytes);
    FUZZ_CHECK(unpacked.Kind == record.Kind && unpacked.Number == record.Number && unpacked.Negated == record.Negated);
    FUZZ_CHECK(unpacked.Trigger == record.Trigger && unpacked.Delay == record.Delay);
    FUZZ_CHECK(unpacked.Operators == record.Operators);
    // Inputs behind an operator travel; their numbers from 1 up.
    for (int k = 0; k < TLogicRecord::kOperandCount; ++k) {
        if (k > 0 && record.Operators[static_cast<size_t>(k - 1)] == kOperatorNone)
            continue;
        const TLogicOperand& sent = record.Operands[static_cast<size_t>(k)];
        const TLogicOperand& back = unpacked.Operands[static_cast<size_t>(k)];
        FUZZ_CHECK(back.Type == sent.Type && back.Number == std::max(sent.Number, 1));
    }
    return 0;
}
