/*
 * Drives the main window through its actions and checks opening, closing, exiting, session
 * restore, action gating, status panels, zoom, and CSV export and import. Each test starts a
 * TAppFixture; its ui and files members answer questions and file dialogs from queued answers and
 * record what was asked and shown. Touch changes a document's comment, which makes the document
 * modified and so brings up the save question on close or exit. The session tests read or write
 * the store at app.settingsPath between starts, to check what one run leaves for the next.
 */
#include "base/format.h"
#include "document/document.h"
#include "platform/qt_text.h"
#include "ui/settings_pages.h"
#include "ui/texts.h"
#include "ui_fixture.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

using test::FileBytes;
using test::NewDocumentFile;
using test::Pump;
using test::TAppFixture;

// A comment change is enough to mark the document modified.
void Touch(ui::TBasisNSWForm* form)
{
    form->Document().SetComment("changed");
    Pump();
}

TEST(MainWindowOpenTest, SamePathTwiceIsRefusedButAnotherCaseOpens)
{
    TAppFixture app;
    auto& window = app.Start();
    const std::string lower = NewDocumentFile(app.dir, "press.KDX");
    const std::string upper = NewDocumentFile(app.dir, "PRESS.KDX");
    app.Open(lower);
    // The open dialog returns the path that is already open.
    app.files.answers = {lower};
    window.Action("actFileOpen")->trigger();
    Pump();
    EXPECT_EQ(app.ui.Messages().back(), Sprintf(ui::kFileAlreadyOpen, lower));
    EXPECT_EQ(window.ProgramWindows().size(), 1u);
    // A path that differs only in case counts as another file and opens a second window.
    app.Open(upper);
    EXPECT_EQ(window.ProgramWindows().size(), 2u);
    // asked records the titles of the file dialogs that were shown.
    EXPECT_EQ(app.files.asked.front(), ui::kOpenDialogTitle);
}

TEST(MainWindowOpenTest, AModuleFileOpensTheDocumentItBelongsTo)
{
    TAppFixture app;
    test::TTempDir files;
    // Only the document file is created; the module path given at start only has to name which
    // document to open.
    const std::string main = NewDocumentFile(files, "Linie.kdx");
    // As a double-click on the module file starts the program.
    auto& window = app.Start({files.File("Linie.M01")});
    ASSERT_EQ(window.ProgramWindows().size(), 1u);
    EXPECT_EQ(window.ProgramWindows().front()->Document().FileName(), main);
    // Another module path of the same document leads to the already-open message, which names the
    // document rather than the module file.
    app.files.answers = {files.File("Linie.m1f")};
    window.Action("actFileOpen")->trigger();
    Pump();
    EXPECT_EQ(app.ui.Messages().back(), Sprintf(ui::kFileAlreadyOpen, main));
    EXPECT_EQ(window.ProgramWindows().size(), 1u);
}

TEST(MainWindowOpenTest, DocumentThatFailsToOpenLeavesNoWindow)
{
    TAppFixture app;
    auto& window = app.Start();
    const std::string empty = app.dir.File("empty.KDX");
    // A zero-byte file, whose message states its size.
    std::ofstream(empty).close();
    for (const std::string& path : {empty, app.dir.File("missing.KDX")}) {
        app.files.answers = {path};
        window.Action("actFileOpen")->trigger();
        Pump();
        EXPECT_TRUE(window.ProgramWindows().empty()) << path;
    }
    const auto messages = app.ui.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("hat 0 Byte"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1], Sprintf(ui::kFileNotFound, app.dir.File("missing.KDX")));
    // With no program window, the document actions stay disabled.
    EXPECT_FALSE(window.Action("actFileSave")->isEnabled());
    EXPECT_FALSE(window.Action("actZoomIn")->isEnabled());
}

// The close protocol with every answer: No closes without saving, Cancel keeps the window, Yes
// saves and closes.
TEST(MainWindowCloseTest, AnswersDecideWhetherTheModifiedWindowIsSavedAndClosed)
{
    struct Case { Answer answer; bool closes; bool saved; };
    for (const Case c : {Case{Answer::No, true, false}, Case{Answer::Cancel, false, false}, Case{Answer::Yes, true, true}}) {
        TAppFixture app;
        auto& window = app.Start();
        const std::string path = NewDocumentFile(app.dir, "a.KDX");
        // The comment is saved in the settings file beside the document, with the .kamdex
        // extension, so that file's content shows whether Yes saved.
        const std::string settings = std::filesystem::path(path).replace_extension(".kamdex").string();
        auto* form = app.Open(path);
        Touch(form);
        app.ui.Answers({c.answer});
        window.Action("actFileClose")->trigger();
        Pump();
        EXPECT_EQ(app.ui.Questions(), std::vector<std::string>{Sprintf(ui::kSaveQuestion, "a")});
        EXPECT_EQ(window.ProgramWindows().empty(), c.closes);
        EXPECT_EQ(FileBytes(settings).find("changed") != std::string::npos, c.saved);
        if (!c.closes) {
            // Cancel keeps the window open and flags it as a cancelled close.
            EXPECT_TRUE(window.ProgramWindows().front()->CloseCancelled);
        }
    }
}

