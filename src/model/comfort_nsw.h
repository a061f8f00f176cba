#pragma once
#include "model/logic_nsw.h"

namespace kamdex {

// What the cam operation dialogs (new, move, delete and periodic cams) work on.
struct TCamOperationInput {
    int freeRecords = 0;
    uint32_t positionRange = 0;
    int output = 0;
    TCamList cams;          // a copy of the selected output's cams
    bool isOutput = true;
};

// Adds the editing operations on whole programs and outputs. The operations that destroy data
// ask first through the user interaction; any answer but Yes changes nothing. Operations that
// work on other programs or outputs restore the selection unless they say otherwise.
class TComfortNSW : public TLogicNSW {
public:
    using TLogicNSW::TLogicNSW;

    // A program is empty when every output is empty.
    bool IsProgramEmpty(int program) override;
    // An output of the selected program is empty when it has no logic record (selected module), no
    // cams, no analog values, the default dead times (program 0: DeadTimeMin; others: program 0's)
    // and, with names stored, no name. While names are not stored no output is empty.
    bool IsOutputEmpty(int output);
    // Whether the effective dead times of an output are the defaults of its program.
    bool HasDefaultDeadTimes(int program, int output);

    // --- editing without questions ---
    void ClearOutput();
    void ClearProgram();
    void CopyCams(int srcProgram, int srcOutput, int dstOutput, int dstProgram);
    void CopyName(int srcOutput, int dstOutput);
    void CopyDeadTimes(int srcProgram, int srcOutput, int dstOutput, int dstProgram);
    void CopyProgram(int src, int dst, bool withDeadTimes);

    // --- editing as the dialogs do it; each answers whether the model changed ---
    // Copy and move select the source program afterwards.
    bool AskCopyProgram(int source, int target, bool withDeadTimes);
    bool AskMoveProgram(int source, int target, bool withDeadTimes);
    bool AskDeleteProgram(int program);
    // The selected output goes to the target, which is selected afterwards.
    bool AskCopyOutput(int targetProgram, int targetOutput, bool withNames, bool withDeadTimes);
    bool AskMoveOutput(int targetProgram, int targetOutput, bool withNames, bool withDeadTimes);
    bool AskDeleteOutput();
    bool AskFullCam();

    // The cam operation dialogs: what they start from, and taking their result. An input refuses
    // the result with "CAM on Input not allowed".
    TCamOperationInput CamOperationInput();
    bool ApplyCamOperation(const TCamList& result);

private:
    // Two existing outputs that are not the same one.
    bool IsDistinctPair(int srcProgram, int srcOutput, int dstProgram, int dstOutput) const;
    bool TransferOutput(int targetProgram, int targetOutput, bool withNames, bool withDeadTimes, bool move);
    bool TransferProgram(int source, int target, bool withDeadTimes, bool move);
    void ClearProgramOf(int program);

    int workingCamCount_ = 0;   // cams of the output when a cam operation dialog started
};

} // namespace kamdex
