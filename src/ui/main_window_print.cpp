#include "ui/main_window.h"

namespace kamdex::ui {

void TSteuerung::InstallPrintActions()
{
}

} // namespace kamdex::ui