TEST(MainWindowCloseTest, WindowWithoutFileAsksAgainWhenSaveAsIsCancelled)
{
    TAppFixture app;
    auto& window = app.Start();
    window.AddProgramWindow(TDocument::FromImage(NewDocumentImage(DeviceIndexByName("QARN 24").value()), "Upload 1.KDX", app.ui));
    Pump();
    app.ui.Answers({Answer::Yes, Answer::Yes});
    // The first Save As is cancelled, so the save question comes again; the second answer names a
    // file without an extension.
    app.files.answers = {std::nullopt, app.dir.File("saved")};
    window.Action("actFileClose")->trigger();
    Pump();
    EXPECT_EQ(app.ui.Questions().size(), 2u);
    EXPECT_TRUE(window.ProgramWindows().empty());
    EXPECT_TRUE(std::filesystem::exists(app.dir.File("saved.KDX"))) << "a name without extension gets .KDX";
    EXPECT_EQ(app.files.suggested.front(), "Upload 1.KDX");
}

TEST(MainWindowCloseTest, FailedSaveKeepsTheWindowOpenAndModified)
{
    TAppFixture app;
    auto& window = app.Start();
    auto* form = window.AddProgramWindow(
        TDocument::FromImage(NewDocumentImage(DeviceIndexByName("QARN 24").value()), "Upload 1.KDX", app.ui));
    Touch(form);
    app.ui.Answers({Answer::Yes});
    // A folder that does not exist makes the save fail; the window then stays open, modified,
    // without a file and under its old caption.
    app.files.answers = {app.dir.File("no-such-folder/x.KDX")};
    window.Action("actFileClose")->trigger();
    Pump();
    ASSERT_EQ(window.ProgramWindows().size(), 1u);
    EXPECT_TRUE(form->Document().Modified());
    EXPECT_FALSE(form->Document().HasFile());
    EXPECT_EQ(form->Caption(), "Upload 1");
    EXPECT_NE(app.ui.Messages().back().find("Ein Fehler trat beim Speichern der Datei"), std::string::npos);
}

TEST(MainWindowCloseTest, OwnCloseBoxOfAnUnsavedWindowRunsTheProtocol)
{
    TAppFixture app;
    auto& window = app.Start();
    auto* form = app.Open(NewDocumentFile(app.dir, "a.KDX"));
    Touch(form);
    app.ui.Answers({Answer::Cancel});
    // The subwindow's own close box goes through the same question.
    window.MdiArea()->subWindowList().front()->close();
    Pump();
    EXPECT_EQ(app.ui.Questions().size(), 1u);
    EXPECT_EQ(window.ProgramWindows().size(), 1u);
    app.ui.Answers({Answer::No});
    window.MdiArea()->subWindowList().front()->close();
    Pump();
    EXPECT_TRUE(window.ProgramWindows().empty());
}

// Exit: Cancel keeps the program, leaves the windows protected and still lists every window that
// has a file; the next start reopens them.
TEST(MainWindowExitTest, CancelKeepsProgramAndEveryWindowProtected)
{
    TAppFixture app;
    auto& window = app.Start();
    const std::string a = NewDocumentFile(app.dir, "a.KDX");
    const std::string b = NewDocumentFile(app.dir, "b.KDX");
    const std::string c = NewDocumentFile(app.dir, "c.KDX");
    Touch(app.Open(a));
    Touch(app.Open(b));
    app.Open(c);
    // Only a and b are modified, so c is never asked about: No answers for a, and Cancel at b
    // stops the exit.
    app.ui.Answers({Answer::No, Answer::Cancel});
    EXPECT_FALSE(app.Exit());
    EXPECT_EQ(app.ui.Questions().size(), 2u);
    for (auto* form : window.ProgramWindows())
        EXPECT_FALSE(form->CloseConfirmed) << "an answer to a cancelled exit does not unprotect " << S(form->Caption());
    // Even after the cancelled exit, the stored list holds every document with a file, in opening
    // order, separated by CRLF.
    EXPECT_EQ(TSettingsStore(app.settingsPath).String(ui::kSettingsKey, "Files"), a + "\r\n" + b + "\r\n" + c);

    app.ui.Clear();
    app.ui.Answers({Answer::No, Answer::No});
    EXPECT_TRUE(app.Exit());
    // The window is destroyed before the next start, which then reads the stored list.
    app.window.reset();

    auto& again = app.Start();
    ASSERT_EQ(again.ProgramWindows().size(), 3u);
    EXPECT_EQ(again.ProgramWindows()[1]->Document().FileName(), b);
    // No for b threw away its comment, so the reopened document shows it empty.
    EXPECT_EQ(again.ProgramWindows()[1]->Document().Filter().GetComment(), "") << "No did not save";
}

