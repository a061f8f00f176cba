#include "ui/main_window.h"

namespace kamdex::ui {

void TSteuerung::InstallTerminal()
{
}

} // namespace kamdex::ui
