#include "app/tour.h"

namespace kamdex::app {

void TourDeviceWindows(TTour&)
{
}

} // namespace kamdex::app
