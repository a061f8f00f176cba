/*
 * Tests the terminal windows of the main window against a simulated controller process. The
 * actTerminal action is checked on a direct link, through an adapter with a device selection
 * window, and while offline. Unsolicited text records are routed into one terminal per address,
 * for the categories enabled in settings. The simulator binary kamdex-devsim is started beside the
 * CLI with a log of the bytes it received, and port 5 is mapped to its path before being selected.
 * Link mode, scans and echoes arrive asynchronously, so checks wait through Eventually.
 */
#include "comm/kavnet_port.h"
#include "comm_ui/device_link.h"
#include "comm_ui/terminal_fenster.h"
#include "comm_ui/visual_kavnet.h"
#include "comm_ui/terminal_memo.h"
#include "platform/devsim_process.h"
#include "support/devsim_log.h"
#include "ui_fixture.h"

#include <QAction>
#include <QToolButton>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace kamdex::test {
namespace {

// A generous bound per wait, covering process start, link detection and device scans.
constexpr int kWaitMs = 30000;
constexpr int kSimulatorPort = 5;

// Waits for a condition of the device's traffic; false when it never came.
template <typename Condition>
bool Eventually(Condition condition)
{
    return QTest::qWaitFor(condition, kWaitMs);
}

// Only sub-windows whose widget is a terminal are returned, in the MDI area's list order, so
// program windows are skipped.
std::vector<comm_ui::TTerminalFenster*> Terminals(ui::TSteuerung& window)
{
    std::vector<comm_ui::TTerminalFenster*> terminals;
    for (QMdiSubWindow* w : window.MdiArea()->subWindowList())
        if (auto* t = qobject_cast<comm_ui::TTerminalFenster*>(w->widget()))
            terminals.push_back(t);
    return terminals;
}

// The main window with a simulated controller attached directly on a port.
struct TerminalApp : TAppFixture {
    std::string log = dir.File("traffic.log");
    // Members initialise in declaration order, so log is set before sim passes it as an argument.
    TDevsimProcess sim{(std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(),
                       {"--log", log}};

    ui::TSteuerung& StartOnSimulator()
    {
        ui::TSteuerung& window = Start();
        // The override must be in place before SelectPort, so that selecting port 5 opens the
        // simulator instead of a real port.
        window.Link().Serial().Map().SetOverride(kSimulatorPort, sim.Path());
        window.Link().SelectPort(kSimulatorPort);
        return window;
    }
};

TEST(TerminalAction, ShowsTheDevicesTextAndSendsTypedKeys)
{
    TerminalApp app;
    ui::TSteuerung& window = app.StartOnSimulator();
    QAction* terminalAction = window.Action("actTerminal");
    // The action only enables once the link is up, which happens after Start returns.
    ASSERT_TRUE(Eventually([&] { return terminalAction->isEnabled(); }));
    EXPECT_EQ(terminalAction->shortcut(), QKeySequence("Ctrl+E"));
    ASSERT_TRUE(Eventually([&] { return window.Link().Port().Mode() == TLinkMode::Direct; }));

    terminalAction->trigger();
    ASSERT_TRUE(Eventually([&] { return Terminals(window).size() == size_t{1}; }));
    comm_ui::TTerminalFenster* terminal = Terminals(window).front();
    EXPECT_EQ(terminal->windowTitle(), "Terminal RS232");
    // "> " is the device's prompt; waiting for it makes the greeting complete before it is copied.
    ASSERT_TRUE(Eventually([&] { return terminal->Memo()->toPlainText().endsWith("> "); }));
    const QString greeting = terminal->Memo()->toPlainText();
    EXPECT_TRUE(greeting.contains("kamdex-devsim QARN 24 V1.23 ID=0")) << greeting.toStdString();
    EXPECT_TRUE(Contains(ReceivedBySimulator(app.log), {22}));

    // Typed keys reach the device; what shows is the device's echo.
    QTest::keyClicks(terminal->Memo(), "go");
    QTest::keyClick(terminal->Memo(), Qt::Key_Return);
    // The text shown comes from the device's echo rather than from local echo, and Return reaches
    // the device as byte 13.
    ASSERT_TRUE(Eventually([&] { return terminal->Memo()->toPlainText().endsWith("> go\n\n> "); }));
    // The exact match also proves nothing besides the echo was added to the memo.
    EXPECT_EQ(terminal->Memo()->toPlainText(), greeting + "go\n\n> ");
    EXPECT_TRUE(Contains(ReceivedBySimulator(app.log), {'g', 'o', 13}));
    EXPECT_EQ(Terminals(window).size(), 1u);
    EXPECT_TRUE(app.ui.Messages().empty());
}

TEST(TerminalAction, BehindTheAdapterTheChosenDevicesTerminalOpens)
{
    TAppFixture app;
    {
        // Written and flushed before Start, because Start opens its own store on settingsPath and
        // the window reads settings from that.
        TSettingsStore store(app.settingsPath);
        store.Set(std::string(ui::kSettingsKey) + "\\UserInterface", "NSWs", int32_t{1});
        store.Flush();
    }
    const std::string log = app.dir.File("traffic.log");
    TDevsimProcess sim((std::filesystem::path(KAMDEX_CLI).parent_path() / "kamdex-devsim").string(),
                       {"--adapter", "--ids", "0,3", "--log", log});
    ui::TSteuerung& window = app.Start();
    window.Link().Serial().Map().SetOverride(kSimulatorPort, sim.Path());
    window.Link().SelectPort(kSimulatorPort);
    ASSERT_TRUE(Eventually([&] { return window.Link().Port().Mode() == TLinkMode::Kavnet; }));
    ASSERT_TRUE(window.Action("actTerminal")->isEnabled());

    // The user picks ID 3 in the device selection window once the scan found it.
    window.Action("actTerminal")->trigger();
    comm_ui::TVisualKavnet* selection = nullptr;
    // The selection window is a top-level widget, not an MDI child, so it is looked for among the
    // visible top-level widgets; Button(3) enables once the scan has found ID 3.
    ASSERT_TRUE(Eventually([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<comm_ui::TVisualKavnet*>(w); v && v->isVisible())
                selection = v;
        return selection && selection->Button(3)->isEnabled();
    }));
    QTest::mouseClick(selection->Button(3), Qt::LeftButton);
    ASSERT_TRUE(Eventually([&] { return Terminals(window).size() == 1u; }));
    comm_ui::TTerminalFenster* terminal = Terminals(window).front();
    EXPECT_EQ(terminal->windowTitle(), "ID 3");
    ASSERT_TRUE(Eventually([&] { return terminal->Memo()->toPlainText().endsWith("> "); }));
    EXPECT_TRUE(terminal->Memo()->toPlainText().contains("ID=3"));

