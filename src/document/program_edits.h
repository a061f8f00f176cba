#pragma once
#include <string>

namespace kamdex {

class TQarnFilter;

// What the copy dialog does: copy or move one output, or copy or move a whole program.
enum class TCopyMode { OutputCopy = 0, OutputMove = 1, ProgramCopy = 2, ProgramMove = 3 };

inline bool IsProgramMode(TCopyMode mode)
{
    return mode == TCopyMode::ProgramCopy || mode == TCopyMode::ProgramMove;
}
inline bool IsMoveMode(TCopyMode mode)
{
    return mode == TCopyMode::OutputMove || mode == TCopyMode::ProgramMove;
}

struct TCopyLimits {
    int lowProgram = 0, highProgram = 0;
    int lowOutput = 1, highOutput = 1;
};

// The copy dialog's four fields as typed.
struct TCopyFields {
    std::string fromProgram, toProgram, fromOutput, toOutput;
};

struct TCopyNumbers {
    int fromProgram = 0, toProgram = 0, fromOutput = 1, toOutput = 1;
    bool withDeadTimes = false, withNames = false;
};

// The check while the user types a program field: the first problem, empty when there is none.
std::string CheckCopyPrograms(TCopyMode mode, const TCopyFields& fields, const TCopyLimits& limits);

// What OK reads: every field as it stands, so a number that was never typed is never used. An
// empty second output field means the output the dialog was given (`before.toOutput`).
struct TCopyReading {
    std::string error;      // empty when the numbers hold
    TCopyNumbers numbers;
};
TCopyReading ReadCopyFields(TCopyMode mode, const TCopyFields& fields, const TCopyLimits& limits,
                            const TCopyNumbers& before);

// The program and output operations of the editor menu. Each asks through the model's user
// interaction before it overwrites or destroys data and answers whether the model changed.
// Program 0 keeps the dead times every other program starts from, so a change that clears or
// rewrites its dead times asks first.
bool TransferProgram(TQarnFilter& filter, int from, int to, bool withDeadTimes, bool move);
bool DeleteProgram(TQarnFilter& filter, int program);
// From (fromProgram, fromOutput) to (toProgram, toOutput); the target is selected afterwards.
bool TransferOutput(TQarnFilter& filter, const TCopyNumbers& numbers, bool move);
// The selected output of the selected program.
bool DeleteOutput(TQarnFilter& filter);

} // namespace kamdex
