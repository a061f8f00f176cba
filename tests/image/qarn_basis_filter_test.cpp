/*
 * Tests TQarn2Filter on the base format from end to end. It reads four-byte records into cams and
 * dead times, and reports records outside the model or the image so the user can keep the valid
 * ones or abort. It writes cams, dead times and names back with their checksums, and keeps the
 * used-record count in step with the writer; modules, the info line and comments are tested too. A
 * record's first byte holds output-1 (or block-1) in its high nibble and the program in its low
 * nibble, and the next three bytes hold two 12-bit fields, on then off.
 */
#include "base/error.h"
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "image/qarn_filter.h"
#include "image/texts.h"
#include "support/bytes.h"
#include "support/temp_dir.h"
#include "filter_test_image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

using test::BaseImage;
using test::PutRecord;
using test::RecordBytes;
using test::TBaseImageLayout;

// A filter of the base format opened from an image, answering questions from a script.
struct TOpened {
    // Declared before the filter, so it is constructed first and destroyed last.
    TScriptedUserInteraction ui;
    std::unique_ptr<TQarnFilter> filter;

    // Attaching reads the image at once, so the scripted answers must exist before it. The default
    // single Ok keeps the valid records when findings are asked about.
    explicit TOpened(std::unique_ptr<TEEROM> image, std::vector<Answer> answers = {Answer::Ok},
                     int programs = 16, int outputs = 16)
        : ui(std::move(answers)), filter(std::make_unique<TQarn2Filter>(programs, outputs))
    {
        filter->SetUserInteraction(ui);
        filter->AttachImage(std::move(image));
    }

    // Selection stays on the filter, so each helper selects the program and output before reading.
    std::string CamText(int program, int output)
    {
        filter->SelectProgram(program);
        filter->SelectOutput(output);
        return filter->GetCamText();
    }
    double DeadTime(int program, int output, int which)
    {
        filter->SelectProgram(program);
        filter->SelectOutput(output);
        return filter->GetDeadTime(which);
    }
};

// `count` cams of one position each: 0-1;2-3;...
std::string ShortCams(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i * 2) + "-" + std::to_string(i * 2 + 1) + ";";
    return text;
}

TEST(BaseFilterReading, TurnsTheRecordExamplesIntoTheModel)
{
    auto image = BaseImage({.deadTimeMode = 4});
    PutRecord(*image, 1, {0x21, 0x06, 0x40, 0xC8});    // program 1, output 3, 100-200
    PutRecord(*image, 2, {0x00, 0x06, 0x40, 0x64});    // on = off = 100: on dead time of output 1
    PutRecord(*image, 3, {0x00, 0x83, 0x28, 0x32});    // both fields 2098: off dead time 50
    // Record 3 has 0x832 = 2048 + 50 in both fields, and the test treats it as an off dead time.
    // Record 2 has equal fields without that bit and holds an on dead time.
    TOpened o(std::move(image));

    EXPECT_TRUE(o.ui.Questions().empty());
    EXPECT_EQ(o.CamText(1, 3), "100-200;");
    EXPECT_EQ(o.CamText(0, 1), "");
    EXPECT_EQ(o.DeadTime(0, 1, 0), 100.0);
    EXPECT_EQ(o.DeadTime(0, 1, 1), 50.0);
    // Without stored names, nothing is set aside and all 500 records are usable.
    EXPECT_EQ(o.filter->UsableRecords(), 500);
    EXPECT_EQ(o.filter->RecordCount(), 500);
}

