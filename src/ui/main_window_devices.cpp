#include "ui/main_window.h"

namespace kamdex::ui {

void TSteuerung::InstallDeviceActions()
{
}

} // namespace kamdex::ui
