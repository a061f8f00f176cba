/*
 * Wires the data compare and data transfer tools. Each opens a modal dialog on entries built from
 * all program windows, and an enable rule allows both only while at least two program windows are
 * open.
 */
#include "ui/compare_dialog.h"
#include "ui/data_transfer_dialog.h"
#include "ui/main_window.h"
#include "ui/program_window.h"

#include <QAction>

namespace kamdex::ui {

void TSteuerung::InstallCompareActions()
{
    SetActionRun("actDataCompare", [this] {
        TCompareDialog dialog(WindowEntries(ProgramWindows()), this);
        dialog.exec();
    });
    SetActionRun("actDataTransfer", [this] {
        TDataTransferDialog dialog(WindowEntries(ProgramWindows()), ui_, this);
        dialog.exec();
    });
    // Both tools work on two program windows at once.
    AddActionRule([this] {
        const bool two = ProgramWindows().size() >= 2;
        Action("actDataCompare")->setEnabled(two);
        Action("actDataTransfer")->setEnabled(two);
    });
}

} // namespace kamdex::ui