TEST(BaseFilterReading, KeepsCamsUpToThePositionRangeAndReportsTheRest)
{
    auto image = BaseImage();                          // 360 positions
    PutRecord(*image, 1, {0x01, 0x16, 0x70, 0x0A});    // program 1, output 1: 359-10
    // Record 1's field 0x167 is 359, the last of 360 positions; here 0x168 is 360, one past the
    // range.
    PutRecord(*image, 2, {0x02, 0x16, 0x80, 0x0A});    // program 2, output 1: 360-10
    {
        auto copy = std::make_unique<TEEROM>(*image);
        TOpened o(std::move(copy), {Answer::Ok});
        // The findings are gathered into one OkAbort question, and Ok keeps the valid cam while
        // dropping the bad one.
        ASSERT_EQ(o.ui.Questions().size(), 1u);
        EXPECT_EQ(o.ui.Questions()[0], "Nocke (360, 10) befindet sich nicht im gültigen Bereich!\n\r\r\n"
                                       "Falsche Sätze vorhanden! Gültige übernehmen oder abbrechen?");
        EXPECT_EQ(o.ui.History()[0].buttons, Buttons::OkAbort);
        EXPECT_EQ(o.CamText(1, 1), "359-10;");
        EXPECT_EQ(o.CamText(2, 1), "");
    }
    // Answering Abort makes AttachImage throw, so no partial model is kept.
    TScriptedUserInteraction ui({Answer::Abort});
    TQarn2Filter filter(16, 16);
    filter.SetUserInteraction(ui);
    try {
        filter.AttachImage(std::move(image));
        ADD_FAILURE() << "Abort must end the load";
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), "Datei enthält ungültige Datensätze\t!");
    }
}

TEST(BaseFilterReading, RecordsOutsideTheModelAreReportedNotPutOnAnotherOutput)
{
    auto image = BaseImage({.outputs = 8, .deadTimeMode = 1});
    PutRecord(*image, 1, {0x05, 0x06, 0x40, 0xC8});    // program 5 of a model with 4 programs
    PutRecord(*image, 2, {0x70, 0x06, 0x40, 0xC8});    // output 8: fine
    PutRecord(*image, 3, {0x80, 0x06, 0x40, 0xC8});    // output 9 of a model with 8 outputs
    PutRecord(*image, 4, {0x10, 0x01, 0x00, 0x10});    // dead time of block 2: beyond 8 outputs
    // The model has 4 programs and 8 outputs. Findings name the record number, the program and the
    // output or block (for example record 3, program 0, output 9), and no record is moved onto
    // another output.
    TOpened o(std::move(image), {Answer::Ok}, 4, 8);
    ASSERT_EQ(o.ui.Questions().size(), 1u);
    const std::string q = o.ui.Questions()[0];
    EXPECT_NE(q.find(Sprintf(kRecordOutsideModel, 1, 5, 1)), std::string::npos) << q;
    EXPECT_NE(q.find(Sprintf(kRecordOutsideModel, 3, 0, 9)), std::string::npos) << q;
    EXPECT_NE(q.find(Sprintf(kRecordOutsideModel, 4, 0, 2)), std::string::npos) << q;
    EXPECT_EQ(o.CamText(0, 8), "100-200;");
    for (int out = 1; out < 8; ++out)
        EXPECT_EQ(o.CamText(0, out), "") << out;
}

TEST(BaseFilterReading, UntrustedGeometryNeverLeavesTheBuffer)
{
    // A record count far beyond 16 KiB, names stored and the outputs item at 255.
    auto image = BaseImage({.outputs = 255, .records = 4000, .flags = 4});
    image->SetWord(8, 65535);
    TOpened o(std::move(image), {Answer::Ok});
    // The record area is clamped to what the buffer holds after the 32-byte header, at four bytes
    // per record.
    EXPECT_EQ(o.filter->UsableRecords(), (kImageCapacity - 32) / 4);
    ASSERT_EQ(o.ui.Questions().size(), 1u);
    EXPECT_NE(o.ui.Questions()[0].find(Sprintf(kRecordAreaBeyondImage, 65535, (kImageCapacity - 32) / 4)),
              std::string::npos);
    EXPECT_NE(o.ui.Questions()[0].find(std::string(kNamesBeyondImage)), std::string::npos);
    // The count is limited as the finding says.
    EXPECT_EQ(o.filter->RecordCount(), o.filter->UsableRecords() + TQarnBasisFilter::kNameRecords);

    // Names stored with fewer than 64 records: nothing is usable, and the image says so.
    auto few = BaseImage({.records = 10, .flags = 4});
    TOpened f(std::move(few), {Answer::Ok});
    // 10 records cannot hold the 64 set aside for names, so none is usable and the count reads "0"
    // rather than a negative number.
    EXPECT_EQ(f.filter->UsableRecords(), 0);
    EXPECT_EQ(f.filter->GetParamText(kParamRecordCount), "0");
    ASSERT_EQ(f.ui.Questions().size(), 1u);
    EXPECT_NE(f.ui.Questions()[0].find(Sprintf(kTooFewRecordsForNames, 10)), std::string::npos);

    // Run Control on with 0 outputs gives 0 outputs in use, not a huge number.
    auto rc = BaseImage({.outputs = 0, .flags = 2});
    TOpened r(std::move(rc));
    EXPECT_EQ(r.filter->GetOutputCount(), 0);
}

