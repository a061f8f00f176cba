/*
 * Tests the print options dialog by driving its widgets with QTest, and tests the functions that
 * write and read print options in a settings store. The fixture opens the dialog on a default
 * state, with a store callback that appends each state handed to it to `stored`. Tests can
 * therefore tell whether anything was written, and what. ChooseStyle steps the style combo box
 * down by key presses, DoubleClick double-clicks the tree entry of an option bit, and Border finds
 * a spin box by its accessible name. The store tests check the raw bytes written and then read
 * them back from the file.
 */
#include "platform/settings_store.h"
#include "print/print_optionen.h"
#include "print/print_options_store.h"
#include "print/texts.h"
#include "print_fixture.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace kamdex::print {
namespace {

class PrintOptionsDialog : public ::testing::Test {
protected:
    // Every state passed to the store callback, in order; empty when nothing was written.
    std::vector<TPrintOptionsState> stored;
    std::unique_ptr<TPrintOptionen> dialog;

    void SetUp() override
    {
        test::WidgetsApp();
        dialog = std::make_unique<TPrintOptionen>(TPrintOptionsState{},
                                                  [this](const TPrintOptionsState& s) { stored.push_back(s); });
        // Shown, so that item geometry and keyboard focus behave as on screen.
        dialog->show();
    }

    void ChooseStyle(int index)
    {
        // The first combo box found is the style chooser; the header position box is index 1.
        auto* styles = dialog->findChild<QComboBox*>();
        ASSERT_NE(styles, nullptr);
        styles->setFocus();
        // Only moves down, so `index` must not lie above the current one; otherwise the loop does
        // not run and the assertion fails.
        while (styles->currentIndex() < index)
            QTest::keyClick(styles, Qt::Key_Down);
        ASSERT_EQ(styles->currentIndex(), index);
    }

    void DoubleClick(int bit)
    {
        QTreeWidgetItem* item = dialog->EntryOfBit(bit);
        ASSERT_NE(item, nullptr);
        QTreeWidget* tree = dialog->Tree();
        // Scrolled into view first, so the centre of the item's rectangle lies inside the
        // viewport.
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    QSpinBox* Border(std::string_view name)
    {
        for (auto* box : dialog->findChildren<QSpinBox*>())
            if (box->accessibleName() == QString::fromUtf8(name.data(), static_cast<int>(name.size())))
                return box;
        return nullptr;
    }
};

TEST_F(PrintOptionsDialog, StandardCannotBeChangedAndUserTogglesMarks)
{
    const uint32_t standard = dialog->State().Selected().options;
    // Bit 29 is the bit of kOptLogicMarks. Under the standard style a double click leaves the
    // options unchanged, and the check box keeps showing the standard's bit.
    DoubleClick(29);
    EXPECT_EQ(dialog->State().Selected().options, standard);
    EXPECT_EQ(dialog->EntryOfBit(29)->checkState(0), (standard & kOptLogicMarks) ? Qt::Checked : Qt::Unchecked);

    ChooseStyle(kUserStyle);
    // The default state's user style has no options set.
    ASSERT_EQ(dialog->State().Selected().options, 0u);
    DoubleClick(29);
    EXPECT_EQ(dialog->State().Selected().options, kOptLogicMarks);
    EXPECT_EQ(dialog->EntryOfBit(29)->checkState(0), Qt::Checked);
    DoubleClick(29);
    EXPECT_EQ(dialog->State().Selected().options, 0u);
}

TEST_F(PrintOptionsDialog, LeftBorderOfThirtyIsSetBackToTwenty)
{
    ChooseStyle(kComfortStyle);
    QSpinBox* left = Border(kBorderLeft);
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(left->isEnabled());
    left->setFocus();
    left->selectAll();
    // "30" replaces the selected text, and Tab leaves the box; the value ends at 20.
    QTest::keyClicks(left, "30");
    QTest::keyClick(left, Qt::Key_Tab);
    EXPECT_EQ(left->value(), 20);
    // Accepting calls the store callback once, with the corrected border and the chosen style.
    dialog->accept();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].borders.left, 20);
    EXPECT_EQ(stored[0].selected, kComfortStyle);
}

