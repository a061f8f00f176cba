/*
 * Tests the document window's pages and panel through the widgets a user touches: the
 * configuration table with its value editors, the program panel, the comment page, the tracks
 * page, and how a window opens an unsupported device or a file from an older editor. Each test
 * opens a fresh document through the app fixture and checks the filter behind the form, its
 * modified flag, undo and the status panels. RowOf, EditValue and ValueText find a parameter's
 * table row by id and open or read its value cell, so the tests do not depend on row order.
 */
#include "base/format.h"
#include "document/document.h"
#include "image/config_params.h"
#include "image/document_file.h"
#include "ui/comment_page.h"
#include "ui/config_page.h"
#include "ui/program_panel.h"
#include "platform/qt_text.h"
#include "ui/texts.h"
#include "ui/tracks_page.h"
#include "ui_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::NewDocumentFile;
using test::Pump;
using test::TAppFixture;

int RowOf(ui::TConfigPage& page, int id)
{
    // Returns the first row whose parameter id matches, or -1 when the parameter is not listed.
    for (int row = 0; row < page.Table()->rowCount(); ++row)
        if (page.ParameterOfRow(row) == id)
            return row;
    return -1;
}

// Opens the value editor of a parameter's row and answers it.
QWidget* EditValue(ui::TConfigPage& page, int id)
{
    const int row = RowOf(page, id);
    EXPECT_GE(row, 0) << "parameter " << id << " is listed";
    QTableWidget* table = page.Table();
    table->setCurrentCell(row, 1);
    // Making the cell current first puts the editor on that row; Qt places item editors inside the
    // viewport.
    table->editItem(table->item(row, 1));
    // An editor closed before may still wait for its deletion; the open one is shown.
    for (QWidget* w : table->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden())
            return w;
    return nullptr;
}

QString ValueText(ui::TConfigPage& page, int id)
{
    // The id must be listed; its row comes from RowOf.
    return page.Table()->item(RowOf(page, id), 1)->text();
}

TEST(ConfigPageTest, ValueCommitsOnEnterEscapeRestoresAndAnInvalidValueIsKept)
{
    TAppFixture app;
    app.Start();
    auto* form = app.Open(NewDocumentFile(app.dir, "a.KDX"));
    ui::TConfigPage& page = *form->ConfigPage();
    const QString before = ValueText(page, kParamDisplayFactor);

    auto* edit = qobject_cast<QLineEdit*>(EditValue(page, kParamDisplayFactor));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "30");
    EXPECT_EQ(form->Document().Filter().GetParamText(kParamDisplayFactor), S(before)) << "nothing per keystroke";
    // Escape closes the editor and puts the table text back, and the document stays unmodified.
    QTest::keyClick(edit, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(ValueText(page, kParamDisplayFactor), before);
    EXPECT_FALSE(form->Document().Modified());

    edit = qobject_cast<QLineEdit*>(EditValue(page, kParamDisplayFactor));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "30");
    QTest::keyClick(edit, Qt::Key_Return);
    Pump();
    EXPECT_EQ(form->Document().Filter().GetParamText(kParamDisplayFactor), "30");
    EXPECT_EQ(ValueText(page, kParamDisplayFactor), "30");
    EXPECT_EQ(form->StatusPanel(2)->text(), Q(ui::kModified));
    // Panel 2 shows the modified text, and panel 3 echoes the committed value with the range read
    // from the parameter's props.
    EXPECT_EQ(form->StatusPanel(3)->text(), Q(Sprintf("%s in Range %d - %d", "30",
        form->Document().Filter().GetParamProps(kParamDisplayFactor).Minimum,
        static_cast<int64_t>(form->Document().Filter().GetParamProps(kParamDisplayFactor).Maximum))));

    const auto props = form->Document().Filter().GetParamProps(kParamDisplayFactor);
    // One past the maximum is out of range: Enter keeps the last committed value 30 in filter and
    // table, and panel 3 reports NOT in Range.
    const std::string tooBig = std::to_string(static_cast<int64_t>(props.Maximum) + 1);
    edit = qobject_cast<QLineEdit*>(EditValue(page, kParamDisplayFactor));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, Q(tooBig));
    QTest::keyClick(edit, Qt::Key_Return);
    Pump();
    EXPECT_EQ(form->Document().Filter().GetParamText(kParamDisplayFactor), "30");
    EXPECT_EQ(ValueText(page, kParamDisplayFactor), "30");
    EXPECT_TRUE(form->StatusPanel(3)->text().contains("NOT in Range"));

    // One committed value is one undo step.
    form->UndoAction()->trigger();
    Pump();
    EXPECT_EQ(form->Document().Filter().GetParamText(kParamDisplayFactor), S(before));
    EXPECT_EQ(ValueText(*form->ConfigPage(), kParamDisplayFactor), before);
    EXPECT_EQ(form->StatusPanel(2)->text(), Q(ui::kUnmodified));
}

