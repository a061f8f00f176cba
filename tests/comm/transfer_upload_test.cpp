/*
 * Tests the two byte-by-byte upload parsers and the upload caption. The simple upload reads hex
 * digit pairs into the image until a line end, then reads a hex sum. The module upload reads
 * binary modules, each made of a length, the data, the ones' complement of the sum and a closing
 * byte. The Upload helper builds an order that owns its image and picks the parser from the
 * record's control byte. It feeds one byte at a time and stops at the first step other than
 * Continue, so a test can check the step, the result and the image at that point.
 */
#include "comm/transfer_upload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kamdex::test {
namespace {

// An upload order as the queue starts it, fed byte by byte.
struct Upload {
    TOrder order;
    explicit Upload(bool module)
    {
        // The order owns the image and image is a raw pointer into it, so the image lives only as
        // long as this Upload.
        order.ownImage = std::make_unique<TEEROM>();
        order.image = order.ownImage.get();
        order.uploadPhase = 0;
        // Feed picks ModuleUploadByte only when record byte 2 is control::ModuleUpload, so a
        // module order must have its request set up before any byte is fed.
        if (module) {
            SetModuleRequest(order, 0);
            ResetModuleUpload(order);
        }
    }
    // Feeds until a step other than Continue, which is returned with the bytes left.
    TUploadStep Feed(const std::vector<uint8_t>& bytes, size_t* used = nullptr)
    {
        // The parser is chosen once per call, from the record as it is on entry.
        const bool module = order.record.Byte(2) == control::ModuleUpload;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const TUploadStep s = module ? ModuleUploadByte(order, bytes[i], nullptr)
                                         : SimpleUploadByte(order, bytes[i], nullptr);
            if (s != TUploadStep::Continue) {
                // used counts the byte that ended the step, one-based, so bytes[used..] were never
                // fed.
                if (used)
                    *used = i + 1;
                return s;
            }
        }
        if (used)
            *used = bytes.size();
        return TUploadStep::Continue;
    }
};

std::vector<uint8_t> Chars(const std::string& s)
{
    return {s.begin(), s.end()};
}

// A module as the device sends it: length, data, ones' complement of the sum, closing byte.
std::vector<uint8_t> ModuleStream(const std::vector<uint8_t>& data, int sumError = 0)
{
    // The length goes high byte first; the cast keeps only 16 bits of the size.
    const auto n = static_cast<uint16_t>(data.size());
    std::vector<uint8_t> out{static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
    // Both length bytes count in the sum. For data {1, 2, 3} the sum is 0+3+1+2+3 = 9 and the sent
    // sum is ~9 = 0xFFF6, giving {0, 3, 1, 2, 3, 0xFF, 0xF6, 0x0D}.
    uint32_t sum = (n >> 8) + (n & 0xFF);
    for (const uint8_t b : data) {
        out.push_back(b);
        sum += b;
    }
    // sumError is added before the complement, so any nonzero value makes the sent sum disagree
    // with the data.
    const auto sent = static_cast<uint16_t>(~(sum + sumError));
    out.insert(out.end(), {static_cast<uint8_t>(sent >> 8), static_cast<uint8_t>(sent), 0x0D});
    return out;
}

struct SimpleCase {
    std::string text;
    TUploadStep step;
    int result;
    std::vector<uint8_t> image;
};

class SimpleUploadText : public ::testing::TestWithParam<SimpleCase> {};

TEST_P(SimpleUploadText, GivesImageOrResult)
{
    const SimpleCase& c = GetParam();
    Upload u(false);
    EXPECT_EQ(u.Feed(Chars(c.text)), c.step);
    EXPECT_EQ(u.order.result, c.result);
    // When the step is not Done, only the step and the result are checked, not the image.
    if (c.step != TUploadStep::Done)
        return;
    // ASSERT stops the test before the byte loop could read past a short image.
    ASSERT_EQ(u.order.image->Size(), c.image.size());
    EXPECT_EQ(u.order.image->RealUsedSize(), c.image.size());
    for (size_t i = 0; i < c.image.size(); ++i)
        EXPECT_EQ(u.order.image->GetByte(static_cast<uint32_t>(i)), c.image[i]) << i;
}

// Digits are case-blind and extra line ends are skipped. The sum is the plain byte sum in hex, for
// example 0xAB + 0xFF = "1aa" and four 0xFF bytes give "3FC"; text that stops before the closing
// line end stays Continue.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleUploadText,
    ::testing::Values(SimpleCase{"0102\r3\r", TUploadStep::Done, 0, {1, 2}},
                      SimpleCase{"0102\r4\r", TUploadStep::Failed, result::UploadChecksum, {}},
                      SimpleCase{"0102\r\n3\r\n", TUploadStep::Done, 0, {1, 2}},
                      SimpleCase{"aBfF\n\n\n1aa\n", TUploadStep::Done, 0, {0xAB, 0xFF}},
                      // A character that is no digit counts as 0.
                      SimpleCase{"1x\r10\r", TUploadStep::Done, 0, {0x10}},
                      SimpleCase{"FFFFFFFF\r3FC\r", TUploadStep::Done, 0, {0xFF, 0xFF, 0xFF, 0xFF}},
                      SimpleCase{"0102\r3", TUploadStep::Continue, 0, {}},
                      // The announced sum is read in 32 bits: leading zeros do not matter, a
                      // digit above the 16-bit sum does.
                      SimpleCase{"0102\r00000003\r", TUploadStep::Done, 0, {1, 2}},
                      SimpleCase{"0102\r1000003\r", TUploadStep::Failed, result::UploadChecksum, {}},
                      SimpleCase{"0102\r10003\r", TUploadStep::Failed, result::UploadChecksum, {}},
                      // A device with an empty memory: no image byte, a sum of 0.
                      SimpleCase{"\r0\r", TUploadStep::Failed, 3, {}},
                      SimpleCase{"\r\n0000\r\n", TUploadStep::Failed, 3, {}}));

