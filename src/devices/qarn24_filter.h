#pragma once
#include "image/qarn_filter.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kamdex {

// The eight-byte record family: QARN 24, 48 and 64 share this layout and differ only in capacity.
// A record is program, output, on and off (24 bits each); byte 0 and byte 1 also tell dead-time,
// logic and name records apart. Outputs 1 .. "Winkel-Zeit-Ausgänge" take angle-time cams, outputs
// beyond "Outputs" carry the points of the analog outputs, names and per-output turning
// directions are kept in the image. The multiturn variants and the bus-coupler model build on it.
class TQarn24Filter : public TQarnFilter {
public:
    TQarn24Filter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn24Filter"; }

    // --- header items ---
    uint32_t GetCountRange() const override;
    void SetCountRange(uint32_t value) override;
    int GetEncoderType() const override;
    void SetEncoderType(int type) override;
    uint32_t GetEncoderResolution() const override;
    void SetEncoderResolution(uint32_t value) override;
    int GetTurnDirection() const override;
    void SetTurnDirection(int direction) override;
    bool GetDirectionOutputs() const override;
    void SetDirectionOutputs(bool on) override;
    bool GetEncoderMonitoring() const override;
    void SetEncoderMonitoring(bool on) override;
    uint32_t GetEncoderMonitoringWindow() const override;
    bool GetRunControl() const override;
    void SetRunControl(bool on) override;
    bool GetStoreNames() const override;
    void SetStoreNames(bool store) override;
    bool GetSpeedDisplay() const override;
    // The family keeps no last program: bits 6 and 7 of its flags are the direction flags.
    int GetLastProgram() const override;
    void SetLastProgram(int program) override;
    void SetAngleTimeOutputCount(int count) override;
    uint32_t GetPositionRange() const override;
    // Name records cost what the family writes: a name of n characters takes n div 6 + 1 records.
    int UsedRecordCount() const override;

    // --- records ---
    bool IsRecordEmpty(int record) const override;
    // While an image is read, a record the model cannot take (an output above "Outputs" that is
    // no analog output) is reported and skipped.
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
    void WriteLogicRecord(const TLogicRecord& record) override;
    std::optional<TLogicRecord> ReadLogicRecord(int record) override;
    void WriteNames() override;
    void ReadNames() override;
    void ReadDirections() override;
    void WriteDirections() override;
    void ImageToModel() override;
    TLogicGeometry LogicRecordGeometry() const override;

    // --- parameters ---
    std::string GetParamText(int id) override;
    void SetParamText(int id, const std::string& text) override;
    TConfigParamProps GetParamProps(int id) override;
    std::vector<std::pair<std::string, int>> RecordCountChoices() const override;

protected:
    // The kind of the selected record by the family's test; none for a record the model cannot
    // take.
    virtual std::optional<RecordKind> KindOfSelected() const;
    // The kinds bytes 0 and 1 mark: dead-time, logic and name records; none for the others.
    std::optional<RecordKind> MarkedKindOfSelected() const;
    uint8_t SelectedByte(int offset) const;
    // Writes one record into the first empty record; a record that finds none is counted as lost.
    void PutRecord(uint8_t head, uint8_t output, uint32_t on, uint32_t off);
    void PutRecordBytes(const std::array<uint8_t, 8>& bytes);
    // Sets the angle-time flag of outputs 1 .. "Winkel-Zeit-Ausgänge" and clears it elsewhere.
    void MarkAngleTimeOutputs();
    // The largest zero shift the header keeps.
    virtual uint32_t LargestZeroOffset() const;
    // The kind of a record without reporting anything.
    RecordKind QuietKindAt(int record);

    // Characters of an output name the family keeps, and per name record.
    static constexpr int kNameChars = 30;
    static constexpr int kNameChunkChars = 6;

private:
    bool reading_ = false;      // an image is being read: invalid records are reported
};

class TQarn48Filter : public TQarn24Filter {
public:
    using TQarn24Filter::TQarn24Filter;
    std::string_view ClassName() const override { return "TQarn48Filter"; }
};

class TQarn64Filter : public TQarn24Filter {
public:
    using TQarn24Filter::TQarn24Filter;
    std::string_view ClassName() const override { return "TQarn64Filter"; }
};

// The multiturn variants of the family: a 24-bit zero shift, a 24-bit count range with the SSI
// multiturn encoder, and the number of turns as a plain number. Their records know no angle-time
// cams and no analog points.
class TQarn24MTFilter : public TQarn24Filter {
public:
    TQarn24MTFilter(int programs, int outputs);
    std::string_view ClassName() const override { return "TQarn24MTFilter"; }

    uint32_t GetCountRange() const override;
    void SetCountRange(uint32_t value) override;
    uint32_t GetZeroOffset() const override;
    void SetZeroOffset(uint32_t value) override;
    uint32_t GetTurnCount() const override;
    // Also sets the count range to turns x encoder resolution.
    void SetTurnCount(uint32_t turns) override;
    uint32_t GetMaxTurns() const override;
    uint32_t GetPositionRange() const override;
    std::string InfoLine() const override;
    void SetParamText(int id, const std::string& text) override;
    TConfigParamProps GetParamProps(int id) override;

protected:
    std::optional<RecordKind> KindOfSelected() const override;
    uint32_t LargestZeroOffset() const override;
};

class TQarn48MTFilter : public TQarn24MTFilter {
public:
    using TQarn24MTFilter::TQarn24MTFilter;
    std::string_view ClassName() const override { return "TQarn48MTFilter"; }
};

class TQarn64MTFilter : public TQarn24MTFilter {
public:
    using TQarn24MTFilter::TQarn24MTFilter;
    std::string_view ClassName() const override { return "TQarn64MTFilter"; }
};

} // namespace kamdex
