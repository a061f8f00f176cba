/*
 * Tests the compare and data-transfer dialogs on two documents opened from equally named files in
 * two folders, so both windows carry one caption, and then the main window's actions that open
 * these tools. Each test shows a dialog over the entries of both documents, pumps events and
 * drives its buttons with QTest. It then checks the log view, the status line and the documents'
 * cam lists, modified flags and undo stacks. Where a dialog runs its own loop, a zero-delay timer
 * acts from inside that loop, and a flag or string set by the timer proves it ran.
 */
#include "base/format.h"
#include "document/document.h"
#include "document/texts.h"
#include "ui/compare_dialog.h"
#include "ui/data_transfer_dialog.h"
#include "ui/texts.h"
#include "ui_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace kamdex {
namespace {

using test::Pump;

// Two documents named alike in two folders: their windows carry the same caption.
struct TTwoDocuments {
    test::TTempDir dir;
    TScriptedUserInteraction ui;
    // The fixture owns both documents, and Entries hands out raw pointers to them, so a dialog
    // must not outlive the fixture.
    std::unique_ptr<TDocument> a, b;

    TTwoDocuments()
    {
        test::WidgetsApp();
        std::filesystem::create_directories(dir.File("one"));
        std::filesystem::create_directories(dir.File("two"));
        // Both files are named press.kdx, which is why the first compare test can assert equal
        // captions.
        a = TDocument::Open(test::NewDocumentFile(dir, "one/press.kdx"), ui);
        b = TDocument::Open(test::NewDocumentFile(dir, "two/press.kdx"), ui);
    }
    std::vector<ui::TWindowEntry> Entries() const
    {
        // Entries lists document a first and b second; the tests rely on that order when they read
        // index 0 as a and index 1 as b.
        return {{QString::fromStdString(a->Caption()), a.get()}, {QString::fromStdString(b->Caption()), b.get()}};
    }
};

// Yields an empty string when the filter has no such output, so a missing output and an empty cam
// list compare alike.
std::string CamsOf(TDocument& document, int program, int output)
{
    const TOutput* out = document.Filter().Output(program, output);
    return out ? out->CamList().GetText() : "";
}

TEST(CompareDialogTest, WindowsOfTheSameCaptionAreComparedAsTheTwoWindowsTheyAre)
{
    TTwoDocuments docs;
    ASSERT_EQ(docs.a->Caption(), docs.b->Caption());
    // Only a gets cams on output 1, so the log must name the caption lacking them and the last
    // line must count one difference.
    docs.a->SetCamText(1, "10-20;");
    ui::TCompareDialog dialog(docs.Entries());
    dialog.show();
    Pump();
    EXPECT_EQ(dialog.FirstList()->currentIndex(), 0);
    EXPECT_EQ(dialog.SecondList()->currentIndex(), 1);
    ASSERT_TRUE(dialog.StartButton()->isEnabled());

    QTest::mouseClick(dialog.StartButton(), Qt::LeftButton);
    const QString log = dialog.LogView()->toPlainText();
    EXPECT_TRUE(log.contains(QString::fromStdString(Sprintf(kCompareNoCamsOnOutput, "press")))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QString::fromStdString(Sprintf(kCompareFinished, 1)))) << log.toStdString();
    // Comparing changes neither document: a keeps its text and b stays unmodified.
    EXPECT_EQ(CamsOf(*docs.a, 0, 1), "10-20;");
    EXPECT_FALSE(docs.b->Modified());
}

TEST(CompareDialogTest, StartNeedsTwoDifferentWindows)
{
    TTwoDocuments docs;
    ui::TCompareDialog dialog(docs.Entries());
    dialog.show();
    Pump();
    // Index 0 selects a in the second list too, which is also a's entry in the first list.
    dialog.SecondList()->setCurrentIndex(0);
    EXPECT_FALSE(dialog.StartButton()->isEnabled()) << "a window compared with itself";
    dialog.SecondList()->setCurrentIndex(1);
    EXPECT_TRUE(dialog.StartButton()->isEnabled());

    // A typed text that names no window turns Start off; a caption typed again names a window.
    dialog.SecondList()->lineEdit()->selectAll();
    QTest::keyClicks(dialog.SecondList()->lineEdit(), "nowhere");
    EXPECT_FALSE(dialog.StartButton()->isEnabled());
    dialog.SecondList()->lineEdit()->selectAll();
    QTest::keyClicks(dialog.SecondList()->lineEdit(), "press");
    EXPECT_TRUE(dialog.StartButton()->isEnabled());
}