TEST(SimpleUpload, TextBeyondTheImageEndsWithLengthWrong)
{
    Upload u(false);
    // Two digits make one byte, so this text exactly fills the image and the parser still waits
    // for more.
    std::vector<uint8_t> text(2 * kImageCapacity, '7');
    EXPECT_EQ(u.Feed(text), TUploadStep::Continue);
    EXPECT_EQ(u.order.byteCounter, static_cast<uint32_t>(kImageCapacity));
    // One more digit would start a byte beyond the image, so the upload fails with result 3.
    EXPECT_EQ(u.Feed(Chars("7")), TUploadStep::Failed);
    EXPECT_EQ(u.order.result, 3);
    // The byte past the capacity was never written.
    EXPECT_EQ(u.order.image->GetByte(kImageCapacity), 0);
    // Nothing after the end is taken any more.
    EXPECT_EQ(u.Feed(Chars("77\r0\r")), TUploadStep::Continue);
    EXPECT_EQ(u.order.result, 3);
}

TEST(ModuleUpload, ModulesFollowEachOtherUntilAnEmptyOne)
{
    Upload u(true);
    const std::vector<uint8_t> m0{0x10, 0x18, 0x00, 0x20, 0x33, 0x44};
    const std::vector<uint8_t> m1{0xFF, 0x01};
    size_t used = 0;
    auto stream = ModuleStream(m0);
    // The closing byte is needed before the next module is asked for.
    EXPECT_EQ(u.Feed({stream.begin(), stream.end() - 1}), TUploadStep::Continue);
    EXPECT_EQ(u.Feed({0x0D}, &used), TUploadStep::NextModule);
    // Each request carries the next module number and its ones' complement: 1 and 0xFE, then 2 and
    // 0xFD.
    EXPECT_EQ(u.order.record.DataBytes(), (std::vector<uint8_t>{7, 1, 0xFE}));
    EXPECT_EQ(u.Feed(ModuleStream(m1)), TUploadStep::NextModule);
    EXPECT_EQ(u.order.record.DataBytes(), (std::vector<uint8_t>{7, 2, 0xFD}));
    // A module of length 0 after at least one stored module ends the upload successfully.
    EXPECT_EQ(u.Feed(ModuleStream({})), TUploadStep::Done);
    EXPECT_EQ(u.order.result, 0);
    TEEROM& image = *u.order.image;
    ASSERT_EQ(image.ModuleCount(), 2);
    // After the upload the image selects module 0 again.
    EXPECT_EQ(image.SelectedModule(), 0);
    for (const auto& [index, data] : {std::pair{0, m0}, std::pair{1, m1}}) {
        const TEEROMData& m = image.Module(index);
        EXPECT_EQ(m.Size, data.size());
        EXPECT_EQ(m.RealUsedSize, data.size());
        EXPECT_TRUE(std::equal(data.begin(), data.end(), m.Data.begin())) << index;
    }
}

struct ModuleFault {
    const char* name;
    std::vector<uint8_t> stream;
    int result;
};

class ModuleUploadFault : public ::testing::TestWithParam<ModuleFault> {};

TEST_P(ModuleUploadFault, EndsWithResult)
{
    Upload u(true);
    EXPECT_EQ(u.Feed(GetParam().stream), TUploadStep::Failed);
    EXPECT_EQ(u.order.result, GetParam().result);
    // Every fault leaves the order in the ModuleDone phase, so no further byte is taken as a
    // module.
    EXPECT_EQ(u.order.uploadPhase, upload_phase::ModuleDone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleUploadFault,
    ::testing::Values(ModuleFault{"WrongSum", ModuleStream({1, 2, 3}, 1), result::ChecksumWrong},
                      ModuleFault{"EmptyFirstModule", ModuleStream({}), 3},
                      ModuleFault{"LengthAboveImage", {0x40, 0x01, 0x00}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleUpload, AThirtyThirdModuleEndsWithLengthWrong)
{
    Upload u(true);
    // Each module up to kMaxModules - 1 is stored and another one is requested.
    for (int m = 0; m < kMaxModules - 1; ++m)
        ASSERT_EQ(u.Feed(ModuleStream({static_cast<uint8_t>(m)})), TUploadStep::NextModule) << m;
    EXPECT_EQ(u.Feed(ModuleStream({0xAA})), TUploadStep::Failed);
    EXPECT_EQ(u.order.result, 3);
    // The last module is still stored; only the request for one more fails.
    EXPECT_EQ(u.order.image->ModuleCount(), kMaxModules);
}

TEST(ProgressCaption, NamesTheDeviceOrTheLine)
{
    // The flag picks Upload or Download, and the code picks a device ID or a line name.
    EXPECT_EQ(SimpleProgressCaption(true, 83), "Upload ID=3");
    EXPECT_EQ(SimpleProgressCaption(false, 95), "Download ID=15");
    EXPECT_EQ(SimpleProgressCaption(true, 254), "Upload InterBus");
    EXPECT_EQ(SimpleProgressCaption(false, 3), "Download RS 232");
}

} // namespace
} // namespace kamdex::test
