#pragma once
#include "devices/eight_byte_record.h"
#include "image/qarn_filter.h"

namespace kamdex {

// QARN 32: a header of its own without header sum, output names of 30 characters in a fixed
// area, and eight-byte records (program, output, on and off as 24-bit values) from address 1024.
// The length rule of its type sizes the image as if the records started at 0: records beyond the
// image are never read, a record count whose records a saved image could not hold is limited to
// one it holds, and a save that needs more records fails.
class TQarn32Filter : public TQarnFilter {
public:
    TQarn32Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn32Filter"; }

    uint32_t GetCountRange() const override;
    void SetCountRange(uint32_t value) override;
    int GetEncoderType() const override;
    void SetEncoderType(int type) override;
    // The count range for "absolute parallel", "SSI singleturn" and "DSI"; the word at 10 else.
    uint32_t GetEncoderResolution() const override;
    void SetEncoderResolution(uint32_t value) override;
    bool GetRunControl() const override;
    void SetRunControl(bool on) override;
    bool GetStoreNames() const override;
    void SetStoreNames(bool store) override;

    bool IsRecordEmpty(int record) const override;
    // Records beyond the end of the image are empty.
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
    void WriteNames() override;
    void ReadNames() override;
    void ImageToModel() override;

    TConfigParamProps GetParamProps(int id) override;

private:
    TEightByteRecord Selected() const;
    void PutRecord(uint8_t head, int output, uint32_t on, uint32_t off);
    // The records that lie within the image.
    int RecordsInImage() const;

protected:
    // Only the records within the image are read.
    int ReadableRecords() const override;
};

} // namespace kamdex