TEST(DataTransferDialogTest, ATransferIsOneUndoStepOfTheTarget)
{
    TTwoDocuments docs;
    docs.a->SetCamText(2, "10-20;30-40;");
    ui::TDataTransferDialog dialog(docs.Entries(), docs.ui);
    dialog.show();
    Pump();
    // Close stays disabled until a transfer has run, then becomes enabled.
    EXPECT_FALSE(dialog.CloseButton()->isEnabled());
    ASSERT_TRUE(dialog.StartButton()->isEnabled());

    QTest::mouseClick(dialog.StartButton(), Qt::LeftButton);
    EXPECT_EQ(CamsOf(*docs.b, 0, 2), "10-20;30-40;");
    EXPECT_TRUE(docs.b->Modified());
    EXPECT_EQ(dialog.StatusLine()->text(), QString::fromStdString(std::string(kTransferFinished)));
    EXPECT_TRUE(dialog.LogView()->toPlainText().startsWith(
        QString::fromStdString(Sprintf(kTransferPrograms, 64, "press", "press"))));
    EXPECT_TRUE(dialog.CloseButton()->isEnabled());

    // One Undo removes the whole transfer: the cams are gone, nothing is left to undo and the
    // modified flag clears.
    docs.b->Undo();
    EXPECT_EQ(CamsOf(*docs.b, 0, 2), "");
    EXPECT_FALSE(docs.b->CanUndo());
    EXPECT_FALSE(docs.b->Modified());

    // Into the source, now that it is the target of a second run: refused and nothing changes.
    dialog.FromList()->setCurrentIndex(1);
    dialog.ToList()->setCurrentIndex(0);
    QTest::mouseClick(dialog.StartButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.LogView()->toPlainText(), QString::fromStdString(std::string(kTransferTargetNotEmpty)));
    EXPECT_EQ(CamsOf(*docs.a, 0, 2), "10-20;30-40;");
}

TEST(DataTransferDialogTest, WhileATransferRunsTheDialogNeitherStartsAgainNorCloses)
{
    TTwoDocuments docs;
    docs.a->SetCamText(1, "10-20;");
    ui::TDataTransferDialog dialog(docs.Entries(), docs.ui);
    dialog.show();
    Pump();
    bool checked = false;
    // Runs while the transfer lets the window repaint.
    QTimer::singleShot(0, &dialog, [&] {
        checked = true;
        EXPECT_TRUE(dialog.Running());
        EXPECT_FALSE(dialog.StartButton()->isEnabled());
        EXPECT_FALSE(dialog.CloseButton()->isEnabled());
        dialog.reject();
        EXPECT_FALSE(dialog.close());
        EXPECT_TRUE(dialog.isVisible());
    });
    QTest::mouseClick(dialog.StartButton(), Qt::LeftButton);
    // checked proves the timer fired during the run; afterwards the dialog is still shown, no
    // longer running, and b holds a's cams.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Running());
    EXPECT_EQ(CamsOf(*docs.b, 0, 1), "10-20;");
}

TEST(CompareActionsTest, BothToolsNeedTwoProgramWindows)
{
    test::TAppFixture app;
    ui::TSteuerung& window = app.Start();
    app.Open(test::NewDocumentFile(app.dir, "first.kdx"));
    EXPECT_FALSE(window.Action("actDataCompare")->isEnabled());
    EXPECT_FALSE(window.Action("actDataTransfer")->isEnabled());
    app.Open(test::NewDocumentFile(app.dir, "second.kdx"));
    EXPECT_TRUE(window.Action("actDataCompare")->isEnabled());
    EXPECT_TRUE(window.Action("actDataTransfer")->isEnabled());

    QString log;
    // The action shows the dialog modally, so trigger returns only after the dialog closes, and
    // the timer reaches it from inside that modal loop. With no modal compare dialog found, log
    // stays empty and the final check fails.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<ui::TCompareDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTest::mouseClick(dialog->StartButton(), Qt::LeftButton);
        log = dialog->LogView()->toPlainText();
        dialog->close();
    });
    window.Action("actDataCompare")->trigger();
    // Both documents were created new from the same defaults, so the comparison reports one
    // configuration.
    EXPECT_TRUE(log.contains(QString::fromStdString(std::string(kCompareSameConfiguration)))) << log.toStdString();
}

} // namespace
} // namespace kamdex
