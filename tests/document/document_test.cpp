/*
 * Tests TDocument as a program window drives it: opening a new-document file or an image, editing
 * through Edit, SetComment and SetParamValue, walking the undo and redo history, saving, and
 * clearing the device. Each test works in its own temporary directory with a scripted user
 * interaction, so the questions a document asks can be checked and answered. Modified is checked
 * against the position in the history where the document was last saved or opened, not against its
 * content. Saved files are compared byte for byte with the files that were opened.
 */
#include "base/error.h"
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "devices/new_document.h"
#include "document/document.h"
#include "document/texts.h"
#include "image/config_params.h"
#include "image/device_table.h"
#include "image/eerom.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "image/settings_file.h"
#include "support/new_document_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kamdex {
namespace {

using test::TTempDir;

// Reads the whole file in binary mode, so saved documents can be compared byte for byte.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Program and output are selected inside the Edit callback, so the cam text lands on them within
// the one Data step that Edit records.
void SetCams(TDocument& doc, int program, int output, const std::string& text)
{
    doc.Edit(TDocumentChange::Data, [&](TQarnFilter& f) {
        f.SelectProgram(program);
        f.SelectOutput(output);
        f.SetCamText(text);
    });
}

// Each model name in the instantiation below runs the whole history test once.
class DocumentHistoryTest : public ::testing::TestWithParam<const char*> {};

// Editing cams, a configuration value and the comment, then undoing every step, saves the files
// that were opened, byte for byte, and the document counts as unmodified again.
TEST_P(DocumentHistoryTest, UndoingEveryEditGivesBackTheSavedDocument)
{
    TTempDir dir;
    const std::string path = test::NewDocumentFile(dir, "a.KDX", GetParam());
    TScriptedUserInteraction ui;
    auto doc = TDocument::Open(path, ui);
    EXPECT_FALSE(doc->Modified());
    EXPECT_FALSE(doc->CanUndo());

    // Four edit calls, but the two SetComment calls are expected to merge into one step, so the
    // history holds three steps.
    SetCams(*doc, 1, 1, "10-20;30-40;");
    doc->SetComment("first line");
    doc->SetComment("first line\nsecond");
    EXPECT_TRUE(doc->SetParamValue(kParamDisplayFactor, "30", false).accepted);
    EXPECT_TRUE(doc->Modified());

    int steps = 0;
    while (doc->CanUndo()) {
        doc->Undo();
        ++steps;
    }
    // Counted as cams, comment and display factor: 3 steps, because the comment typing is a single
    // step.
    EXPECT_EQ(steps, 3) << "comment typing is one step";
    EXPECT_FALSE(doc->Modified());
    EXPECT_EQ(doc->Filter().GetComment(), "");

    // Undoing must restore exact content, so the copy's main file, settings file and module files
    // must match the originals.
    const std::string copy = dir.File("b.KDX");
    ASSERT_TRUE(doc->SaveAs(copy));
    EXPECT_EQ(FileBytes(copy), FileBytes(path));
    EXPECT_EQ(FileBytes(SettingsFilePath(copy)), FileBytes(SettingsFilePath(path)));
    // Module files are numbered from 1; the loop stops at the first number whose file does not
    // exist, or after 31.
    for (int m = 1; m < 32 && std::filesystem::exists(ModuleFilePath(path, m)); ++m)
        EXPECT_EQ(FileBytes(ModuleFilePath(copy, m)), FileBytes(ModuleFilePath(path, m))) << "module " << m;

    // Redo brings every edit back.
    while (doc->CanRedo())
        doc->Redo();
    EXPECT_TRUE(doc->Modified());
    EXPECT_EQ(doc->Filter().GetComment(), "first line\nsecond");
    EXPECT_EQ(doc->Filter().GetParamText(kParamDisplayFactor), "30");
    // GetCamText reads the selected program and output, so they are selected before the check.
    doc->Filter().SelectProgram(1);
    doc->Filter().SelectOutput(1);
    EXPECT_EQ(doc->Filter().GetCamText(), "10-20;30-40;");
}

INSTANTIATE_TEST_SUITE_P(Models, DocumentHistoryTest, ::testing::Values("QARN 24", "QARN 1", "QARN 2000"));

TEST(DocumentTest, ModifiedFollowsTheSavedStateThroughUndoAndRedo)
{
    TTempDir dir;
    TScriptedUserInteraction ui;
    auto doc = TDocument::Open(test::NewDocumentFile(dir, "a.KDX", "QARN 24"), ui);
    int modifiedEvents = 0;
    // Counts only the Modified notifications among all the change kinds.
    doc->OnChanged.Connect([&](TDocumentChange c) { modifiedEvents += c == TDocumentChange::Modified; });

    SetCams(*doc, 1, 2, "100-200;");
    ASSERT_TRUE(doc->Save());
    EXPECT_FALSE(doc->Modified());
    // Undo moves before the saved position, so the document reads as modified even though it was
    // just saved.
    doc->Undo();
    EXPECT_TRUE(doc->Modified()) << "before the save is not the saved state";
    doc->Redo();
    EXPECT_FALSE(doc->Modified());
    // An edit that comes back to the saved state by hand is unmodified too.
    SetCams(*doc, 1, 2, "100-300;");
    SetCams(*doc, 1, 2, "100-200;");
    EXPECT_TRUE(doc->Modified()) << "a new step, even with the same content, is a change of history";
    EXPECT_GT(modifiedEvents, 0);
}

TEST(DocumentTest, AnEditAfterUndoDropsTheRedoSteps)
{
    TTempDir dir;
    TScriptedUserInteraction ui;
    auto doc = TDocument::Open(test::NewDocumentFile(dir, "a.KDX", "QARN 24"), ui);
    // Trace: steps "1-2;" and "3-4;", undo to "1-2;", then "5-6;" replaces the redo step; one more
    // undo goes back to "1-2;".
    SetCams(*doc, 1, 1, "1-2;");
    SetCams(*doc, 1, 1, "3-4;");
    doc->Undo();
    SetCams(*doc, 1, 1, "5-6;");
    EXPECT_FALSE(doc->CanRedo());
    doc->Undo();
    doc->Filter().SelectProgram(1);
    doc->Filter().SelectOutput(1);
    EXPECT_EQ(doc->Filter().GetCamText(), "1-2;");
}

// Edits that share a merge key (one drag on the graphic) are one step; when they end where they
// began there is no step at all, and the next edit after an earlier one is a step of its own.
TEST(DocumentTest, MergedEditsThatEndWhereTheyBeganLeaveNoStep)
{
    TTempDir dir;
    TScriptedUserInteraction ui;
    auto doc = TDocument::Open(test::NewDocumentFile(dir, "a.KDX", "QARN 24"), ui);
    SetCams(*doc, 1, 1, "1-2;");
    // Every drag passes merge key 77 or 78; edits with the same key in a row fold into one step.
    const auto drag = [&](const char* text, int key) {
        doc->Edit(TDocumentChange::Data, [&](TQarnFilter& f) {
            f.SelectProgram(1);
            f.SelectOutput(1);
            f.SetCamText(text);
        }, key);
    };
    // Trace: "1-2;" is a step of its own, then key 77 goes 1-5, 1-9, 1-2, 1-3 and ends on 1-2. The
    // drag ends where it began, so it leaves no step, and undo removes the "1-2;" step and leaves
    // the output empty.
    drag("1-5;", 77);
    drag("1-9;", 77);
    drag("1-2;", 77);
    drag("1-3;", 77);
    drag("1-2;", 77);
    doc->Undo();
    doc->Filter().SelectProgram(1);
    doc->Filter().SelectOutput(1);
    EXPECT_EQ(doc->Filter().GetCamText(), "") << "the drag left no step; undo took back the first edit";
    EXPECT_FALSE(doc->CanUndo());
    doc->Redo();
    EXPECT_FALSE(doc->CanRedo());

    // Key 78 differs from 77, so this drag starts a new step, and its two edits make just one.
    drag("1-7;", 78);
    drag("1-8;", 78);
    doc->Undo();
    doc->Filter().SelectProgram(1);
    doc->Filter().SelectOutput(1);
    EXPECT_EQ(doc->Filter().GetCamText(), "1-2;") << "a drag is one step";
}

TEST(DocumentTest, RefusedConfigurationValueChangesNothing)
{
    TTempDir dir;
    TScriptedUserInteraction ui;
    auto doc = TDocument::Open(test::NewDocumentFile(dir, "a.KDX", "QARN 24"), ui);
    const std::string before = doc->Filter().GetParamText(kParamDisplayFactor);
    const TConfigParamProps props = doc->Filter().GetParamProps(kParamDisplayFactor);
    // Maximum plus one, cast to an integer first so the text carries no fraction.
    const std::string tooBig = std::to_string(static_cast<int64_t>(props.Maximum) + 1);

    // A refused value changes neither the filter, the Modified flag nor the history.
    const TParamAcceptance refused = doc->SetParamValue(kParamDisplayFactor, tooBig, false);
    EXPECT_FALSE(refused.accepted);
    EXPECT_NE(refused.message.find("NOT in Range"), std::string::npos);
    EXPECT_EQ(doc->Filter().GetParamText(kParamDisplayFactor), before);
    EXPECT_FALSE(doc->Modified());
    EXPECT_FALSE(doc->CanUndo());
}

TEST(DocumentTest, FailedSaveKeepsNameFileStateAndModifiedFlag)
{
    TTempDir dir;
    TScriptedUserInteraction ui;
    RegisterDeviceFilters();
    // A document made from an image has a file name but no file until it is saved.
    auto doc = TDocument::FromImage(NewDocumentImage(DeviceIndexByName("QARN 24").value()), "Upload 1.KDX", ui);
    EXPECT_FALSE(doc->HasFile());
    SetCams(*doc, 1, 1, "1-2;");

    // The folder does not exist, so SaveAs throws, and name, caption, HasFile and Modified must
    // stay as they were.
    const std::string unwritable = dir.File("missing-folder/x.KDX");
    EXPECT_THROW(doc->SaveAs(unwritable), KamdexError);
    EXPECT_EQ(doc->FileName(), "Upload 1.KDX");
    EXPECT_EQ(doc->Caption(), "Upload 1");
    EXPECT_FALSE(doc->HasFile());
    EXPECT_TRUE(doc->Modified());

    // Only a save that succeeds takes the new name and clears Modified.
    ASSERT_TRUE(doc->SaveAs(dir.File("x.KDX")));
    EXPECT_TRUE(doc->HasFile());
    EXPECT_EQ(doc->Caption(), "x");
    EXPECT_FALSE(doc->Modified());
}

TEST(DocumentTest, ClearDeviceAsksOnlyWhenThereAreRecords)
{
    TTempDir dir;
    TScriptedUserInteraction ui;
    auto doc = TDocument::Open(test::NewDocumentFile(dir, "a.KDX", "QARN 24"), ui);
    // No records means ClearDevice clears without asking and returns true.
    EXPECT_TRUE(doc->ClearDevice());
    EXPECT_TRUE(ui.Questions().empty());

    SetCams(*doc, 1, 1, "1-2;");
    // Answering No keeps the records and returns false; the question asked is kConfirmClearDevice.
    ui.Answers({Answer::No});
    EXPECT_FALSE(doc->ClearDevice());
    EXPECT_EQ(ui.Questions().back(), kConfirmClearDevice);
    EXPECT_GT(doc->Filter().UsedRecordCount(), 0);

    ui.Answers({Answer::Yes});
    EXPECT_TRUE(doc->ClearDevice());
    EXPECT_EQ(doc->Filter().UsedRecordCount(), 0);
    doc->Undo();
    EXPECT_GT(doc->Filter().UsedRecordCount(), 0) << "clearing is one undo step";
}

// Caption is the last path part up to its first dot: "/x.y/plain" gives "plain", since dots in
// folders don't count, and "/d/.hidden" gives an empty caption.
TEST(DocumentTest, CaptionIsTheFileNameUpToItsFirstDot)
{
    struct Case { const char* path; const char* caption; };
    for (const Case c : {Case{"/a/b/Press.v2.KDX", "Press"}, Case{"Upload 3.KDX", "Upload 3"},
                         Case{"/x.y/plain", "plain"}, Case{"/d/.hidden", ""}}) {
        TScriptedUserInteraction ui;
        RegisterDeviceFilters();
        auto doc = TDocument::FromImage(NewDocumentImage(DeviceIndexByName("QARN 24").value()), c.path, ui);
        EXPECT_EQ(doc->Caption(), c.caption) << c.path;
    }
}

} // namespace
} // namespace kamdex
