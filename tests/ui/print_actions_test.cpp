/*
 * Drives the main window's print actions with a document open: PDF export, which names its file
 * after the document and asks before replacing it, and the print preview, whose caption carries
 * the print style stored in the settings.
 */
#include "base/format.h"
#include "document/document.h"
#include "print/print_optionen.h"
#include "print/vorschau.h"
#include "ui/texts.h"
#include "ui_fixture.h"

#include <QAction>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace kamdex {
namespace {

using test::Pump;
using test::TAppFixture;

TEST(PrintActions, ExportPdfWritesBesideTheDocumentAndAsksBeforeReplacing)
{
    TAppFixture app;
    auto& window = app.Start();
    EXPECT_FALSE(window.Action("actExportPdf")->isEnabled());
    ASSERT_NE(app.Open(test::NewDocumentFile(app.dir, "PRESSE.KDX")), nullptr);
    window.UpdateActions();
    ASSERT_TRUE(window.Action("actExportPdf")->isEnabled());
    window.Action("actExportPdf")->trigger();
    Pump();
    const std::string pdf = app.dir.File("PRESSE.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(test::FileBytes(pdf).substr(0, 5), "%PDF-");
    EXPECT_TRUE(app.ui.Messages().empty());

    // Shrinking the PDF to 3 bytes marks it, so a rewrite after the No answer would show as a
    // different size.
    std::filesystem::resize_file(pdf, 3);
    app.ui.Answers({Answer::No});
    window.Action("actExportPdf")->trigger();
    Pump();
    EXPECT_EQ(app.ui.Questions(), std::vector<std::string>{Sprintf(ui::kExportOverwrite, pdf)});
    EXPECT_EQ(std::filesystem::file_size(pdf), 3u);
}

TEST(PrintActions, PreviewShowsTheActiveDocumentInTheStoredStyleAndKeepsItsProgram)
{
    TAppFixture app;
    {
        TSettingsStore store(app.settingsPath);
        store.Set("Software\\Holvant\\Kamdex32", "Opts", std::string("Comfort"));
        store.Flush();
    }
    auto& window = app.Start();
    auto* form = app.Open(test::NewDocumentFile(app.dir, "PRESSE.KDX"));
    ASSERT_NE(form, nullptr);
    form->Document().Filter().SelectProgram(5);
    QString caption;
    int pages = 0;
    // Queued before the action so it runs once events are processed while the preview is up; it
    // records caption and page count, then rejects the preview.
    QTimer::singleShot(0, [&] {
        auto* preview = window.findChild<print::TVorschau*>();
        if (!preview)
            return;
        caption = preview->windowTitle();
        pages = preview->PageCount();
        preview->reject();
    });
    window.Action("actPrintPreview")->trigger();
    Pump();
    EXPECT_EQ(caption, "Vorschau [Comfort]");
    EXPECT_GE(pages, 1);
    // Previewing must leave the document's selected program at 5, and the preview must be gone
    // afterwards.
    EXPECT_EQ(form->Document().Filter().CurrentProgram(), 5);
    EXPECT_EQ(window.findChild<print::TVorschau*>(), nullptr);
}

} // namespace
} // namespace kamdex
