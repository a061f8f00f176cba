/*
 * Implements the base controller model. The constructor builds every program with this model as
 * output owner and the shared output store. The selection setters and the per-output and
 * per-module tables check their index: a bad one reads as zero or is ignored. Edits end in
 * SetModified(true), which emits OnModifiedChanged only when the flag flips. Outputs report
 * item-count changes through IOutputOwner, so UsedRecordCount is a running total.
 */
#include "model/base_nsw.h"

#include "base/error.h"
#include "base/format.h"
#include "model/texts.h"

namespace kamdex {

TBaseNSW::TBaseNSW(int programs, int outputs)
    : outputCapacity_(outputs), deadTimeBlockCapacity_(outputs), language_(kDefaultLanguage)
{
    // Checked before any program is built, so an invalid capacity allocates nothing; for example,
    // 0 programs or 513 outputs throws.
    if (programs < 1 || programs > kMaxPrograms || outputs < 1 || outputs > kMaxOutputs)
        throw KamdexError(Sprintf(kInvalidCapacity, programs, outputs));
    programs_.reserve(static_cast<size_t>(programs));
    for (int p = 0; p < programs; ++p)
        programs_.push_back(std::make_unique<TProgram>(static_cast<IOutputOwner*>(this), p, outputs, outputStore_));
    // Kind 1 makes every point an output at first, because kinds above 0 count as outputs.
    outputKinds_.fill(1);
    // Only module 0 starts filled, with the output capacity as its first value; every other module
    // stays all zero.
    moduleTable_[0] = {static_cast<uint16_t>(outputs), 16, 32, 8};
}

TOutput* TBaseNSW::OutputAt(int program, int output)
{
    TProgram* p = Program(program);
    return p ? p->OutputAt(output) : nullptr;
}

void TBaseNSW::NotifyDataChanged()
{
    OnDataChanged.Emit();
}

void TBaseNSW::NotifyOutputChanged()
{
    OnOutputChanged.Emit();
}

void TBaseNSW::NotifyUsageChanged()
{
    OnUsageChanged.Emit();
}

int TBaseNSW::UsedRecordCount() const
{
    // OutputItemCountChanged keeps itemCount_ current, so no walk over the outputs is needed here.
    return static_cast<int>(itemCount_);
}

uint32_t TBaseNSW::GetPositionRange() const
{
    // Fixed at 100 here; SetPositionRange below ignores its value.
    return 100;
}

void TBaseNSW::SetPositionRange(uint32_t) {}

int TBaseNSW::GetAngleTimeOutputCount() const
{
    return 0;
}

void TBaseNSW::SetAngleTimeOutputCount(int) {}

void TBaseNSW::SetRecordCount(int count)
{
    recordCount_ = count;
}

int TBaseNSW::GetProgramCount() const
{
    return ProgramCount();
}

void TBaseNSW::ClearAll()
{
    // Only output objects that exist are cleared. Usage is announced because the used record count
    // drops.
    ForEachOutput([](TOutput& out) { out.Clear(); });
    NotifyUsageChanged();
    SetModified(true);
}

int TBaseNSW::FreeRecordCount() const
{
    // Negative when fewer records are set than are in use: 100 records with 120 used gives -20.
    return recordCount_ - UsedRecordCount();
}

void TBaseNSW::SelectProgram(int program)
{
    if (IsValidProgram(program))
        currentProgram_ = program;
}

void TBaseNSW::SelectOutput(int output)
{
    if (IsValidOutput(output))
        currentOutput_ = output;
}

void TBaseNSW::SelectModule(int module)
{
    if (module >= 0 && module < kModuleTableSize)
        currentModule_ = module;
}

int TBaseNSW::OutputKind(int output) const
{
    // Outside 0..kMaxOutputs this reads as 0, which IsOutput treats as an input.
    return output >= 0 && output <= kMaxOutputs ? outputKinds_[static_cast<size_t>(output)] : 0;
}

void TBaseNSW::SetOutputKind(int output, int kind)
{
    if (output >= 0 && output <= kMaxOutputs)
        outputKinds_[static_cast<size_t>(output)] = kind;
}

uint8_t TBaseNSW::OutputFlags(int output) const
{
    // Flags use output numbers 1..kMaxOutputs; any other number reads as no flags, and a write to
    // it is dropped.
    return output >= 1 && output <= kMaxOutputs ? outputFlags_[static_cast<size_t>(output)] : 0;
}

void TBaseNSW::SetOutputFlags(int output, uint8_t flags)
{
    if (output >= 1 && output <= kMaxOutputs)
        outputFlags_[static_cast<size_t>(output)] = flags;
}

std::array<uint16_t, 4> TBaseNSW::ModuleGeometry(int module) const
{
    return module >= 0 && module < kModuleTableSize ? moduleTable_[static_cast<size_t>(module)]
                                              : std::array<uint16_t, 4>{};
}

void TBaseNSW::SetModuleGeometry(int module, const std::array<uint16_t, 4>& values)
{
    if (module >= 0 && module < kModuleTableSize)
        moduleTable_[static_cast<size_t>(module)] = values;
}

void TBaseNSW::SetDeadTimeBounds(double min, double max)
{
    deadTimeMin_ = min;
    deadTimeMax_ = max;
}

void TBaseNSW::SetDeadTimeBlockCapacity(int capacity)
{
    if (capacity >= 1 && capacity <= kMaxOutputs)
        deadTimeBlockCapacity_ = capacity;
}

std::string TBaseNSW::GetOutputText(int output) const
{
    // Texts are keyed by language and output, so SetLanguageName switches to another set; a
    // missing entry reads as empty.
    const auto at = outputTexts_.find({language_, output});
    return at == outputTexts_.end() ? std::string() : at->second;
}

void TBaseNSW::SetOutputText(int output, const std::string& text)
{
    outputTexts_[{language_, output}] = text;
    SetModified(true);
}

void TBaseNSW::SetModified(bool modified)
{
    // Emitting only on a real change means listeners do not fire for each edit once the model is
    // already modified.
    if (modified == modified_)
        return;
    modified_ = modified;
    OnModifiedChanged.Emit();
}

void TBaseNSW::AnalogValuesChanged()
{
    NotifyUsageChanged();
    SetModified(true);
}

// Copies the three selection numbers now; the destructor writes them back directly, without
// SelectProgram's validity check.
TBaseNSW::TSelectionKeeper::TSelectionKeeper(TBaseNSW& model)
    : model_(model), program_(model.currentProgram_), output_(model.currentOutput_), module_(model.currentModule_)
{
}

TBaseNSW::TSelectionKeeper::~TSelectionKeeper()
{
    model_.currentProgram_ = program_;
    model_.currentOutput_ = output_;
    model_.currentModule_ = module_;
}

} // namespace kamdex
