#include "app/tour.h"

namespace kamdex::app {

void TourPrint(TTour&)
{
}

} // namespace kamdex::app
