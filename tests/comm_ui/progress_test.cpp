/*
 * Checks the progress windows and the handle that orders report through. The simple window's gauge
 * counts bytes until the total is known. The module window has a module gauge and a data gauge.
 * TProgressHandle passes on cancels and keeps accepting calls after its window is deleted.
 */
#include "comm_ui/progress_window.h"
#include "comm_ui/texts.h"
#include "support/widgets_app.h"
#include "platform/qt_text.h"
#include "support/qt_wait.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kamdex::test {
namespace {

TEST(SimpleProgress, CountsBytesWhileTheTotalIsUnknownThenShowsThePercentage)
{
    WidgetsApp();
    comm_ui::TSimpleProgressWindow window(nullptr, {});
    window.show();
    // With a total of -1 the gauge shows the byte count modulo 1000 out of 1000, so 2345 gives
    // 345; the full count appears in the label.
    window.SetBytes(2345, -1);
    EXPECT_EQ(window.Gauge()->maximum(), 1000);
    EXPECT_EQ(window.Gauge()->value(), 345);
    EXPECT_EQ(window.CountLabel()->text(), "2345");
    EXPECT_TRUE(window.CountLabel()->isVisible());

    // Once the total is known the gauge becomes a percentage: 300 of 1200 gives 25 of 100, and the
    // count label is hidden.
    window.SetBytes(300, 1200);
    EXPECT_EQ(window.Gauge()->maximum(), 100);
    EXPECT_EQ(window.Gauge()->value(), 25);
    EXPECT_FALSE(window.CountLabel()->isVisible());
    // The simple window labels its button with the abort text; the module window uses the cancel
    // text.
    EXPECT_EQ(window.CancelButton()->text(), Q(comm_ui::kProgressAbort));
}

TEST(ModuleProgress, ShowsTheModuleAndTheBytesOfItsData)
{
    WidgetsApp();
    comm_ui::TModuleProgressWindow window(nullptr, {});
    window.show();
    // Module 2 of 3 sets the module gauge directly, while the data gauge takes the raw byte count.
    window.SetModule(2, 3);
    window.SetBytes(140, 560);
    EXPECT_EQ(window.ModuleGauge()->maximum(), 3);
    EXPECT_EQ(window.ModuleGauge()->value(), 2);
    EXPECT_EQ(window.ModuleNumber()->text(), "2");
    EXPECT_EQ(window.DataGauge()->value(), 140);
    // The byte text follows the data gauge at its own pace.
    KAMDEX_WAIT_UNTIL(window.ByteText()->text() == QString(" 140 of 560 bytes"), 20000);
    EXPECT_EQ(window.CancelButton()->text(), Q(comm_ui::kProgressCancel));
}

TEST(ProgressHandle, TheButtonEscAndTheCloseBoxCancelAndAClosedWindowIsNeverTouched)
{
    WidgetsApp();
    int cancels = 0;
    auto* window = new comm_ui::TSimpleProgressWindow(nullptr, [&] { ++cancels; });
    comm_ui::TProgressHandle handle(window);
    window->show();
    // Button, Escape and close box each call the cancel callback once, so three cancels in total.
    QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
    QTest::keyClick(window, Qt::Key_Escape);
    window->close();
    EXPECT_EQ(cancels, 3);

    QPointer<QWidget> watched(window);
    // Close schedules the deletion; delivering the posted DeferredDelete events carries it out, so
    // the QPointer can confirm the window is gone.
    handle.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    // The order may still report after its window is gone.
    handle.SetBytes(10, 20);
    handle.SetCaption("Upload ID=3");
    // A second Close, after the window is gone, must be accepted as well.
    handle.Close();
}

} // namespace
} // namespace kamdex::test
