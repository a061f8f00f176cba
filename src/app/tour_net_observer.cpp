#include "app/tour.h"

namespace kamdex::app {

void TourNetObserver(TTour&)
{
}

} // namespace kamdex::app
