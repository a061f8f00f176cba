/*
 * Tests the options dialog as a user drives it, through its tab pages, check boxes, colour list
 * and picker, and the OK and Cancel buttons, checking both the live window and the settings file.
 * Toolbar boxes and colours change the main window at once; Cancel must give them back and write
 * nothing, while OK writes every page to the settings store immediately. Settings are read back
 * with fresh TSettingsStore instances on the file path, and a second Start of the fixture shows
 * what a later run loads. Separate tests cover unreadable stored values and how the colour table
 * maps system colour entries to the platform palette.
 */
#include "comm_ui/simulator_settings.h"
#include "comm_ui/simulator_settings_box.h"
#include "platform/settings_store.h"
#include "ui/options_dialog.h"
#include "ui/texts.h"
#include "ui_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

const std::string kUserInterfaceKey = "Software\\Holvant\\Kamdex32\\UserInterface";
const std::string kPortsKey = "Software\\Holvant\\Kamdex32\\Ports";
// A bit set of visible toolbar groups: 31 has five bits set, all groups shown; clearing the zoom
// bit 4 leaves 27.
constexpr uint8_t kAllToolbarGroups = 31;
constexpr uint8_t kZoomGroup = 4;

ui::TOptions* OpenOptions(ui::TSteuerung& window)
{
    window.Action("actOptions")->trigger();
    test::Pump();
    // A dialog that is found but hidden counts as not opened, so callers see null both when none
    // exists and when it did not show.
    auto* dialog = window.findChild<ui::TOptions*>();
    if (dialog && !dialog->isVisible())
        return nullptr;
    return dialog;
}