TEST(MainWindowExitTest, CancelledSaveAsStopsTheExit)
{
    TAppFixture app;
    auto& window = app.Start();
    window.AddProgramWindow(TDocument::FromImage(NewDocumentImage(DeviceIndexByName("QARN 24").value()), "Neu 1.KDX", app.ui));
    app.ui.Answers({Answer::Yes});
    // A new document has no file, so Yes needs Save As, and cancelling that cancels the whole
    // exit.
    app.files.answers = {std::nullopt};
    EXPECT_FALSE(app.Exit());
    EXPECT_EQ(window.ProgramWindows().size(), 1u);
}

TEST(MainWindowSessionTest, WindowBoundsDefaultComeBackAndStayOnScreen)
{
    TAppFixture app;
    auto& window = app.Start();
    const QRect area = window.screen()->availableGeometry();
    // Without stored bounds, the window fills the available area less 10 pixels on every side.
    EXPECT_EQ(window.geometry(), QRect(area.x() + 10, area.y() + 10, area.width() - 20, area.height() - 20));

    const QRect inside(area.x() + 30, area.y() + 40, 500, 300);
    window.setGeometry(inside);
    ASSERT_TRUE(app.Exit());
    EXPECT_EQ(app.Start().geometry(), inside);

    // A position from a larger screen is brought onto this one.
    std::vector<uint8_t> far;
    // Builds four 32-bit values, least significant byte first, two of them far outside the area,
    // to be stored as the window bounds.
    for (const int v : {area.right() + 5000, -7000, 400, 300})
        for (int shift = 0; shift < 32; shift += 8)
            far.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
    app.window.reset();
    {
        TSettingsStore store(app.settingsPath);
        store.Set(ui::kSettingsKey, "PosSize", far);
        store.Flush();
    }
    // The restored bounds are moved into the available area.
    const QRect clamped = app.Start().geometry();
    EXPECT_TRUE(area.contains(clamped)) << clamped.x() << "," << clamped.y();
}

TEST(MainWindowSessionTest, UnreadableSettingsAreReportedOnceAndKeptUntilSomethingChanges)
{
    TAppFixture app;
    std::filesystem::create_directories(app.dir.File("config"));
    std::ofstream(app.settingsPath) << "{ damaged";
    app.Start();
    // A settings file that cannot be read is reported once, at start.
    EXPECT_EQ(app.ui.Messages(), std::vector<std::string>{Sprintf(ui::kKeyCannotBeOpened, std::string(ui::kSettingsKey))});
    ASSERT_TRUE(app.Exit());
    // Exiting without any change leaves the damaged file as it was.
    EXPECT_EQ(FileBytes(app.settingsPath), "{ damaged");

    app.Start();
    const std::string doc = NewDocumentFile(app.dir, "a.KDX");
    app.Open(doc);
    ASSERT_TRUE(app.Exit());
    // Opening a document is a change, so the next exit writes the settings anew.
    EXPECT_EQ(TSettingsStore(app.settingsPath).String(ui::kSettingsKey, "Files"), doc);
}

TEST(MainWindowActionsTest, SaveAllFollowsUnsavedWindowsAndCountsGateTheWindowActions)
{
    TAppFixture app;
    auto& window = app.Start();
    // The window menu shows only while a program window exists.
    EXPECT_FALSE(window.WindowMenu()->menuAction()->isVisible());
    auto* a = app.Open(NewDocumentFile(app.dir, "a.KDX"));
    EXPECT_FALSE(window.Action("actFileSaveAll")->isEnabled());
    // Arranging windows needs at least two of them.
    EXPECT_FALSE(window.Action("actOverlap")->isEnabled());
    EXPECT_TRUE(window.WindowMenu()->menuAction()->isVisible());
    Touch(a);
    EXPECT_TRUE(window.Action("actFileSaveAll")->isEnabled()) << "one unsaved window is enough";
    app.Open(NewDocumentFile(app.dir, "b.KDX"));
    EXPECT_TRUE(window.Action("actOverlap")->isEnabled());
    window.Action("actFileSaveAll")->trigger();
    Pump();
    EXPECT_FALSE(a->Document().Modified());
    EXPECT_FALSE(window.Action("actFileSaveAll")->isEnabled());
    // The window titles are the file names without their extension.
    EXPECT_EQ(window.WindowTitles(), (std::vector<QString>{"a", "b"}));
    // Device actions stay disabled until the device windows exist.
    for (const char* name : {"actUpload", "actDownload", "actOnline", "actTerminal"})
        EXPECT_FALSE(window.Action(name)->isEnabled()) << name;
}

