#pragma once
#include "model/dtc_nsw.h"

#include <array>
#include <string>

namespace kamdex {

// Adds output names (at most 32 characters, outputs 1..512) and input descriptions (at most 128
// characters, 0..256). While CountNames is set, names cost records: a name of n characters takes
// n div (CharsPerNameRecord + 1) + 1 records.
class TNamenNSW : public TDTCNSW {
public:
    static constexpr size_t kNameLength = 32;
    static constexpr size_t kInputTextLength = 128;
    static constexpr int kInputTexts = 257;

    using TDTCNSW::TDTCNSW;

    int UsedRecordCount() const override;
    void ClearAll() override;
    void SetStoreNames(bool store) override;
    bool GetStoreNames() const override;

    // Empty for an output outside 1..512.
    std::string GetOutputName(int output) const;
    // Keeps the first 32 characters; ignored for an output outside 1..512.
    void SetOutputName(int output, const std::string& name);
    std::string GetInputText(int input) const;
    void SetInputText(int input, const std::string& text);

    bool CountNames() const { return countNames_; }
    void SetCountNames(bool count);
    int CharsPerNameRecord() const { return charsPerNameRecord_; }
    void SetCharsPerNameRecord(int chars);
    // Records the names need; 0 while names do not count.
    int NameRecordCount() const { return countNames_ ? static_cast<int>(nameRecords_) : 0; }
    int NameRecordsFor(const std::string& name) const;

private:
    void RecountNames();

    bool storeNames_ = false;
    bool countNames_ = false;
    int charsPerNameRecord_ = 6;
    long nameRecords_ = 0;      // of every name, whether counted or not
    std::array<std::string, kMaxOutputs + 1> names_;
    std::array<std::string, kInputTexts> inputTexts_;
};

} // namespace kamdex