TEST(BaseFilterReading, StoredNamesFollowTheUsableRecords)
{
    auto image = BaseImage({.outputs = 4, .records = 500, .flags = 4});
    // 500 records less 64 reserved leave 436 usable, and the name slots start right after them at
    // 32 + 4 * 436.
    const uint32_t first = 32 + 4 * 436;
    ASSERT_EQ(first, 1776u);
    test::PutName(*image, first, "Presse");
    test::PutName(*image, first + 16, "K\xFC");        // Latin-1 ü
    test::PutName(*image, first + 32, "");
    test::PutName(*image, first + 48, "");
    TOpened o(std::move(image));
    EXPECT_EQ(o.filter->UsableRecords(), 436);
    EXPECT_EQ(o.filter->GetOutputName(1), "Presse");
    // The Latin-1 byte 0xFC comes back as the UTF-8 "ü".
    EXPECT_EQ(o.filter->GetOutputName(2), "Kü");
    EXPECT_EQ(o.filter->GetOutputName(3), "");
}

// A dead-time record without the off marker holds an on dead time, also above the bound of 999.9
// that no device writes: such a value is asked about as the model's range violation and, kept,
// written back as the record that held it.
TEST(BaseFilterDeadTimes, AValueAboveTheBoundIsReportedAndWrittenBackUnchanged)
{
    struct Case {
        uint8_t mode;
        std::vector<uint32_t> records;  // of program 0, output 1
        double on, off;
        const char* reported;
    };
    // 0x5DC is 1500 and 0x3E8 is 1000, both above 999.9. In mode 4 the second record's 0x832 is
    // the off dead time 50.
    for (const Case& c : {Case{2, {0x005DC5DCu}, 1500, 1500, "ITC Range Violation, (1500.0)"},     // bitwise
                          Case{2, {0x003E83E8u}, 1000, 1000, "ITC Range Violation, (1000.0)"},
                          Case{4, {0x005DC5DCu, 0x00832832u}, 1500, 50, "ITC Range Violation, (1500.0)"}}) {
        SCOPED_TRACE(c.on);
        auto image = BaseImage({.deadTimeMode = c.mode});
        for (size_t n = 0; n < c.records.size(); ++n) {
            const uint32_t r = c.records[n];
            PutRecord(*image, static_cast<int>(n) + 1,
                      {static_cast<uint8_t>(r >> 24), static_cast<uint8_t>(r >> 16), static_cast<uint8_t>(r >> 8),
                       static_cast<uint8_t>(r)});
        }
        TOpened o(std::move(image));
        EXPECT_EQ(o.ui.Questions().size(), 1u);
        for (const std::string& question : o.ui.Questions())
            EXPECT_NE(question.find(c.reported), std::string::npos) << question;
        EXPECT_EQ(o.DeadTime(0, 1, 0), c.on);
        EXPECT_EQ(o.DeadTime(0, 1, 1), c.off);

        // Detaching writes the model back: the kept value must produce exactly the original
        // records, followed by an empty one.
        const TEEROM* written = o.filter->DetachImage();
        for (size_t n = 0; n < c.records.size(); ++n)
            EXPECT_EQ(RecordBytes(*written, static_cast<int>(n) + 1), c.records[n]) << n;
        EXPECT_EQ(RecordBytes(*written, static_cast<int>(c.records.size()) + 1), 0xFFFFFFFFu);
    }
}

