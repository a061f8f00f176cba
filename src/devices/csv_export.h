#pragma once
#include "image/qarn_basis_filter.h"

#include <string>
#include <vector>

namespace kamdex {

// Dead times appear in the comma-separated file as whole numbers: in milliseconds, and in tenths
// of a millisecond for the I/O-mapped and multi-module families, which keep them that finely.
int CsvDeadTimeFactor(const TQarnBasisFilter& filter);

// The rows of the model that the comma-separated file covers: every output row of the model,
// which on the I/O-mapped models are pins and go beyond the "Outputs" item.
int CsvRows(const TQarnBasisFilter& filter);

// The lines of the comma-separated export of a model, without line ends, in UTF-8: the
// configuration, turning directions, dead times, names, then per program the cams (and in
// program 0 the logic records) of every output and the analog values.
std::vector<std::string> CsvExportLines(TQarnBasisFilter& filter);

// Writes the export to `path` in ISO-8859-1, lines ended by carriage return and line feed. The
// file is written safely; a failure raises, naming the path (also when it is a folder).
void ExportCsv(const std::string& path, TQarnBasisFilter& filter);

} // namespace kamdex
