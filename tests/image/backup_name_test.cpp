/*
 * Checks how backup files are named. Model names become file-name-safe, and a stem joins the
 * device id, the model and a time stamp. Stamps read back only when they are real times. A free
 * stem is found by adding a suffix and is reserved by creating an empty main file. StemTaken and
 * FreeStem are checked on their own, and ReserveDocumentName puts them together on a real folder.
 */
#include "base/error.h"
#include "image/backup_name.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace kamdex {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// std::tm counts years from 1900 and months from 0. All other fields stay zero.
std::tm Time(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(BackupName, ModelsBecomeNamesAScriptNeedsNotQuote)
{
    struct Case {
        const char* model;
        const char* name;
    };
    // Each listed character, including blank, dot, slash, quote and tab, becomes one '_', while
    // letters, digits and '-' stay, as "Ana. Enc." gives "Ana__Enc_".
    for (const Case& c : {Case{"QARN 2000", "QARN_2000"}, Case{"ZELVO 3 light", "ZELVO_3_light"},
                          Case{"KavAdap3", "KavAdap3"}, Case{"Ana. Enc.", "Ana__Enc_"}, Case{"-", "-"},
                          Case{"a/b\\c:d*e?f\"g'h\t", "a_b_c_d_e_f_g_h_"},
                          // One '_' per character, not per byte of its UTF-8.
                          Case{"Größe 1", "Gr__e_1"}, Case{"", ""}})
        EXPECT_EQ(ModelForFileName(c.model), c.name) << c.model;
}

TEST(BackupName, StemHoldsIdModelAndLocalTime)
{
    // The id and model go in as given, and the date and time are written as zero-padded digits, as
    // 15 and 030405 in the second case show.
    EXPECT_EQ(DeviceBackupStem(3, "QARN 2000", Time(2026, 12, 13, 21, 28, 5)), "ID3-QARN_2000-20261213-212805");
    EXPECT_EQ(DeviceBackupStem(15, "Q 24", Time(2027, 1, 2, 3, 4, 5)), "ID15-Q_24-20270102-030405");
}

TEST(BackupName, ReadsBackOnlyStampsOfRealTimes)
{
    const auto t = ParseTimeStamp("20261213-212805");
    ASSERT_TRUE(t.has_value());
    // A parsed stamp formats back to the same text.
    EXPECT_EQ(TimeStamp(*t), "20261213-212805");
    EXPECT_EQ(t->tm_hour, 21);
    // A leap day is accepted.
    EXPECT_TRUE(ParseTimeStamp("20240229-000000").has_value());
    // Refused are wrong lengths, a blank separator, a non-digit, month 13, a day the month does
    // not have, hour 24, minute 60 and a leading '+'.
    for (const char* wrong : {"", "20261213", "20261213-21280", "20261213-2128055", "20261213 212805",
                              "2026121x-212805", "20261313-000000", "20260231-120000", "20261213-240000",
                              "20261213-216000", "+0261213-212805"})
        EXPECT_FALSE(ParseTimeStamp(wrong).has_value()) << wrong;
}

TEST(BackupName, AStemIsTakenByAnyFileOfItsDocument)
{
    struct Case {
        const char* file;
        bool takes;
    };
    // The stem must match exactly in case. After it only the end of the name or a '.' may follow,
    // and extensions count in any case. Hidden journal and temporary files count too when the stem
    // follows the leading dot.
    for (const Case& c : {Case{"S.KDX", true}, Case{"S.kdx", true}, Case{"S.M01", true}, Case{"S.m1f", true},
                          Case{"S.kamdex", true}, Case{"S.kdg", true}, Case{"S.KDX.bak", true}, Case{"S", true},
                          Case{".S.kamdex-journal", true}, Case{".S.KDX.kamdex-tmp-a1B2c3", true},
                          Case{"S-2.KDX", false}, Case{"SX.KDX", false}, Case{"xS.KDX", false},
                          Case{"s.KDX", false}, Case{".S", false}, Case{"S_KDX", false}})
        EXPECT_EQ(StemTaken({"other.KDX", c.file}, "S"), c.takes) << c.file;
    // No files means nothing is taken.
    EXPECT_FALSE(StemTaken({}, "S"));
}

TEST(BackupName, TheFirstFreeSuffixIsTaken)
{
    const std::set<std::string> taken{"S", "S-2", "S-4"};
    const auto isTaken = [&](const std::string& s) { return taken.count(s) > 0; };
    // S and S-2 are taken, so the first free one is S-3. S-4 is never reached.
    EXPECT_EQ(FreeStem("S", isTaken), "S-3");
    EXPECT_EQ(FreeStem("T", isTaken), "T");
    // With the limit of 2, both candidates S and S-2 are taken, so no stem is given.
    EXPECT_EQ(FreeStem("S", isTaken, 2), std::nullopt);
}

TEST(BackupName, ReservationCreatesAFreeMainFileAndTouchesNothingElse)
{
    test::TTempDir dir;
    const std::vector<uint8_t> kept{'k', 'e', 'p', 't'};
    // The document S exists; of S-2 only a module file is left, in lower case.
    for (const char* name : {"S.KDX", "S.M01", "S-2.m01"})
        WriteBytes(dir.File(name), kept);

    // S-2 is taken only by its lower-case module file, so the first free stem is S-3.
    const std::string first = ReserveDocumentName(dir.Path().string(), "S");
    EXPECT_EQ(first, dir.File("S-3.KDX"));
    EXPECT_TRUE(std::filesystem::exists(first));
    // The reserved main file is created empty.
    EXPECT_EQ(std::filesystem::file_size(first), 0u);
    // The reserved file takes its name: a second backup in the same second gets the next one.
    EXPECT_EQ(ReserveDocumentName(dir.Path().string(), "S"), dir.File("S-4.KDX"));
    for (const char* name : {"S.KDX", "S.M01", "S-2.m01"})
        EXPECT_EQ(ReadBytes(dir.File(name)), kept) << name;
    // Three existing files plus two reserved ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 5);

    // A folder that does not exist raises instead of returning a name.
    EXPECT_THROW(ReserveDocumentName(dir.File("missing"), "S"), KamdexError);
}

} // namespace
} // namespace kamdex