TEST(BaseFilterWriting, WritesCamsDeadTimesAndNamesInTheBaseFormat)
{
    TOpened o(BaseImage({.outputs = 4, .deadTimeMode = 4, .flags = 4}));
    auto& f = *o.filter;
    f.SelectProgram(1);
    f.SelectOutput(3);
    f.SetCamText("100-200;");
    f.SelectProgram(0);
    f.SelectOutput(1);
    f.SetDeadTime(0, 100.0);
    f.SetDeadTime(1, 50.0);
    f.SetOutputName(2, "ein sehr langer Ausgangsname");
    const TEEROM* image = f.DetachImage();
    ASSERT_NE(image, nullptr);

    // This is the read test's program 1, output 3, 100-200 record, now written first.
    EXPECT_EQ(RecordBytes(*image, 1), 0x210640C8u);
    EXPECT_EQ(RecordBytes(*image, 2), 0x00064064u);    // on dead time 100
    EXPECT_EQ(RecordBytes(*image, 3), 0x00832832u);    // off dead time 50 reads 2098 twice
    EXPECT_EQ(RecordBytes(*image, 4), 0xFFFFFFFFu);
    // The name is cut to its 16-byte slot; the next slot stays empty.
    const uint32_t slot2 = 32 + 4 * 436 + 16;
    std::string name;
    for (uint32_t i = 0; i < 16; ++i)
        name += static_cast<char>(image->GetByte(slot2 + i));
    EXPECT_EQ(name, "ein sehr langer ");
    EXPECT_EQ(image->GetByte(slot2 + 16), 0);
    // RealUsedSize covers the 32-byte header and three four-byte records: 44.
    EXPECT_EQ(image->Size(), 2048);
    EXPECT_EQ(image->RealUsedSize(), 32 + 4 * 3);
    // The write refreshes both sums: word 2 holds the image checksum and word 14 the header sum.
    EXPECT_EQ(image->GetWord(2), image->Checksum());
    EXPECT_EQ(image->GetWord(14), f.ComputeHeaderSum());
}

struct DeadTimeCase {
    int mode;
    int output;             // the output set in program 0
    double on, off;
    std::vector<uint32_t> records;
};

class DeadTimeRecordTest : public ::testing::TestWithParam<DeadTimeCase> {};

// Sets on and off dead times for one output in program 0 and checks the exact records. It then
// reopens the written image to check that the values return without questions and that a second
// write adds no record.
TEST_P(DeadTimeRecordTest, WritesTheRecordsOfTheModeAndReadsThemBack)
{
    const auto& c = GetParam();
    TOpened o(BaseImage({.deadTimeMode = static_cast<uint8_t>(c.mode)}));
    o.filter->SelectOutput(c.output);
    o.filter->SetDeadTime(0, c.on);
    o.filter->SetDeadTime(1, c.off);
    const int expectedUse = static_cast<int>(c.records.size());
    EXPECT_EQ(o.filter->UsedRecordCount(), expectedUse);
    const TEEROM image(*o.filter->DetachImage());
    for (size_t i = 0; i < c.records.size(); ++i)
        EXPECT_EQ(RecordBytes(image, static_cast<int>(i) + 1), c.records[i]) << i;
    EXPECT_EQ(RecordBytes(image, expectedUse + 1), 0xFFFFFFFFu);

    TOpened back(std::make_unique<TEEROM>(image));
    EXPECT_TRUE(back.ui.Questions().empty());
    EXPECT_EQ(back.DeadTime(0, c.output, 0), c.on);
    EXPECT_EQ(back.DeadTime(0, c.output, 1), c.off);
    // Reading and writing again changes nothing: no record is doubled.
    EXPECT_EQ(RecordBytes(*back.filter->DetachImage(), expectedUse + 1), 0xFFFFFFFFu);
}

