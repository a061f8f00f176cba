/*
 * Exercises the online monitor and its per-device windows. One test runs two simulated QARN 24
 * controllers behind an adapter through TOnlineMonitor. It watches the window of ID 2 for a moving
 * position and for output 1 switching, then closes ID 1 and checks that ID 2 keeps being updated.
 * The other tests check TOnline1 alone: how an output count splits into one or two output rows,
 * and which counts it refuses. They also check that TOutputs emits Changed only for outputs whose
 * state actually flips.
 */
#include "base/error.h"
#include "comm_ui/online_monitor.h"
#include "comm_ui/online_outputs.h"
#include "comm_ui/online_window.h"
#include "comm_ui/simulated_link.h"
#include "devices/device_filters.h"
#include "devices/new_document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "support/temp_dir.h"

#include <QClipboard>
#include <QLabel>

#include <gtest/gtest.h>

#include <set>

namespace kamdex::test {
namespace {

// A QARN 24 document whose outputs 1 and 3 are on in the first half of each turn.
std::string CamDocument(const TTempDir& dir)
{
    RegisterDeviceFilters();
    TSilentUserInteraction silent;
    auto filter = TFilterTool::FilterFromImage(NewDocumentImage(*DeviceIndexByName("QARN 24")), silent);
    // Cams are set per program and output, so each of the four program/output pairs is selected
    // before the range is written. Either program the simulator runs then switches outputs 1 and
    // 3.
    for (const int program : {0, 1})
        for (const int output : {1, 3}) {
            filter->SelectProgram(program);
            filter->SelectOutput(output);
            filter->SetCamText("0-511");
        }
    const std::string path = dir.File("CAMS.KDX");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(SaveDocument(*filter, path));
    return path;
}

// Watches a window for a while and keeps every position and state of output 1 it showed.
struct TSeen {
    std::set<QString> positions;
    std::set<bool> output1;
};

// Samples are taken by polling inside qWaitFor, which keeps the event loop running, so the window
// still receives device updates between samples.
TSeen Watch(comm_ui::TOnline1& window, int ms)
{
    TSeen seen;
    // The condition never holds: the wait is the watching time.
    [[maybe_unused]] const bool never = QTest::qWaitFor([&] {
        seen.positions.insert(window.PositionValue()->text());
        seen.output1.insert(window.Outputs1()->Output(1));
        return false;
    }, ms);
    return seen;
}

TEST(OnlineWindowTest, TwoDevicesTurnOnLineAndClosingOneKeepsTheOtherPolled)
{
    TTempDir dir;
    // The simulator plays an adapter with controllers at IDs 1 and 2, both loaded with the cam
    // document.
    TSimulatedLink sim({"--adapter", "--ids", "1,2", "--image", CamDocument(dir)});
    ASSERT_TRUE(sim.Connected()) << sim.link->Port().StateText();
    QWidget parent;
    // The monitor is a child of parent, which is declared after sim and so is destroyed first,
    // taking the monitor and its windows with it before the link goes.
    auto* monitor = new comm_ui::TOnlineMonitor(*sim.link, sim.ui, &parent);
    monitor->AddDevice(1);
    monitor->AddDevice(2);
    // Windows appear asynchronously. A title with the device type and an enabled position field
    // together show that the device was identified and is being polled.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return monitor->Window(1) && monitor->Window(2) && monitor->Window(1)->windowTitle() == "ID 1 QARN 24"
            && monitor->Window(2)->windowTitle() == "ID 2 QARN 24" && monitor->Window(2)->PositionValue()->isEnabled();
    }, kSimWaitMs));
    comm_ui::TOnline1& two = *monitor->Window(2);
    // 24 outputs fit in the first output row alone.
    EXPECT_TRUE(two.Outputs1()->isVisible());
    EXPECT_FALSE(two.Outputs2()->isVisible());

    // The axis turns once a second: within three the position moves and output 1 goes on and off.
    const TSeen seen = Watch(two, 3000);
    // More than three distinct position texts within three seconds show that the window is
    // refreshed repeatedly, not just once.
    EXPECT_GT(seen.positions.size(), 3u);
    // Outputs are on for half of each one-second turn, so a three-second watch must see both
    // states.
    EXPECT_EQ(seen.output1, (std::set<bool>{false, true}));
    EXPECT_FALSE(two.Outputs1()->Output(2)) << "no cams on output 2";

    // Ctrl+C copies the position as shown.
    two.activateWindow();
    // The shortcut is only sent once the window is active, so the key click reaches it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&two));
    QTest::keyClick(&two, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), two.PositionValue()->text());

    monitor->Window(1)->close();
    // Closing the window must also drop device 1 from the monitor's manager, not merely hide the
    // window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !monitor->Manager().Device(1) && !monitor->Window(1); }, kSimWaitMs));
    EXPECT_GT(Watch(two, 2000).positions.size(), 3u) << "device 2 is still polled";
    // No message was raised through the scripted interaction during the whole run.
    EXPECT_TRUE(sim.ui.Messages().empty());
}

TEST(OnlineWindowTest, OutputRowsFollowTheNumberOfOutputs)
{
    // Makes sure a QApplication exists before any widget is built.
    WidgetsApp();
    comm_ui::TOnline1 window(0);
    struct Case { int count; bool secondRow; int first; int second; };
    // Up to 32 outputs fit one row; above 32 the first row holds 32 and the second the rest, e.g.
    // 40 gives 32 + 8. Going from 64 back to 32 also checks that the second row is hidden again.
    for (const Case c : {Case{24, false, 24, 24}, Case{40, true, 32, 8}, Case{64, true, 32, 32},
                         Case{32, false, 32, 32}, Case{1, false, 1, 1}}) {
        window.SetCount(c.count);
        window.show();
        EXPECT_EQ(window.Outputs2()->isVisible(), c.secondRow) << c.count;
        EXPECT_EQ(window.Outputs1()->Count(), c.first) << c.count;
        // The second row's count is only checked while that row is visible.
        if (c.secondRow) {
            EXPECT_EQ(window.Outputs2()->Count(), c.second) << c.count;
        }
    }
    // 0 and 65 lie just outside 1..64. SetCount must throw KamdexError with exactly this text.
    for (const int bad : {0, 65})
        try {
            window.SetCount(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const KamdexError& e) {
            EXPECT_STREQ(e.what(), "TOnlineForm.SetCount: Count not in 1..64!");
        }
}

TEST(OnlineWindowTest, OutputsAnnounceOnlyChanges)
{
    WidgetsApp();
    comm_ui::TOutputs outputs;
    std::vector<int> changed;
    QObject::connect(&outputs, &comm_ui::TOutputs::Changed, [&](int n) { changed.push_back(n); });
    // 0x80000005 has bits 0, 2 and 31 set, which are outputs 1, 3 and 32 counting from 1, so
    // Changed fires for exactly those, in ascending order.
    outputs.SetWord(0x80000005u);
    EXPECT_EQ(changed, (std::vector<int>{1, 3, 32}));
    // The same word again flips nothing, and output 65 is ignored. Neither emits Changed, and 65
    // reads back as off.
    outputs.SetWord(0x80000005u);
    outputs.SetOutput(65, true);
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_FALSE(outputs.Output(65));
    // SetOutput announces its single change just as SetWord does.
    outputs.SetOutput(3, false);
    EXPECT_EQ(changed.back(), 3);
    EXPECT_FALSE(outputs.Output(3));
}

} // namespace
} // namespace kamdex::test
