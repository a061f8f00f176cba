#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

// The catalogue of configuration parameters: identifiers 0..112, each with a fixed caption that is
// its name on the configuration page and in the settings file.
enum ParamId : int {
    kParamSoftwareVersion = 0, kParamDeviceType = 1, kParamHeaderSum = 2, kParamZeroOffset = 3,
    kParamCountRange = 4, kParamEncoderResolution = 5, kParamOutputs = 6, kParamLockedOutputs = 7,
    kParamRecordCount = 8, kParamEncoderType = 9, kParamDeadTimeMode = 10, kParamNetId = 11,
    kParamPartialDeadTimeStart = 12, kParamPartialDeadTimeStop = 13, kParamDisplayFactor = 14,
    kParamDisplayMode = 15, kParamTurnDirection = 16, kParamVirtualResolution = 17,
    kParamLanguage = 18, kParamSpeedDisplay = 19, kParamEncoderMonitoring = 20,
    kParamDirectionOutputs = 21, kParamStoreNames = 22, kParamRunControl = 23,
    kParamAngleTimeOutputs = 24, kParamAnalogOutputs = 25, kParamHighDynamicOutputs = 26,
    kParamLogicInputs = 27, kParamTurnCount = 28, kParamResetCounter = 29, kParamClearPulse = 30,
    kParamMaxTurns = 31, kParamLastProgram = 32, kParamLastAxis = 33,
    kParamCountRangeAxis1 = 34, kParamResolutionAxis1 = 37, kParamZeroOffsetAxis1 = 40,
    kParamSlowDownCamA = 43, kParamSlowDownCamB = 44, kParamVersionNumber = 45,
    kParamSerialNumber = 46, kParamAnalogEndValue = 47, kParamTimeBase = 48,
    kParamMaxIncrementsPerTurn = 49, kParamEncoderMonitoringWindow = 50, kParamPdInMapping1 = 51,
    kParamPdOutMapping1 = 55, kParamProfibusId = 59, kParamIncrementalStart = 60, kParamMpiId = 61,
    kParamMpiPartner = 62, kParamMpiGapFactor = 63, kParamMpiMaxStation = 64, kParamDbNumber = 65,
    kParamSoftwareLogicInputs = 66, kParamModuleOutputs = 67, kParamMaxModuleOutputs = 68,
    kParamEeromLength = 69, kParamProgramCount = 70, kParamAngleTimeBase = 71,
    kParamDeadTimeBase = 72, kParamOptionX = 112,
};

inline constexpr int kParamCount = 113;

// The caption of an identifier, character for character (trailing blanks and the tab included);
// empty outside 0..112.
std::string_view ParamCaption(int id);
// The identifier whose caption equals `caption` exactly; raises "Unknown parametertype %s".
int ParamIdOfCaption(std::string_view caption);

// The order in which a model lists its parameters: every identifier except the header sum.
inline constexpr int kDisplayOrderLength = 112;
const std::array<int, kDisplayOrderLength>& DisplayOrder();

enum class EditStyle : uint8_t { FreeText = 0, PickList = 2 };

inline constexpr uint8_t kWizardCategory = 3;

// The properties of one parameter for one model: whether the model has it, how it is edited and
// which values it takes.
struct TConfigParamProps {
    std::vector<std::string> Choices;
    bool Available = false;
    EditStyle Style = EditStyle::FreeText;
    bool ReadOnly = true;           // a free-text parameter cannot be edited; pick lists always can
    bool Rebuild = false;           // other parameters depend on it: the page is built anew
    int32_t Minimum = 0;
    uint32_t Maximum = 2;
    uint8_t Category = 0;
    bool Hardware = false;

    bool IsPickList() const { return Style == EditStyle::PickList; }
    void SetChoices(std::vector<std::string> choices);
    void SetRange(int32_t minimum, uint32_t maximum);
};

// A number text: an optional leading "-" and decimal digits. Anything else, an empty text or a
// value beyond 64 bits is invalid and reads as kInvalidNumber, which setters store as 0.
inline constexpr int64_t kInvalidNumber = std::numeric_limits<int64_t>::min();
int64_t ParseParamNumber(std::string_view text);
// The number as a setter stores it: invalid numbers become 0.
int64_t ParamNumberOrZero(std::string_view text);

// The configuration page's rule for a typed value. A pick-list value, or a value of a parameter
// whose Minimum equals its Maximum, is stored as typed; any other value must be a number within
// Minimum .. Maximum. `message` is "%s in Range %d - %d" or "%s NOT in Range %d - %d" for a
// checked value and empty otherwise.
struct TParamAcceptance {
    bool accepted = false;
    std::string message;
};
TParamAcceptance AcceptParamValue(const TConfigParamProps& props, std::string_view text);

// The boxes of the configuration page that choose which available parameters are listed.
struct TParamPageFilter {
    bool hardware = false;
    bool software = false;
    bool fixed = false;             // "fix params"
    bool wizard = false;            // "Wizard changeable"
    bool variable = false;          // "variable params"
};
bool IsParamListed(int id, const TConfigParamProps& props, const TParamPageFilter& boxes);

} // namespace kamdex