// Bitwise: nibble 4 is output 5, field 0x01E is 30, and 0x814 = 0x800 + 20 is the off value.
// Blockwise: 0x10 names block 2, which holds output 9; 0x3E7 is 999 and 0x80C = 0x800 + 12.
INSTANTIATE_TEST_SUITE_P(Modes, DeadTimeRecordTest, ::testing::Values(
    // Bitwise: one record when on and off agree, two when they differ.
    DeadTimeCase{2, 5, 30, 30, {0x4001E01Eu}},
    DeadTimeCase{2, 5, 30, 20, {0x4001E01Eu, 0x40814814u}},
    // Bitwise on/off: always the pair.
    DeadTimeCase{4, 1, 100, 100, {0x00064064u, 0x00864864u}},
    DeadTimeCase{4, 1, 0, 50, {0x00000000u, 0x00832832u}},
    // Blockwise: output 9 is in block 2, which the record names.
    DeadTimeCase{1, 9, 7, 7, {0x10007007u}},
    DeadTimeCase{3, 16, 999, 12, {0x103E73E7u, 0x1080C80Cu}}));

TEST(BaseFilterWriting, OtherProgramsStoreOnlyWhatDiffersFromProgramZero)
{
    TOpened o(BaseImage({.deadTimeMode = 2}));
    auto& f = *o.filter;
    f.SelectOutput(1);
    f.SetDeadTime(2, 10.0);
    f.SelectProgram(3);
    f.SetDeadTime(2, 10.0);     // program 0's value: inherited, not stored
    f.SelectProgram(4);
    f.SetDeadTime(2, 12.0);
    const TEEROM image(*f.DetachImage());
    // Program 0, output 1 holds 10 in both fields. Program 4 stores its 12 (0x00C) in a record of
    // its own, and program 3 stores nothing.
    EXPECT_EQ(RecordBytes(image, 1), 0x0000A00Au);
    EXPECT_EQ(RecordBytes(image, 2), 0x0400C00Cu);
    EXPECT_EQ(RecordBytes(image, 3), 0xFFFFFFFFu);
}

TEST(BaseFilterWriting, CamsTheRecordCannotHoldAreReportedNotCut)
{
    // 8191 positions (the count range field's limit) but records keep 12 bits.
    TOpened o(BaseImage({.countRangeWord = 8191}));
    auto& f = *o.filter;
    f.SelectOutput(1);
    // 10-20 fits, but 4096, and 8190 on output 2, need more than 12 bits, so neither of those cams
    // is written. The user sees one message, yet both cams become findings.
    f.SetCamText("10-20;4095-4096;");
    f.SelectOutput(2);
    f.SetCamText("8190-5;");
    const TEEROM image(*f.DetachImage());
    EXPECT_EQ(RecordBytes(image, 1), 0x0000A014u);
    EXPECT_EQ(RecordBytes(image, 2), 0xFFFFFFFFu);
    ASSERT_EQ(o.ui.Messages().size(), 1u);
    EXPECT_EQ(o.ui.Messages()[0], "Program 0, Output 1, Cam(4095-4096) out of Range");
    EXPECT_EQ(f.Findings().size(), 2u);
}

TEST(BaseFilterWriting, CamsOfOutputsBeyondTheOutputsItemAreReported)
{
    TOpened o(BaseImage({.outputs = 4}));
    o.filter->SelectOutput(6);
    o.filter->SetCamText("1-2;");
    o.filter->DetachImage();
    ASSERT_EQ(o.ui.Messages().size(), 1u);
    EXPECT_EQ(o.ui.Messages()[0], "Program 0, Output 6, Cam(1-2) out of Range");
}

