/*
 * Opens two QARN 24 documents whose cams partly differ and a QARN 48 document left empty, then
 * shoots the compare dialog after a run and the data transfer dialog after one start. Both dialogs
 * list every open program window. Each dialog lives in its own block, so it is destroyed before
 * the next one and before CloseAll.
 */
#include "app/tour.h"
#include "base/user_interaction.h"
#include "document/document.h"
#include "ui/compare_dialog.h"
#include "ui/data_transfer_dialog.h"
#include "ui/main_window.h"
#include "ui/program_window.h"

#include <QComboBox>
#include <QPushButton>

#include <vector>

namespace kamdex::app {

void TourCompare(TTour& tour)
{
    auto* left = tour.Open(tour.MakeDocument("QARN 24", "Linie1.KDX"));
    auto* right = tour.Open(tour.MakeDocument("QARN 24", "Linie2.KDX"));
    auto* empty = tour.Open(tour.MakeDocument("QARN 48", "Neu48.KDX"));
    // If any document fails to open, the chapter returns without shooting anything.
    if (!left || !right || !empty)
        return;
    // Output 1 differs in its first cam and in the count of cams, outputs 2 and 3 each exist on
    // one side only, and output 5 has one cam in common, so the log shows several kinds of
    // difference.
    left->Document().SetCamText(1, "10-20;100-180;400-520;");
    left->Document().SetCamText(2, "30-60;");
    left->Document().SetCamText(5, "700-760;");
    right->Document().SetCamText(1, "10-30;100-180;");
    right->Document().SetCamText(3, "200-260;300-340;");
    right->Document().SetCamText(5, "700-760;800-820;");
    Settle();

    const auto forms = tour.Window().ProgramWindows();
    {
        ui::TCompareDialog compare(ui::WindowEntries(forms), &tour.Window());
        compare.show();
        Settle();
        compare.StartButton()->click();
        Settle();
        tour.Shoot(&compare, "compare-log");
    }
    {
        // The transfer is given a silent interaction, so no question box can stop it while it runs
        // inside the tour.
        TSilentUserInteraction silent;
        ui::TDataTransferDialog transfer(ui::WindowEntries(forms), silent, &tour.Window());
        transfer.show();
        Settle();
        transfer.ToList()->setCurrentIndex(2);
        transfer.StartButton()->click();
        Settle();
        tour.Shoot(&transfer, "data-transfer");
    }
    tour.CloseAll();
}

} // namespace kamdex::app
