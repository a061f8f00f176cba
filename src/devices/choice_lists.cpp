/*
 * Builds the texts of pick lists and messages: record-count choices filtered against the current
 * count, powers of two within a range, all language names, number texts, and sorted comma-joined
 * numbers, with a membership test for offered counts.
 */
#include "devices/choice_lists.h"

#include "image/param_values.h"

#include <algorithm>

namespace kamdex {

std::vector<std::pair<std::string, int>> RecordCountChoices(int current, std::initializer_list<TRecordCountOffer> offers,
                                                             bool onlyNotSmaller)
{
    std::vector<std::pair<std::string, int>> choices;
    // E.g. current 1000 with offers of counts 512 and 2048 and onlyNotSmaller yields only the
    // entry for 2048.
    for (const TRecordCountOffer& offer : offers)
        if (!onlyNotSmaller || current <= offer.count)
            choices.emplace_back(std::to_string(offer.shown), offer.count);
    return choices;
}

std::vector<std::string> PowersOfTwoTexts(uint32_t from, uint32_t to)
{
    std::vector<std::string> texts;
    // p is 64-bit, so doubling near the uint32_t maximum cannot wrap around and loop forever; to 0
    // gives an empty list.
    for (uint64_t p = 1; p <= to; p *= 2)
        if (p >= from)
            texts.push_back(std::to_string(p));
    return texts;
}

std::vector<std::string> AllLanguageNames()
{
    std::vector<std::string> names;
    for (int l = 0; l < kLanguageCount; ++l)
        names.emplace_back(LanguageName(l));
    return names;
}

std::vector<std::string> NumberTexts(std::initializer_list<int> numbers)
{
    std::vector<std::string> texts;
    for (const int n : numbers)
        texts.push_back(std::to_string(n));
    return texts;
}

std::string JoinSorted(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    // The separator goes before each number but the first, and an empty vector gives an empty
    // string.
    for (const int n : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

bool Offers(const std::vector<int>& counts, int count)
{
    return std::find(counts.begin(), counts.end(), count) != counts.end();
}

} // namespace kamdex
