#pragma once

namespace kamdex {

class TQarnBasisFilter;

// Reading the dead-time records of the layouts whose one record keeps the switch-on dead time in
// its on value and the switch-off dead time in its off value. The base reading takes a record with
// equal values as the on dead time alone where the dead-time mode keeps on and off apart (its own
// format writes a second record for the off value); in these layouts the off value is the same
// number and is taken as well. Call after the records have been read.
void ReadPairedDeadTimes(TQarnBasisFilter& filter);

} // namespace kamdex
