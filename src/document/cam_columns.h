#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace kamdex {

class TQarnBasisFilter;

// The columns of the cam page's data grid, in the order they are appended.
enum class TCamColumn { Label, Names, Cams, Itc, DeadTimeOn, DeadTimeOff, Direction, Remark };

// The columns a model shows: label, names and cams always; "ITC" in the dead-time modes 1 and 2,
// "TZK an" and "TZK aus" in the modes 3 and 4 and for every I/O-mapped model; the turn direction
// when the model has turn-direction outputs; the remark last.
std::vector<TCamColumn> CamColumns(const TQarnBasisFilter& filter);
std::string_view CamColumnHeader(TCamColumn column);
// The flag-byte bit an I/O-mapped output needs for the column's cells (0: every output has it).
uint8_t CamColumnFeature(TCamColumn column);
// Which value of the model's dead times a column edits: 0 on, 1 off, 2 both (ITC); -1 for none.
int CamColumnDeadTime(TCamColumn column);

} // namespace kamdex
