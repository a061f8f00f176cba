#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kamdex {

class TQarnBasisFilter;

// What the user gives the data block generator besides the model itself.
struct TS7Fields {
    std::string blockNumber = "1";
    std::string version = "1.0";
    std::string blockName = "Data_CMP";
    std::string blockFileName;
};

// The first field the generator would not accept, as the text to show; none when all are fine.
std::optional<std::string> S7FieldProblem(const TS7Fields& fields);

// The generator's arguments, in its order: the CSV file, then /DB-Nr=, /Version=, /Name= and /A=.
// They go to the program as a list, never through a shell, so no quoting is needed or added.
std::vector<std::string> S7Arguments(const std::string& csvPath, const TS7Fields& fields);

// Why the generator at `path` cannot be started (missing, a folder, not executable); none when it can.
std::optional<std::string> S7GeneratorProblem(const std::string& path);

// Writes the model's CSV export as the generator's input into `folder` (created when missing) and
// returns the file's path. Raises KamdexError naming the path when it cannot be written.
std::string S7WriteCsv(const std::string& folder, TQarnBasisFilter& filter);

} // namespace kamdex
