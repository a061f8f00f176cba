/*
 * Tests the network observer window against the program's device link, using kamdex-devsim or no
 * line at all. TSimulatedLink starts the simulator when options are given, maps the name
 * KAMDEX_COM1 to its pseudo-terminal and selects port 1. The tests drive the statistics page, the
 * manual command page opened as the communication profile, and the ports page through their
 * widgets. Answers arrive asynchronously, so each check of a device result waits with
 * KAMDEX_WAIT_UNTIL or qWaitFor until its condition holds, up to kWaitMs.
 */
#include "base/error.h"
#include "base/scripted_user_interaction.h"
#include "comm/command_parser.h"
#include "comm/link_texts.h"
#include "comm/port_tool.h"
#include "comm_ui/device_link.h"
#include "comm_ui/net_observer.h"
#include "comm_ui/net_observer_manual.h"
#include "comm_ui/net_observer_ports.h"
#include "comm_ui/net_observer_statistics.h"
#include "comm_ui/texts.h"
#include "platform/devsim_process.h"
#include "platform/qt_text.h"
#include "simulated_link.h"
#include "support/qt_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

namespace kamdex::test {
namespace {

// Far beyond what the simulator needs on an idle machine; a wait ends as soon as its condition holds.
constexpr int kWaitMs = 30000;

// The program's link on port 1, which is kamdex-devsim's pseudo-terminal, or offline without
// simulator options.
class TSimulatedLink {
public:
    explicit TSimulatedLink(std::optional<std::vector<std::string>> options)
    {
        // This runs before any widget or link is built.
        WidgetsApp();
        // Without options there is no simulator: the map resolves no name and no port is selected,
        // so the link stays offline.
        if (options)
            sim_ = std::make_unique<TDevsimProcess>(
                (std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(), *options);
        link_ = std::make_unique<comm_ui::TDeviceLink>(
            ui_, TPortMap({}, [this](const std::string& name) -> std::optional<std::string> {
                if (sim_ && name == "KAMDEX_COM1")
                    return sim_->Path();
                return std::nullopt;
            }));
        if (sim_)
            link_->SelectPort(1);
    }
    comm_ui::TDeviceLink& Link() { return *link_; }
    // Waits until the probe found what is attached.
    bool Settled()
    {
        // Returns false if no device or adapter was recognised within kWaitMs.
        return QTest::qWaitFor([this] { return link_->Port().ConnectionKind() != TConnectionKind::None; }, kWaitMs);
    }

private:
    // Members are destroyed in reverse order, so link_, which holds ui_ and reaches sim_ through
    // the lambda, goes before both.
    TScriptedUserInteraction ui_;
    std::unique_ptr<TDevsimProcess> sim_;
    std::unique_ptr<comm_ui::TDeviceLink> link_;
};

QString Row(const comm_ui::TNetObserver& observer, int row)
{
    // Column 1 holds the values and column 0 the captions; the item must exist for the row.
    return observer.Statistics().Grid()->item(row, 1)->text();
}

// Types a command into the manual page and presses its send button.
void SendByHand(comm_ui::TNetObserverManual& manual, const char* command)
{
    QLineEdit* edit = manual.Command()->lineEdit();
    // Selecting all first makes the typed text replace whatever the combo box showed.
    edit->selectAll();
    QTest::keyClicks(edit, command);
    QTest::mouseClick(manual.SendButton(), Qt::LeftButton);
}

TEST(NetObserver, ShowsOnePageAtATimeWithoutTabs)
{
    TSimulatedLink sim(std::nullopt);
    comm_ui::TNetObserver observer(sim.Link());
    EXPECT_EQ(observer.windowTitle(), Q(comm_ui::kNetObserverCaption));
    // The window is built hidden; showing it is left to the Show calls.
    EXPECT_TRUE(observer.windowFlags() & Qt::WindowStaysOnTopHint);

    observer.ShowStatistics();
    EXPECT_TRUE(observer.isVisible());
    EXPECT_FALSE(observer.Pages()->tabBar()->isVisible());
    EXPECT_EQ(observer.Pages()->currentWidget(), &observer.Statistics());
    EXPECT_EQ(observer.windowModality(), Qt::NonModal);
    QTableWidget* grid = observer.Statistics().Grid();
    ASSERT_EQ(grid->rowCount(), static_cast<int>(std::size(kStatisticsCaptions)));
    EXPECT_GE(grid->columnWidth(0), 90);
    for (int row = 0; row < grid->rowCount(); ++row) {
        EXPECT_EQ(grid->item(row, 0)->text(), Q(kStatisticsCaptions[row])) << row;
        // Every caption can be read whole.
        EXPECT_LT(grid->fontMetrics().horizontalAdvance(grid->item(row, 0)->text().trimmed()), grid->columnWidth(0)) << row;
    }

    // The communication profile comes up modal on the manual page, its labels empty.
    observer.Manual().Result()->setText("old");
    observer.ShowCommunicationProfile();
    EXPECT_TRUE(observer.isVisible());
    EXPECT_EQ(observer.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(observer.Pages()->currentWidget(), &observer.Manual());
    EXPECT_FALSE(observer.Pages()->tabBar()->isVisible());
    EXPECT_EQ(observer.Manual().Result()->text(), "");
    EXPECT_EQ(observer.Manual().Command()->currentText(), "Get_Logic ID=0 0 1 0");
    EXPECT_EQ(observer.Manual().Command()->count(), static_cast<int>(std::size(kManualPreparedCommands)));

    // Switching back to statistics drops the modality again.
    observer.ShowStatistics();
    EXPECT_EQ(observer.windowModality(), Qt::NonModal);
    EXPECT_EQ(observer.Pages()->currentWidget(), &observer.Statistics());
}

TEST(NetObserver, ManualCommandShowsWaitThenTheAnswer)
{
    TSimulatedLink sim(std::vector<std::string>{"--type", "24", "--version", "123"});
    ASSERT_TRUE(sim.Settled());
    comm_ui::TNetObserver observer(sim.Link());
    observer.ShowCommunicationProfile();
    auto& manual = observer.Manual();

    SendByHand(manual, "GET_TYPE ID=0");
    // The wait text and the disabled button appear at once, before any answer has arrived.
    EXPECT_EQ(manual.Result()->text(), Q(kManualWait));
    EXPECT_FALSE(manual.SendButton()->isEnabled());
    EXPECT_EQ(manual.ActiveOrders()->text(), "Aktive Befehle: 1");
    // A second press while the first command runs sends nothing.
    const int placed = sim.Link().Queue().TotalOrders();
    manual.Send();
    EXPECT_EQ(sim.Link().Queue().TotalOrders(), placed);

    // The button comes back with the answer, but the active count drops only later, so it is
    // waited for separately.
    KAMDEX_WAIT_UNTIL(manual.Result()->text() == QString("GET_TYPE QARN 24 ID=0"), kWaitMs);
    EXPECT_TRUE(manual.SendButton()->isEnabled());
    KAMDEX_WAIT_UNTIL(manual.ActiveOrders()->text() == QString("Aktive Befehle: 0"), kWaitMs);

    // A prepared command picked from the list, sent once with Enter.
    manual.Command()->setCurrentIndex(manual.Command()->findText("GET_PARAMETER ID=0 UNIT_NAME actual_value"));
    QTest::keyClick(manual.Command()->lineEdit(), Qt::Key_Return);
    // One Enter places exactly one order.
    EXPECT_EQ(sim.Link().Queue().TotalOrders(), placed + 1);
    KAMDEX_WAIT_UNTIL(manual.Result()->text().startsWith("GET_PARAMETER UNIT_NAME"), kWaitMs);
}

// A line on which nothing answers, and no line at all: the command ends without an answer.
class NetObserverNoAnswer : public ::testing::TestWithParam<std::optional<std::vector<std::string>>> {};

// Both the silent simulator and the offline link end the same way: the no-answer text and a free
// button.
TEST_P(NetObserverNoAnswer, ShowsNoRcvData)
{
    TSimulatedLink sim(GetParam());
    comm_ui::TNetObserver observer(sim.Link());
    observer.ShowCommunicationProfile();
    auto& manual = observer.Manual();
    SendByHand(manual, "GET_INPUT ID=0");
    EXPECT_EQ(manual.Result()->text(), Q(kManualWait));
    KAMDEX_WAIT_UNTIL(manual.Result()->text() == Q(kManualNoAnswer), kWaitMs);
    EXPECT_TRUE(manual.SendButton()->isEnabled());
    KAMDEX_WAIT_UNTIL(manual.ActiveOrders()->text() == QString("Aktive Befehle: 0"), kWaitMs);
}

INSTANTIATE_TEST_SUITE_P(Lines, NetObserverNoAnswer,
                         ::testing::Values(std::optional<std::vector<std::string>>(std::vector<std::string>{"--silent"}),
                                           std::optional<std::vector<std::string>>()));

TEST(NetObserver, TextThatIsNoCommandShowsWhyAndSendsNothing)
{
    TSimulatedLink sim(std::nullopt);
    comm_ui::TNetObserver observer(sim.Link());
    observer.ShowCommunicationProfile();
    auto& manual = observer.Manual();
    std::string parserMessage;
    try {
        // ID=99 is refused by the parser itself, and the same message is expected in the window.
        ParseCommand("GET_TYPE ID=99");
    } catch (const KamdexError& error) {
        parserMessage = error.what();
    }
    ASSERT_FALSE(parserMessage.empty());
    SendByHand(manual, "GET_TYPE ID=99");
    EXPECT_EQ(manual.Result()->text(), Q(parserMessage));
    EXPECT_TRUE(manual.SendButton()->isEnabled());
    // A rejected command places no order at all.
    EXPECT_EQ(sim.Link().Queue().TotalOrders(), 0);
    EXPECT_EQ(sim.Link().Queue().ActiveOrderCount(), 0);
}

TEST(NetObserver, ClosedWindowIsNotTouchedByTheLateAnswer)
{
    TSimulatedLink sim(std::vector<std::string>{"--late", "300"});
    ASSERT_TRUE(sim.Settled());
    auto observer = std::make_unique<comm_ui::TNetObserver>(sim.Link());
    observer->ShowCommunicationProfile();
    SendByHand(observer->Manual(), "GET_TYPE ID=0");
    ASSERT_EQ(sim.Link().Queue().ActiveOrderCount(), 1);
    // The window is destroyed while the order still waits for the answer delayed by --late. The
    // order must still finish and leave the queue without touching the freed window.
    observer.reset();
    KAMDEX_WAIT_UNTIL(sim.Link().Queue().ActiveOrderCount() == 0, kWaitMs);
}

TEST(NetObserver, ResetClearsTheCountersButNotTheOrdersPlaced)
{
    TSimulatedLink sim(std::vector<std::string>{"--type", "24"});
    ASSERT_TRUE(sim.Settled());
    comm_ui::TNetObserver observer(sim.Link());
    observer.ShowCommunicationProfile();
    SendByHand(observer.Manual(), "GET_TYPE ID=0");
    KAMDEX_WAIT_UNTIL(observer.Manual().Result()->text() == QString("GET_TYPE QARN 24 ID=0"), kWaitMs);

    observer.ShowStatistics();
    // These are row indexes of the statistics grid.
    constexpr int kRecordsOut = 0, kBytesOut = 1, kRecordsIn = 2, kOrders = 13, kTotal = 14;
    KAMDEX_WAIT_UNTIL(Row(observer, kRecordsIn).toInt() > 0, kWaitMs);
    EXPECT_GT(Row(observer, kRecordsOut).toInt(), 0);
    EXPECT_GT(Row(observer, kBytesOut).toInt(), 0);
    // The total counts orders ever placed, so it reads 1 after the one command.
    EXPECT_EQ(Row(observer, kTotal), "1");
    // The answered order leaves the list at the queue's next scan.
    KAMDEX_WAIT_UNTIL(sim.Link().Queue().ActiveOrderCount() == 0, kWaitMs);

    QTest::mouseClick(observer.Statistics().ResetButton(), Qt::LeftButton);
    // Rows 0 to 12 return to 0, and so do the port's own counters behind them.
    for (int row = 0; row < kOrders; ++row)
        EXPECT_EQ(Row(observer, row), "0") << row;
    EXPECT_EQ(sim.Link().Port().Counter(TLinkCounter::recordsOut), 0);
    EXPECT_EQ(Row(observer, kOrders), "0");
    // The total of orders placed survives the reset.
    EXPECT_EQ(Row(observer, kTotal), "1");
}

TEST(NetObserver, AdapterErrorsShowInTheirRowsAndBringTheWindowUp)
{
    // The simulator sends four adapter messages; the last one uses the @200 suffix.
    TSimulatedLink sim(std::vector<std::string>{"--adapter", "--adapter-message", "41", "--adapter-message", "40",
                                                "--adapter-message", "41", "--adapter-message", "43@200"});
    comm_ui::TNetObserver observer(sim.Link());
    ASSERT_FALSE(observer.isVisible());
    // The adapter errors bring up the hidden window by themselves, non-modal, on the statistics
    // page.
    KAMDEX_WAIT_UNTIL(observer.isVisible(), kWaitMs);
    EXPECT_EQ(observer.Pages()->currentWidget(), &observer.Statistics());
    EXPECT_EQ(observer.windowModality(), Qt::NonModal);
    constexpr int kKavnetError = 4, kRxError = 6, kTxError = 7;
    KAMDEX_WAIT_UNTIL(Row(observer, kKavnetError) == QString("1"), kWaitMs);
    // The four messages split as one KAVNET error, two receive errors and one transmit error.
    EXPECT_EQ(Row(observer, kRxError), "2");
    EXPECT_EQ(Row(observer, kTxError), "1");
}

TEST(NetObserver, PortsPageSelectsThePortInUse)
{
    TSimulatedLink sim(std::vector<std::string>{"--type", "24"});
    comm_ui::TNetObserver observer(sim.Link());
    auto& ports = observer.Ports();
    // The first entry is always the offline choice, and the port in use is preselected and copied
    // into the settings.
    ports.FillPorts();
    EXPECT_EQ(ports.PortCombo()->itemText(0), Q(kPortOffline));
    EXPECT_EQ(ports.PortCombo()->currentText(), Q(TPortToolClass::NameOf(1)));
    EXPECT_EQ(ports.Settings().port, TPortToolClass::NameOf(1));
    EXPECT_TRUE(ports.Settings().stopAfterConnect);
}

} // namespace
} // namespace kamdex::test
