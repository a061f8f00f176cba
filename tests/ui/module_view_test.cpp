/*
 * Checks the module strip view: its size for a module count, which module a mouse click picks with
 * each button, and how the program window shows, hides and resets it. The unit tests drive a
 * standalone view through SetModuleCount, SetSelectedModule and the OnModuleSelect callback. The
 * window test opens a three-module document and follows the shared view as pages and documents
 * change. Clicks are given in the view's logical coordinates and scaled to pixels by At, so the
 * cases hold whatever pixel size the view has.
 */
#include "base/scripted_user_interaction.h"
#include "devices/device_filters.h"
#include "devices/io_new_document.h"
#include "document/document.h"
#include "image/device_table.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "ui/config_page.h"
#include "ui/module_view.h"
#include "support/new_document_file.h"
#include "ui_fixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using ui::TQ2000Grafik;

// The window point of a logical point of the view.
QPoint At(const TQ2000Grafik& view, int lx, int ly)
{
    // Scales each axis by pixel size over logical extent, with integer division; for the
    // three-module view, 84 pixels wide with an extent of 84, logical x 70 lands on pixel 70.
    return {lx * view.width() / view.ExtentX(), ly * view.height() / TQ2000Grafik::kLogicalHeight};
}

TEST(ModuleView, FollowsTheModuleCount)
{
    test::WidgetsApp();
    TQ2000Grafik view;
    view.SetModuleCount(3);
    // The width grows by 14 per module on top of 42: three modules give 3 * 14 + 42 = 84 and
    // thirty-two give 490, and for three modules the logical extent equals the width.
    EXPECT_EQ(view.ExtentX(), 84);
    EXPECT_EQ(view.width(), 84);
    EXPECT_EQ(view.height(), 140);
    view.SetModuleCount(32);
    EXPECT_EQ(view.width(), 32 * 14 + 42);
}

// One click: the module selected beforehand, the button and logical point, then the selection
// expected afterwards and every module number the callback must have received, empty when it must
// not fire.
struct PickCase {
    const char* name;
    int selected;
    Qt::MouseButton button;
    int lx;
    int ly;
    int expectSelected;
    std::vector<int> expectReported;
};

class ModulePicking : public ::testing::TestWithParam<PickCase> {};

TEST_P(ModulePicking, PicksByTheLogicalPoint)
{
    const PickCase& c = GetParam();
    test::WidgetsApp();
    TQ2000Grafik view;
    view.SetModuleCount(3);
    view.SetSelectedModule(c.selected);
    std::vector<int> reported;
    // Collects every callback call, so a click that must report nothing is told apart from one
    // that reports the unchanged module.
    view.OnModuleSelect = [&reported](int m) { reported.push_back(m); };
    QTest::mouseClick(&view, c.button, {}, At(view, c.lx, c.ly));
    EXPECT_EQ(view.SelectedModule(), c.expectSelected);
    EXPECT_EQ(reported, c.expectReported);
}

