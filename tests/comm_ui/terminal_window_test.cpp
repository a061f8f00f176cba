/*
 * Tests the terminal window for one network address. It covers the caption of each address and how
 * received bytes become shown text (line breaks, backspace, control characters, bell). It also
 * checks that typed keys go to the device instead of the memo, that F2/F3 and the popup save and
 * clear, and that a chosen font is shared by all terminals through TTerminalFont. The fixture
 * shows a window for address 83 and records every key it would send.
 */
#include "base/scripted_user_interaction.h"
#include "comm_ui/terminal_caption.h"
#include "comm_ui/terminal_fenster.h"
#include "comm_ui/terminal_font.h"
#include "comm_ui/terminal_memo.h"
#include "image/texts.h"
#include "support/temp_dir.h"
#include "support/widgets_app.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace kamdex::comm_ui {
namespace {

// Reads the whole file as raw bytes, so line endings and single-byte characters are compared
// unchanged.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TerminalCaption, NamesEveryAddressAfterTheNetworksPlan)
{
    // Addresses map by ranges, with the offset into the range as the number. 16..31 are gateways,
    // 32..63 and 96..127 terminals with an NSW number, and 80..95 device IDs, so 83 is ID 3.
    // Addresses such as 6 or 128 fall back to Terminal.
    const std::pair<int, const char*> cases[] = {
        {0, "Terminal RS232"}, {1, "Kavnet Adapter"}, {2, "GW IBS"}, {3, "GW Profibus DP"},
        {4, "GW DeviceNet"}, {5, "Datenkonzentrator"}, {6, "Terminal"}, {10, "Terminal"}, {11, "GW 232"},
        {12, "Terminal"}, {16, "Gateway ID 0"}, {31, "Gateway ID 15"}, {32, "Term 4, NSW 0"},
        {47, "Term 4, NSW 15"}, {48, "1. Term NSW 0"}, {63, "1. Term NSW 15"}, {64, "Terminal"},
        {79, "Terminal"}, {80, "ID 0"}, {83, "ID 3"}, {95, "ID 15"}, {96, "2. Term NSW 0"},
        {111, "2. Term NSW 15"}, {112, "3. Term NSW 0"}, {127, "3. Term NSW 15"}, {128, "Terminal"},
        {253, "Terminal"}, {254, "InterBus - S Terminal"}, {255, "Terminal"}};
    for (const auto& [address, caption] : cases)
        EXPECT_EQ(TerminalCaption(address), caption) << address;
}

// A terminal window as the main window makes it, with the keys it sends kept.
struct TerminalFixture : ::testing::Test {
    // app comes first because members are initialised in declaration order, so the QApplication
    // exists before window is built.
    QApplication& app = test::WidgetsApp();
    TScriptedUserInteraction ui;
    TTerminalFenster window{ui};
    std::vector<std::pair<uint8_t, uint8_t>> sent;      // address, key