TEST(ConfigPageTest, PickListIsANonEditableDropDown)
{
    TAppFixture app;
    app.Start();
    auto* form = app.Open(NewDocumentFile(app.dir, "a.KDX"));
    ui::TConfigPage& page = *form->ConfigPage();
    // The turn direction parameter must be a pick list, so its editor is a combo box.
    const auto props = form->Document().Filter().GetParamProps(kParamTurnDirection);
    ASSERT_TRUE(props.IsPickList());
    auto* combo = qobject_cast<QComboBox*>(EditValue(page, kParamTurnDirection));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    // Opening a pick list prompts in panel 3 with the select text followed by the parameter
    // caption.
    EXPECT_EQ(form->StatusPanel(3)->text(), Q(std::string(ui::kSelectValueFor) + std::string(ParamCaption(kParamTurnDirection))));
    const QString other = Q(props.Choices.back());
    combo->setCurrentText(other);
    // Return commits the combo's text as the parameter's value.
    QTest::keyClick(combo, Qt::Key_Return);
    Pump();
    EXPECT_EQ(Q(form->Document().Filter().GetParamText(kParamTurnDirection)), other);
}

// The listing rule on the page for a base-format, a compact, an I/O-mapped and a multi-module model.
class ConfigPageModelsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ConfigPageModelsTest, BoxesChooseTheRowsAndTheDeviceTypeStays)
{
    TAppFixture app;
    app.Start();
    auto* form = app.Open(NewDocumentFile(app.dir, "a.KDX", GetParam()));
    ui::TConfigPage& page = *form->ConfigPage();
    EXPECT_EQ(form->CurrentPage(), ui::TBasisNSWForm::Page::Cams) << "a document opens on its cam page";
    form->PageAction(ui::TBasisNSWForm::Page::Config)->trigger();
    EXPECT_EQ(form->CurrentPage(), ui::TBasisNSWForm::Page::Config);
    // The device type row stays first and survives every box being unchecked, leaving a single
    // row.
    EXPECT_EQ(page.ParameterOfRow(0), kParamDeviceType);
    for (int i = 0; i < 5; ++i)
        page.Box(i)->setChecked(false);
    EXPECT_EQ(page.Table()->rowCount(), 1);
    for (int i = 0; i < 5; ++i)
        page.Box(i)->setChecked(true);
    // With all five boxes checked the table lists every parameter the filter marks available.
    int available = 0;
    for (const int id : form->Document().Filter().ParameterList())
        available += form->Document().Filter().GetParamProps(id).Available ? 1 : 0;
    EXPECT_EQ(page.Table()->rowCount(), available);
    // A read-only value is not editable, and its row says so.
    for (int row = 1; row < page.Table()->rowCount(); ++row) {
        const auto props = form->Document().Filter().GetParamProps(page.ParameterOfRow(row));
        const bool editable = page.Table()->item(row, 1)->flags() & Qt::ItemIsEditable;
        // A pick list stays editable even when marked read-only.
        EXPECT_EQ(editable, !props.ReadOnly || props.IsPickList()) << row;
    }
    // Panel 0 shows the filter's info line followed by two colons.
    EXPECT_EQ(form->StatusPanel(0)->text(), Q(form->Document().Filter().InfoLine()) + "::");
}

