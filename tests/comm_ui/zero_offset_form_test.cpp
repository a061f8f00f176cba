/*
 * Walks TZeroOffsetForm, the teach-in dialog, against the simulator. TTeachInWalk connects, opens
 * the form for ID 0 and drives the Yes path. It checks that Yes and No lock while the device is
 * asked, and that Close becomes enabled only afterwards. The tests cover a device that accepts,
 * one whose software is too old, a silent controller behind an adapter, and No, which closes
 * without queuing any order.
 */
#include "comm/texts.h"
#include "comm_ui/simulated_link.h"
#include "comm_ui/zero_offset_form.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kamdex::test {
namespace {

using comm_ui::TZeroOffsetForm;

struct TTeachInWalk {
    // sim is declared before form, so the link already exists when the form is built on it.
    explicit TTeachInWalk(const std::vector<std::string>& options) : sim(options), form(*sim.link, sim.ui)
    {
        EXPECT_TRUE(sim.Connected()) << sim.link->Port().StateText();
        form.Open(0);
    }
    // Says yes and waits until the dialog may be closed.
    bool Run()
    {
        EXPECT_TRUE(form.YesButton()->isEnabled());
        EXPECT_FALSE(form.CloseButton()->isEnabled());
        QTest::mouseClick(form.YesButton(), Qt::LeftButton);
        EXPECT_FALSE(form.YesButton()->isEnabled());
        EXPECT_FALSE(form.NoButton()->isEnabled());
        // Returns false if Close is not enabled within the wait; callers assert on it.
        return QTest::qWaitFor([this] { return form.CloseButton()->isEnabled(); }, kSimWaitMs);
    }

    TSimulatedLink sim;
    TZeroOffsetForm form;
};

TEST(ZeroOffsetFormTest, ADeviceThatTakesTheTeachInEndsDone)
{
    // Type 24 at version 250, which step one shows as V2.5.
    TTeachInWalk walk({"--type", "24", "--version", "250"});
    // Step one's text stays hidden until the walk runs.
    EXPECT_FALSE(walk.form.StepText(1)->isVisible());
    ASSERT_TRUE(walk.Run());
    EXPECT_EQ(walk.form.StepText(1)->text(), "QARN 24 V2.5");
    EXPECT_EQ(walk.form.ResultLine(1)->text(), QString::fromUtf8(kTeachInDone.data(), kTeachInDone.size()));
    // On success Close takes the focus, step one carries no icon and step two never appears.
    EXPECT_TRUE(walk.form.CloseButton()->hasFocus());
    EXPECT_EQ(walk.form.Icon(1), TStepIcon::None);
    EXPECT_FALSE(walk.form.StepText(2)->isVisible());
    QTest::mouseClick(walk.form.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(walk.form.isVisible());
    // Close accepts the dialog.
    EXPECT_EQ(walk.form.result(), QDialog::Accepted);
}

TEST(ZeroOffsetFormTest, OldSoftwareIsRefusedAtStepOne)
{
    // Version 190 is refused, so step one fails with the two-line too-old message.
    TTeachInWalk walk({"--type", "24", "--version", "190"});
    ASSERT_TRUE(walk.Run());
    EXPECT_EQ(walk.form.Icon(1), TStepIcon::Failed);
    EXPECT_EQ(walk.form.ResultLine(1)->text(), QString::fromUtf8(kTeachInTooOld1.data(), kTeachInTooOld1.size()));
    EXPECT_EQ(walk.form.ResultLine(2)->text(), QString::fromUtf8(kTeachInTooOld2.data(), kTeachInTooOld2.size()));
}

TEST(ZeroOffsetFormTest, ASilentDeviceEndsFailedAtStepOne)
{
    // The adapter answers the probe; the controller behind it never answers.
    TTeachInWalk walk({"--adapter", "--ids", "0", "--silent"});
    // Yes is clicked directly instead of through Run, so Escape can be tried while the request is
    // pending.
    QTest::mouseClick(walk.form.YesButton(), Qt::LeftButton);
    // While the device is asked, Escape leaves the dialog where it is.
    QTest::keyClick(&walk.form, Qt::Key_Escape);
    EXPECT_TRUE(walk.form.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&walk] { return walk.form.CloseButton()->isEnabled(); }, kSimWaitMs));
    EXPECT_EQ(walk.form.Icon(1), TStepIcon::Failed);
    EXPECT_TRUE(walk.form.StepText(1)->isVisible());
    EXPECT_TRUE(walk.form.CloseButton()->hasFocus());
}

TEST(ZeroOffsetFormTest, NoClosesWithoutAskingTheDevice)
{
    TTeachInWalk walk({"--type", "24"});
    // TotalOrders counts the orders queued on the link, so an unchanged count shows that No sent
    // nothing.
    const int before = walk.sim.link->Queue().TotalOrders();
    QTest::mouseClick(walk.form.NoButton(), Qt::LeftButton);
    EXPECT_FALSE(walk.form.isVisible());
    EXPECT_EQ(walk.form.result(), QDialog::Rejected);
    EXPECT_EQ(walk.sim.link->Queue().TotalOrders(), before);
}

} // namespace
} // namespace kamdex::test