template <typename T>
T* Control(QWidget& dialog, const char* name)
{
    // A missing control fails the current test with its object name in the message and returns
    // null.
    auto* widget = dialog.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Clicks where a box's indicator is: a stretched box takes clicks only on its indicator and caption.
void Click(QWidget& dialog, const char* name)
{
    auto* button = Control<QAbstractButton>(dialog, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void ShowPage(ui::TOptions& dialog, int page)
{
    QTabBar* tabs = dialog.Pages()->tabBar();
    // Clicking the tab's centre switches pages as a user would; the pump lets the new page show
    // before its controls are used.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    test::Pump();
}

// Chooses a colour name in the list and a colour in the picker, as the user does.
void PickColour(ui::TOptions& dialog, int entry, const QString& colour)
{
    ShowPage(dialog, 1);
    auto* list = Control<QListWidget>(dialog, "ColorList");
    // Selecting a list entry first tells the picker which table entry a chosen colour goes into.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entry)).center());
    auto* picker = Control<QComboBox>(dialog, "ColorBox");
    const int wanted = picker->findText(colour);
    ASSERT_GE(wanted, 0);
    // Arrow keys on the closed picker choose the neighbouring colour.
    picker->setCurrentIndex(wanted > 0 ? wanted - 1 : wanted + 1);
    picker->setFocus();
    QTest::keyClick(picker, wanted > 0 ? Qt::Key_Down : Qt::Key_Up);
}

std::optional<int32_t> Stored(const std::string& path, const std::string& key, const char* name)
{
    // Opens a fresh store on the file each call, so the result reflects the file on disk at that
    // moment.
    return TSettingsStore(path).Integer(key, name);
}

TEST(OptionsDialogTest, CancelGivesBackEverySettingAndColourAndWritesNothing)
{
    test::TAppFixture app;
    app.Start();
    // A first run and exit make sure a settings file exists, so the second start has bytes to
    // compare against.
    ASSERT_TRUE(app.Exit());
    auto& window = app.Start();
    const std::string fileBefore = test::FileBytes(app.settingsPath);
    ASSERT_FALSE(fileBefore.empty());
    const ui::TColourTable coloursBefore = window.Colours();
    ASSERT_EQ(window.VisibleToolbarGroups(), kAllToolbarGroups);

    auto* dialog = OpenOptions(window);
    ASSERT_NE(dialog, nullptr);
    // The zoom box starts checked, as the reopened dialog below confirms, so this click hides the
    // zoom group.
    Click(*dialog, "stZoom");
    EXPECT_EQ(window.VisibleToolbarGroups(), kAllToolbarGroups & ~kZoomGroup) << "a toolbar box shows at once";
    PickColour(*dialog, ui::TColourTable::Cams, "Black");
    EXPECT_EQ(window.Colours().Entry(ui::TColourTable::Cams), 0x000000u) << "a picked colour goes into the table at once";
    ShowPage(*dialog, 2);
    // The interval and the port check have no visible effect here; they are changed only to show
    // Cancel discards them too.
    QTest::keyClicks(Control<QLineEdit>(*dialog, "Interval"), "750");
    Click(*dialog, "CheckPort");

    // Escape acts as Cancel.
    QTest::keyClick(dialog, Qt::Key_Escape);
    test::Pump();

    EXPECT_EQ(window.VisibleToolbarGroups(), kAllToolbarGroups);
    EXPECT_TRUE(window.Colours() == coloursBefore);
    EXPECT_EQ(test::FileBytes(app.settingsPath), fileBefore) << "Cancel writes nothing";

    // Reopening shows the stored state, not the cancelled edits: zoom checked, port check off,
    // interval empty.
    dialog = OpenOptions(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Control<QCheckBox>(*dialog, "stZoom")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(*dialog, "CheckPort")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(*dialog, "Interval")->text(), "");
    Click(*dialog, "CancelButton");
    test::Pump();

    ASSERT_TRUE(app.Exit());
    // Exit writes the settings again; both the zoom box and the colour bytes must be the restored
    // ones.
    EXPECT_EQ(Stored(app.settingsPath, kUserInterfaceKey, "stZoom"), 1) << "what exit writes is the restored state";
    EXPECT_EQ(TSettingsStore(app.settingsPath).Binary("Software\\Holvant\\Kamdex32", "Color"), coloursBefore.Bytes());
}

TEST(OptionsDialogTest, ThePortPageHoldsTheSimulatorSettingsWhichOnlyOkWrites)
{
    test::TAppFixture app;
    auto& window = app.Start();
    auto* dialog = OpenOptions(window);
    ASSERT_NE(dialog, nullptr);
    ShowPage(*dialog, 2);
    auto* box = dialog->findChild<comm_ui::TSimulatorSettingsBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    box->AdapterBox()->setChecked(true);
    // Cleared before typing so the stored list is exactly 1, 4, 9 whatever text the field held.
    box->IdsField()->clear();
    QTest::keyClicks(box->IdsField(), "1,4,9");
    QTest::keyClick(dialog, Qt::Key_Escape);
    test::Pump();
    // Equality with default-constructed settings after Cancel shows nothing about the simulator
    // reached the file.
    EXPECT_EQ(comm_ui::ReadSimulatorSettings(TSettingsStore(app.settingsPath)), comm_ui::TSimulatorSettings{})
        << "Cancel writes nothing";

    dialog = OpenOptions(window);
    ASSERT_NE(dialog, nullptr);
    ShowPage(*dialog, 2);
    box = dialog->findChild<comm_ui::TSimulatorSettingsBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->AdapterBox()->isChecked());
    box->AdapterBox()->setChecked(true);
    box->IdsField()->clear();
    QTest::keyClicks(box->IdsField(), "1,4,9");
    Click(*dialog, "OkButton");
    test::Pump();
    // OK writes the settings at once; no exit is needed to read them back.
    const comm_ui::TSimulatorSettings stored = comm_ui::ReadSimulatorSettings(TSettingsStore(app.settingsPath));
    EXPECT_TRUE(stored.adapter);
    EXPECT_EQ(stored.ids, (std::vector<int>{1, 4, 9}));
}

TEST(OptionsDialogTest, OkWritesEveryPageAndTheNextRunShowsIt)
{
    test::TAppFixture app;
    auto& window = app.Start();
    auto* dialog = OpenOptions(window);
    ASSERT_NE(dialog, nullptr);
    // Zoom goes from on to off and Terms from off to on; rbGraphical becomes the chosen radio
    // button.
    Click(*dialog, "stZoom");
    Click(*dialog, "Terms");
    Click(*dialog, "rbGraphical");
    ShowPage(*dialog, 2);
    QTest::keyClicks(Control<QLineEdit>(*dialog, "Interval"), "500");
    Click(*dialog, "CheckPort");
    Click(*dialog, "OkButton");
    test::Pump();

    // After OK the dialog is gone from the window's children, not merely hidden, and no message
    // was shown.
    EXPECT_EQ(window.findChild<ui::TOptions*>(), nullptr);
    EXPECT_TRUE(app.ui.Messages().empty());
    // On disk now, before any exit.
    TSettingsStore written(app.settingsPath);
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "stZoom"), 0);
    // stDatei was never touched yet is written as checked, so OK writes untouched boxes too.
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "stDatei"), 1);
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "Terms"), 1);
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "rbGraphical"), 1);
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "rbList"), 0);
    EXPECT_EQ(written.String(kPortsKey, "Interval"), "500");
    EXPECT_EQ(written.Integer(kPortsKey, "CheckPort"), 1);
    // The colour list is stored as its entry count.
    EXPECT_EQ(written.Integer("Software\\Holvant\\Kamdex32\\Color", "ColorList"), ui::TColourTable::kCount);

    ASSERT_TRUE(app.Exit());
    auto& again = app.Start();
    // A new run loads the written toolbar state: all groups but zoom, 31 & ~4 = 27.
    EXPECT_EQ(again.VisibleToolbarGroups(), kAllToolbarGroups & ~kZoomGroup);
    dialog = OpenOptions(again);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Control<QCheckBox>(*dialog, "stZoom")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(*dialog, "Terms")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(*dialog, "NSWs")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(*dialog, "rbGraphical")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(*dialog, "rbList")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(*dialog, "Interval")->text(), "500");
    EXPECT_TRUE(Control<QCheckBox>(*dialog, "CheckPort")->isChecked());
    Click(*dialog, "CancelButton");
}

