#include "app/tour.h"

namespace kamdex::app {

void TourWizards(TTour&)
{
}

} // namespace kamdex::app
