#include "base/error.h"
#include "base/scripted_user_interaction.h"
#include "image/document_file.h"
#include "image/texts.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Pattern;
using test::ReadBytes;
using test::WriteBytes;

TEST(Document, PrecamFilesHaveFourWordsExchangedOnLoadAndAgainOnSave)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    const auto bytes = Pattern(64, 7);
    WriteBytes(dir.File("X.PRC"), bytes);
    WriteBytes(dir.File("x.prc"), bytes);

    const auto precam = LoadDocumentImage(dir.File("X.PRC"), ui);
    for (const uint32_t a : {4u, 8u, 14u, 21u}) {
        EXPECT_EQ(precam->GetByte(a), bytes[a + 1]) << a;
        EXPECT_EQ(precam->GetByte(a + 1), bytes[a]) << a;
    }
    EXPECT_EQ(precam->GetByte(6), bytes[6]);

    const auto lower = LoadDocumentImage(dir.File("x.prc"), ui);     // case matters
    EXPECT_EQ(lower->GetWord(4), (bytes[4] << 8) | bytes[5]);

    SaveDocumentImage(*precam, dir.File("X.PRC"));
    EXPECT_EQ(ReadBytes(dir.File("X.PRC")), bytes);
    EXPECT_EQ(precam->GetByte(4), bytes[5]);        // the model's copy is untouched by the save
}

TEST(Document, AnEmptyMainFileIsRefusedEvenWithModuleFiles)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    WriteBytes(dir.File("A.KDX"), {});
    WriteBytes(dir.File("A.M01"), Pattern(10, 1));
    try {
        LoadDocumentImage(dir.File("A.KDX"), ui);
        FAIL() << "an empty document was opened";
    } catch (const KamdexError& e) {
        EXPECT_EQ(std::string(e.what()), "Datei \"" + dir.File("A.KDX") + "\" hat 0 Byte, kann diese Datei nicht laden!");
    }
}

TEST(Document, AMissingFileIsReportedThenRefused)
{
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    EXPECT_THROW(LoadDocumentImage(dir.File("none.KDX"), ui), KamdexError);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0], "File open fails with code 2");
}

TEST(Document, TemplatesAreKnownByTheirExtension)
{
    EXPECT_TRUE(IsTemplatePath("/a/b.template"));
    EXPECT_TRUE(IsTemplatePath("/a/b.TEMPLATE"));
    EXPECT_FALSE(IsTemplatePath("/a/template.kdx"));
}

} // namespace
} // namespace kamdex