    void SetUp() override
    {
        window.SetAddress(83);
        // SendKey is replaced so typed keys are recorded instead of reaching a device.
        window.SendKey = [this](uint8_t address, uint8_t key) { sent.emplace_back(address, key); };
        window.show();
    }
    QString Shown() const { return window.Memo()->toPlainText(); }
};

TEST_F(TerminalFixture, ShowsReceivedTextWithTheCharacterRule)
{
    EXPECT_EQ(window.windowTitle(), "ID 3");
    // CR and LF each start a new line, so \r\n gives two line breaks.
    window.AddText("AB\r\nC");
    EXPECT_EQ(Shown(), "AB\n\nC");
    // Backspace moves back, and later text replaces what follows: abc, two backspaces, then XY
    // gives aXY. ESC shows as <ESC>, 0x01 as hex, and the bell beeps instead of printing.
    window.AddText("abc\b\bXY\x1b\x01\x07");
    EXPECT_EQ(Shown(), "AB\n\nCaXY<ESC>0x01");
    EXPECT_EQ(ui.Beeps(), 1);
    // Umlauts arrive as single bytes and show as the letters.
    window.AddText("\r\xE4\xF6\xFC");
    EXPECT_EQ(Shown().section('\n', -1), QString::fromUtf8("äöü"));
    // The caret shows where the device writes next, also after backspaces.
    window.AddText("\b\b");
    // Pending events are processed so the caret update is applied before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Memo()->textCursor().position(), Shown().size() - 2);
    // Text written after backspaces drops what followed the caret: äöü with the caret on the
    // second letter becomes ä!.
    window.AddText("!");
    EXPECT_EQ(Shown().section('\n', -1), QString::fromUtf8("ä!"));
}

TEST_F(TerminalFixture, TypedKeysGoToTheDeviceAndShowNothing)
{
    window.AddText("> ");
    // Keys typed into the memo are sent to address 83 as codes (Return 13, Backspace 8, Escape
    // 27), and none of them is echoed.
    QTest::keyClicks(window.Memo(), "Az");
    QTest::keyClick(window.Memo(), Qt::Key_Return);
    QTest::keyClick(window.Memo(), Qt::Key_Backspace);
    QTest::keyClick(window.Memo(), Qt::Key_Escape);
    const std::vector<std::pair<uint8_t, uint8_t>> expected = {{83, 'A'}, {83, 'z'}, {83, 13}, {83, 8}, {83, 27}};
    EXPECT_EQ(sent, expected);
    // LastKey keeps the code of the most recent key sent.
    EXPECT_EQ(window.LastKey(), 27);
    EXPECT_EQ(Shown(), "> ");
}

TEST_F(TerminalFixture, F2SavesTheLinesAndF3Clears)
{
    test::TTempDir dir;
    const std::string path = dir.File("terminal.txt");
    window.ChooseSaveFile = [&] { return std::optional<std::string>(path); };
    // A lone \r breaks the line. F2 writes each line ending in CRLF and keeps the single byte as
    // it is.
    window.AddText("first\rsecond \xE4");
    QTest::keyClick(window.Memo(), Qt::Key_F2);
    EXPECT_EQ(FileBytes(path), "first\r\nsecond \xE4\r\n");

    QTest::keyClick(window.Memo(), Qt::Key_F3);
    EXPECT_EQ(Shown(), "");
    // After F3, a backspace on the empty memo removes nothing.
    window.AddText("\bnew");
    EXPECT_EQ(Shown(), "new");
    // F2 and F3 are handled locally and never sent to the device.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(TerminalFixture, ASaveThatFailsSaysSoAndKeepsTheText)
{
    test::TTempDir dir;
    // The directory missing does not exist, so writing the file fails.
    const std::string path = dir.File("missing/terminal.txt");
    window.ChooseSaveFile = [&] { return std::optional<std::string>(path); };
    window.AddText("kept");
    window.SaveAction()->trigger();
    ASSERT_EQ(ui.Messages().size(), 1u);
    // rfind at position 0 checks that the message starts with the save-error text naming the path.
    EXPECT_EQ(ui.Messages()[0].rfind("Ein Fehler trat beim Speichern der Datei " + path + " auf", 0), 0u);
    EXPECT_EQ(Shown(), "kept");

    // A cancelled choice writes nothing and says nothing.
    window.ChooseSaveFile = [] { return std::optional<std::string>(); };
    window.SaveAction()->trigger();
    EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(TerminalFixture, TheChosenFontAppliesToEveryTerminal)
{
    // TTerminalFont holds one font for all registered windows, so a choice made in window reaches
    // other and any window made later.
    TTerminalFenster other(ui);
    QFont chosen("Monospace", 17);
    window.ChooseFont = [&](const QFont&) { return std::optional<QFont>(chosen); };
    window.FontAction()->trigger();
    EXPECT_EQ(window.Memo()->font().pointSize(), 17);
    EXPECT_EQ(other.Memo()->font().pointSize(), 17);
    TTerminalFenster later(ui);
    EXPECT_EQ(later.Memo()->font().pointSize(), 17);

    // A cancelled font dialog changes nothing.
    window.ChooseFont = [](const QFont&) { return std::optional<QFont>(); };
    window.FontAction()->trigger();
    EXPECT_EQ(TTerminalFont::Instance().Font().pointSize(), 17);
    // Three windows are registered: window, other and later.
    EXPECT_EQ(TTerminalFont::Instance().Windows().size(), 3u);
}

TEST_F(TerminalFixture, ThePopupOffersSaveClearAndFont)
{
    QStringList captions;
    for (QAction* a : window.Memo()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"save", "clear", "&Font"}));
    EXPECT_EQ(window.Memo()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

} // namespace
} // namespace kamdex::comm_ui
