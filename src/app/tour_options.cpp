#include "app/tour.h"

namespace kamdex::app {

void TourOptions(TTour&)
{
}

} // namespace kamdex::app
