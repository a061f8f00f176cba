/*
 * Exercises how a document's comment and per-language output texts are stored in a settings file
 * beside the image. Each test writes a base image to a temporary directory, opens it through
 * OpenDocument with a scripted user interaction that collects messages, edits it, then saves with
 * SaveDocument. It then checks either the settings text or a reopened document. One test instead
 * drives ApplySettings with a hand-built element tree to pin down which attribute names select an
 * output.
 */
#include "base/file_io.h"
#include "base/text.h"
#include "base/scripted_user_interaction.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "image/settings_file.h"
#include "support/bytes.h"
#include "support/temp_dir.h"
#include "filter_test_image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

// Copies only the first Size bytes of module 0's Data into the file; bytes of Data past Size are
// not written.
void WriteImage(const TEEROM& image, const std::string& path)
{
    const auto& module = image.Module(0);
    test::WriteBytes(path, std::vector<uint8_t>(module.Data.begin(), module.Data.begin() + module.Size));
}

class SettingsFile : public ::testing::Test {
protected:
    std::unique_ptr<TQarnFilter> Open(const std::string& name)
    {
        return OpenDocument(dir.File(name), ui);
    }
    // A four-output QARN 17 document "A.KDX" beside a settings file with these children of the root.
    std::unique_ptr<TQarnFilter> OpenWithSettings(const std::string& children)
    {
        WriteImage(*test::BaseImage({.typeCode = 17, .outputs = 4}), dir.File("A.KDX"));
        // The settings file must exist at the path SettingsFilePath derives before Open, since
        // settings are read while opening. Children are spliced in verbatim, so they carry their
        // own indentation and CRLF.
        WriteFileAtomically(SettingsFilePath(dir.File("A.KDX")),
                            "<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n<QARN17>\r\n" + children + "</QARN17>\r\n");
        return Open("A.KDX");
    }
    std::string Written(const std::string& name)
    {
        return ReadTextFile(SettingsFilePath(dir.File(name))).value_or("<none>");
    }

    test::TTempDir dir;
    TScriptedUserInteraction ui;
};

TEST_F(SettingsFile, AnEnglishOnlyDocumentHasConfigurationWindowAndEnglisch)
{
    WriteImage(*test::BaseImage({.typeCode = 17, .outputs = 4, .records = 248}), dir.File("A.KDX"));
    auto filter = Open("A.KDX");
    filter->SetComment("Tom's press <2>");
    filter->SetOutputText(2, "Zylinder \xC3\xB6" "ffnen");      // UTF-8 ö
    ASSERT_TRUE(SaveDocument(*filter, dir.File("A.KDX")));

    const std::string text = Written("A.KDX");
    // The file stores the umlaut in Gerätetyp as one Latin-1 byte, hence the conversion of this
    // UTF-8 head. Only 60 characters are compared, so the rest of the Konfiguration attributes
    // need not be spelled out.
    const std::string head = "<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n<QARN17>\r\n   <Konfiguration Gerätetyp='QARN 17'";
    EXPECT_EQ(text.substr(0, 60), Utf8ToLatin1(head).substr(0, 60));
    EXPECT_NE(text.find(" Outputs='4' "), std::string::npos) << text;
    // The first "/>\r\n" closes Konfiguration. After it come only the Window element and one
    // Englisch element holding the escaped comment and output 2, the only output given a text,
    // with the UTF-8 ö written as the single byte F6 hex.
    const size_t configEnd = text.find("/>\r\n");
    ASSERT_NE(configEnd, std::string::npos);
    EXPECT_EQ(text.substr(configEnd),
              "/>\r\n"
              "   <Window DisplayLanguage='Englisch'/>\r\n"
              "   <Englisch Comment='Tom&apos;s press &lt;2&gt;' Ausgang_2='Zylinder \xF6" "ffnen'/>\r\n"
              "</QARN17>\r\n");
}

TEST_F(SettingsFile, CommentsAndDescriptionsOfEveryLanguageSurviveSaveAndReopen)
{
    WriteImage(*test::BaseImage({.typeCode = 17, .outputs = 16}), dir.File("A.KDX"));
    auto filter = Open("A.KDX");
    // Each text stresses the writer: characters needing entities, a CRLF inside a value, leading
    // and trailing blanks, the CDATA terminator, and a literal entity spelling that must come back
    // as typed.
    const std::vector<std::string> texts = {
        "Tom's press", "a & b < c > d", "zwei\r\nZeilen", "\"quoted\"", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F",
        "  blanks  ", "x='1'", "]]>", "&amp;"};
    // SetComment and SetOutputText store under the language named last. So Deutsch gets outputs 1
    // to 9 and the comment texts[0], while Englisch gets texts[1] and output 16.
    filter->SetLanguageName("Deutsch");
    filter->SetComment(texts[0]);
    for (size_t i = 0; i < texts.size(); ++i)
        filter->SetOutputText(static_cast<int>(i) + 1, texts[i]);
    filter->SetLanguageName("Englisch");
    filter->SetComment(texts[1]);
    filter->SetOutputText(16, texts[2]);
    filter->SetLanguageName("Deutsch");
    ASSERT_TRUE(SaveDocument(*filter, dir.File("A.KDX")));
    EXPECT_EQ(filter->Language(), "Deutsch");

    auto back = Open("A.KDX");
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(back->Language(), "Deutsch");
    EXPECT_EQ(back->GetComment(), texts[0]);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(back->GetOutputText(static_cast<int>(i) + 1), texts[i]) << i;
    back->SetLanguageName("Englisch");
    EXPECT_EQ(back->GetComment(), texts[1]);
    EXPECT_EQ(back->GetOutputText(16), texts[2]);
    // Output 1 was never set under Englisch, so it reads empty there rather than falling back to
    // the Deutsch text.
    EXPECT_EQ(back->GetOutputText(1), "");
    EXPECT_FALSE(back->Modified());
}

