#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kamdex {

class TCamList;
class TQarnFilter;

// The pages of the cam operation dialog.
enum class TCamOperation { Move = 0, New = 1, Delete = 2, Periodic = 3 };

// The dialog's fields as typed, with the values every use starts from.
struct TCamOperationFields {
    std::string increments = "0";
    bool right = true;
    std::string from = "0", to = "1";
    bool angleTime = false;
    // An index into the cams; the cam count means every cam; below 0 none is chosen.
    int deleteItem = 0;
    std::string count = "1", start = "0", period = "2", duration = "1";
};

struct TCamOperationLimits {
    uint32_t positionRange = 0;
    int maxCount = 0;       // cams that may still be added
    int camCount = 0;       // cams the output has now
};

// The first problem of the page's fields, empty when OK may be pressed.
std::string CheckCamOperation(TCamOperation page, const TCamOperationFields& fields,
                              const TCamOperationLimits& limits);

// Changes the working list as the page says; the fields have passed CheckCamOperation. A new cam
// whose start another cam already holds is not added: the answer says which were left out, and is
// empty when every cam went in.
std::string ApplyCamOperation(TCamOperation page, const TCamOperationFields& fields, TCamList& list,
                       uint32_t positionRange);

// The delete page's choices: every cam as the grid writes it, without the separator, then the
// choice of all of them.
std::vector<std::string> DeleteChoices(const TCamList& list);

// Makes the selected output's cams one full cam after asking; a cam already at position 0 does not
// stop it. Answers whether the model changed.
bool SetFullCam(TQarnFilter& filter);

} // namespace kamdex
