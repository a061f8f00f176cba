/*
 * Tests the S7 tool dialog that the main window's actS7Tool action opens. One test goes from
 * choosing a generator with Button2 to pressing Button1 and checks the arguments the generator
 * received. A table-driven test checks that each refusal leaves the dialog open with one message
 * and no run. A third checks when the action is enabled and what a dialog without a program window
 * does. TS7Fixture points XDG_DATA_HOME into the test folder before Start, so the CSV location can
 * be checked, and writes a shell script to act as the generator.
 */
#include "base/format.h"
#include "document/texts.h"
#include "ui/s7_tool.h"
#include "ui/texts.h"
#include "ui_fixture.h"
#include "support/qt_wait.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

namespace kamdex {
namespace {

namespace fs = std::filesystem;

// A running program with a document open, the per-user data folder in the test's own folder, and
// a generator script that records its arguments one a line.
struct TS7Fixture : test::TAppFixture {
    // The folder name contains a blank, so the dialog has to pass the generator path intact and
    // the script has to quote it.
    std::string generator = dir.File("Generator Folder/S7DBGen.sh");
    std::string argumentsFile = dir.File("Generator Folder/arguments.txt");

    TS7Fixture()
    {
        // Set before Start so the dialog's CSV lands under dir/data, and unset in the destructor
        // so later tests in the process do not inherit it.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.File("data")));
        fs::create_directories(fs::path(generator).parent_path());
        // The script writes to a .part file and renames it at the end, so a wait for argumentsFile
        // succeeds only once every line is written.
        std::ofstream(generator) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << argumentsFile
                                 << ".part\"\nmv \"" << argumentsFile << ".part\" \"" << argumentsFile << "\"\n";
        // owner_all includes the execute bit; the "not executable" case takes it away again.
        fs::permissions(generator, fs::perms::owner_all);
        Start();
        Open(test::NewDocumentFile(dir, "line.kdx"));
    }
    ~TS7Fixture() { qunsetenv("XDG_DATA_HOME"); }

