/*
 * Tests the settings store, which keeps string, binary and 32-bit integer values under
 * backslash-separated keys in a JSON file. Each test works in a fresh temporary directory and
 * often reopens the file through a second store to see what really reached disk. The cases cover
 * case-blind key and value names, entries skipped one by one when malformed, and a damaged file
 * left untouched until a real change follows MarkBaseline. They also cover flushes that skip
 * unchanged content and write failures injected through the file-write fault hook.
 */
#include "base/error.h"
#include "base/file_io.h"
#include "platform/settings_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kamdex {
namespace {

using test::TTempDir;

constexpr const char* kKey = "Software\\Holvant\\Kamdex32";

// Reads the file as raw bytes; a missing file gives an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsStoreTest, TypedValuesComeBackFromTheFile)
{
    TTempDir dir;
    const std::string path = dir.File("cfg/settings.json");
    {
        TSettingsStore store(path);
        // Non-ASCII text and an embedded CR LF check that strings survive the file byte for byte.
        store.Set(kKey, "Files", std::string("/a/ä.KDX\r\n/b.KDX"));
        // Bytes up to 255 exercise the binary encoding across the whole byte range.
        store.Set(kKey, "PosSize", std::vector<uint8_t>{10, 0, 0, 0, 255, 255, 255, 255});
        store.Set(std::string(kKey) + "\\UserInterface", "stDatei", int32_t{-7});
        store.Flush();
    }
    TSettingsStore store(path);
    EXPECT_FALSE(store.Damaged());
    EXPECT_EQ(store.String(kKey, "files"), "/a/ä.KDX\r\n/b.KDX") << "names are case-blind";
    EXPECT_EQ(store.Binary("software\\holvant\\kamdex32", "PosSize"),
              (std::vector<uint8_t>{10, 0, 0, 0, 255, 255, 255, 255}));
    EXPECT_EQ(store.Integer(std::string(kKey) + "\\UserInterface", "stDatei"), -7);
    // A value asked for as another type is missing, not converted.
    EXPECT_FALSE(store.Integer(kKey, "Files"));
    EXPECT_FALSE(store.String(kKey, "Color"));
}

TEST(SettingsStoreTest, AValueThatCannotBeReadIsSkippedAlone)
{
    TTempDir dir;
    const std::string path = dir.File("settings.json");
    // Each skipped entry breaks one rule: 4294967296 is 2^32, past any 32-bit integer; 1.5 is not
    // whole; Two carries two types at once; PosSize and Odd hold text that is not accepted as
    // binary.
    WriteText(path, R"({"Software\\Holvant\\Kamdex32": {
        "Files": {"string": "/x.KDX"},
        "PosSize": {"binary": "0g"},
        "Big": {"integer": 4294967296},
        "Half": {"integer": 1.5},
        "Odd": {"binary": "abc"},
        "Two": {"string": "a", "integer": 1},
        "Count": {"integer": 3}}})");
    TSettingsStore store(path);
    // Bad single values do not mark the whole file as damaged, and the good ones next to them
    // still load.
    EXPECT_FALSE(store.Damaged());
    EXPECT_EQ(store.String(kKey, "Files"), "/x.KDX");
    EXPECT_EQ(store.Integer(kKey, "Count"), 3);
    for (const char* name : {"PosSize", "Big", "Half", "Odd", "Two"})
        EXPECT_FALSE(store.Value(kKey, name)) << name;
}

TEST(SettingsStoreTest, DamagedFileIsNotOverwrittenUntilSomethingChanged)
{
    TTempDir dir;
    const std::string path = dir.File("settings.json");
    // The JSON stops right after a key's colon, so the file cannot be parsed.
    const std::string damaged = "{\"Software\\\\Holvant\\\\Kamdex32\": {\"Files\": ";
    WriteText(path, damaged);

    TSettingsStore store(path);
    EXPECT_TRUE(store.Damaged());
    // A damaged file loads as an empty store.
    EXPECT_FALSE(store.HasKey(kKey));
    // Start-up writes its defaults into the store; they are the baseline.
    store.Set(kKey, "Files", std::string());
    store.Flush();
    // Until MarkBaseline, flushes leave the damaged file as it is, so the defaults written at
    // start-up never replace it.
    EXPECT_EQ(FileText(path), damaged) << "nothing is written before the baseline";
    store.MarkBaseline();
    store.Set(kKey, "Files", std::string());
    store.Flush();
    EXPECT_EQ(FileText(path), damaged) << "the defaults again are no change";

    store.Set(kKey, "Files", std::string("/a.KDX"));
    store.Flush();
    // Once a real change is written, the store no longer counts as damaged, and a fresh store
    // reads the new value.
    EXPECT_FALSE(store.Damaged());
    EXPECT_EQ(TSettingsStore(path).String(kKey, "Files"), "/a.KDX");
}

TEST(SettingsStoreTest, UnchangedStoreDoesNotTouchItsFile)
{
    TTempDir dir;
    const std::string path = dir.File("settings.json");
    TSettingsStore store(path);
    store.Flush();
    EXPECT_FALSE(std::filesystem::exists(path)) << "an empty store that never changed writes nothing";
    store.Set(kKey, "A", int32_t{1});
    store.Flush();
    const auto written = std::filesystem::last_write_time(path);
    // The timestamp is pushed back an hour, so any rewrite would show even on a file system with
    // coarse time resolution.
    std::filesystem::last_write_time(path, written - std::chrono::hours(1));
    store.Set(kKey, "A", int32_t{1});
    store.Flush();
    EXPECT_EQ(std::filesystem::last_write_time(path), written - std::chrono::hours(1));
}

TEST(SettingsStoreTest, WriteFailureRaisesKeepsTheOldFileAndIsTriedAgain)
{
    TTempDir dir;
    const std::string path = dir.File("settings.json");
    TSettingsStore store(path);
    store.Set(kKey, "A", int32_t{1});
    store.Flush();
    const std::string before = FileText(path);

    // The hook returns false, which makes every write fail.
    SetFileWriteFaultHook([](const std::string&) { return false; });     // a full disk
    store.Set(kKey, "A", int32_t{2});
    EXPECT_THROW(store.Flush(), KamdexError);
    SetFileWriteFaultHook(nullptr);
    EXPECT_EQ(FileText(path), before);

    // The failed value is still pending, so a plain Flush without a new Set writes it.
    store.Flush();
    EXPECT_EQ(TSettingsStore(path).Integer(kKey, "A"), 2) << "what failed to be written is written next time";
}

} // namespace
} // namespace kamdex
