#pragma once
#include <string>

namespace kamdex::ui {
class TSteuerung;
}

namespace kamdex::app {

// Walks the running application through its windows with documents made by the program's own
// builders and writes one PNG per state into `folder`. Answers the exit code: 0 when every
// picture was written.
int RunScreenshotTour(ui::TSteuerung& window, const std::string& folder);

} // namespace kamdex::app
