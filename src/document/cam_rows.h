#pragma once

namespace kamdex {

class TQarnBasisFilter;

// The rows of the cam page: with one axis one row per output, with several axes one row per output
// of an axis; row r (from 1) of axis a shows output a × outputs per axis + r.
int CamRowCount(const TQarnBasisFilter& filter);
int OutputOfRow(const TQarnBasisFilter& filter, int axis, int row);

} // namespace kamdex
