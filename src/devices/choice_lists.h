#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kamdex {

// A record count a model offers and the number the configuration page shows for it.
struct TRecordCountOffer {
    int count;
    int shown;
};

// The record count choices of a pick list: each shown text with the record count it stands for.
// With `onlyNotSmaller` a count is offered only while the current record count is at most that
// count, so the list never offers a size smaller than the current one.
std::vector<std::pair<std::string, int>> RecordCountChoices(int current, std::initializer_list<TRecordCountOffer> offers,
                                                             bool onlyNotSmaller);

// The powers of two from `from` up to `to`, as texts.
std::vector<std::string> PowersOfTwoTexts(uint32_t from, uint32_t to);

// The names of all ten languages.
std::vector<std::string> AllLanguageNames();

// The numbers in ascending order, joined by ", " (for messages that list what a model offers).
std::string JoinSorted(std::vector<int> numbers);
// Whether a list of offered counts holds a count.
bool Offers(const std::vector<int>& counts, int count);

// Numbers as the texts of a pick list.
std::vector<std::string> NumberTexts(std::initializer_list<int> numbers);

} // namespace kamdex
