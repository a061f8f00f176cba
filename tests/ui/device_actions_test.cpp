/*
 * Drives the main window's device actions against a simulated device on a test port: upload,
 * download, cancel, faults, device choice through an adapter, file transfers, clear and reset, and
 * the port selector. DeviceApp starts the application, attaches a TDevsimLine built from simulator
 * options to the window's link, and waits until upload is possible. Transfers run asynchronously,
 * so the tests poll with WaitFor, which keeps the event loop turning. Bytes are compared through
 * FileModule and DocumentBytes, which both take module 0 up to its Size. A disabled test times the
 * same transfers against the command-line tool.
 */
#include "base/format.h"
#include "comm/device_selection.h"
#include "comm/link_texts.h"
#include "comm/transfer_texts.h"
#include "comm_ui/devsim_line.h"
#include "comm_ui/port_selector.h"
#include "comm_ui/progress_window.h"
#include "comm_ui/visual_kavnet.h"
#include "document/document.h"
#include "image/eerom.h"
#include "platform/qt_text.h"
#include "ui/texts.h"
#include "ui/ui_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QProcess>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace kamdex::test {
namespace {

// These are the bytes the line must receive after Cancel is clicked, matched with
// ReceivedContains.
const std::vector<uint8_t> kCancelBytes = {0x1B, 0x1B, 0x0D, 0x0D};

// The main window on a port that leads to a simulated device.
struct DeviceApp : TAppFixture {
    // The line is attached to the window's link after Start and before any test step uses the
    // link.
    explicit DeviceApp(std::vector<std::string> options) : line(std::move(options))
    {
        Start();
        line.Attach(window->Link());
    }
    // The adapter answers as a device first and names itself right after: ready once it is known.
    bool Ready()
    {
        // Both conditions must hold: the link has settled, and the upload action is enabled.
        return WaitFor([this] { return Settled(window->Link()) && window->Action("actUpload")->isEnabled(); });
    }
    // Checks done before the timeout each round, and qWait(10) processes events so transfers
    // progress between checks. Returns false once more than ms have elapsed.
    static bool WaitFor(const std::function<bool()>& done, int ms = kDeviceWaitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(10);
        }
        return true;
    }
    // Returns true once at least count messages exist, so later extra messages do not make it
    // fail.
    bool MessageShown(size_t count = 1)
    {
        return WaitFor([this, count] { return ui.Messages().size() >= count; });
    }
    std::vector<uint8_t> DocumentBytes(ui::TBasisNSWForm* form)
    {
        // Only the first Size bytes of Data count, so bytes beyond Size never affect comparisons.
        const TEEROMData& data = form->Document().Filter().Image()->Module(0);
        return {data.Data.begin(), data.Data.begin() + data.Size};
    }
    // Returns null until a selection window is visible, which is why callers poll it through
    // WaitFor.
    comm_ui::TVisualKavnet* Selection()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<comm_ui::TVisualKavnet*>(w); v && v->isVisible())
                return v;
        return nullptr;
    }

    TDevsimLine line;
};

std::vector<uint8_t> FileModule(const std::string& path)
{
    TEEROM image;
    TSilentUserInteraction silent;
    // The file loads through a TSilentUserInteraction rather than the recorded UI, so the test's
    // message list stays untouched.
    image.LoadFromFile(path, silent);
    const TEEROMData& data = image.Module(0);
    return {data.Data.begin(), data.Data.begin() + data.Size};
}

TEST(DeviceActions, UploadOpensUploadOneWithTheDevicesBytes)
{
    TTempDir files;
    const std::string held = NewDocumentFile(files, "held.KDX", "QARN 48");
    DeviceApp app({"--image", held});
    ASSERT_TRUE(app.Ready());
    EXPECT_EQ(app.window->StatusPanel(0)->text(), QString("COM %1").arg(kTestPort));
    EXPECT_EQ(app.window->StatusPanel(1)->text(), "direct");
    // Download stays disabled until a program window exists.
    EXPECT_FALSE(app.window->Action("actDownload")->isEnabled()) << "no program window to download";

    app.window->Action("actUpload")->trigger();
    ASSERT_TRUE(app.WaitFor([&] { return app.window->ProgramWindows().size() == 1; }));
    ui::TBasisNSWForm* form = app.window->ProgramWindows().front();
    EXPECT_EQ(form->Caption(), "Upload 1");
    // An uploaded document has no file behind it, only the caption "Upload 1".
    EXPECT_FALSE(form->Document().HasFile());
    EXPECT_EQ(app.DocumentBytes(form), FileModule(held));
    EXPECT_TRUE(app.window->Action("actDownload")->isEnabled());
    EXPECT_TRUE(app.ui.Messages().empty());
    // The progress window closes on its own after success.
    EXPECT_TRUE(app.WaitFor([] { return comm_ui::OpenProgressWindows().empty(); }));
}

