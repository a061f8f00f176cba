#include "ui/main_window.h"

namespace kamdex::ui {

void TSteuerung::InstallCompareActions()
{
}

} // namespace kamdex::ui