// With three modules and an extent of 84, x 80 lies beside the last module: a left click there
// changes nothing, while a middle click there still picks the base unit. A right click picks the
// base unit and stays silent when it is already picked; a left click on the selected module
// reports it again.
INSTANTIATE_TEST_SUITE_P(ThreeModules, ModulePicking, ::testing::Values(
    PickCase{"LeftOnModule2", 0, Qt::LeftButton, 70, 50, 2, {2}},
    PickCase{"LeftOnTheBaseUnit", 2, Qt::LeftButton, 45, 50, 0, {0}},
    PickCase{"LeftOnTheBaseUnitsLeftEdge", 1, Qt::LeftButton, 2, 5, 0, {0}},
    PickCase{"LeftWhereModule1Starts", 0, Qt::LeftButton, 52, 110, 1, {1}},
    PickCase{"LeftOnTheSelectedModuleReportsItAgain", 2, Qt::LeftButton, 70, 50, 2, {2}},
    PickCase{"LeftBesideTheLastModuleKeepsTheSelection", 1, Qt::LeftButton, 80, 50, 1, {}},
    PickCase{"RightPicksTheBaseUnit", 2, Qt::RightButton, 70, 50, 0, {0}},
    PickCase{"RightWhileTheBaseUnitIsPickedDoesNothing", 0, Qt::RightButton, 70, 50, 0, {}},
    PickCase{"MiddleOutsideTheModulesPicksTheBaseUnit", 1, Qt::MiddleButton, 80, 50, 0, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A multi-module document with these module pins, as a file.
std::string ModuleDocument(const test::TTempDir& dir, const std::string& name, const std::vector<int>& pins)
{
    // The document gets one module per pin entry, so {16, 8, 4} yields the three modules the view
    // is expected to show.
    return test::DocumentFileOf(dir, name, NewIoDocumentImage(DeviceIndexByName("QARN 2000").value(), {}, pins));
}

// The value the configuration page lists for a caption.
std::string Listed(ui::TBasisNSWForm& form, const QString& caption)
{
    QTableWidget* table = form.ConfigPage()->Table();
    // Scans column 0 for the caption and returns column 1 of the first match; the text "not
    // listed" stands for a missing row.
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == caption)
            return table->item(row, 1)->text().toStdString();
    return "not listed";
}

TEST(ModuleViewInTheProgramWindow, ShownWithTheConfigurationAndLogicPagesAndPicksTheModule)
{
    test::TAppFixture app;
    app.Start();
    ui::TBasisNSWForm* form = app.Open(ModuleDocument(app.dir, "m.KDX", {16, 8, 4}));
    ASSERT_NE(form, nullptr);
    // No view is shown before the configuration page opens: either none exists yet or it is
    // hidden.
    EXPECT_EQ(TQ2000Grafik::Shared(nullptr) && TQ2000Grafik::Shared(nullptr)->isVisible(), false);

    form->PageAction(ui::TBasisNSWForm::Page::Config)->trigger();
    test::Pump();
    TQ2000Grafik* view = TQ2000Grafik::Shared(nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->ModuleCount(), 3);
    EXPECT_EQ(view->SelectedModule(), 0);
    // The base unit lists the encoder; a plug-in module does not.
    EXPECT_EQ(Listed(*form, "Geberauflösung"), "1024");

    // Logical x 70 hits module 2, as in the unit cases; the filter's current module follows the
    // click, and the encoder row leaves the page.
    QTest::mouseClick(view, Qt::LeftButton, {}, At(*view, 70, 60));
    test::Pump();
    EXPECT_EQ(form->Document().Filter().CurrentModule(), 2);
    EXPECT_EQ(Listed(*form, "Geberauflösung"), "not listed");
    // A click beside the modules keeps the module.
    QTest::mouseClick(view, Qt::LeftButton, {}, At(*view, 83, 60));
    EXPECT_EQ(form->Document().Filter().CurrentModule(), 2);

    form->PageAction(ui::TBasisNSWForm::Page::Cams)->trigger();
    test::Pump();
    EXPECT_FALSE(view->isVisible());
    // The configuration page starts with the base unit again.
    form->PageAction(ui::TBasisNSWForm::Page::Config)->trigger();
    test::Pump();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(form->Document().Filter().CurrentModule(), 0);

    // Another document in front hides the view; back to this one shows it again.
    ui::TBasisNSWForm* other = app.Open(test::NewDocumentFile(app.dir, "q.KDX", "QARN 100"));
    ASSERT_NE(other, form);
    other->PageAction(ui::TBasisNSWForm::Page::Config)->trigger();
    test::Pump();
    EXPECT_FALSE(view->isVisible());
    // Brings the first document back by activating its sub-window directly; the view must return
    // with its three modules.
    QMdiArea* mdi = app.window->MdiArea();
    for (QMdiSubWindow* sub : mdi->subWindowList())
        if (sub->widget() == form)
            mdi->setActiveSubWindow(sub);
    test::Pump();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->ModuleCount(), 3);

    // Closing the window takes the view away with it.
    form->close();
    test::Pump();
    EXPECT_FALSE(view->isVisible());
}

} // namespace
} // namespace kamdex
