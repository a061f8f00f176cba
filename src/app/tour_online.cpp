#include "app/tour.h"

namespace kamdex::app {

void TourOnline(TTour&)
{
}

} // namespace kamdex::app