TEST(OptionsDialogTest, AValueThatCannotBeReadIsSkippedAloneAndTheOthersSurviveExit)
{
    test::TAppFixture app;
    std::filesystem::create_directories(std::filesystem::path(app.settingsPath).parent_path());
    // Handwritten settings mix readable values with a string where an integer is due, an integer
    // that is not a number, a colour count of 2000000000 and an interval stored as an integer.
    std::ofstream(app.settingsPath) << R"({
        "Software\\Holvant\\Kamdex32\\UserInterface": {
            "stDatei": {"string": "yes"}, "stZoom": {"integer": "many"}, "stTransfer": {"integer": 1},
            "Terms": {"integer": 1}, "rbLong": {"integer": 1}},
        "Software\\Holvant\\Kamdex32\\Color": {"ColorList": {"integer": 2000000000}},
        "Software\\Holvant\\Kamdex32\\Ports": {"Interval": {"integer": 300}, "CheckPort": {"integer": 1}}
    })";

    auto& window = app.Start();
    // stDatei and stZoom cannot be read, so of the toolbar boxes in the file only stTransfer
    // counts and the group set comes out as 2.
    EXPECT_EQ(window.VisibleToolbarGroups(), 2) << "only the readable toolbar box counts";
    auto* dialog = OpenOptions(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Control<QCheckBox>(*dialog, "stDatei")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(*dialog, "stZoom")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(*dialog, "stTransfer")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(*dialog, "Terms")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(*dialog, "rbLong")->isChecked());
    // The interval stored as an integer is not read as text, so the field stays empty while
    // CheckPort on the same key still loads.
    EXPECT_EQ(Control<QLineEdit>(*dialog, "Interval")->text(), "");
    EXPECT_TRUE(Control<QCheckBox>(*dialog, "CheckPort")->isChecked());
    ShowPage(*dialog, 1);
    // The huge stored colour count does not change the list, which still holds every table entry.
    EXPECT_EQ(Control<QListWidget>(*dialog, "ColorList")->count(), ui::TColourTable::kCount);
    Click(*dialog, "CancelButton");
    test::Pump();

    ASSERT_TRUE(app.Exit());
    // After exit the readable values are written back unchanged.
    TSettingsStore written(app.settingsPath);
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "stTransfer"), 1);
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "Terms"), 1);
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "rbLong"), 1);
    EXPECT_EQ(written.Integer(kPortsKey, "CheckPort"), 1);
    EXPECT_EQ(written.Integer(kUserInterfaceKey, "stDatei"), 0) << "a check box stored as text becomes 0";
}