TEST(BaseFilterWriting, AFullRecordAreaFailsTheWriteAndKeepsTheImage)
{
    TOpened o(BaseImage({.records = 120}));
    auto& f = *o.filter;
    f.SelectOutput(1);
    // 120 one-position cams fill all 120 records, and FirstFreeRecord then returns 0 because none
    // is free.
    f.SetCamText(ShortCams(120));
    EXPECT_EQ(f.FreeRecordCount(), 0);
    TEEROM* image = f.DetachImage();
    EXPECT_EQ(f.FirstFreeRecord(), 0);
    EXPECT_EQ(image->RealUsedSize(), image->Size());

    f.SelectOutput(2);
    f.SetCamText("300-301;302-303;");
    // Two more cams push the free count to -2. The write must then throw kRecordsDoNotFit with
    // that overflow and leave every byte of the image as it was.
    EXPECT_EQ(f.FreeRecordCount(), -2);
    const TEEROM before(*image);
    try {
        f.DetachImage();
        ADD_FAILURE() << "records that do not fit must fail the write";
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), Sprintf(kRecordsDoNotFit, 2));
    }
    for (uint32_t a = 0; a < kImageCapacity; ++a)
        ASSERT_EQ(image->GetByte(a), before.GetByte(a)) << a;
}

TEST(BaseFilterSave, AFailedWriteWritesNothingAndKeepsTheDocumentModified)
{
    test::TTempDir dir;
    TOpened o(BaseImage({.records = 120}));
    auto& f = *o.filter;
    f.SelectOutput(1);
    // 121 cams are one more than the 120 records, so saving fails with an overflow of one. No file
    // is created and the document stays modified.
    f.SetCamText(ShortCams(121));
    ASSERT_TRUE(f.Modified());
    const std::string path = dir.File("A.KDX");
    EXPECT_FALSE(f.SaveToFile(path, false));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(f.Modified());
    ASSERT_EQ(o.ui.Messages().size(), 1u);
    EXPECT_EQ(o.ui.Messages()[0], std::string(kCannotSaveContradictoryData) + "\n" + Sprintf(kRecordsDoNotFit, 1));

    // A single cam lets the save succeed. Record 00 00 10 02 is program 0, output 1, with fields
    // 0x001 and 0x002.
    f.SetCamText("1-2;");
    EXPECT_TRUE(f.SaveToFile(path, false));
    EXPECT_FALSE(f.Modified());
    const auto bytes = test::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 1024u);
    EXPECT_EQ(bytes[32], 0x00);
    EXPECT_EQ(bytes[33], 0x00);
    EXPECT_EQ(bytes[34], 0x10);
    EXPECT_EQ(bytes[35], 0x02);
}

TEST(BaseFilterRoundTrip, AnImageWithoutFindingsComesBackByteForByte)
{
    // 0x30 puts last program 3 in bits 4..7 of byte 18, next to the stored-names flag 4.
    auto image = BaseImage({.outputs = 8, .deadTimeMode = 4, .flags = 4 | 0x30});
    image->SetByte(12, 1);                              // language
    image->SetWord(16, 42);                             // zero offset
    image->SetByte(23, 80 + 3);                         // net ID 3
    image->SetByte(24, 0x81);                           // direction outputs, negative
    image->SetWord(28, 111);                            // slow-down cam A
    image->SetWord(14, 0);
    PutRecord(*image, 1, {0x00, 0x01, 0x00, 0x14});     // program 0, output 1: 16-20
    PutRecord(*image, 2, {0x10, 0x0A, 0x01, 0x2C});     // program 0, output 2: 160-300
    PutRecord(*image, 3, {0x21, 0x06, 0x40, 0xC8});     // program 1, output 3: 100-200
    PutRecord(*image, 4, {0x00, 0x06, 0x40, 0x64});     // on dead time 100, output 1
    PutRecord(*image, 5, {0x00, 0x83, 0x28, 0x32});     // off dead time 50, output 1
    PutRecord(*image, 6, {0x03, 0x00, 0x50, 0x05});     // program 3 on dead time 5, output 1
    PutRecord(*image, 7, {0x03, 0x80, 0x58, 0x05});     // its off dead time 5
    for (uint32_t k = 0; k < 8; ++k)
        test::PutName(*image, 32 + 4 * 436 + 16 * k, k == 0 ? "Stanze" : "");
    // The checksums as the device keeps them.
    uint32_t headerSum = 0;
    // The header sum is the 16-bit sum of bytes 4 to 13, stored at word 14; UpdateChecksum then
    // sets the image checksum.
    for (uint32_t a = 4; a <= 13; ++a)
        headerSum += image->GetByte(a);
    image->SetWord(14, static_cast<uint16_t>(headerSum));
    image->UpdateChecksum();
    // Seven four-byte records after the 32-byte header make 60.
    image->SetRealUsedSize(32 + 4 * 7);
    const TEEROM original(*image);

    TOpened o(std::move(image));
    EXPECT_TRUE(o.ui.Questions().empty());
    EXPECT_EQ(o.filter->GetOutputName(1), "Stanze");
    EXPECT_EQ(o.filter->GetDirection(), 2);
    const TEEROM* back = o.filter->DetachImage();
    EXPECT_TRUE(o.ui.Messages().empty());
    ASSERT_EQ(back->Size(), original.Size());
    EXPECT_EQ(back->RealUsedSize(), original.RealUsedSize());
    // With no findings, reading and writing again must reproduce every byte of the buffer, sums
    // and name slots included.
    for (uint32_t a = 0; a < kImageBufferSize; ++a)
        ASSERT_EQ(back->GetByte(a), original.GetByte(a)) << "address " << a;
}