TEST(DeviceActions, DownloadSendsTheImageAsItWasWhenChosenEvenIfTheWindowIsEditedAndClosed)
{
    TTempDir files;
    const std::string held = NewDocumentFile(files, "held.KDX", "QARN 24");
    DeviceApp app({"--image", held});
    ASSERT_TRUE(app.Ready());
    ui::TBasisNSWForm* form = app.Open(NewDocumentFile(files, "sent.KDX", "QARN 24"));
    ASSERT_NE(form, nullptr);
    // Renaming output 1 and updating the image makes the sent bytes differ from the held ones, so
    // the final upload proves the download happened.
    form->Document().SetOutputName(1, "Presse");
    form->Document().Filter().UpdateImage();
    // The sent bytes are captured here, before the edit and close that follow the trigger.
    const std::vector<uint8_t> sent = app.DocumentBytes(form);
    ASSERT_NE(sent, FileModule(held));

    app.window->Action("actDownload")->trigger();
    // Changed and closed while the image goes out: neither reaches the device.
    form->Document().SetOutputName(1, "Stanze");
    // No is queued for the question that closing the edited window raises.
    app.ui.Answers({Answer::No});
    app.window->MdiArea()->subWindowList().front()->close();
    Pump();
    ASSERT_TRUE(app.window->ProgramWindows().empty());

    ASSERT_TRUE(app.MessageShown());
    // Read back and compared, on by default.
    EXPECT_EQ(app.ui.Messages().front(),
              ResultText(0) + "\n" + Sprintf(std::string(ui::kVerifyPassed), static_cast<int>(sent.size())));

    app.window->Action("actUpload")->trigger();
    ASSERT_TRUE(app.WaitFor([&] { return app.window->ProgramWindows().size() == 1; }));
    // Uploading again reads back exactly the bytes captured at the download, not the later edit.
    EXPECT_EQ(app.DocumentBytes(app.window->ProgramWindows().front()), sent);
}

TEST(DeviceActions, CancelSendsTheCancelSequenceAndReportsNothing)
{
    // At the real line rate the upload takes seconds: time to press the button.
    DeviceApp app({"--line-rate"});
    ASSERT_TRUE(app.Ready());
    app.window->Action("actUpload")->trigger();
    comm_ui::TProgressWindow* progress = nullptr;
    ASSERT_TRUE(app.WaitFor([&] {
        const auto open = comm_ui::OpenProgressWindows();
        progress = open.empty() ? nullptr : open.front();
        return progress != nullptr;
    }));
    // The title names the upload and ID=0.
    EXPECT_EQ(progress->windowTitle(), "Upload ID=0");
    EXPECT_EQ(progress->parentWidget(), app.window.get()) << "it stays above the main window";
    QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    ASSERT_TRUE(app.WaitFor([&] { return app.line.ReceivedContains(kCancelBytes); }));
    EXPECT_TRUE(app.WaitFor([] { return comm_ui::OpenProgressWindows().empty(); }));
    // The half-second pause gives any late message time to appear before the check that none did.
    QTest::qWait(500);
    EXPECT_TRUE(app.ui.Messages().empty());
    EXPECT_TRUE(app.window->ProgramWindows().empty());
    // No order may stay active in the link's queue after the cancel.
    EXPECT_TRUE(app.WaitFor([&] { return app.window->Link().Queue().ActiveOrderCount() == 0; }));
}

struct FaultCase {
    const char* name;
    // Result is the code whose ResultText the user must see. lineLost says whether the port also
    // goes offline.
    std::vector<std::string> options;   // the fault, which starts once the device answered
    uint8_t result;
    bool lineLost;
};

class DeviceFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DeviceFault, EndsTheUploadWithItsTextAndNoWindow)
{
    const FaultCase& c = GetParam();
    DeviceApp app(c.options);
    ASSERT_TRUE(app.Ready());
    // Faults are switched on only after Ready, so the handshake succeeds first.
    app.line.Faults(true);
    app.window->Action("actUpload")->trigger();
    ASSERT_TRUE(app.MessageShown());
    EXPECT_EQ(app.ui.Messages().front(), ResultText(c.result));
    EXPECT_TRUE(app.window->ProgramWindows().empty());
    EXPECT_TRUE(app.WaitFor([] { return comm_ui::OpenProgressWindows().empty(); }));
    if (c.lineLost) {
        EXPECT_TRUE(app.WaitFor([&] { return app.window->StatusPanel(0)->text() == "offline"; }));
        EXPECT_FALSE(app.window->Action("actUpload")->isEnabled());
    }
    EXPECT_TRUE(app.WaitFor([&] { return app.window->Link().Queue().ActiveOrderCount() == 0; }));
}

