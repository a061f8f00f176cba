#include "app/tour.h"

namespace kamdex::app {

void TourCompare(TTour&)
{
}

} // namespace kamdex::app
