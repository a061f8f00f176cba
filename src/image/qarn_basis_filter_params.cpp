// The configuration parameters of the base filter: text, setting and properties of each
// identifier as the base format keeps it.
#include "image/qarn_basis_filter.h"

#include "base/error.h"
#include "image/device_table.h"
#include "image/encoder_type.h"
#include "image/param_values.h"
#include "image/texts.h"

#include <algorithm>

namespace kamdex {

namespace {

// The fieldbus block: bus ID (bit 7 set = MPI), MPI partner, GAP factor, maximum station, DB.
constexpr uint8_t kMpiBit = 0x80;
// Offsets within the fieldbus block; offset 0 is the bus ID byte.
constexpr int kMpiPartner = 1;
constexpr int kMpiGapFactor = 2;
constexpr int kMpiMaxStation = 3;
constexpr int kDbNumber = 4;
// Number of mapping parameters in each direction; the IDs for byte k are the first mapping ID plus
// k.
constexpr int kMappingBytes = 4;
constexpr uint32_t kWordMaximum = 0xFFFF;
// Equals the 13-bit count range mask used by the header items.
constexpr uint32_t kCountRangeMaximum = 0x1FFF;
constexpr uint32_t kLastProgramMaximum = 15;

std::string Number(int64_t value)
{
    return std::to_string(value);
}

uint32_t NumberOf(const std::string& text)
{
    // The number is converted modulo 2^32, so "-1" becomes 4294967295, and a word item then keeps
    // 65535 of it.
    return static_cast<uint32_t>(ParamNumberOrZero(text));
}

int FieldbusOffset(int id)
{
    // Any ID outside these four gives offset 0, the bus ID byte itself.
    switch (id) {
    case kParamMpiPartner: return kMpiPartner;
    case kParamMpiGapFactor: return kMpiGapFactor;
    case kParamMpiMaxStation: return kMpiMaxStation;
    case kParamDbNumber: return kDbNumber;
    default: return 0;
    }
}

} // namespace

std::vector<std::pair<std::string, int>> TQarnBasisFilter::RecordCountChoices() const
{
    std::vector<std::pair<std::string, int>> choices;
    const bool names = NamesTakeRecords();
    // Sizes below the current record count are left out: with 800 records only 1000 and 2000 are
    // offered. When names take records, the text shows the count net of kNameRecords, while the
    // number paired with it stays the full count.
    for (const int count : {500, 1000, 2000})
        if (RecordCount() <= count)
            choices.emplace_back(Number(names ? count - kNameRecords : count), count);
    return choices;
}

bool TQarnBasisFilter::NamesTakeRecords() const
{
    // Names only reduce the usable records when the layout charges for them and names are actually
    // stored.
    return namesCostRecords_ && GetStoreNames();
}

std::string TQarnBasisFilter::GetParamText(int id)
{
    switch (id) {
    case kParamSoftwareVersion: return GetSoftwareVersionText();
    case kParamDeviceType: return std::string(LongName(GetDeviceIndex()));
    case kParamHeaderSum: return Number(GetHeaderSum());
    // Zero offset and incremental start are read from the same item, and so are encoder resolution
    // and time base.
    case kParamZeroOffset:
    case kParamIncrementalStart: return Number(GetZeroOffset());
    case kParamCountRange: return Number(GetCountRange());
    case kParamEncoderResolution:
    case kParamTimeBase: return Number(GetEncoderResolution());
    case kParamOutputs: return Number(GetOutputs());
    case kParamLockedOutputs: return Number(GetLockedOutputCount());
    case kParamRecordCount:
        // Shown net of the name records, never below 0.
        return Number(std::max(0, RecordCount() - (NamesTakeRecords() ? kNameRecords : 0)));
    case kParamEncoderType: return std::string(EncoderTypeName(GetEncoderType()));
    case kParamDeadTimeMode: return std::string(DeadTimeModeName(GetDeadTimeMode()));
    case kParamNetId: return Number(GetNetId());
    case kParamPartialDeadTimeStart: return Number(GetPartialDeadTimeStart());
    case kParamPartialDeadTimeStop: return Number(GetPartialDeadTimeStop());
    case kParamDisplayFactor: return Number(GetDisplayFactor());
    case kParamDisplayMode: return Number(GetDisplayMode());
    case kParamTurnDirection: return std::string(TurnDirectionName(GetTurnDirection()));
    case kParamVirtualResolution: return Number(GetVirtualResolution());
    case kParamLanguage: return std::string(LanguageName(GetLanguage()));
    case kParamSpeedDisplay: return std::string(BoolText(GetSpeedDisplay()));
    case kParamEncoderMonitoring: return std::string(BoolText(GetEncoderMonitoring()));
    case kParamDirectionOutputs: return std::string(BoolText(GetDirectionOutputs()));
    case kParamStoreNames: return std::string(BoolText(GetStoreNames()));
    case kParamRunControl: return std::string(BoolText(GetRunControl()));
    case kParamAngleTimeOutputs: return Number(GetAngleTimeOutputCount());
    case kParamAnalogOutputs: return Number(GetAnalogOutputCount());
    case kParamHighDynamicOutputs: return Number(ItemByte(layout_.highDynamicOutputs));
    case kParamLogicInputs:
    case kParamSoftwareLogicInputs: return Number(GetLogicInputCount());
    case kParamTurnCount: return Number(GetTurnCount());
    case kParamMaxTurns: return Number(GetMaxTurns());
    case kParamLastProgram: return Number(GetLastProgram());
    case kParamSlowDownCamA: return Number(GetSlowDownCamA());
    case kParamSlowDownCamB: return Number(GetSlowDownCamB());
    case kParamVersionNumber: return Number(GetVersionNumber());
    case kParamSerialNumber: return Number(GetSerialNumber());
    case kParamAnalogEndValue: return Number(GetAnalogEndValue());
    case kParamMaxIncrementsPerTurn: return Number(GetMaxIncrementsPerTurn());
    case kParamEncoderMonitoringWindow: return Number(GetEncoderMonitoringWindow());
    case kParamProfibusId:
    // Profibus and MPI IDs are read from the same byte, with the MPI bit 7 masked off.
    case kParamMpiId: return Number(ItemByte(layout_.fieldbus) & ~kMpiBit);
    case kParamMpiPartner:
    case kParamMpiGapFactor:
    case kParamMpiMaxStation:
    case kParamDbNumber:
        // The presence check comes first, because the offset would otherwise be added to the
        // absent marker and read an unrelated address.
        return IsPresent(layout_.fieldbus) ? Number(ItemByte(static_cast<uint8_t>(layout_.fieldbus + FieldbusOffset(id))))
                                           : Number(0);
    case kParamModuleOutputs: return Number(GetModuleOutputs());
    case kParamAngleTimeBase: return Number(GetAngleTimeBase());
    default:
        break;
    }
    // Mapping IDs are numbered consecutively, so the ID distance gives the byte within the mapping
    // block.
    if (id >= kParamPdInMapping1 && id < kParamPdInMapping1 + kMappingBytes)
        return std::string(MappingName(ItemByte(MappingAddress(layout_.pdInMapping, id - kParamPdInMapping1))));
    if (id >= kParamPdOutMapping1 && id < kParamPdOutMapping1 + kMappingBytes)
        return std::string(MappingName(ItemByte(MappingAddress(layout_.pdOutMapping, id - kParamPdOutMapping1))));
    // Unknown IDs read as an empty text.
    return {};
}

uint8_t TQarnBasisFilter::MappingAddress(uint8_t first, int byte) const
{
    // An absent block stays absent for every byte, so the item accessors skip it instead of
    // reading at an offset from the marker.
    return IsPresent(first) ? static_cast<uint8_t>(first + byte) : kAbsent;
}

void TQarnBasisFilter::SetParamText(int id, const std::string& text)
{
    // The image is marked modified before the ID is checked, so an unsupported ID still leaves the
    // flag set.
    SetModified(true);
    // The text is parsed once for all numeric cases; the cases that take names or truth values
    // ignore n.
    const uint32_t n = NumberOf(text);
    switch (id) {
    case kParamSoftwareVersion: SetSoftwareVersionText(text); return;
    case kParamHeaderSum: SetHeaderSum(n); return;
    case kParamZeroOffset:
    case kParamIncrementalStart: SetZeroOffset(n); return;
    case kParamCountRange: SetCountRange(n); return;
    case kParamEncoderResolution:
    case kParamTimeBase: SetEncoderResolution(n); return;
    case kParamOutputs: SetOutputs(static_cast<int>(n)); return;
    case kParamLockedOutputs: SetLockedOutputCount(static_cast<int>(n)); return;
    // The record count accepts either an offered choice text or a plain number; RecordCountOfText
    // resolves both.
    case kParamRecordCount: SetRecordCount(RecordCountOfText(text)); return;
    case kParamEncoderType: SetEncoderType(EncoderTypeOfName(text)); return;
    case kParamDeadTimeMode: SetDeadTimeMode(DeadTimeModeOfName(text)); return;
    case kParamNetId: SetNetId(static_cast<int>(n)); return;
    case kParamPartialDeadTimeStart: SetPartialDeadTimeStart(n); return;
    case kParamPartialDeadTimeStop: SetPartialDeadTimeStop(n); return;
    case kParamDisplayFactor: SetDisplayFactor(n); return;
    case kParamDisplayMode: SetDisplayMode(n); return;
    case kParamTurnDirection: SetTurnDirection(TurnDirectionOfName(text)); return;
    case kParamVirtualResolution: SetVirtualResolution(n); return;
    case kParamLanguage: SetLanguage(LanguageOfName(text)); return;
    case kParamSpeedDisplay: SetSpeedDisplay(ParseBool(text)); return;
    case kParamEncoderMonitoring: SetEncoderMonitoring(ParseBool(text)); return;
    case kParamDirectionOutputs: SetDirectionOutputs(ParseBool(text)); return;
    case kParamStoreNames: SetStoreNames(ParseBool(text)); return;
    case kParamRunControl: SetRunControl(ParseBool(text)); return;
    case kParamAngleTimeOutputs: SetAngleTimeOutputCount(static_cast<int>(n)); return;
    case kParamAnalogOutputs: SetAnalogOutputCount(static_cast<int>(n)); return;
    case kParamHighDynamicOutputs: SetItemByte(layout_.highDynamicOutputs, n); return;
    case kParamLogicInputs:
    case kParamSoftwareLogicInputs: SetLogicInputCount(static_cast<int>(n)); return;
    case kParamTurnCount: SetTurnCount(n); return;
    case kParamMaxTurns: SetMaxTurns(n); return;
    case kParamLastProgram: SetLastProgram(static_cast<int>(n)); return;
    case kParamVersionNumber: SetVersionNumber(n); return;
    case kParamSerialNumber: SetSerialNumber(n); return;
    case kParamAnalogEndValue: SetAnalogEndValue(n); return;
    case kParamMaxIncrementsPerTurn: SetMaxIncrementsPerTurn(n); return;
    case kParamModuleOutputs: SetModuleOutputs(static_cast<int>(n)); return;
    case kParamAngleTimeBase: SetAngleTimeBase(n); return;
    // Bytes 27..31 are the fieldbus block while the fieldbus flag is set and the slow-down cams
    // otherwise: each side writes only while its meaning is in force.
    case kParamSlowDownCamA:
        if (!FieldbusEnabled())
            SetSlowDownCamA(n);
        return;
    case kParamSlowDownCamB:
        if (!FieldbusEnabled())
            SetSlowDownCamB(n);
        return;
    case kParamProfibusId:
        if (FieldbusEnabled())
            SetItemByte(layout_.fieldbus, n & ~uint32_t{kMpiBit});
        return;
    case kParamMpiId:
        if (FieldbusEnabled())
            SetItemByte(layout_.fieldbus, (n & ~uint32_t{kMpiBit}) | kMpiBit);
        return;
    case kParamMpiPartner:
    case kParamMpiGapFactor:
    case kParamMpiMaxStation:
    case kParamDbNumber:
        if (FieldbusEnabled())
            SetItemByte(static_cast<uint8_t>(layout_.fieldbus + FieldbusOffset(id)), n);
        return;
    default:
        break;
    }
    if (id >= kParamPdInMapping1 && id < kParamPdInMapping1 + kMappingBytes) {
        SetItemByte(MappingAddress(layout_.pdInMapping, id - kParamPdInMapping1), static_cast<uint32_t>(MappingOfName(text)));
        return;
    }
    if (id >= kParamPdOutMapping1 && id < kParamPdOutMapping1 + kMappingBytes) {
        SetItemByte(MappingAddress(layout_.pdOutMapping, id - kParamPdOutMapping1), static_cast<uint32_t>(MappingOfName(text)));
        return;
    }
    // Every ID not handled above ends here, including read-only IDs such as the device type.
    throw KamdexError(std::string(kParamNotSupported));
}

int TQarnBasisFilter::RecordCountOfText(const std::string& text) const
{
    // Each offered choice stands for the record count at its position.
    for (const auto& [choice, count] : RecordCountChoices())
        if (choice == text)
            return count;
    const int64_t n = ParamNumberOrZero(text);
    // A free number is taken as net and gets the name records added back, then is clamped to the
    // word range from 0 to 65535.
    return static_cast<int>(std::clamp<int64_t>(n + (NamesTakeRecords() ? kNameRecords : 0), 0, kWordMaximum));
}

std::vector<TConfigParamProps> TQarnBasisFilter::GetParamPropsOf(const std::vector<int>& ids)
{
    std::vector<TConfigParamProps> props;
    // Returns one entry per ID, in the same order, duplicate IDs included.
    props.reserve(ids.size());
    for (const int id : ids)
        props.push_back(GetParamProps(id));
    return props;
}

TConfigParamProps TQarnBasisFilter::GetParamProps(int id)
{
    TConfigParamProps p;
    // The encoder type and position range are read once and shared by every case below.
    const int type = GetEncoderType();
    const uint32_t positions = GetPositionRange();
    // Marks the parameter writable along with its range. Cases that call SetRange alone leave
    // ReadOnly as it was constructed.
    const auto editable = [&p](int32_t minimum, uint32_t maximum) {
        p.ReadOnly = false;
        p.SetRange(minimum, maximum);
    };
    // The last valid position is one below the range; a range of 0 gives 0 instead of wrapping to
    // 4294967295.
    const auto lastPosition = [positions] { return positions ? positions - 1 : 0; };
    const bool fieldbus = FieldbusEnabled();
    // Bit 7 of the bus ID chooses between the MPI parameters and the Profibus ID.
    const bool mpi = (ItemByte(layout_.fieldbus) & kMpiBit) != 0;

    switch (id) {
    case kParamSoftwareVersion:
    case kParamDirectionOutputs:
    case kParamStoreNames:
    case kParamDeadTimeMode:
        p.Available = true;
        break;
    case kParamDeviceType:
    case kParamOutputs:
    case kParamLockedOutputs:
    case kParamRunControl:
        p.Available = true;
        p.Hardware = true;
        break;
    case kParamZeroOffset:
        p.Available = ReportsAbsolutePosition(type);
        editable(0, lastPosition());
        break;
    case kParamCountRange:
        // Availability uses a wider span of encoder types than the header word keeps.
        p.Available = (type >= kEncoderAbsoluteParallel && type <= kEncoderDsi)
                      || (type >= kEncoderSsiDsi && type <= kEncoderIncremental16M422);
        // Absolute types derive their position from the resolution, so the count range is only
        // editable for the others.
        if (!ReportsAbsolutePosition(type))
            editable(0, kCountRangeMaximum);
        break;
    case kParamEncoderResolution:
        p.Available = ReportsAbsolutePosition(type);
        break;
    case kParamRecordCount: {
        p.Available = true;
        std::vector<std::string> texts;
        for (const auto& choice : RecordCountChoices())
            texts.push_back(choice.first);
        p.SetChoices(std::move(texts));
        break;
    }
    case kParamEncoderType: {
        p.Available = true;
        p.Hardware = true;
        p.Rebuild = true;
        std::vector<std::string> names;
        // Offers the encoder types in enum order from absolute parallel to SSI/DSI.
        for (int t = kEncoderAbsoluteParallel; t <= kEncoderSsiDsi; ++t)
            names.emplace_back(EncoderTypeName(t));
        p.SetChoices(std::move(names));
        break;
    }
    // Cases that set no Available, such as this one, keep the value from construction.
    case kParamNetId:
        p.SetRange(0, 15);
        break;
    case kParamPartialDeadTimeStart:
    case kParamPartialDeadTimeStop: {
        // Tests the raw stop word, so a stored 0 makes both items unavailable even though the
        // getter would report 65536.
        const uint16_t stop = ItemWord(layout_.partialDeadTimeStop);
        p.Available = stop != 0 && stop < GetCountRange();
        editable(0, lastPosition());
        break;
    }
    case kParamDisplayFactor:
        p.Available = IsPresent(layout_.displayFactor);
        editable(2, kWordMaximum);
        break;
    case kParamTurnDirection:
        p.Available = true;
        p.SetChoices({std::string(TurnDirectionName(0)), std::string(TurnDirectionName(1))});
        break;
    case kParamVirtualResolution:
        p.SetRange(2, kVirtualResolutionMaximum);
        break;
    case kParamLanguage: {
        std::vector<std::string> names;
        for (int l = 0; l < kPickableLanguages; ++l)
            names.emplace_back(LanguageName(l));
        p.SetChoices(std::move(names));
        break;
    }
    case kParamSpeedDisplay:
    case kParamEncoderMonitoring:
        p.SetChoices({std::string(BoolText(false)), std::string(BoolText(true))});
        break;
    case kParamAngleTimeOutputs: p.Available = IsPresent(layout_.angleTimeOutputs); break;
    case kParamAnalogOutputs: p.Available = IsPresent(layout_.analogOutputs); break;
    case kParamHighDynamicOutputs: p.Available = IsPresent(layout_.highDynamicOutputs); break;
    case kParamLogicInputs: p.Available = IsPresent(layout_.logicInputs); break;
    case kParamTurnCount: p.Available = type == kEncoderSsiMultiturn; break;
    case kParamResetCounter: p.Available = IsPresent(layout_.resetCounter); break;
    case kParamClearPulse: p.Available = IsPresent(layout_.clearPulse); break;
    case kParamLastProgram:
        p.Available = IsPresent(layout_.lastProgram);
        editable(0, kLastProgramMaximum);
        break;
    case kParamLastAxis:
        p.Available = IsPresent(layout_.lastAxis);
        p.ReadOnly = false;
        break;
    case kParamSlowDownCamA:
    case kParamSlowDownCamB:
        // Hidden while the fieldbus block occupies the shared bytes, matching the write rule in
        // SetParamText.
        p.Available = IsPresent(id == kParamSlowDownCamA ? layout_.slowDownCamA : layout_.slowDownCamB) && !fieldbus;
        p.SetRange(0, kWordMaximum);
        break;
    case kParamVersionNumber: p.Available = IsPresent(layout_.versionNumber); break;
    case kParamSerialNumber: p.Available = IsPresent(layout_.serialNumber); break;
    case kParamAnalogEndValue:
        p.Available = IsPresent(layout_.analogEndValue);
        editable(0, kWordMaximum);
        break;
    case kParamTimeBase:
        p.Available = type == kEncoderTimer;
        p.SetRange(0, kWordMaximum);
        break;
    case kParamMaxIncrementsPerTurn: p.Available = IsPresent(layout_.maxIncrementsPerTurn); break;
    case kParamEncoderMonitoringWindow: p.Available = GetEncoderMonitoring(); break;
    case kParamProfibusId:
        p.Available = fieldbus && !mpi;
        editable(1, 126);
        break;
    case kParamMpiId:
    case kParamMpiPartner:
    case kParamMpiMaxStation:
        p.Available = fieldbus && mpi;
        p.SetRange(1, 31);
        break;
    case kParamMpiGapFactor:
        p.Available = fieldbus && mpi;
        p.SetRange(1, 255);
        break;
    case kParamDbNumber:
        p.Available = fieldbus && mpi;
        p.SetRange(1, 254);
        break;
    default:
        break;
    }
    return p;
}

namespace {

// Puts the image's selected module back when it goes out of scope.
class TModuleSelectionKeeper {
public:
    // Records the selection once at construction; without an image it records module 0.
    explicit TModuleSelectionKeeper(TQarnBasisFilter& filter)
        : filter_(filter), module_(filter.Image() ? filter.Image()->SelectedModule() : 0)
    {
    }
    // Runs during stack unwinding too, so a throw from SetParamText still restores the selection.
    ~TModuleSelectionKeeper() { filter_.SelectModule(module_); }
    // Copying is removed so that the selection is restored exactly once.
    TModuleSelectionKeeper(const TModuleSelectionKeeper&) = delete;
    TModuleSelectionKeeper& operator=(const TModuleSelectionKeeper&) = delete;

private:
    TQarnBasisFilter& filter_;
    int module_;
};

} // namespace

std::string TQarnBasisFilter::GetModuleParamText(int id, uint32_t module)
{
    TModuleSelectionKeeper keep(*this);
    // The read goes through GetParamText, which uses the module now selected.
    SelectModule(static_cast<int>(module));
    return GetParamText(id);
}

void TQarnBasisFilter::SetModuleParamText(int id, uint32_t module, const std::string& text)
{
    TModuleSelectionKeeper keep(*this);
    // kEveryModule writes modules 0 to ModuleCount() - 1, and none at all when the count is 0.
    const int first = module == kEveryModule ? 0 : static_cast<int>(module);
    const int last = module == kEveryModule ? ModuleCount() - 1 : first;
    // If one write throws, the modules before it keep their new value while the rest are left
    // unchanged.
    for (int m = first; m <= last; ++m) {
        SelectModule(m);
        SetParamText(id, text);
    }
}

void TQarnBasisFilter::ImageFromParameters(const std::vector<std::string>& lines)
{
    // Starts from an empty image when none is loaded, so the parameter lines fill it in.
    if (!image_)
        image_ = std::make_unique<TEEROM>();
    for (const std::string& line : lines) {
        // Split at the first '=' only, so the value may itself contain '='. A line without '=' is
        // skipped.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        // An unsupported ID throws from SetParamText and ends the import at that line.
        SetParamText(ParamIdOfCaption(line.substr(0, eq)), line.substr(eq + 1));
    }
}

} // namespace kamdex
