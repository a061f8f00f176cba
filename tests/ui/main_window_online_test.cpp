/*
 * Runs the main window against a device simulator process reached through an overridden serial
 * port. It checks that the online and zero-shift actions are enabled only once a device answers,
 * and that going online opens a monitor window for device 0 without asking. A busy order queue
 * refuses both actions with a message until the queue drains. Every wait is bounded by
 * kDeviceWaitMs.
 */
#include "comm_ui/device_link.h"
#include "comm_ui/online_monitor.h"
#include "comm_ui/online_window.h"
#include "comm_ui/zero_offset_form.h"
#include "platform/devsim_process.h"
#include "ui/texts.h"
#include "ui/ui_fixture.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex::test {
namespace {

// Bounds both the port timeout and every wait below, so a slow simulator start fails only after 30
// seconds.
constexpr int kDeviceWaitMs = 30000;

TEST(MainWindowOnlineTest, OnlineAndTeachInNeedADeviceAndAnIdleQueue)
{
    // The simulator outlives the window that talks to it.
    TDevsimProcess sim((std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(),
                       {"--type", "24", "--version", "250"});
    TAppFixture app;
    ui::TSteuerung& window = app.Start();
    QAction* online = window.Action("actOnline");
    QAction* zeroShift = window.Action("actZeroShift");
    EXPECT_FALSE(online->isEnabled());
    EXPECT_FALSE(zeroShift->isEnabled());

    comm_ui::TDeviceLink& link = window.Link();
    link.Port().SetTimeOut(kDeviceWaitMs);
    // Port 5 is mapped to the simulator's path before it is selected; the wait below depends on
    // this.
    link.Serial().Map().SetOverride(5, sim.Path());
    link.SelectPort(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return online->isEnabled() && zeroShift->isEnabled(); }, kDeviceWaitMs));

    // A directly attached device is device 0, without asking.
    online->trigger();
    auto* monitor = window.findChild<comm_ui::TOnlineMonitor*>();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return monitor->Window(0) && monitor->Window(0)->windowTitle() == "ID 0 QARN 24";
    }, kDeviceWaitMs));
    monitor->Window(0)->close();
    // Closing the device window removes device 0 from the manager, so the later check that nothing
    // opened starts from an empty manager.
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitor->Manager().Device(0) == nullptr; }, kDeviceWaitMs));

    // An order in the queue refuses both, and nothing opens.
    auto* form = window.findChild<comm_ui::TZeroOffsetForm*>();
    ASSERT_NE(form, nullptr);
    // An order with an empty callback keeps the queue busy while both actions are tried.
    link.Queue().StartRequest("GET_TYPE ID=0", 2000, [](TOrder&) {});
    zeroShift->trigger();
    online->trigger();
    EXPECT_EQ(app.ui.Messages(), (std::vector<std::string>(2, std::string(ui::kOnlineQueueBusy))));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(monitor->Manager().Device(0), nullptr);

    // Once the order ends, the queue is idle and the zero-shift form opens for device 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.Queue().ActiveOrderCount() == 0; }, kDeviceWaitMs));
    zeroShift->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Id(), 0);
    form->NoButton()->click();
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace kamdex::test