TEST_F(PrintOptionsDialog, CancelWritesNothingAndGivesBackTheOldChoice)
{
    ChooseStyle(kUserStyle);
    DoubleClick(0);
    // Escape rejects the dialog: nothing is stored, the style goes back to standard, and bit 0
    // toggled under the user style is undone.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(dialog->State().selected, kStandardStyle);
    EXPECT_EQ(dialog->State().styles[kUserStyle].options, 0u);
}

TEST_F(PrintOptionsDialog, BordersAndHeaderAreOnlyOpenWhereTheStyleAllows)
{
    auto* header = dialog->findChildren<QComboBox*>().at(1);   // the header position
    EXPECT_FALSE(Border(kBorderLeft)->isEnabled());
    EXPECT_FALSE(header->isEnabled());
    ChooseStyle(kComfortStyle);
    EXPECT_TRUE(Border(kBorderLeft)->isEnabled());
    EXPECT_FALSE(header->isEnabled());
    ChooseStyle(kUserStyle);
    EXPECT_TRUE(header->isEnabled());
}

TEST(PrintOptionsStore, UserStyleBordersAndChoiceSurviveTheStore)
{
    const test::TTempDir dir;
    TPrintOptionsState state;
    state.selected = kUserStyle;
    // 0x80000001 sets bits 0 and 31; stored least significant byte first from offset 257, that
    // gives 0x01 at 257 and 0x80 at 260.
    state.styles[kUserStyle].options = 0x80000001u;
    state.styles[kUserStyle].headerPosition = 1;
    state.styles[kUserStyle].alignment = 2;
    state.styles[kUserStyle].header = "Größe %P · %N";
    // Each border is stored as two bytes, least significant first: 12 becomes 12, 0.
    state.borders = {12, 10, 15, 30};
    {
        // Kept in its own block, so this store is gone before the file is opened again below.
        TSettingsStore store(dir.File("settings"));
        WritePrintOptions(store, state);
        const auto bytes = store.Binary("Software\\Holvant\\Kamdex32", "UserPrint").value();
        ASSERT_EQ(bytes.size(), kUserPrintSize);
        EXPECT_EQ(bytes[257], 0x01);   // options, least significant byte first
        EXPECT_EQ(bytes[260], 0x80);
        EXPECT_EQ(store.Binary("Software\\Holvant\\Kamdex32", "Borders").value(),
                  (std::vector<uint8_t>{12, 0, 10, 0, 15, 0, 30, 0}));
        EXPECT_EQ(store.String("Software\\Holvant\\Kamdex32", "Opts").value(), "User");
    }
    const TSettingsStore again(dir.File("settings"));
    const TPrintOptionsState read = ReadPrintOptions(again);
    EXPECT_EQ(read.selected, kUserStyle);
    EXPECT_EQ(read.styles[kUserStyle], state.styles[kUserStyle]);
    EXPECT_EQ(read.borders, state.borders);
}

TEST(PrintOptionsStore, DamagedValuesKeepTheirDefaults)
{
    const test::TTempDir dir;
    TSettingsStore store(dir.File("settings"));
    // Each value is damaged: 10 bytes instead of kUserPrintSize, 3 border bytes instead of 8, and
    // a style name that is not known. Every one must keep its default.
    store.Set("Software\\Holvant\\Kamdex32", "UserPrint", std::vector<uint8_t>(10, 0xFF));
    store.Set("Software\\Holvant\\Kamdex32", "Borders", std::vector<uint8_t>{1, 2, 3});
    store.Set("Software\\Holvant\\Kamdex32", "Opts", std::string("Fancy"));
    const TPrintOptionsState read = ReadPrintOptions(store);
    EXPECT_EQ(read.selected, kStandardStyle);
    EXPECT_EQ(read.styles, DefaultStyles());
    EXPECT_EQ(read.borders, TBorders{});
}

} // namespace
} // namespace kamdex::print
