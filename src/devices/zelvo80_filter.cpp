/*
 * Guards the ZELVO 2 record writes so they refuse any program or output that a base record's
 * four-bit fields cannot hold.
 */
#include "devices/zelvo80_filter.h"

#include "base/error.h"
#include "base/format.h"
#include "devices/io_texts.h"

namespace kamdex {

namespace {

constexpr int kLargestProgram = 15;
constexpr int kLargestOutput = 16;

void RequireRecordFields(int program, int output)
{
    // Output 0, output 17 and program 16 all throw; programs 0..15 and outputs 1..16 pass.
    if (program < 0 || program > kLargestProgram || output < 1 || output > kLargestOutput)
        throw KamdexError(Sprintf(kBaseRecordCannotHold, program, output));
}

} // namespace

void TZelvo80Filter::WriteCamRecord(int program, int output, uint32_t off, uint32_t on)
{
    // The check runs before the base write, so a rejected record never reaches TZelvo2Filter.
    RequireRecordFields(program, output);
    TZelvo2Filter::WriteCamRecord(program, output, off, on);
}

void TZelvo80Filter::WriteDeadTimeRecord(int program, int output, int mode, uint32_t off, uint32_t on)
{
    RequireRecordFields(program, output);
    TZelvo2Filter::WriteDeadTimeRecord(program, output, mode, off, on);
}

} // namespace kamdex
