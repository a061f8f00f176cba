/*
 * Adjusts the base QARN filter for QARN 1: the record count parameter gets its own category, and
 * its choices depend on whether names take records.
 */
#include "devices/qarn1_filter.h"

#include "devices/choice_lists.h"

namespace kamdex {

namespace {

constexpr uint8_t kRecordCountCategory = 2;

} // namespace

// The second number of each pair is the count offered; with names stored each one is lower than
// the size.
std::vector<std::pair<std::string, int>> TQarn1Filter::RecordCountChoices() const
{
    // With names stored the smallest size is offered as 54, not as 120 - 64.
    if (NamesTakeRecords())
        return kamdex::RecordCountChoices(RecordCount(), {{120, 54}, {500, 436}, {1000, 936}, {2000, 1936}}, true);
    return kamdex::RecordCountChoices(RecordCount(), {{120, 120}, {500, 500}, {1000, 1000}, {2000, 2000}}, true);
}

TConfigParamProps TQarn1Filter::GetParamProps(int id)
{
    TConfigParamProps p = TQarnFilter::GetParamProps(id);
    if (id == kParamRecordCount)
        p.Category = kRecordCountCategory;
    return p;
}

} // namespace kamdex
