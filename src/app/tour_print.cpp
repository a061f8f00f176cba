/*
 * Shoots the print preview of a new QARN 24 document in comfort style, first on page 1 and then on
 * page 3 at zoom 150, and after that the print-options dialog. The names and cam texts of outputs
 * 1 to 3 are set first, so that the printed tables have content.
 */
#include "app/tour.h"

#include "base/user_interaction.h"
#include "document/document.h"
#include "print/print_optionen.h"
#include "print/vorschau.h"
#include "ui/main_window.h"
#include "ui/program_window.h"

namespace kamdex::app {

void TourPrint(TTour& tour)
{
    ui::TBasisNSWForm* form = tour.Open(tour.MakeDocument("QARN 24", "Bericht.KDX"));
    auto* options = tour.Window().findChild<print::TPrintOptionen*>(QStringLiteral("printOptions"));
    if (!form || !options)
        return;
    TDocument& doc = form->Document();
    doc.SetOutputName(1, "Presse oben");
    doc.SetCamText(1, "10-80;120-200");
    doc.SetOutputName(2, "Greifer");
    doc.SetCamText(2, "30-60");
    doc.SetCamText(3, "300-20");
    // The comfort style: header, configuration, output table and each program with its graphic.
    print::TPrintOptionsState state = options->State();
    // The state is copied, changed and set back, so only the selected style differs from what the
    // dialog held.
    state.selected = print::kComfortStyle;
    options->SetState(state);
    TSilentUserInteraction silent;
    {
        // The preview lives only inside this block, so it is destroyed before the options dialog
        // is shown and shot.
        print::TVorschau preview(doc.Filter(), doc.FileName(), *options, nullptr, silent, &tour.Window());
        preview.resize(1100, 900);
        preview.show();
        Settle();
        tour.Shoot(&preview, "print-preview-page1");
        preview.SetPage(3);
        preview.SetZoom(150);
        Settle();
        tour.Shoot(&preview, "print-preview-page3-zoom150");
    }
    options->show();
    Settle();
    tour.Shoot(options, "print-options");
    // Rejecting closes the options without accepting them.
    options->reject();
    tour.CloseAll();
}

} // namespace kamdex::app
