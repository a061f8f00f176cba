#include "ui/main_window.h"

namespace kamdex::ui {

void TSteuerung::InstallOnlineActions()
{
}

} // namespace kamdex::ui