INSTANTIATE_TEST_SUITE_P(Models, ConfigPageModelsTest, ::testing::Values("QARN 1", "QARN 24", "QARN 100", "QARN 2000"));

TEST(ProgramPanelTest, ProgramFieldSelectsClampsAndBeeps)
{
    TAppFixture app;
    app.Start();
    auto* form = app.Open(NewDocumentFile(app.dir, "a.KDX"));
    TQarnFilter& f = form->Document().Filter();
    QLineEdit* field = form->Panel()->ProgramField();
    struct Case { const char* text; int selected; int beeps; };
    const int count = f.GetProgramCount();
    // Setting the text selects the program at once: a negative number clamps to 0, and non-numeric
    // text keeps program 7 and beeps once. Beeps are cleared before each case.
    for (const Case c : {Case{"5", 5, 0}, Case{"-3", 0, 0}, Case{"7", 7, 0}, Case{"abc", 7, 1}}) {
        app.ui.Clear();
        field->setText(c.text);
        EXPECT_EQ(f.CurrentProgram(), c.selected) << c.text;
        EXPECT_EQ(app.ui.Beeps(), c.beeps) << c.text;
    }
    // The count itself is one past the last program, so it is rejected and 7 stays selected.
    field->setText(QString::number(count));
    EXPECT_EQ(f.CurrentProgram(), 7) << "the program count selects nothing";
    field->setText("3");
    // The Up key steps from 3 to 4 and the down button goes back to 3.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(f.CurrentProgram(), 4);
    form->Panel()->ProgramDown()->click();
    EXPECT_EQ(f.CurrentProgram(), 3);
    EXPECT_FALSE(form->Panel()->AxisField()->isVisibleTo(form)) << "one axis hides the axis field";
    // The usage label shows used records over usable records.
    EXPECT_EQ(form->Panel()->UsageLabel()->text(), QString("%1/%2").arg(f.UsedRecordCount()).arg(f.UsableRecords()));
}

TEST(CommentPageTest, TypingMarksModifiedAndLanguagesKeepTheirComments)
{
    TAppFixture app;
    app.Start();
    auto* form = app.Open(NewDocumentFile(app.dir, "a.KDX"));
    // Comments are kept per language: the first text goes to the language active at the start, and
    // switching to Deutsch shows an empty editor for its own text.
    form->ShowPage(ui::TBasisNSWForm::Page::Comment);
    QPlainTextEdit* edit = form->CommentPage()->Editor();
    QTest::keyClicks(edit, "Linie 1");
    EXPECT_TRUE(form->Document().Modified());
    EXPECT_EQ(form->Document().Filter().GetComment(), "Linie 1");
    QComboBox* languages = form->Panel()->LanguageList();
    languages->setCurrentText("Deutsch");
    EXPECT_EQ(edit->toPlainText(), "");
    QTest::keyClicks(edit, "Zeile");
    // Switching back and forth shows each language's own comment again.
    languages->setCurrentText("Englisch");
    EXPECT_EQ(edit->toPlainText(), "Linie 1");
    languages->setCurrentText("Deutsch");
    EXPECT_EQ(edit->toPlainText(), "Zeile");
}