TEST(MainWindowActionsTest, StatusPanelsAndCaption)
{
    TAppFixture app;
    auto& window = app.Start();
    EXPECT_EQ(window.windowTitle(), Q(ui::VersionString() + "  "));
    EXPECT_EQ(window.StatusPanel(0)->text(), "offline");
    EXPECT_EQ(window.StatusPanel(1)->text(), "unknown");
    EXPECT_EQ(window.StatusPanel(3)->text(), Q(ui::VersionString()));
    // Panel 0 follows the port number and panel 1 the second value; the pair 65 and 7 yields
    // unknown in both.
    window.PortStatusChanged(3, 2, "Kavadap 3");
    EXPECT_EQ(window.StatusPanel(0)->text(), "COM 3");
    EXPECT_EQ(window.StatusPanel(1)->text(), "kavnet");
    window.PortStatusChanged(65, 7, "");
    EXPECT_EQ(window.StatusPanel(0)->text(), "unknown");
    EXPECT_EQ(window.StatusPanel(1)->text(), "unknown");
}

TEST(MainWindowActionsTest, ZoomStepsReachTheActiveWindowAndComeBack)
{
    TAppFixture app;
    auto& window = app.Start();
    window.Action("actZoomOut")->trigger();
    // With no program window the zoom has no target, so it stays at 100.
    EXPECT_EQ(window.ZoomValue(), 100) << "zoom acts only on a program window";
    auto* form = app.Open(NewDocumentFile(app.dir, "a.KDX"));
    window.Action("actZoomOut")->trigger();
    Pump();
    // ZoomOut applies the step of 10 used between 11 and 250, which takes 100 to 110.
    EXPECT_EQ(form->Zoom(), 110);
    EXPECT_EQ(window.ZoomButton()->text(), "110");
}

TEST(MainWindowDocumentTest, ExportAsksBeforeReplacingACsvFile)
{
    TAppFixture app;
    auto& window = app.Start();
    app.Open(NewDocumentFile(app.dir, "a.KDX"));
    const std::string csv = app.dir.File("a.CSV");
    window.Action("actExport")->trigger();
    // Export writes a CSV beside the document, under the same base name, and reports its path.
    EXPECT_EQ(app.ui.Messages().back(), Sprintf(ui::kExportDone, csv));
    std::ofstream(csv, std::ios::trunc) << "mine";
    // An existing CSV brings up a question: No keeps the file, Yes replaces it.
    app.ui.Answers({Answer::No});
    window.Action("actExport")->trigger();
    EXPECT_EQ(FileBytes(csv), "mine");
    app.ui.Answers({Answer::Yes});
    window.Action("actExport")->trigger();
    EXPECT_NE(FileBytes(csv), "mine");
}

TEST(MainWindowDocumentTest, ImportWritesNothingBeforeTheCsvIsChosen)
{
    TAppFixture app;
    auto& window = app.Start();
    app.Open(NewDocumentFile(app.dir, "a.KDX"));
    window.Action("actExport")->trigger();
    window.Action("actImport")->trigger();
    // Before a CSV is chosen, import writes no document.
    EXPECT_FALSE(std::filesystem::exists(app.dir.File("import.kdx")));
    app.files.answers = {app.dir.File("a.CSV")};
    window.Action("actImport")->trigger();
    Pump();
    ASSERT_EQ(window.ProgramWindows().size(), 2u);
    // Importing the chosen CSV opens a second window for a new document named import.kdx in the
    // same folder.
    EXPECT_EQ(window.ProgramWindows()[1]->Document().FileName(), app.dir.File("import.kdx"));
}

TEST(MainWindowDocumentTest, CommandLinePathsOpenAfterTheStoredOnes)
{
    TAppFixture app;
    const std::string a = NewDocumentFile(app.dir, "a.KDX");
    auto& window = app.Start({a, app.dir.File("gone.KDX")});
    ASSERT_EQ(window.ProgramWindows().size(), 1u);
    const auto messages = app.ui.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // rfind at position 0 checks that the message starts with the loading error followed by the
    // missing path.
    EXPECT_EQ(messages[0].rfind(std::string(ui::kErrorWhileLoading) + "\n" + app.dir.File("gone.KDX"), 0), 0u)
        << "the message names the path: " << messages[0];
}

} // namespace
} // namespace kamdex
