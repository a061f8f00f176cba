#pragma once
#include "model/base_nsw.h"

#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

// Adds the cams and analog values of the selected output. Every output, however it comes into
// being, reports a change of its cam list as a usage change.
class TNockenNSW : public TBaseNSW {
public:
    using TBaseNSW::TBaseNSW;

    // The cam list of the selected output, or none while that output was never used.
    TCamList* CurrentCamList();
    const TCamList* CurrentCamList() const;
    std::string GetCamText() const;
    // Parses the text into the selected output's cam list; does nothing on an input.
    void SetCamText(std::string_view text);
    void AddCamToCurrentOutput(const TCam& cam);

    // The analog value lines of an output of the selected program; empty for an output that does
    // not exist. Setting replaces them.
    const std::vector<std::string>& AnalogValues(int output);
    void SetAnalogValues(int output, const std::vector<std::string>& lines);

protected:
    void OutputCamsChanged() override;
};

} // namespace kamdex