TEST_F(SettingsFile, ADamagedFileIsReportedAndWhatWasThereBeforeStays)
{
    WriteImage(*test::BaseImage({.typeCode = 17, .outputs = 4}), dir.File("A.KDX"));
    // The Comment value is cut off before its closing quote, so parsing fails inside the attribute
    // list.
    WriteFileAtomically(SettingsFilePath(dir.File("A.KDX")),
                        std::string("<?xml version='1.0' ?>\r\n<QARN17>\r\n   <Englisch Comment='cut"));
    auto filter = Open("A.KDX");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].rfind("missing value delimiter when parsing attributes near ", 0), 0u)
        << ui.Messages()[0];
    // Nothing from the half-read file is applied; the comment keeps the value it has without
    // settings.
    EXPECT_EQ(filter->GetComment(), "");
}

TEST_F(SettingsFile, ATemplateSaveWritesNoSettingsFile)
{
    WriteImage(*test::BaseImage({.typeCode = 17, .outputs = 4}), dir.File("A.KDX"));
    auto filter = Open("A.KDX");
    filter->SetComment("x");
    ASSERT_TRUE(SaveDocument(*filter, dir.File("B.template")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("B.template")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("B.kamdex")));
}

TEST_F(SettingsFile, DisplayLanguageIsTakenFromTheWindowElement)
{
    // Ausgang_99 lies beyond the four outputs and Ausgang_x names no output. Neither keeps Comment
    // and Ausgang_3 of the same element from being applied.
    auto filter = OpenWithSettings("   <Window DisplayLanguage='Deutsch'/>\r\n"
                                   "   <Deutsch Comment='de' Ausgang_3='drei' Ausgang_99='zu viel' Ausgang_x='?'/>\r\n"
                                   "   <Englisch Comment='en'/>\r\n");
    EXPECT_EQ(filter->Language(), "Deutsch");
    EXPECT_EQ(filter->GetComment(), "de");
    EXPECT_EQ(filter->GetOutputText(3), "drei");
    filter->SetLanguageName("Englisch");
    EXPECT_EQ(filter->GetComment(), "en");
}

// Only the name the writer makes, "Ausgang_" and the output number in decimal without a sign or
// leading zeros, names an output.
TEST(SettingsOutputAttribute, OnlyTheWritersSpellingNamesAnOutput)
{
    struct Case {
        const char* attribute;
        int output;         // 0: no output
    };
    const Case cases[] = {
        {"Ausgang_3", 3},  {"Ausgang_16", 16}, {"Ausgang_03", 0},  {"Ausgang_003", 0}, {"Ausgang_+3", 0},
        {"Ausgang_-3", 0}, {"Ausgang_3x", 0},  {"Ausgang_ 3", 0},  {"Ausgang_3 ", 0},  {"Ausgang_0", 0},
        {"Ausgang_", 0},   {"ausgang_3", 0},   {"Ausgang3", 0},    {"Ausgang_3.0", 0}, {"Ausgang_99999999999", 0},
    };
    TSilentUserInteraction ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // A fresh filter per case keeps a text applied in one case from showing up in the next.
        auto filter = TFilterTool::FilterFromImage(test::BaseImage({.typeCode = 17, .outputs = 16}), ui);
        TXmlElement root("QARN17");
        TXmlElement deutsch("Deutsch");
        deutsch.attributes.emplace_back(c.attribute, "Zylinder");
        root.children.push_back(deutsch);
        TSettingsFile::ApplySettings(*filter, root);
        filter->SetLanguageName("Deutsch");
        for (int o = 1; o <= filter->OutputCapacity(); ++o)
            EXPECT_EQ(filter->GetOutputText(o), o == c.output ? "Zylinder" : "") << o;
    }
}

// A display language outside the language list is not taken: what the user then writes would be
// kept under a language no save visits. The language read last stays current.
TEST_F(SettingsFile, AnUnknownDisplayLanguageIsNotTaken)
{
    // The Window element names no listed language, and the test shows Englisch stays current. Text
    // typed now must be saved under Englisch so the reopened document finds it there.
    auto filter = OpenWithSettings("   <Window DisplayLanguage='Klingonisch'/>\r\n"
                                   "   <Englisch Comment='en'/>\r\n"
                                   "   <Deutsch Comment='de'/>\r\n");
    EXPECT_EQ(filter->Language(), "Englisch");
    filter->SetComment("typed after opening");
    ASSERT_TRUE(SaveDocument(*filter, dir.File("A.KDX")));

    auto back = Open("A.KDX");
    EXPECT_EQ(back->Language(), "Englisch");
    EXPECT_EQ(back->GetComment(), "typed after opening");
    back->SetLanguageName("Deutsch");
    EXPECT_EQ(back->GetComment(), "de");
}

} // namespace
} // namespace kamdex