TEST(ColourPageTest, ANameShowsItsColourAndAPickWithoutANameChangesNothing)
{
    test::TAppFixture app;
    auto& window = app.Start();
    auto* dialog = OpenOptions(window);
    ASSERT_NE(dialog, nullptr);
    ShowPage(*dialog, 1);
    auto* list = Control<QListWidget>(*dialog, "ColorList");
    auto* picker = Control<QComboBox>(*dialog, "ColorBox");
    ASSERT_EQ(list->count(), ui::TColourTable::kCount);
    // The list holds one name per table entry, entry 12 being this one.
    EXPECT_EQ(list->item(12)->text(), "Winkel-Zeit-Nocken");

    const ui::TColourTable before = window.Colours();
    // With no list entry selected, a picker change must leave the table alone.
    picker->setCurrentIndex(1);
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_TRUE(window.Colours() == before) << "no name is selected";

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // Choosing a name moves the picker to that entry's stored value, whether a fixed colour or a
    // system colour entry with the top bit set.
    EXPECT_EQ(picker->currentData().toUInt(), 0x00FFFF00u) << "Memory Fill";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(picker->currentData().toUInt(), 0x80000005u) << "the window background";
    // No colour was picked after the names were chosen, so OK leaves the table as it was.
    Click(*dialog, "OkButton");
    test::Pump();
    EXPECT_TRUE(window.Colours() == before);
}

// Pairs a table value with the palette role it must resolve to.
struct TSystemCase {
    uint32_t entry;
    QPalette::ColorRole role;
};

TEST(ColourTableTest, SystemColoursFollowThePlatformPalette)
{
    test::WidgetsApp();
    // Values with the top bit 0x80000000 set stand for system colours and resolve through the
    // application palette.
    for (const auto& [entry, role] : {TSystemCase{0x80000005, QPalette::Base}, TSystemCase{0x80000008, QPalette::Text},
                                      TSystemCase{0x8000000F, QPalette::Button}, TSystemCase{0x8000000D, QPalette::Highlight},
                                      TSystemCase{0x80000018, QPalette::ToolTipBase}, TSystemCase{0x800000FE, QPalette::Window}}) {
        ui::TColourTable table;
        table.SetEntry(ui::TColourTable::GraphicBackground, entry);
        EXPECT_EQ(table.Colour(ui::TColourTable::GraphicBackground), QApplication::palette().color(role)) << std::hex << entry;
    }
    ui::TColourTable fixed;
    fixed.SetEntry(0, 0x00336699);
    // Other values hold the colour as 0x00BBGGRR, so 0x00336699 gives red 0x99, green 0x66 and
    // blue 0x33.
    EXPECT_EQ(fixed.Colour(0), QColor(0x99, 0x66, 0x33)) << "red in the low byte";
}

} // namespace
} // namespace kamdex
