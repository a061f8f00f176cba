#pragma once
#include "model/drehrichtung_nsw.h"
#include "model/logic_record.h"

#include <map>
#include <tuple>
#include <vector>

namespace kamdex {

// Adds the logic records: at most one per (Program, Number, Module, Kind), each taking one record.
class TLogicNSW : public TDrehrichtungNSW {
public:
    using TLogicRecordKey = std::tuple<uint16_t, uint16_t, uint8_t, uint8_t>;
    using TLogicRecords = std::map<TLogicRecordKey, TLogicRecord>;

    using TDrehrichtungNSW::TDrehrichtungNSW;

    int UsedRecordCount() const override;
    void ClearAll() override;
    // Adds the record unless one with its key exists; answers whether it was added.
    bool AddLogicRecord(const TLogicRecord& record) override;
    int LogicRecordSize() const override;

    const TLogicRecord* FindLogicRecord(int program, int number, int module, int kind) const;
    // The record of the selected program, output and module.
    const TLogicRecord* FindLogicRecordForCurrent(int kind) const;
    // Removes the record with the key of `record`; answers whether there was one.
    bool RemoveLogicRecord(const TLogicRecord& record);
    // Puts the record in place of the one with its key, or adds it.
    void ReplaceLogicRecord(const TLogicRecord& record);
    // Whether an output or marker record exists for the output in a program and module.
    bool HasLogic(int program, int output, int module) const;
    // The records of a program and number, every module and kind, in key order.
    std::vector<const TLogicRecord*> LogicRecordsAt(int program, int number) const;
    // Every record, in the order of program, number, module and kind.
    const TLogicRecords& LogicRecords() const { return logicRecords_; }
    int LogicRecordCount() const { return static_cast<int>(logicRecords_.size()); }

private:
    TLogicRecords logicRecords_;
};

} // namespace kamdex
