/*
 * Checks the colour table's byte storage and the settings pages. For the table, a shorter byte
 * block replaces entries from the start and an over-long one is refused unchanged. For the pages,
 * each control reads and rewrites stored values by its kind, and the colour page writes its list.
 */
#include "platform/settings_store.h"
#include "support/temp_dir.h"
#include "ui/colour_table.h"
#include "ui/settings_pages.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

TEST(ColourTableTest, StoredBytesReplaceFromTheStartAndLongerValuesAreRefused)
{
    test::WidgetsApp();
    ui::TColourTable table;
    // Defaults are checked before any SetBytes call.
    EXPECT_EQ(table.Entry(ui::TColourTable::MemoryFill), 0x00FFFF00u);
    EXPECT_EQ(table.Bytes().size(), 52u);
    EXPECT_EQ(table.Colour(ui::TColourTable::Cams), QColor(0, 0, 255)) << "red in the low byte";

    // Twelve bytes replace entries 0 to 2 at four bytes each (52 bytes hold 13 entries), so entry
    // 3 keeps its default.
    std::vector<uint8_t> twelve(12, 0x11);
    ASSERT_TRUE(table.SetBytes(twelve));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table.Entry(i), 0x11111111u) << i;
    EXPECT_EQ(table.Entry(3), 0x80000005u);

    // The copy taken before the refused call shows that the 53 bytes were not even partly applied.
    const ui::TColourTable before = table;
    EXPECT_FALSE(table.SetBytes(std::vector<uint8_t>(53, 0)));
    EXPECT_EQ(table.Bytes(), before.Bytes());
}

TEST(SettingsPageTest, ControlsFollowTheirKindsRule)
{
    test::TTempDir dir;
    TSettingsStore store(dir.File("s.json"));
    ui::TSettingsPage page = ui::UserInterfacePage();
    const std::string key = page.Key();
    EXPECT_EQ(key, "Software\\Holvant\\Kamdex32\\UserInterface");
    // stDatei is stored as text although its control is a check box; Read treats it as unchecked
    // and writes 0 back to the store.
    store.Set(key, "stDatei", std::string("1"));
    store.Set(key, "stZoom", int32_t{5});
    store.Set(key, "NSWs", int32_t{1});
    page.Read(store);
    EXPECT_FALSE(page.Checked("stDatei")) << "a check box stored as text reads unchecked";
    EXPECT_EQ(store.Integer(key, "stDatei"), 0) << "and is replaced by 0";
    EXPECT_TRUE(page.Checked("stZoom"));
    EXPECT_EQ(ui::ToolbarGroups(page), 4);
    EXPECT_EQ(ui::TerminalCategories(page).size(), 16u);

    ui::TSettingsPage colours = ui::ColourPage();
    colours.Write(store);
    // Write stores the entry count, 13, and one text value per index, as index 12 shows.
    EXPECT_EQ(store.Integer("Software\\Holvant\\Kamdex32\\Color", "ColorList"), 13);
    EXPECT_EQ(store.String("Software\\Holvant\\Kamdex32\\Color", "ColorList(12)"), "Winkel-Zeit-Nocken");
}

} // namespace
} // namespace kamdex
