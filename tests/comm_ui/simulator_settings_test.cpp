/*
 * Checks the simulator settings end to end. ParseSimulatorIds reads comma-separated network IDs,
 * and SimulatorOptions turns settings plus the active model into simulator command-line options.
 * The store keeps settings across a reopen and skips values it cannot read. The settings box shows
 * loaded values and returns what the user changed.
 */
#include "comm_ui/simulator_settings.h"
#include "comm_ui/simulator_settings_box.h"
#include "support/widgets_app.h"
#include "platform/settings_store.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kamdex::test {
namespace {

using comm_ui::TSimulatorSettings;
using Options = std::vector<std::string>;

// text is the ID field as typed; ids is what it parses to, or nullopt when the whole text is
// rejected.
struct IdsCase {
    const char* text;
    std::optional<std::vector<int>> ids;
};

class SimulatorIds : public ::testing::TestWithParam<IdsCase> {};

TEST_P(SimulatorIds, ReadsNetworkIdsOrNothing)
{
    EXPECT_EQ(comm_ui::ParseSimulatorIds(GetParam().text), GetParam().ids);
}

// IDs run 0..15, and spaces around entries are allowed. An out-of-range, duplicate, empty,
// negative or hex entry, or an empty text, rejects the whole list rather than dropping the bad
// entry.
INSTANTIATE_TEST_SUITE_P(Texts, SimulatorIds, ::testing::Values(
    IdsCase{"0,3,7", std::vector<int>{0, 3, 7}},
    IdsCase{" 15 , 2", std::vector<int>{15, 2}},
    IdsCase{"16", std::nullopt},
    IdsCase{"3,3", std::nullopt},
    IdsCase{"1,,2", std::nullopt},
    IdsCase{"-1", std::nullopt},
    IdsCase{"", std::nullopt},
    IdsCase{"0x3", std::nullopt}));

struct OptionsCase {
    TSimulatorSettings settings;
    std::string activeModel;
    Options expected;
};

class SimulatorOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(SimulatorOptionsTest, TurnsTheSettingsIntoSimulatorOptions)
{
    EXPECT_EQ(comm_ui::SimulatorOptions(GetParam().settings, GetParam().activeModel), GetParam().expected);
}

// Settings are the adapter flag, the IDs and the model. Without the adapter no IDs are passed. A
// set model beats the active one, and an empty model falls back to the active model; with neither
// there are no options at all.
INSTANTIATE_TEST_SUITE_P(Settings, SimulatorOptionsTest, ::testing::Values(
    OptionsCase{{false, {0}, ""}, "", Options{}},
    OptionsCase{{false, {0}, ""}, "QARN 48", Options{"--type", "QARN 48"}},
    OptionsCase{{false, {4}, "QARN 2000"}, "QARN 48", Options{"--type", "QARN 2000"}},
    OptionsCase{{true, {0, 3, 7}, ""}, "", Options{"--adapter", "--ids", "0,3,7"}},
    OptionsCase{{true, {9}, "ZELVO 3"}, "QARN 24", Options{"--adapter", "--ids", "9", "--type", "ZELVO 3"}}));

TEST(SimulatorSettingsStore, KeepsTheSettingsAndSkipsAValueItCannotRead)
{
    TTempDir dir;
    const std::string path = dir.File("settings.json");
    {
        TSettingsStore store(path);
        // A fresh store yields the default settings.
        EXPECT_EQ(comm_ui::ReadSimulatorSettings(store), TSimulatorSettings{});
        comm_ui::WriteSimulatorSettings(store, {true, {2, 11}, "QARN 48"});
        // Flush writes the file, so the second store opened on the same path reads the values
        // back.
        store.Flush();
    }
    TSettingsStore store(path);
    EXPECT_EQ(comm_ui::ReadSimulatorSettings(store), (TSimulatorSettings{true, {2, 11}, "QARN 48"}));
    // An unreadable ID list falls back to {0} and an unknown model to no model, while the adapter
    // flag still comes through.
    store.Set(comm_ui::kSimulatorKey, "SimulatorIds", std::string("2,99"));
    store.Set(comm_ui::kSimulatorKey, "SimulatorModel", std::string("no such model"));
    EXPECT_EQ(comm_ui::ReadSimulatorSettings(store), (TSimulatorSettings{true, {0}, ""}));
}

TEST(SimulatorSettingsBox, LoadsAndGivesBackWhatTheUserSet)
{
    WidgetsApp();
    comm_ui::TSimulatorSettingsBox box;
    box.show();
    box.Load({true, {1, 2}, "QARN 48"});
    EXPECT_EQ(box.Value(), (TSimulatorSettings{true, {1, 2}, "QARN 48"}));

    // Unticking the adapter disables the IDs field; the second click ticks it again.
    QTest::mouseClick(box.AdapterBox(), Qt::LeftButton);
    EXPECT_FALSE(box.IdsField()->isEnabled());
    QTest::mouseClick(box.AdapterBox(), Qt::LeftButton);
    box.IdsField()->selectAll();
    QTest::keyClicks(box.IdsField(), "4,9");
    // Index 0 of the model list stands for no model, so Value reports an empty model.
    box.ModelList()->setCurrentIndex(0);
    EXPECT_EQ(box.Value(), (TSimulatorSettings{true, {4, 9}, ""}));

    // IDs that cannot be read keep the ones loaded.
    box.IdsField()->selectAll();
    QTest::keyClicks(box.IdsField(), "4,44");
    EXPECT_EQ(box.Value().ids, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace kamdex::test
