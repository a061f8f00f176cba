/*
 * Keeps the logic records in a map ordered by program, number, module and kind, and adds their
 * count to the records the base class already uses. Adding, removing, replacing and clearing
 * records each call NotifyUsageChanged so the record count is refreshed. Adding, removing and
 * replacing also mark the model modified. Every lookup checks the key range before narrowing to
 * the stored key types.
 */
#include "model/logic_nsw.h"

namespace kamdex {

namespace {

// A key that no record can have: numbers outside the stored ranges find nothing.
bool FitsKey(int program, int number, int module, int kind)
{
    // The key fields are 16 and 8 bits wide, so narrowing without this check would alias: program
    // 65537 would become 1 and find program 1's record.
    return program >= 0 && program <= 0xFFFF && number >= 0 && number <= 0xFFFF && module >= 0
           && module <= 0xFF && kind >= 0 && kind <= 0xFF;
}

} // namespace

int TLogicNSW::UsedRecordCount() const
{
    return TDrehrichtungNSW::UsedRecordCount() + LogicRecordCount();
}

void TLogicNSW::ClearAll()
{
    if (!logicRecords_.empty()) {
        logicRecords_.clear();
        // Usage is only reported when records were actually removed; the base class is cleared in
        // either case.
        NotifyUsageChanged();
    }
    TDrehrichtungNSW::ClearAll();
}

bool TLogicNSW::AddLogicRecord(const TLogicRecord& record)
{
    // On a duplicate key, emplace keeps the existing record and nothing is notified or marked
    // modified.
    if (!logicRecords_.emplace(record.Key(), record).second)
        return false;
    NotifyUsageChanged();
    SetModified(true);
    return true;
}

int TLogicNSW::LogicRecordSize() const
{
    return 8;
}

const TLogicRecord* TLogicNSW::FindLogicRecord(int program, int number, int module, int kind) const
{
    if (!FitsKey(program, number, module, kind))
        return nullptr;
    const auto at = logicRecords_.find({static_cast<uint16_t>(program), static_cast<uint16_t>(number),
                                        static_cast<uint8_t>(module), static_cast<uint8_t>(kind)});
    return at == logicRecords_.end() ? nullptr : &at->second;
}

std::vector<const TLogicRecord*> TLogicNSW::LogicRecordsAt(int program, int number) const
{
    std::vector<const TLogicRecord*> records;
    if (!FitsKey(program, number, 0, 0))
        return records;
    // Module 0 and kind 0 give the smallest key for this program and number, so the loop starts at
    // its first record and stops at the first key with another program or number.
    const TLogicRecordKey first{static_cast<uint16_t>(program), static_cast<uint16_t>(number), 0, 0};
    for (auto at = logicRecords_.lower_bound(first);
         at != logicRecords_.end() && std::get<0>(at->first) == program && std::get<1>(at->first) == number; ++at)
        records.push_back(&at->second);
    return records;
}

const TLogicRecord* TLogicNSW::FindLogicRecordForCurrent(int kind) const
{
    return FindLogicRecord(CurrentProgram(), CurrentOutput(), CurrentModule(), kind);
}

bool TLogicNSW::RemoveLogicRecord(const TLogicRecord& record)
{
    if (logicRecords_.erase(record.Key()) == 0)
        return false;
    NotifyUsageChanged();
    SetModified(true);
    return true;
}

void TLogicNSW::ReplaceLogicRecord(const TLogicRecord& record)
{
    // Usage is reported and the model marked modified even when the new record equals the old one.
    logicRecords_.insert_or_assign(record.Key(), record);
    NotifyUsageChanged();
    SetModified(true);
}

bool TLogicNSW::HasLogic(int program, int output, int module) const
{
    // Output records and marker records are both looked up, because either kind counts as logic
    // for the output.
    return FindLogicRecord(program, output, module, kLogicTargetOutput)
           || FindLogicRecord(program, output, module, kLogicTargetMarker);
}

} // namespace kamdex