TEST(BaseFilterUsage, CountsWhatTheWritersWrite)
{
    TOpened o(BaseImage({.outputs = 4, .deadTimeMode = 3, .flags = 4}));
    auto& f = *o.filter;
    // With names stored, 64 of the 500 records are reserved and count as used, leaving 436 free.
    EXPECT_EQ(f.UsedRecordCount(), 64);                 // stored names take their 64 records
    EXPECT_EQ(f.FreeRecordCount(), 436);
    f.SelectOutput(1);
    f.SetCamText("1-2;3-4;");
    f.SetDeadTime(1, 5.0);                              // blockwise on/off: always a pair
    f.SetOutputName(1, "0123456789");                   // in the name area, no extra records
    EXPECT_EQ(f.UsedRecordCount(), 64 + 2 + 2);
    // Turning stored names off releases the 64 reserved records, leaving 4 used of 500 and 496
    // free.
    f.SetStoreNames(false);
    EXPECT_EQ(f.UsedRecordCount(), 4);
    EXPECT_EQ(f.UsableRecords(), 500);
    EXPECT_EQ(f.FreeRecordCount(), 496);
}

TEST(BaseFilterUsage, TheKeptCountFollowsEveryEditAsTheWriterDoes)
{
    TOpened o(BaseImage({.deadTimeMode = 2}));
    auto& f = *o.filter;
    // Counts the records the writer actually produced: each of the 500 that is not 0xFFFFFFFF.
    const auto recordsWritten = [&f] {
        const TEEROM* image = f.DetachImage();
        int n = 0;
        for (int r = 1; r <= 500; ++r)
            n += RecordBytes(*image, r) != 0xFFFFFFFFu;
        return n;
    };
    // A fixed-seed linear congruential generator repeats the same 300 edits on every run, so a
    // failure can be reproduced.
    uint32_t x = 12345;
    const auto next = [&x](uint32_t modulus) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % modulus;
    };
    for (int step = 0; step < 300; ++step) {
        f.SelectProgram(static_cast<int>(next(4) == 0 ? 0 : next(16)));
        f.SelectOutput(static_cast<int>(next(16)) + 1);
        const int which = static_cast<int>(next(3));
        const double value = next(5) == 0 ? 0.0 : static_cast<double>(next(4));
        // The mode changes, the outputs change and ClearProgram rewrite records wholesale. The
        // kept count must follow them, and it is checked every tenth step.
        f.SetDeadTime(which, value);
        if (step == 100)
            f.SetDeadTimeMode(4);
        if (step == 150)
            f.SetOutputs(9);
        if (step == 200)
            f.SetDeadTimeMode(1);
        if (step == 250)
            f.ClearProgram();
        if (step % 10 == 0) {
            ASSERT_EQ(f.UsedRecordCount(), recordsWritten()) << "step " << step;
        }
    }
    EXPECT_EQ(f.UsedRecordCount(), recordsWritten());
}

