#pragma once
#include "image/qarn_filter.h"

namespace kamdex {

// QARN 9: the base layout with five-byte records (program and output, on and off as words) and
// an encoder word of its own: bit 15 tells "incremental(24V)" from "absolute parallel", bits 0..14
// hold the count range.
class TQarn9Filter : public TQarnFilter {
public:
    TQarn9Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn9Filter"; }

    int GetEncoderType() const override;
    void SetEncoderType(int type) override;
    // 0 in the item means 65536.
    uint32_t GetCountRange() const override;
    // Only with "incremental(24V)".
    void SetCountRange(uint32_t value) override;
    uint32_t GetEncoderResolution() const override;
    void SetEncoderResolution(uint32_t value) override;

    bool IsRecordEmpty(int record) const override;
    int RecordOutput() const override;
    uint32_t RecordOn() const override;
    uint32_t RecordOff() const override;
    uint32_t RecordValueLimit() const override;
    void WriteCamRecord(int program, int output, uint32_t off, uint32_t on) override;
    // The switch-on dead time in both words; where the mode keeps on and off apart (or they
    // differ), the switch-off value + 2048 in a second record.
    void WriteDeadTimeRecord(int program, int output, int mode, uint32_t off, uint32_t on) override;

    TConfigParamProps GetParamProps(int id) override;
    std::vector<std::pair<std::string, int>> RecordCountChoices() const override;

private:
    void PutRecord(int program, int output, uint32_t on, uint32_t off);
};

} // namespace kamdex
