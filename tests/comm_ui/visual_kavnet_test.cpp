/*
 * Tests TVisualKavnet::SelectDevice, which picks a device ID on a Kavnet network. Behind an
 * adapter it opens a window of 16 ID buttons that fill in while the link scans the network. It
 * reports the clicked ID, or kNoDevice on Escape, and reuses a finished scan. With a directly
 * attached device, or offline, it answers at once without a window or traffic.
 */
#include "base/scripted_user_interaction.h"
#include "comm/device_selection.h"
#include "comm_ui/devsim_line.h"
#include "comm_ui/visual_kavnet.h"
#include "support/widgets_app.h"
#include "image/device_table.h"
#include "platform/qt_text.h"
#include "support/qt_wait.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

namespace kamdex::test {
namespace {

// The test learns the choice only through the callback, so the open selection window is found
// among the visible top-level widgets.
comm_ui::TVisualKavnet* OpenSelection()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<comm_ui::TVisualKavnet*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

struct SelectionFixture : ::testing::Test {
    // By default the simulator offers an adapter with QARN 48 devices at IDs 0, 3 and 7.
    explicit SelectionFixture(std::vector<std::string> options = {"--adapter", "--ids", "0,3,7", "--type", "QARN 48"})
        : line(std::move(options))
    {
        WidgetsApp();
        // link is declared after line, so it is destroyed before the line it is attached to.
        line.Attach(link);
    }
    // Windows closed during the test go before the link they talk to.
    ~SelectionFixture() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    TScriptedUserInteraction ui;
    TDevsimLine line;
    // The port map's lookup always returns nullopt, so the link talks only over the attached line.
    comm_ui::TDeviceLink link{ui, TPortMap({}, [](const std::string&) { return std::nullopt; })};
};

TEST_F(SelectionFixture, TheWindowFillsWhileTheNetworkIsScannedAndAClickChoosesTheId)
{
    // Waits until the link has finished its initial probe before selecting.
    KAMDEX_WAIT_UNTIL(Settled(link), kDeviceWaitMs);
    std::optional<int> chosen;
    comm_ui::TVisualKavnet::SelectDevice(link, nullptr, [&](int id) { chosen = id; });
    comm_ui::TVisualKavnet* window = OpenSelection();
    ASSERT_NE(window, nullptr);
    // The window is open while the scan still runs, and the button for ID 3 is not yet enabled.
    EXPECT_TRUE(link.Scan().Running()) << "the scan runs behind the open window";
    EXPECT_FALSE(window->Button(3)->isEnabled());
    KAMDEX_WAIT_UNTIL(!link.Scan().Running(), kDeviceWaitMs);

    const int qarn48 = *DeviceIndexByName("QARN 48");
    for (int id = 0; id < 16; ++id) {
        const bool present = id == 0 || id == 3 || id == 7;
        // Each caption comes from DeviceButtonCaption with the device index, or 0 for an absent
        // ID, and its \r breaks appear as \n on the button.
        const QString expected = Q(DeviceButtonCaption(id, present ? qarn48 : 0)).replace('\r', '\n');
        EXPECT_EQ(window->Button(id)->text(), expected) << id;
        EXPECT_EQ(window->Button(id)->icon().isNull(), false);
    }
    std::vector<int> all(16);
    for (int i = 0; i < 16; ++i)
        all[static_cast<size_t>(i)] = i;
    // The scan sends one type request per ID, 0 through 15, in that order.
    EXPECT_EQ(TypeRequests(line.Received()), all);

    QTest::mouseClick(window->Button(7), Qt::LeftButton);
    KAMDEX_WAIT_UNTIL(chosen.has_value(), 5000);
    EXPECT_EQ(*chosen, 7);

    // The network is known now: the next selection asks nothing, and Esc chooses nothing.
    chosen.reset();
    comm_ui::TVisualKavnet::SelectDevice(link, nullptr, [&](int id) { chosen = id; });
    window = OpenSelection();
    ASSERT_NE(window, nullptr);
    // The second window opens with buttons already enabled, and the request count stays at 16, so
    // no second scan ran.
    EXPECT_TRUE(window->Button(0)->isEnabled());
    QTest::keyClick(window, Qt::Key_Escape);
    KAMDEX_WAIT_UNTIL(chosen.has_value(), 5000);
    EXPECT_EQ(*chosen, kNoDevice);
    EXPECT_EQ(TypeRequests(line.Received()).size(), 16u);
}

TEST_F(SelectionFixture, AWindowClosedDuringTheScanIsNotTouchedAndTheScanFinishes)
{
    KAMDEX_WAIT_UNTIL(Settled(link), kDeviceWaitMs);
    std::optional<int> chosen;
    comm_ui::TVisualKavnet::SelectDevice(link, nullptr, [&](int id) { chosen = id; });
    // QPointer becomes null when the window is deleted, so the test can see the close without
    // touching a dangling pointer.
    QPointer<comm_ui::TVisualKavnet> window = OpenSelection();
    ASSERT_TRUE(window);
    QTest::keyClick(window, Qt::Key_Escape);
    KAMDEX_WAIT_UNTIL(window.isNull(), 5000);
    EXPECT_EQ(chosen, kNoDevice);
    // The scan goes on after its window is gone and completes, leaving the queue marked as
    // scanned.
    KAMDEX_WAIT_UNTIL(!link.Scan().Running(), kDeviceWaitMs);
    EXPECT_TRUE(link.Queue().DevicesScanned());
}

struct DirectSelection : SelectionFixture {
    // With no options the simulator answers as a single device without an adapter.
    DirectSelection() : SelectionFixture({}) {}
};

TEST_F(DirectSelection, ADirectDeviceIsIdZeroWithoutAWindowAndWithoutTraffic)
{
    KAMDEX_WAIT_UNTIL(Settled(link), kDeviceWaitMs);
    const size_t before = line.Received().size();
    std::optional<int> chosen;
    comm_ui::TVisualKavnet::SelectDevice(link, nullptr, [&](int id) { chosen = id; });
    // The callback has already run with ID 0 when SelectDevice returns.
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(OpenSelection(), nullptr);
    link.SelectPort(comm_ui::kOffline);
    chosen.reset();
    comm_ui::TVisualKavnet::SelectDevice(link, nullptr, [&](int id) { chosen = id; });
    EXPECT_EQ(chosen, kNoDevice);
    // Neither selection sent anything on the line.
    EXPECT_EQ(line.Received().size(), before);
}

} // namespace
} // namespace kamdex::test
