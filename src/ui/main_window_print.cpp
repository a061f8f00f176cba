/*
 * Builds the print actions: page setup, print preview and PDF export. The print options dialog is
 * made once with the state read from the store and writes each change back; a failed write is
 * shown as an error message and is not thrown. The printer is made only when first needed and is
 * shared by page setup and preview, so page settings chosen in setup reach the preview.
 */
#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/user_interaction.h"
#include "document/document.h"
#include "platform/settings_store.h"
#include "print/pdf_export.h"
#include "print/print_optionen.h"
#include "print/qarn_printer.h"
#include "print/texts.h"
#include "print/vorschau.h"
#include "ui/main_window.h"
#include "ui/program_window.h"
#include "ui/texts.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>
#include <memory>

namespace kamdex::ui {

namespace {

bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

} // namespace

void TSteuerung::InstallPrintActions()
{
    // One print options dialog and one printer for the whole program, made with the main window.
    auto* options = new print::TPrintOptionen(
        print::ReadPrintOptions(store_),
        [this](const print::TPrintOptionsState& state) {
            try {
                print::WritePrintOptions(store_, state);
            } catch (const KamdexError& error) {
                ui_.Message(error.what(), MessageKind::Error);
            }
        },
        this);
    options->setObjectName(QStringLiteral("printOptions"));
    // Both action lambdas copy installedPrinter; through the shared pointer all copies use one
    // slot, so at most one QPrinter is made.
    auto printer = std::make_shared<std::unique_ptr<QPrinter>>();
    const auto installedPrinter = [printer]() -> QPrinter* {
        // The check runs on every call: when no printer is listed, nullptr comes back even if a
        // QPrinter was made earlier.
        if (!PrinterInstalled())
            return nullptr;
        if (!*printer)
            *printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        return printer->get();
    };

    SetActionRun("actPrinterOptions", [this, installedPrinter] {
        QPrinter* device = installedPrinter();
        if (!device) {
            ui_.Message(std::string(print::kNoPrinter));
            return;
        }
        // The dialog works on the shared printer itself, the same one the preview receives.
        QPageSetupDialog setup(device, this);
        setup.exec();
    });
    SetActionRun("actPrintPreview", [this, options, installedPrinter] {
        TBasisNSWForm* form = ActiveProgramWindow();
        if (!form)
            return;
        // The preview works without a printer too: it then shows A4 and can write PDF.
        print::TVorschau preview(form->Document().Filter(), form->Document().FileName(), *options,
                                 installedPrinter(), ui_, this);
        preview.setObjectName(QStringLiteral("preview"));
        preview.setWindowState(Qt::WindowMaximized);
        preview.exec();
    });
    SetActionRun("actExportPdf", [this, options] {
        TBasisNSWForm* form = ActiveProgramWindow();
        if (!form)
            return;
        // The PDF sits beside the document under the same name, e.g. plant.xyz becomes plant.pdf.
        const std::string pdf = std::filesystem::path(form->Document().FileName()).replace_extension(".pdf").string();
        // Only an existing file is asked about, and any answer but Yes cancels the export.
        if (FileExists(pdf) && ui_.Confirm(Sprintf(kExportOverwrite, pdf), Buttons::YesNo) != Answer::Yes)
            return;
        print::TQarnPrinter engine(form->Document().Filter(), form->Document().FileName());
        // The PDF takes the selected parts and the borders from the options, but its own font and
        // a portrait layout. No printer is involved, so export works without one.
        print::WriteReportPdf(engine, pdf,
                              {options->State().Selected(), options->State().borders, print::DefaultReportFont(),
                               QPageLayout::Portrait});
        ui_.Status(Sprintf(kPdfWritten, pdf));
    });
    AddActionRule([this] {
        const bool programActive = ActiveProgramWindow() != nullptr;
        for (const char* name : {"actPrintPreview", "actExportPdf"})
            Action(name)->setEnabled(programActive);
    });
}

} // namespace kamdex::ui
