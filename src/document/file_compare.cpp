/*
 * Compares two documents and builds a readable log of their differences. Run resets the counters
 * and compares the configuration parameters first. It goes on to the records only when no
 * significant parameter differs: program by program, each output's cams and per-output dead times,
 * then the blockwise dead times. Every record difference passes through Difference, which writes a
 * program header and an output or channel header only when they change from the line before, so
 * consecutive differences share their headers. The compares select programs and outputs on both
 * filters as they go, and the selection keepers in Run span the whole run.
 */
#include "document/file_compare.h"

#include "base/format.h"
#include "document/texts.h"
#include "image/config_params.h"
#include "model/dead_time_mode.h"

#include <algorithm>

namespace kamdex {

namespace {

// Outputs whose dead times one blockwise value serves.
constexpr int kBlockSize = 8;

// The cams the document holds on an output; none when it holds no output object there. Looking
// never creates one.
const TCamList* HeldCams(const TQarnFilter& filter, int program, int output)
{
    // An output object whose cam list is empty counts as holding no cams, the same as having no
    // output object at all.
    const TOutput* out = filter.Output(program, output);
    return out && out->CamList().Count() > 0 ? &out->CamList() : nullptr;
}

// B's cam that stands for A's cam: the same kind starting at the same position, the one with the
// same end first. An angle-time cam is a cam of its own, never the one "running" at a position.
const TCam* Counterpart(const TCamList& list, const TCam& cam)
{
    // An exact match on kind, start and end wins at once; otherwise the first cam with the same
    // kind and start is kept. For example, with A's cam 10..20 and B's cams 10..30 and 10..25, the
    // result is 10..30, and its different end is then reported.
    const TCam* found = nullptr;
    for (const TCam& c : list.Cams()) {
        if (c.On != cam.On || c.Kind != cam.Kind)
            continue;
        if (c.Off == cam.Off)
            return &c;
        if (!found)
            found = &c;
    }
    return found;
}

int Int(uint32_t value)
{
    return static_cast<int>(value);
}

} // namespace

TCompareClass CompareClassOf(int paramId)
{
    switch (paramId) {
    case kParamSoftwareVersion:
    case kParamZeroOffset:
    case kParamNetId:
    case kParamLanguage:
    case kParamLastProgram:
    case kParamLastAxis:
        // These differences are logged and counted, but the record compare still runs.
        return TCompareClass::Insignificant;
    case kParamHeaderSum:
    case kParamVersionNumber:
    case kParamSerialNumber:
        return TCompareClass::Ignored;
    default:
        // The field-bus process-data mappings.
        if (paramId >= kParamPdInMapping1 && paramId <= kParamPdInMapping1 + 7)
            return TCompareClass::Ignored;
        return TCompareClass::Significant;
    }
}

TFileCompare::TFileCompare(TDocumentSide a, TDocumentSide b) : a_(std::move(a)), b_(std::move(b)) {}

void TFileCompare::Run()
{
    log_.clear();
    differences_ = 0;
    recordDifferences_ = 0;
    significant_ = false;
    lastProgram_ = -1;
    lastNumber_ = -1;
    // Both keepers live until Run returns, while the program and output compares below keep
    // changing the selection of both models.
    TBaseNSW::TSelectionKeeper keepA(a_.filter);
    TBaseNSW::TSelectionKeeper keepB(b_.filter);

    if (CompareConfiguration()) {
        // The programs are counted on A only. B's program validity is checked only by the
        // dead-time compares.
        for (int p = 0; p < a_.filter.GetProgramCount(); ++p)
            CompareProgram(p);
        // Logic and analog outputs are not compared; the log only notes that A has them.
        if (a_.filter.HasLogic())
            log_.emplace_back(kCompareNoLogic);
        if (a_.filter.GetAnalogOutputCount() > 0)
            log_.emplace_back(kCompareNoAnalog);
    }
    // The closing line is written even when the configuration stopped the compare; the count then
    // holds the configuration differences only.
    log_.push_back(Sprintf(kCompareFinished, differences_));
}

bool TFileCompare::CompareConfiguration()
{
    log_.emplace_back(kCompareConfiguration);
    bool insignificant = false;
    // Parameters are compared by their text. The first significant difference ends the loop, so no
    // later parameter is examined; every insignificant difference met before it is logged.
    for (int id = 0; id < kParamCount; ++id) {
        const TCompareClass kind = CompareClassOf(id);
        if (kind == TCompareClass::Ignored || a_.filter.GetParamText(id) == b_.filter.GetParamText(id))
            continue;
        log_.push_back(std::string(ParamCaption(id)) + std::string(kCompareParamDiffers));
        ++differences_;
        if (kind == TCompareClass::Significant) {
            significant_ = true;
            break;
        }
        insignificant = true;
    }
    if (significant_) {
        log_.emplace_back(kCompareConfigurationDiffers);
        return false;
    }
    log_.emplace_back(insignificant ? kCompareNoSignificantDifference : kCompareSameConfiguration);
    return true;
}

void TFileCompare::CompareProgram(int program)
{
    a_.filter.SelectProgram(program);
    b_.filter.SelectProgram(program);
    const int outputs = a_.filter.GetOutputCount();
    const int mode = a_.filter.GetDeadTimeMode();
    // Outputs are numbered from 1 up to A's output count.
    for (int o = 1; o <= outputs; ++o) {
        CompareCams(program, o);
        CompareOutputDeadTime(program, o, mode);
    }
    // The last block may be partial; its outputs have a dead time too.
    if (IsBlockwise(mode))
        for (int k = 1; k <= (outputs + kBlockSize - 1) / kBlockSize; ++k)
            CompareBlockDeadTime(program, k, mode);
}

void TFileCompare::CompareCams(int program, int output)
{
    const TCamList* camsA = HeldCams(a_.filter, program, output);
    const TCamList* camsB = HeldCams(b_.filter, program, output);
    // Cams on A only give one line, cams on B only give one line with B's count, and no cams on
    // either side give nothing.
    if (camsA && !camsB) {
        Difference(program, TTarget::Output, output, Sprintf(kCompareNoCamsOnOutput, b_.caption));
        return;
    }
    if (!camsA) {
        if (camsB)
            Difference(program, TTarget::Output, output, Sprintf(kCompareCamsOnOutput, b_.caption, camsB->Count()));
        return;
    }
    const auto& cams = camsA->Cams();
    // A's cams are visited from last to first, so the log lists them in reverse order. Each is
    // matched on its own, so one cam of B can stand for several cams of A.
    for (auto cam = cams.rbegin(); cam != cams.rend(); ++cam) {
        const TCam* other = Counterpart(*camsB, *cam);
        if (!other)
            Difference(program, TTarget::Output, output,
                       Sprintf(kCompareCamMissing, Int(cam->On), Int(cam->Off), b_.caption));
        else if (other->Off != cam->Off)
            Difference(program, TTarget::Output, output,
                       Sprintf(kCompareCamDiffers, Int(cam->On), Int(cam->Off), a_.caption, b_.caption,
                               Int(other->On), Int(other->Off)));
    }
    // Only the counts are compared here; B's extra cams are not listed one by one.
    if (camsA->Count() < camsB->Count())
        Difference(program, TTarget::Output, output, Sprintf(kCompareMoreCams, b_.caption, a_.caption));
}

void TFileCompare::CompareOutputDeadTime(int program, int output, int mode)
{
    // Only the bitwise modes keep a dead time per output; the blockwise ones are handled per block
    // in CompareProgram.
    if (mode != kDeadTimeBitwise && mode != kDeadTimeBitwiseOnOff)
        return;
    if (!b_.filter.IsValidProgram(program) || !b_.filter.IsValidOutput(output))
        return;
    a_.filter.SelectOutput(output);
    b_.filter.SelectOutput(output);
    CompareSelectedDeadTimes(program, TTarget::Output, output, HasSeparateOnOff(mode));
}

void TFileCompare::CompareBlockDeadTime(int program, int block, int mode)
{
    // Each side maps the block to its own first output, so A and B may select different outputs.
    const int firstA = a_.filter.DeadTimeFirstOutput(block);
    const int firstB = b_.filter.DeadTimeFirstOutput(block);
    if (!b_.filter.IsValidProgram(program) || !a_.filter.IsValidOutput(firstA) || !b_.filter.IsValidOutput(firstB))
        return;
    a_.filter.SelectOutput(firstA);
    b_.filter.SelectOutput(firstB);
    CompareSelectedDeadTimes(program, TTarget::Channel, block, HasSeparateOnOff(mode));
}

void TFileCompare::CompareSelectedDeadTimes(int program, TTarget target, int number, bool onOff)
{
    // Index 0 is read as the on value and index 1 as the off value. Values are compared with exact
    // floating-point equality.
    const double onA = a_.filter.GetDeadTime(0);
    const double onB = b_.filter.GetDeadTime(0);
    if (!onOff) {
        if (onA != onB)
            Difference(program, target, number, Sprintf(kCompareDeadTime, a_.caption, onA, b_.caption, onB));
        return;
    }
    const double offA = a_.filter.GetDeadTime(1);
    const double offB = b_.filter.GetDeadTime(1);
    if (onA != onB || offA != offB)
        Difference(program, target, number,
                   Sprintf(kCompareDeadTimeOnOff, a_.caption, onA, offA, b_.caption, onB, offB));
}

void TFileCompare::Difference(int program, TTarget target, int number, const std::string& text)
{
    // A program header is written only when the program differs from that of the previous
    // difference.
    if (program != lastProgram_) {
        log_.push_back(Sprintf(kCompareProgram, program));
        lastProgram_ = program;
    }
    if (target != lastTarget_ || number != lastNumber_) {
        log_.push_back(Sprintf(target == TTarget::Output ? kCompareOutput : kCompareChannel, number));
        lastTarget_ = target;
        lastNumber_ = number;
    }
    // A record difference counts toward both the total and the record counter; configuration
    // differences count toward the total only.
    log_.push_back(std::string(kCompareIndent) + text);
    ++differences_;
    ++recordDifferences_;
}

} // namespace kamdex
