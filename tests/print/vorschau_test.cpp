/*
 * Drives the print preview window through Qt on a new document, with no printer attached. Open
 * builds the document, a print options dialog from a given state and the preview over both, then
 * shows it. Every test calls it first, because the members stay empty until then. The tests cover
 * paging keys, zoom limits, printing a page range to a PDF, the message for a page that is too
 * small, a new layout when the options dialog is accepted, and PDF export.
 */
#include "print/preview_page.h"
#include "print/print_optionen.h"
#include "print/texts.h"
#include "print/vorschau.h"
#include "print_fixture.h"
#include "support/temp_dir.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kamdex::print {
namespace {

// A preview without a printer over a new QARN 24 document, in the standard style.
class Preview : public ::testing::Test {
protected:
    TScriptedUserInteraction ui;
    std::unique_ptr<TDocument> doc;
    std::unique_ptr<TPrintOptionen> options;
    // Members are destroyed in reverse order, so the preview goes before the options and the
    // document it uses, and ui goes last.
    std::unique_ptr<TVorschau> preview;

    void Open(TPrintOptionsState state = {})
    {
        test::WidgetsApp();
        doc = test::NewDocument(ui, "QARN 24");
        options = std::make_unique<TPrintOptionen>(state, nullptr);
        preview = std::make_unique<TVorschau>(doc->Filter(), doc->FileName(), *options, nullptr, ui);
        preview->show();
    }
};

TEST_F(Preview, OpensWithoutAPrinterOnAnA4PageAtZoom100)
{
    Open();
    EXPECT_EQ(preview->Geometry().pageWidth, 2100);
    EXPECT_EQ(preview->Geometry().pageHeight, 2970);
    EXPECT_EQ(preview->Zoom(), 100);
    EXPECT_EQ(preview->Page(), 1);
    // The standard style is expected to need more than one page even for a new document.
    EXPECT_GT(preview->PageCount(), 1);
    // The title carries the name of the selected style.
    EXPECT_EQ(preview->windowTitle(), "Vorschau [Standard]");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Preview, PageKeysStepWithinTheReport)
{
    Open();
    // On page 1 PageUp has nowhere to go and the page stays.
    QTest::keyClick(preview.get(), Qt::Key_PageUp);
    EXPECT_EQ(preview->Page(), 1);
    QTest::keyClick(preview.get(), Qt::Key_PageDown);
    EXPECT_EQ(preview->Page(), 2);
    // Pressing past the end stops at the last page instead of wrapping or going beyond it.
    for (int i = 0; i < preview->PageCount() + 3; ++i)
        QTest::keyClick(preview.get(), Qt::Key_PageDown);
    EXPECT_EQ(preview->Page(), preview->PageCount());
}

TEST_F(Preview, ZoomOutsideItsRangeIsIgnoredAndScalesThePaper)
{
    Open();
    const int width100 = preview->PaperWidget()->width();
    preview->SetZoom(0);
    preview->SetZoom(10001);
    // Both values lie outside the range and leave the zoom at 100.
    EXPECT_EQ(preview->Zoom(), 100);
    preview->SetZoom(50);
    EXPECT_EQ(preview->Zoom(), 50);
    // At zoom 50 the paper widget is half as wide, give or take one pixel of rounding.
    EXPECT_NEAR(preview->PaperWidget()->width(), width100 / 2, 1);
}

TEST_F(Preview, PrintingShowsEachPageOfTheCount)
{
    Open();
    const test::TTempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.File("printed.pdf")));
    QStringList shown;
    QObject::connect(preview->StatusBar(), &QStatusBar::messageChanged,
                     [&](const QString& text) { if (text.startsWith("Drucke")) shown << text; });
    const int count = preview->PageCount();
    ASSERT_GE(count, 3);
    preview->PrintPages(printer, 1, 3);
    // The total in each message is the whole report's page count, not the 3 pages printed.
    EXPECT_EQ(shown, (QStringList{QString("Drucke Seite 1 von %1").arg(count), QString("Drucke Seite 2 von %1").arg(count),
                                  QString("Drucke Seite 3 von %1").arg(count)}));
    EXPECT_GT(std::filesystem::file_size(dir.File("printed.pdf")), 0u);
    // The screen is laid out again afterwards.
    EXPECT_EQ(preview->Geometry().pageWidth, 2100);
    EXPECT_EQ(preview->PageCount(), count);
}

TEST_F(Preview, PageTooSmallForItsTablesSaysSoAndStaysEmpty)
{
    TPrintOptionsState state;
    state.borders = {20, 100, 15, 100};
    Open(state);
    ASSERT_GT(preview->PageCount(), 0);
    // Clear drops earlier messages, so only the one from the new font is counted.
    ui.Clear();
    QFont huge = DefaultReportFont();
    huge.setPointSizeF(72);
    preview->SetReportFont(huge);
    // With 72-point type nothing fits between the 100 mm top and bottom borders, so the layout is
    // emptied instead of being kept.
    EXPECT_EQ(preview->PageCount(), 0);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{std::string(kPageTooSmall)});
}

TEST_F(Preview, AppliedOptionsLayTheReportOutAgain)
{
    Open();
    const int standardPages = preview->PageCount();
    auto state = options->State();
    state.selected = kUserStyle;
    state.styles[kUserStyle].options = kOptHeader;
    options->SetState(state);
    // Accepting the dialog is enough to switch the preview's style, title and layout.
    options->accept();
    EXPECT_EQ(preview->windowTitle(), "Vorschau [User]");
    EXPECT_EQ(preview->PageCount(), 1);
    EXPECT_NE(standardPages, 1);
}

TEST_F(Preview, ExportsThePdfFromThePreview)
{
    Open();
    const test::TTempDir dir;
    const std::string pdf = dir.File("vorschau.pdf");
    ASSERT_TRUE(preview->ExportPdf(pdf));
    std::ifstream in(pdf, std::ios::binary);
    std::string magic(4, '\0');
    in.read(magic.data(), 4);
    EXPECT_EQ(magic, "%PDF");
    // The missing folder makes the export fail, and that failure is reported once through ui.
    EXPECT_FALSE(preview->ExportPdf(dir.File("missing/folder/x.pdf")));
    EXPECT_EQ(ui.Messages().size(), 1u);
}

} // namespace
} // namespace kamdex::print