TEST(ProgramWindowTest, UnsupportedDeviceShowsItsPageAndStillSaves)
{
    TAppFixture app;
    app.Start();
    // A 64-byte image whose byte 1 holds the type code of device index 19, with a matching
    // checksum; the window opens it on the unsupported page.
    TEEROM image;
    image.SetSize(64);
    image.SetByte(1, static_cast<uint8_t>(IndexToTypeCode(19)));
    image.UpdateChecksum();
    const std::string path = app.dir.File("other.KDX");
    image.SaveToFile(path);
    auto* form = app.Open(path);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CurrentPage(), ui::TBasisNSWForm::Page::Unsupported);
    EXPECT_FALSE(form->Panel()->isVisibleTo(form));
    EXPECT_FALSE(form->PageAction(ui::TBasisNSWForm::Page::Config)->isEnabled());
    // The program, output and cam operations have nothing to work on.
    int entries = 0;
    // Every non-separator entry of each editor submenu except the device menu must be disabled; at
    // least 11 are counted so an empty menu cannot pass.
    for (QAction* sub : form->EditorMenu()->actions())
        if (QMenu* menu = sub->menu(); menu && sub->text() != Q(ui::kMenuDevice))
            for (QAction* entry : menu->actions())
                if (!entry->isSeparator()) {
                    EXPECT_FALSE(entry->isEnabled()) << entry->text().toStdString();
                    ++entries;
                }
    EXPECT_GE(entries, 11);
    const std::string copy = app.dir.File("copy.KDX");
    ASSERT_TRUE(form->SaveAs(copy));
    // SaveAs writes the image byte for byte, and panel 1 reports its size.
    EXPECT_EQ(test::FileBytes(copy), test::FileBytes(path));
    EXPECT_EQ(form->StatusPanel(1)->text(), "64 Bytes");
}

TEST(ProgramWindowTest, OlderEditorsFileIsSavedUnderANewName)
{
    TAppFixture app;
    auto& window = app.Start();
    const std::string kdx = NewDocumentFile(app.dir, "old.KDX");
    const std::string prc = app.dir.File("old.PRC");
    TSilentUserInteraction silent;
    // Saving the loaded image under a .PRC name gives the file the window must treat as an older
    // editor's.
    SaveDocumentImage(*LoadDocumentImage(kdx, silent), prc);
    auto* form = app.Open(prc);
    ASSERT_NE(form, nullptr);
    // Such a file opens without a file of its own, so Save must ask for a name.
    EXPECT_FALSE(form->Document().HasFile());
    // The save dialog is answered with no file, so only the suggested name is checked: the .KDX
    // name beside it.
    app.files.answers = {std::nullopt};
    window.Action("actFileSave")->trigger();
    ASSERT_EQ(app.files.suggested.size(), 1u);
    EXPECT_EQ(app.files.suggested[0], app.dir.File("old.KDX"));
}

TEST(TracksPageTest, ApplyStoresTheTracksAndShortLengthsDisableThem)
{
    TAppFixture app;
    app.Start();
    auto* form = app.Open(NewDocumentFile(app.dir, "a.KDX", "QARN 200"));
    ASSERT_TRUE(form->PageAction(ui::TBasisNSWForm::Page::Tracks)->isEnabled());
    form->PageAction(ui::TBasisNSWForm::Page::Tracks)->trigger();
    ui::TTracksPage& page = *form->TracksPage();
    ASSERT_GT(page.TrackA()->count(), 1);
    // A length of 1 disables the track choice and 100 enables it again.
    page.Length()->setText("1");
    EXPECT_FALSE(page.TrackA()->isEnabled());
    page.Length()->setText("100");
    EXPECT_TRUE(page.TrackA()->isEnabled());
    page.TrackA()->setCurrentIndex(1);
    page.TrackB()->setCurrentIndex(2);
    // Apply writes track A's chosen text to entry 0 and the length to entry 2.
    page.ApplyButton()->click();
    const auto texts = form->Document().Filter().GetIncrementalTrackTexts();
    EXPECT_EQ(texts[0], S(page.TrackA()->itemText(1)));
    EXPECT_EQ(texts[2], "100");
    EXPECT_TRUE(form->Document().Modified());
    // Clear resets the stored length to 0.
    page.ClearButton()->click();
    EXPECT_EQ(form->Document().Filter().GetIncrementalTrackTexts()[2], "0");
}

} // namespace
} // namespace kamdex