    ui::TS7ToolDlg* OpenTool()
    {
        // Pump lets the dialog come up, and findChild gives nullptr if the action created none,
        // which the callers assert against.
        window->Action("actS7Tool")->trigger();
        test::Pump();
        return window->findChild<ui::TS7ToolDlg*>();
    }
};

template <typename T>
T* Control(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<T*>(name);
    // EXPECT rather than ASSERT, because a template returning a pointer cannot use ASSERT; callers
    // get nullptr and the failure names the control.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void Type(QWidget& dialog, const char* field, const std::string& text)
{
    auto* edit = Control<QLineEdit>(dialog, field);
    // Selecting everything first makes the typed text replace what the field holds instead of
    // adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(text));
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, so the script's final newline adds no empty last line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(S7ToolTest, OkStartsTheGeneratorWithTheCsvAndTheFieldsAsItsArguments)
{
    TS7Fixture app;
    auto* dialog = app.OpenTool();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "S7T00lDlg");
    const std::string csv = dialog->CsvPath();
    EXPECT_TRUE(fs::exists(csv));
    EXPECT_EQ(fs::path(csv).filename(), "s7csv.csv");
    // rfind with position 0 only matches at the start, so this is a starts-with check against the
    // data folder.
    EXPECT_EQ(csv.rfind(app.dir.File("data"), 0), 0u) << "the CSV goes to the per-user data folder: " << csv;
    EXPECT_FALSE(Control<QPushButton>(*dialog, "Button1")->isEnabled()) << "no generator chosen yet";
    EXPECT_FALSE(Control<QLineEdit>(*dialog, "Edit2")->isEnabled());

    // The answer is consumed by the locate dialog that Button2 opens, whose title is checked next.
    app.files.answers.push_back(app.generator);
    QTest::mouseClick(Control<QPushButton>(*dialog, "Button2"), Qt::LeftButton);
    EXPECT_EQ(app.files.asked.back(), ui::kS7LocateTitle);
    EXPECT_EQ(Control<QLineEdit>(*dialog, "Edit1")->text().toStdString(), app.generator) << "the letter case stays";
    EXPECT_TRUE(Control<QPushButton>(*dialog, "Button1")->isEnabled());
    Type(*dialog, "Edit3", "7");
    Type(*dialog, "Edit5", "Line_4");
    Type(*dialog, "Edit2", "db 7.awl");
    QTest::mouseClick(Control<QPushButton>(*dialog, "Button1"), Qt::LeftButton);
    test::Pump();

    EXPECT_TRUE(app.ui.Messages().empty());
    // On success the dialog goes away, but the generator runs on its own, so its output file is
    // awaited separately for up to 20 s.
    KAMDEX_WAIT_UNTIL(app.window->findChild<ui::TS7ToolDlg*>() == nullptr, 20000);
    KAMDEX_WAIT_UNTIL(fs::exists(app.argumentsFile), 20000);
    // The expected order is the CSV path, then DB number, a fixed version 1.0, the name and the
    // output file; "db 7.awl" must arrive as one argument despite its blank.
    EXPECT_EQ(Lines(test::FileBytes(app.argumentsFile)),
              (std::vector<std::string>{csv, "/DB-Nr=7", "/Version=1.0", "/Name=Line_4", "/A=db 7.awl"}));
}

// One refusal case: what labels the trace, arrange breaks one thing after the generator path is
// typed, and message builds the exact text expected.
struct TRefusal {
    const char* what;
    std::function<void(TS7Fixture&, QWidget&)> arrange;
    std::function<std::string(const TS7Fixture&)> message;
};

TEST(S7ToolTest, AGeneratorThatCannotRunOrABadFieldKeepsTheDialogOpenWithTheReason)
{
    const TRefusal cases[] = {
        {"not executable",
         [](TS7Fixture& app, QWidget&) { fs::permissions(app.generator, fs::perms::owner_read | fs::perms::owner_write); },
         [](const TS7Fixture& app) { return Sprintf(kS7GeneratorNotExecutable, app.generator); }},
        {"gone after it was chosen", [](TS7Fixture& app, QWidget&) { fs::remove(app.generator); },
         [](const TS7Fixture& app) { return Sprintf(kS7GeneratorMissing, app.generator); }},
        {"block number", [](TS7Fixture&, QWidget& dialog) { Type(dialog, "Edit3", "0"); },
         [](const TS7Fixture&) { return std::string(kS7BadBlockNumber); }},
        {"name with a blank", [](TS7Fixture&, QWidget& dialog) { Type(dialog, "Edit5", "Data CMP"); },
         [](const TS7Fixture&) { return std::string(kS7BadName); }},
    };
    for (const TRefusal& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture per case, so the permissions or file removed by one case cannot affect
        // the next.
        TS7Fixture app;
        auto* dialog = app.OpenTool();
        ASSERT_NE(dialog, nullptr);
        // Typing into Edit1 bypasses the file dialog, so no scripted answer is needed.
        Type(*dialog, "Edit1", app.generator);
        c.arrange(app, *dialog);
        QTest::mouseClick(Control<QPushButton>(*dialog, "Button1"), Qt::LeftButton);
        test::Pump();

        // Exactly one message, so a refusal that also reported a second problem would fail.
        EXPECT_EQ(app.ui.Messages(), std::vector<std::string>{c.message(app)});
        EXPECT_EQ(app.window->findChild<ui::TS7ToolDlg*>(), dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(fs::exists(app.argumentsFile));
        QTest::mouseClick(Control<QPushButton>(*dialog, "Button3"), Qt::LeftButton);
        test::Pump();
    }
}

TEST(S7ToolTest, TheActionNeedsAProgramWindow)
{
    test::TAppFixture app;
    auto& window = app.Start();
    EXPECT_FALSE(window.Action("actS7Tool")->isEnabled());
    app.Open(test::NewDocumentFile(app.dir, "one.kdx"));
    EXPECT_TRUE(window.Action("actS7Tool")->isEnabled());

    // Built directly rather than through the action, so it has no program window; Run must refuse,
    // report kS7NoProgramWindow and stay hidden.
    ui::TS7ToolDlg unassigned(app.files, app.ui);
    EXPECT_FALSE(unassigned.Run());
    EXPECT_EQ(app.ui.Messages(), std::vector<std::string>{std::string(ui::kS7NoProgramWindow)});
    EXPECT_FALSE(unassigned.isVisible());
}

} // namespace
} // namespace kamdex
