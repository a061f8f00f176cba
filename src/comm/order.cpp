/*
 * Looks up a result code's message and falls back for codes outside the table.
 */
#include "comm/order.h"

#include "comm/link_texts.h"

#include <iterator>

namespace kamdex {

std::string ResultText(int code)
{
    // Negative codes also get the fallback.
    if (code >= 0 && code < static_cast<int>(std::size(kResultTexts)))
        return std::string(kResultTexts[code]);
    return std::string(kResultUnknown);
}

} // namespace kamdex