    QTest::keyClick(terminal->Memo(), Qt::Key_X);
    ASSERT_TRUE(Eventually([&] { return terminal->Memo()->toPlainText().endsWith("> x"); }));
    EXPECT_EQ(Terminals(window).size(), 1u);
}

TEST(TerminalAction, OfflineTheActionIsDisabled)
{
    TAppFixture app;
    ui::TSteuerung& window = app.Start();
    EXPECT_FALSE(window.Action("actTerminal")->isEnabled());
    // Triggered all the same (a shortcut that slipped through), it sends nothing and opens nothing.
    window.Action("actTerminal")->setEnabled(true);
    window.Action("actTerminal")->trigger();
    Pump();
    EXPECT_TRUE(Terminals(window).empty());
    EXPECT_TRUE(app.ui.Messages().empty());
}

TKAVNETDaten Record(uint8_t address, const std::string& text)
{
    // Wire layout: address byte, length byte, then the text bytes.
    std::vector<uint8_t> wire = {address, static_cast<uint8_t>(text.size())};
    wire.insert(wire.end(), text.begin(), text.end());
    return TKAVNETDaten::FromWire(wire);
}

TEST(TerminalRouting, UnclaimedTextOpensOneTerminalPerAddressOfTheChosenCategories)
{
    TAppFixture app;
    {
        // The user chose the controllers and the adapter as terminal categories.
        TSettingsStore store(app.settingsPath);
        const std::string key = std::string(ui::kSettingsKey) + "\\UserInterface";
        store.Set(key, "NSWs", int32_t{1});
        store.Set(key, "Adapter", int32_t{1});
        store.Flush();
    }
    ui::TSteuerung& window = app.Start();
    comm_ui::TDeviceLink& link = window.Link();

    // Both records for address 83 collect in one terminal; "hello\r" followed by "again" shows as
    // "hello\nagain".
    emit link.Unsolicited(Record(83, "hello\r"));
    emit link.Unsolicited(Record(2, "gateway"));         // not a chosen category
    emit link.Unsolicited(Record(1, "adapter"));
    emit link.Unsolicited(Record(83, "again"));
    // Address 85 carries binary data and must open no terminal, which the count of two confirms.
    emit link.Unsolicited(Record(85, std::string("\x0B\x02\x00\x06\x04", 5)));    // a telegram
    Pump();

    const auto terminals = Terminals(window);
    // Terminals appear in the order their first record arrived: address 83, then the adapter at
    // address 1.
    ASSERT_EQ(terminals.size(), 2u);
    EXPECT_EQ(terminals[0]->windowTitle(), "ID 3");
    EXPECT_EQ(terminals[0]->Address(), 83);
    EXPECT_EQ(terminals[0]->Memo()->toPlainText(), "hello\nagain");
    EXPECT_EQ(terminals[1]->windowTitle(), "Kavnet Adapter");
    EXPECT_EQ(terminals[1]->Memo()->toPlainText(), "adapter");
    // Terminals never count as program windows.
    EXPECT_TRUE(window.ProgramWindows().empty());
}

TEST(TerminalRouting, ATerminalClosesWithoutQuestionBesideAProgramWindow)
{
    TAppFixture app;
    {
        TSettingsStore store(app.settingsPath);
        store.Set(std::string(ui::kSettingsKey) + "\\UserInterface", "NSWs", int32_t{1});
        store.Flush();
    }
    ui::TSteuerung& window = app.Start();
    app.Open(NewDocumentFile(app.dir, "press.KDX"));
    ASSERT_EQ(window.ProgramWindows().size(), 1u);
    // Address 80 opens a terminal because the NSWs category is enabled, giving the area two
    // children.
    emit window.Link().Unsolicited(Record(80, "x"));
    Pump();
    ASSERT_EQ(Terminals(window).size(), 1u);
    // Two children: the window commands apply; only the program window counts as a document.
    EXPECT_TRUE(window.Action("actTileHorizontal")->isEnabled());
    EXPECT_EQ(window.WindowTitles().size(), 1u);
    window.Action("actTileHorizontal")->trigger();

    // The last sub-window is the terminal; with it active there is no active program window, so
    // saving is disabled.
    window.MdiArea()->setActiveSubWindow(window.MdiArea()->subWindowList().back());
    Pump();
    EXPECT_EQ(window.ActiveProgramWindow(), nullptr);
    EXPECT_FALSE(window.Action("actFileSave")->isEnabled());
    // File close applies to the active terminal and closes it without a question, leaving the
    // program window alone; with one child left, tiling is disabled again.
    window.Action("actFileClose")->trigger();
    Pump();
    EXPECT_TRUE(Terminals(window).empty());
    EXPECT_TRUE(app.ui.Questions().empty());
    EXPECT_EQ(window.ProgramWindows().size(), 1u);
    EXPECT_FALSE(window.Action("actTileHorizontal")->isEnabled());
}

} // namespace
} // namespace kamdex::test
