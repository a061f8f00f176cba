#include "app/tour.h"

namespace kamdex::app {

void TourTerminal(TTour&)
{
}

} // namespace kamdex::app
