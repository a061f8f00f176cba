#pragma once
#include "devices/eight_byte_record.h"
#include "image/qarn_filter.h"

namespace kamdex {

// The multiturn controller: the encoder word keeps the resolution per turn, the number of turns is
// a power of two, and the count range (turns x resolution) is not stored. Eight-byte records keep
// program and output in one byte and 24-bit values; the zero shift has 24 bits; two-byte direction
// masks set the turning direction of every output. Names are never stored.
class TQarnMTRFilter : public TQarnFilter {
public:
    TQarnMTRFilter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarnMTRFilter"; }

    // Resolution per turn x number of turns.
    uint32_t GetCountRange() const override;
    // Sets the resolution per turn that gives the count range with the current number of turns.
    void SetCountRange(uint32_t value) override;
    // "Geberauflösung" is the resolution per turn.
    uint32_t GetEncoderResolution() const override;
    void SetEncoderResolution(uint32_t value) override;
    // Bits 0..12 of the encoder word.
    uint32_t GetResolutionPerTurn() const;
    void SetResolutionPerTurn(uint32_t value);
    // Bytes 27..31 hold the fieldbus block while the fieldbus flag is set: the largest number of
    // turns and of increments per turn are absent then.
    uint32_t GetMaxTurns() const override;
    void SetMaxTurns(uint32_t value) override;
    uint32_t GetMaxIncrementsPerTurn() const override;
    void SetMaxIncrementsPerTurn(uint32_t value) override;
    uint32_t GetZeroOffset() const override;
    void SetZeroOffset(uint32_t value) override;
    bool GetStoreNames() const override;
    void SetStoreNames(bool store) override;
    bool GetDirectionOutputs() const override;
    uint32_t GetPositionRange() const override;

    void ReadDirections() override;
    void WriteDirections() override;
    RecordKind SelectRecord(int record) override;
    int RecordProgram() const override;
    int RecordOutput() const override;
    uint32_t RecordOn() const override;
    uint32_t RecordOff() const override;
    uint32_t RecordValueLimit() const override;
    void WriteCamRecord(int program, int output, uint32_t off, uint32_t on) override;
    void WriteDeadTimeRecord(int program, int output, int mode, uint32_t off, uint32_t on) override;
    // One record keeps both dead times.
    int DeadTimeRecordsFor(int, uint32_t, uint32_t) const override { return 1; }
    void ImageToModel() override;

    TConfigParamProps GetParamProps(int id) override;
    std::vector<std::pair<std::string, int>> RecordCountChoices() const override;

private:
    TEightByteRecord Selected() const;
    void PutRecord(uint8_t head, int program, int output, uint32_t on, uint32_t off);
    // The bytes of each direction mask and the outputs they hold.
    int MaskBytes() const;
    int MaskOutputs() const;
};

// QARN 9 MT: the multiturn controller without fieldbus block.
class TQarn9MTFilter : public TQarnMTRFilter {
public:
    TQarn9MTFilter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn9MTFilter"; }

    TConfigParamProps GetParamProps(int id) override;
    std::vector<std::pair<std::string, int>> RecordCountChoices() const override;
};

} // namespace kamdex
