#include "ui/main_window.h"

namespace kamdex::ui {

void TSteuerung::InstallOptionsActions()
{
}

} // namespace kamdex::ui
