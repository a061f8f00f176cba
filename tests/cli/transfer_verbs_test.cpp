#include "comm/image_difference.h"
#include "comm/device_errors.h"
#include "comm/transfer_texts.h"
#include "support/bytes.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Quote;
using test::RunCli;

// The parts of the device verbs that need no device: the error table, calls refused before any
// port is opened, and the comparison behind download --verify.

TEST(CliErrors, ListsTheTableOrOneNumber)
{
    const auto all = RunCli("errors");
    ASSERT_EQ(all.exitCode, 0) << all.err;
    std::string expected;
    for (const TErrorType& e : DeviceErrorTable())
        expected += std::to_string(e.number) + "\t" + std::string(e.text) + "\n";
    EXPECT_EQ(all.out, expected);

    const TErrorType& first = DeviceErrorTable().front();
    const auto one = RunCli("errors " + std::to_string(first.number));
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.out, std::to_string(first.number) + "\t" + std::string(first.text) + "\n");

    // 48 is a gap of the table; the others are no error numbers at all.
    ASSERT_TRUE(ErrorText(48).empty());
    const auto gap = RunCli("errors 48");
    EXPECT_EQ(gap.exitCode, 1);
    EXPECT_TRUE(gap.out.empty());
    for (const char* wrong : {"0", "256", "x", "1 2"})
        EXPECT_EQ(RunCli(std::string("errors ") + wrong).exitCode, 2) << wrong;
}

TEST(CliMemoryActions, AreRefusedWithoutIdOrYes)
{
    for (const char* call : {"clear --id 0", "reset --id 0", "clear --yes", "reset --id 16 --yes", "clear --id 0 --yes extra"}) {
        const auto r = RunCli(std::string(call) + " --port /nonexistent/tty");
        EXPECT_EQ(r.exitCode, 2) << call;
        // Refused before the port is opened: the missing device path is never mentioned.
        EXPECT_EQ(r.err.find("/nonexistent/tty"), std::string::npos) << call << ": " << r.err;
        EXPECT_NE(r.err.find("Usage: kamdex-cli"), std::string::npos) << r.err;
    }
}

TEST(CliDownload, RefusesADocumentWithoutAnImageBeforeOpeningThePort)
{
    test::TTempDir dir;
    const std::string doc = dir.File("D.KDX");
    ASSERT_EQ(RunCli("new 'QARN 24' --records 500 -o " + Quote(doc)).exitCode, 0);
    // 2036 records still lie inside the buffer when the document is read, but a device memory
    // for them takes 17 KiB, more than any holds: the model cannot be written back into an image.
    auto bytes = test::ReadBytes(doc);
    ASSERT_GT(bytes.size(), 10u);
    bytes[8] = 0x07;
    bytes[9] = 0xF4;
    test::WriteBytes(doc, bytes);

    const auto r = RunCli("download --port /nonexistent/tty " + Quote(doc));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(kImageContradictory), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("/nonexistent/tty"), std::string::npos) << r.err;

    EXPECT_EQ(RunCli("download").exitCode, 2);
    EXPECT_EQ(RunCli("download --id 16 " + Quote(doc)).exitCode, 2);
}

// An image of given module lengths; byte a of module m is m + a.
TEEROM Image(std::initializer_list<int> lengths)
{
    TEEROM image;
    int m = 0;
    for (const int length : lengths) {
        if (m > 0)
            image.AddModule(m);
        image.SelectModule(m);
        image.SetSize(length);
        image.SetRealUsedSize(length);
        for (int a = 0; a < length; ++a)
            image.SetByte(static_cast<uint32_t>(a), static_cast<uint8_t>(m + a));
        ++m;
    }
    image.SelectModule(0);
    return image;
}

struct DifferenceCase {
    const char* name;
    bool allModules;
    std::function<void(TEEROM& read)> change;
    std::optional<TImageDifference> expected;
};

void PrintTo(const DifferenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageDifferenceTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(ImageDifferenceTest, FindsTheFirstByteThatDiffers)
{
    const auto& c = GetParam();
    const TEEROM written = Image({40, 30});
    TEEROM read = Image({40, 30});
    c.change(read);
    const auto d = FirstDifference(written, read, c.allModules);
    ASSERT_EQ(d.has_value(), c.expected.has_value());
    if (d) {
        EXPECT_EQ(d->module, c.expected->module);
        EXPECT_EQ(d->address, c.expected->address);
        EXPECT_EQ(d->written, c.expected->written);
        EXPECT_EQ(d->read, c.expected->read);
    }
}

void SetModuleByte(TEEROM& image, int module, uint32_t address, uint8_t value)
{
    image.SelectModule(module);
    image.SetByte(address, value);
    image.SelectModule(0);
}

void SetModuleLength(TEEROM& image, int module, int length)
{
    image.SelectModule(module);
    image.SetSize(length);
    image.SetRealUsedSize(length);
    image.SelectModule(0);
}

INSTANTIATE_TEST_SUITE_P(
    Verify, ImageDifferenceTest,
    ::testing::Values(
        DifferenceCase{"equal", true, [](TEEROM&) {}, std::nullopt},
        DifferenceCase{"last byte of module 1", true, [](TEEROM& r) { SetModuleByte(r, 1, 29, 0xEE); },
                       TImageDifference{1, 29, 30, 0xEE}},
        DifferenceCase{"two bytes: the first counts", true,
                       [](TEEROM& r) {
                           SetModuleByte(r, 0, 7, 0);
                           SetModuleByte(r, 1, 2, 0);
                       },
                       TImageDifference{0, 7, 7, 0}},
        DifferenceCase{"device keeps less", true, [](TEEROM& r) { SetModuleLength(r, 0, 38); },
                       TImageDifference{0, 38, 38, -1}},
        DifferenceCase{"device keeps more", true, [](TEEROM& r) { SetModuleLength(r, 1, 31); },
                       TImageDifference{1, 30, -1, 0}},
        DifferenceCase{"module missing", true, [](TEEROM& r) { r.DeleteModule(1); },
                       TImageDifference{1, 0, 1, -1}},
        DifferenceCase{"extra module", true,
                       [](TEEROM& r) {
                           r.AddModule(2);
                           SetModuleLength(r, 2, 5);
                       },
                       TImageDifference{2, 0, -1, 0}},
        // The simple protocol writes module 0 only: the others are not compared.
        DifferenceCase{"simple: other modules ignored", false,
                       [](TEEROM& r) {
                           SetModuleByte(r, 1, 0, 0xEE);
                           r.AddModule(2);
                       },
                       std::nullopt},
        DifferenceCase{"simple: module 0 compared", false, [](TEEROM& r) { SetModuleByte(r, 0, 0, 0xEE); },
                       TImageDifference{0, 0, 0, 0xEE}}));

TEST(ImageDifference, ComparesWhatEachProtocolSends)
{
    // The simple protocol sends module 0 up to its Size, the module protocol up to RealUsedSize:
    // bytes between the two are compared only when they were sent.
    TEEROM written = Image({40});
    written.SetRealUsedSize(20);
    TEEROM read = Image({40});
    read.SetByte(30, 0xEE);
    ASSERT_TRUE(FirstDifference(written, read, false).has_value());
    EXPECT_EQ(FirstDifference(written, read, false)->address, 30);
    SetModuleLength(read, 0, 20);
    EXPECT_FALSE(FirstDifference(written, read, true).has_value());
}

} // namespace
} // namespace kamdex
