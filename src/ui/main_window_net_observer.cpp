#include "ui/main_window.h"

namespace kamdex::ui {

void TSteuerung::InstallNetObserver()
{
}

} // namespace kamdex::ui
