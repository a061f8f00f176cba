#pragma once

namespace kamdex {

// Makes the model filters of this layer known to the filter factory. Every program that opens
// documents calls it once at start-up, before the first filter is created; calling it again does
// no harm.
void RegisterDeviceFilters();

} // namespace kamdex