TEST(BaseFilterDeadTimes, AValueWrittenByTheProgramReadsBackWithoutARangeMessage)
{
    TOpened o(BaseImage({.deadTimeMode = 4}));
    o.filter->SetDeadTime(0, 999.9);
    o.filter->SetDeadTime(1, 999.9);
    TOpened back(std::make_unique<TEEROM>(*o.filter->DetachImage()));
    EXPECT_TRUE(back.ui.Messages().empty());
    // 999.9 is written as the whole number 1000, reads back as 1000, and gives no message.
    EXPECT_EQ(back.DeadTime(0, 1, 0), 1000.0);
    EXPECT_EQ(back.DeadTime(0, 1, 1), 1000.0);
}

TEST(BaseFilterModules, SelectingAMissingModuleRaises)
{
    TOpened o(BaseImage());
    o.filter->Image()->AddModule(1);
    // Module 0 and one added module exist, so the highest index is 1 and selecting 2 throws.
    o.filter->SelectModule(1);
    EXPECT_EQ(o.filter->Image()->SelectedModule(), 1);
    EXPECT_EQ(o.filter->CurrentModule(), 1);
    try {
        o.filter->SelectModule(2);
        ADD_FAILURE();
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), "Can not select Module 2, Max is 1");
    }
}

TEST(BaseFilterInfo, InfoLineAndComments)
{
    TOpened o(BaseImage({.version = 0x12, .outputs = 8, .deadTimeMode = 2}));
    // The line shows the type, version 0x12 as V1.2, 16 programs, 8 outputs, encoder letter A with
    // 360 positions, and the dead-time mode name.
    EXPECT_EQ(o.filter->InfoLine(), "Q 2 V1.2 P:16 A:8 E:A 360 bitwise");
    auto timer = BaseImage({.countRangeWord = 0x2000 | 100});
    timer->SetWord(10, 5000);
    TOpened t(std::move(timer));
    EXPECT_EQ(t.filter->GetEncoderType(), 5);
    EXPECT_EQ(t.filter->InfoLine(), "Q 2 V2.3 P:16 A:16 E:T 100 none");
    // Encoder bits 111 read as type 0 and mode 9 has no name, so both parts stay empty.
    auto odd = BaseImage({.countRangeWord = 0xE000, .deadTimeMode = 9});
    TOpened u(std::move(odd));
    EXPECT_EQ(u.filter->InfoLine(), "Q 2 V2.3 P:16 A:16 E: 0 ");

    auto& f = *o.filter;
    EXPECT_EQ(f.GetComment(), "");
    // Comments are kept per language. SetComment stores the text for the current language, and
    // SetLanguageName switches which one is shown.
    f.SetComment("english");
    f.SetLanguageName("Deutsch");
    EXPECT_EQ(f.GetComment(), "");
    f.SetComment("deutsch");
    f.SetLanguageName("Englisch");
    EXPECT_EQ(f.GetComment(), "english");
    EXPECT_EQ(f.Comments().size(), 2u);
}

} // namespace
} // namespace kamdex

namespace kamdex {
namespace {

// Stored names take the last 64 records: an image with fewer opens with a finding, and saving it
// is refused rather than writing a document that would not open again without one.
TEST(BaseFilterNames, AnImageWithFewerRecordsThanTheNamesNeedIsNotSaved)
{
    TScriptedUserInteraction ui({Answer::Ok});
    TQarnFilter filter(16, 16);
    filter.SetUserInteraction(ui);
    // 40 records cannot hold the 64 name records, so the attach raises one finding and SaveToFile
    // refuses without creating a file.
    filter.AttachImage(test::BaseImage({.records = 40, .flags = 4}));
    ASSERT_EQ(ui.Questions().size(), 1u);
    EXPECT_NE(ui.Questions()[0].find(Sprintf(kTooFewRecordsForNames, 40)), std::string::npos);
    test::TTempDir dir;
    EXPECT_FALSE(filter.SaveToFile(dir.File("A.KDX"), false));
    EXPECT_FALSE(std::filesystem::exists(dir.File("A.KDX")));
}

} // namespace
} // namespace kamdex