// Each case's name becomes its test name through the last lambda.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceFault,
    ::testing::Values(FaultCase{"SilentDevice", {"--silent"}, result::UploadTimeout, false},
                      // The line goes away in the middle of the image.
                      FaultCase{"PulledLine", {"--drop-after-sent", "200"}, result::UploadTimeout, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceActions, ThroughTheAdapterTheUserChoosesTheDeviceAndUploadAllTakesEvery)
{
    DeviceApp app({"--adapter", "--ids", "0,3,7", "--type", "QARN 48"});
    ASSERT_TRUE(app.Ready());
    EXPECT_EQ(app.window->StatusPanel(1)->text(), "kavnet");
    app.window->Action("actUpload")->trigger();
    comm_ui::TVisualKavnet* selection = nullptr;
    ASSERT_TRUE(app.WaitFor([&] { return (selection = app.Selection()) != nullptr; }));
    // The button for ID 3 is enabled only once the simulated device with that ID is known.
    ASSERT_TRUE(app.WaitFor([&] { return selection->Button(3)->isEnabled(); }));
    QTest::mouseClick(selection->Button(3), Qt::LeftButton);
    ASSERT_TRUE(app.WaitFor([&] { return app.window->ProgramWindows().size() == 1; }))
        << ::testing::PrintToString(app.ui.Messages());
    EXPECT_EQ(app.window->ProgramWindows().front()->Caption(), "Upload 1");

    // Upload all adds one window per ID (0, 3 and 7), and the captions continue the numbering up
    // to 4.
    app.window->Action("actUploadAll")->trigger();
    ASSERT_TRUE(app.WaitFor([&] { return app.window->ProgramWindows().size() == 4; }));
    std::vector<QString> captions;
    for (auto* form : app.window->ProgramWindows())
        captions.push_back(form->Caption());
    EXPECT_EQ(captions, (std::vector<QString>{"Upload 1", "Upload 2", "Upload 3", "Upload 4"}));
    EXPECT_TRUE(app.ui.Messages().empty());
}

TEST(DeviceActions, TransferToAFileAndFromAFile)
{
    TTempDir files;
    const std::string held = NewDocumentFile(files, "held.KDX", "QARN 48");
    DeviceApp app({"--image", held});
    ASSERT_TRUE(app.Ready());

    // Device to file: the name is asked once the image is in.
    const std::string stored = files.File("stored.KDX");
    // The answer is queued for the file dialog, which asks only after the image has arrived.
    app.files.answers = {stored};
    app.window->Action("actTransferToFile")->trigger();
    ASSERT_TRUE(app.WaitFor([&] { return !app.files.asked.empty() && std::filesystem::exists(stored); }));
    EXPECT_EQ(app.files.asked.front(), std::string(kStoreFileTitle));
    EXPECT_EQ(FileModule(stored), FileModule(held));

    // File to device, for the active program window's port: the device then holds that file.
    const std::string other = NewDocumentFile(files, "other.KDX", "QARN 24");
    ASSERT_NE(FileModule(other), FileModule(held));
    // Opening held makes a program window active, and that window's port is the one the file
    // transfer uses.
    app.Open(held);
    app.files.answers = {other};
    app.window->Action("actTransferFromFile")->trigger();
    ASSERT_TRUE(app.WaitFor([&] { return app.window->Link().Queue().ActiveOrderCount() == 0; }));
    app.window->Action("actUpload")->trigger();
    ASSERT_TRUE(app.WaitFor([&] { return app.window->ProgramWindows().size() == 2; }));
    EXPECT_EQ(app.DocumentBytes(app.window->ProgramWindows().back()), FileModule(other));
    EXPECT_TRUE(app.ui.Messages().empty());
}

TEST(DeviceActions, ClearAllAsksFirstAndReportsADeviceThatDoesNotConfirm)
{
    DeviceApp app({"--silent"});
    ASSERT_TRUE(app.Ready());
    // The action is made visible before it is triggered.
    app.window->Action("actClearAll")->setVisible(true);

    app.ui.Answers({Answer::No});
    app.window->Action("actClearAll")->trigger();
    EXPECT_EQ(app.ui.Questions(), (std::vector<std::string>{Sprintf(std::string(ui::kClearAllQuestion), 0)}));
    // After the No answer the count is taken, so the Yes below must add bytes on the line.
    const size_t before = app.line.Received().size();

    app.ui.Answers({Answer::Yes});
    app.window->Action("actClearAll")->trigger();
    // A fixed wait, because a missing message cannot be polled for.
    QTest::qWait(1500);
    EXPECT_TRUE(app.ui.Messages().empty()) << "the device confirmed";
    EXPECT_GT(app.line.Received().size(), before);

    // With faults on, the reset gets no confirmation and reports kResetFailed.
    app.line.Faults(true);
    app.ui.Answers({Answer::Yes});
    app.window->Action("actResetDevice")->trigger();
    ASSERT_TRUE(app.MessageShown());
    EXPECT_EQ(app.ui.Messages().front(), std::string(kResetFailed));
}

TEST(DeviceActions, ThePortSelectorGoesOfflineAndTheDeviceActionsFollow)
{
    DeviceApp app({});
    ASSERT_TRUE(app.Ready());
    auto* selector = app.window->findChild<comm_ui::TPortSelector*>("portSelector");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->text(), QString("COM %1").arg(kTestPort));
    selector->Choose(comm_ui::kOffline);
    EXPECT_EQ(selector->text(), "offline");
    EXPECT_EQ(app.window->StatusPanel(0)->text(), "offline");
    for (const char* name : {"actUpload", "actUploadAll", "actTransferToFile", "actClearAll"})
        EXPECT_FALSE(app.window->Action(name)->isEnabled()) << name;
    // A port with no device behind it is reported and leaves the link offline.
    selector->Choose(63);
    ASSERT_EQ(app.ui.Messages().size(), 1u);
    EXPECT_EQ(app.window->Link().Selected(), comm_ui::kOffline);
}

} // namespace
} // namespace kamdex::test

