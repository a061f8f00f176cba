#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace kamdex::devsim {

// Result bytes of a SET_PARAMETER answer.
namespace set_result {
inline constexpr uint8_t Ok = 0;
inline constexpr uint8_t OutOfRange = 1;
inline constexpr uint8_t ReadOnly = 2;
inline constexpr uint8_t Unknown = 3;
inline constexpr uint8_t ConfirmNext = 6;      // the first write of an action was taken
} // namespace set_result

// The configuration parameters of a simulated controller: value, range and whether it can be
// written. Actions (RESTART, CLEAR_EEROM, RESET_EEROM) take two writes in a row; the second
// runs the action given for it.
class TSimParameters {
public:
    struct TParameter {
        int32_t value = 0;
        int32_t min = 0;
        int32_t max = 0x7FFFFFFF;
        bool readOnly = false;
    };
    struct TGetAnswer {
        uint8_t selectorCode = 0;     // 0/1 actual, 16/17 min, 32/33 max (+1 read only), 255 none
        int32_t value = 0;
    };

    void Define(uint16_t number, TParameter p) { parameters_[number] = p; }
    void DefineAction(uint16_t number, std::function<void()> action) { actions_[number] = std::move(action); }
    bool Has(uint16_t number) const { return parameters_.count(number) > 0; }
    int32_t Value(uint16_t number) const;

    TGetAnswer Get(uint16_t number, uint8_t selector) const;
    uint8_t Set(uint16_t number, uint32_t value);

private:
    std::map<uint16_t, TParameter> parameters_;
    std::map<uint16_t, std::function<void()>> actions_;
    int pendingAction_ = -1;         // the action whose first write came last
};

} // namespace kamdex::devsim
