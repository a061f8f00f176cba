/*
 * Checks OpenDocument and SaveDocument for filter documents. When the installed settings hook
 * reports a settings file, the comment comes from it and the info file is skipped. Otherwise the
 * .kdg info file supplies output names and the comment. A fake settings object records every path
 * it is asked for, and TInstalled puts it in place only for one test's scope. Failures are thrown
 * with the document's own message texts.
 */
#include "base/error.h"
#include "base/format.h"
#include "base/scripted_user_interaction.h"
#include "image/document_settings_hook.h"
#include "image/filter_document.h"
#include "image/texts.h"
#include "support/bytes.h"
#include "support/temp_dir.h"
#include "filter_test_image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

void WriteImage(const TEEROM& image, const std::string& path)
{
    const auto& module = image.Module(0);
    test::WriteBytes(path, std::vector<uint8_t>(module.Data.begin(), module.Data.begin() + module.Size));
}

// A ".kdg" info file: header, comment and one name record, 208 bytes each.
void WriteKdg(const std::string& path, int output, const std::string& name, const std::string& comment)
{
    // Three 208-byte records. The comment record is marked 2, with the length at +4 and text at
    // +5. The name record is marked 1, with the output at +4, the name length at +6 and the name
    // from +7.
    std::vector<uint8_t> bytes(3 * 208, 0);
    bytes[208] = 2;
    bytes[208 + 4] = static_cast<uint8_t>(comment.size());
    std::copy(comment.begin(), comment.end(), bytes.begin() + 208 + 5);
    bytes[416] = 1;
    bytes[416 + 4] = static_cast<uint8_t>(output);
    bytes[416 + 6] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), bytes.begin() + 416 + 7);
    test::WriteBytes(path, bytes);
}

// Records what the filter asks of the settings file.
struct TFakeSettings : IDocumentSettings {
    bool exists = false;
    std::vector<std::string> written;
    std::vector<std::string> read;

    void WriteSettings(TQarnBasisFilter&, const std::string& path, TFileTransaction&) override
    {
        // Only the path is recorded; nothing is written to disk.
        written.push_back(path);
    }
    bool ReadSettings(TQarnBasisFilter& filter, const std::string& path, IUserInteraction&) override
    {
        read.push_back(path);
        // Setting a known comment lets the test tell which source the document's comment came
        // from.
        if (exists)
            filter.SetComment("from the settings file");
        return exists;
    }
};

struct TInstalled {
    // The previous hook is saved before the fake goes in and is put back by the destructor, even
    // when an ASSERT leaves the test early.
    explicit TInstalled(IDocumentSettings* s) : before(DocumentSettings()) { InstallDocumentSettings(s); }
    ~TInstalled() { InstallDocumentSettings(before); }
    IDocumentSettings* before;
};

TEST(FilterDocument, WithoutASettingsFileTheInfoFileGivesNamesAndComment)
{
    test::TTempDir dir;
    WriteImage(*test::BaseImage({.outputs = 12}), dir.File("A.KDX"));
    WriteKdg(dir.File("A.kdg"), 10, "Zylinder", "alte Anlage");
    TScriptedUserInteraction ui;
    const auto filter = OpenDocument(dir.File("A.KDX"), ui);
    EXPECT_EQ(filter->Name(), dir.File("A.KDX"));
    EXPECT_EQ(filter->GetOutputName(10), "Zylinder");
    EXPECT_EQ(filter->GetComment(), "alte Anlage");
    // Filling names and comment from the info file does not mark the document modified.
    EXPECT_FALSE(filter->Modified());

    // An image that stores names keeps its own.
    WriteImage(*test::BaseImage({.outputs = 12, .flags = 4}), dir.File("B.KDX"));
    WriteKdg(dir.File("B.kdg"), 10, "Zylinder", "");
    const auto stored = OpenDocument(dir.File("B.KDX"), ui);
    EXPECT_EQ(stored->GetOutputName(10), "");
}

TEST(FilterDocument, TheInstalledSettingsFileIsReadAndWritten)
{
    test::TTempDir dir;
    WriteImage(*test::BaseImage(), dir.File("A.KDX"));
    WriteKdg(dir.File("A.kdg"), 1, "Info", "info comment");
    TFakeSettings settings;
    settings.exists = true;
    TInstalled installed(&settings);
    TScriptedUserInteraction ui;
    const auto filter = OpenDocument(dir.File("A.KDX"), ui);
    EXPECT_EQ(settings.read, std::vector<std::string>{dir.File("A.KDX")});
    EXPECT_EQ(filter->GetComment(), "from the settings file");
    EXPECT_EQ(filter->GetOutputName(1), "");                 // the info file is not read
    EXPECT_FALSE(filter->Modified());

    EXPECT_TRUE(SaveDocument(*filter, dir.File("B.KDX")));
    EXPECT_TRUE(SaveDocument(*filter, dir.File("C.template")));
    // Saving as a template writes no settings file, though the template file itself is written.
    EXPECT_EQ(settings.written, std::vector<std::string>{dir.File("B.KDX")});
    EXPECT_TRUE(std::filesystem::exists(dir.File("C.template")));
}

TEST(FilterDocument, FailuresAreReportedWithTheDocumentsTexts)
{
    test::TTempDir dir;
    auto image = test::BaseImage();
    test::PutRecord(*image, 1, {0x00, 0x20, 0x00, 0x01});    // on 512: beyond 360 positions
    WriteImage(*image, dir.File("A.KDX"));
    // Answering Abort to the report about the bad record makes the open throw, while Ok lets the
    // filter open.
    TScriptedUserInteraction abort({Answer::Abort});
    try {
        OpenDocument(dir.File("A.KDX"), abort);
        ADD_FAILURE();
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), "Aus den Daten kann kein Filter erstellt werden!");
    }

    TScriptedUserInteraction ok({Answer::Ok});
    const auto filter = OpenDocument(dir.File("A.KDX"), ok);
    const std::string unreachable = dir.File("missing/B.KDX");
    try {
        SaveDocument(*filter, unreachable);
        ADD_FAILURE();
    } catch (const KamdexError& e) {
        // The message starts with kErrorWhileSaving for the path and a newline, followed by the
        // cause.
        EXPECT_EQ(std::string(e.what()).rfind(Sprintf(kErrorWhileSaving, unreachable) + "\n", 0), 0u) << e.what();
    }
}

} // namespace
} // namespace kamdex