namespace kamdex::test {
namespace {

// Milliseconds a kamdex-cli run takes, start to end; -1 when it failed.
qint64 CliRunMs(const QStringList& arguments)
{
    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    // KAMDEX_CLI is the tool's path, supplied at build time.
    cli.start(KAMDEX_CLI, arguments);
    // Returns -1 when the run exceeds ten minutes or exits non-zero.
    if (!cli.waitForFinished(10 * 60 * 1000) || cli.exitCode() != 0)
        return -1;
    return clock.elapsed();
}

// A timing run, not a check of behaviour: a 16 KiB image up and down at the real line rate,
// from the application's actions and from kamdex-cli against the same simulator options.
//   test_ui --gtest_also_run_disabled_tests --gtest_filter='DeviceSpeed.*'
TEST(DeviceSpeed, DISABLED_A16KiBImageAtTheLineRateFromTheApplicationAndFromTheCli)
{
    TTempDir files;
    const std::string image = files.File("big.KDX");
    {
        // The largest record area of the model fills 16 KiB.
        QProcess make;
        // The image is made with the same tool, with the force option set.
        make.start(KAMDEX_CLI, {"new", "QARN 64", "--records", "2000", "-o", Q(image), "--force"});
        ASSERT_TRUE(make.waitForFinished(60000));
    }
    ASSERT_EQ(FileModule(image).size(), 16384u);
    const QString sim = Q("--line-rate --image " + image);

    DeviceApp app({"--line-rate", "--image", image});
    ASSERT_TRUE(app.Ready());
    // Triggering toggles verify off, and the assert confirms it was on before, so only the bare
    // transfer is timed.
    app.window->Action("actVerifyDownload")->trigger();     // the bare transfer
    ASSERT_FALSE(app.window->Action("actVerifyDownload")->isChecked());

    QElapsedTimer clock;
    clock.start();
    app.window->Action("actUpload")->trigger();
    ASSERT_TRUE(app.WaitFor([&] { return app.window->ProgramWindows().size() == 1; }, 10 * 60 * 1000));
    const qint64 appUpload = clock.elapsed();
    EXPECT_EQ(app.DocumentBytes(app.window->ProgramWindows().front()).size(), 16384u);

    clock.restart();
    app.window->Action("actDownload")->trigger();
    // A download is done when its result message appears.
    ASSERT_TRUE(app.WaitFor([&] { return !app.ui.Messages().empty(); }, 10 * 60 * 1000));
    const qint64 appDownload = clock.elapsed();
    EXPECT_EQ(app.ui.Messages().front(), ResultText(0));

    const qint64 cliUpload = CliRunMs({"upload", "--sim", sim, "-o", Q(files.File("up.KDX"))});
    const qint64 cliDownload = CliRunMs({"download", "--sim", sim, Q(image)});
    ASSERT_GT(cliUpload, 0);
    ASSERT_GT(cliDownload, 0);
    // Each percentage is relative to the tool: an app time of 11000 ms against a tool time of
    // 10000 ms prints +10.0 %.
    std::printf("16 KiB at 9600 baud: upload app %lld ms, cli %lld ms (%+.1f %%); "
                "download app %lld ms, cli %lld ms (%+.1f %%)\n",
                static_cast<long long>(appUpload), static_cast<long long>(cliUpload),
                100.0 * static_cast<double>(appUpload - cliUpload) / static_cast<double>(cliUpload),
                static_cast<long long>(appDownload), static_cast<long long>(cliDownload),
                100.0 * static_cast<double>(appDownload - cliDownload) / static_cast<double>(cliDownload));
}

} // namespace
} // namespace kamdex::test
