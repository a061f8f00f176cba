#pragma once
#include "image/eerom.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kamdex::devsim {

// A cam: the output is on from `on` up to (not including) `off`; a cam whose off lies below its
// on wraps over the end of the cycle.
struct TSimCam {
    uint32_t on = 0;
    uint32_t off = 0;
};

// The cams of a simulated controller by program and output, and what they switch.
class TSimCams {
public:
    // The cams of an image's record area in the base record format; dead-time records (on equal
    // to off) and empty records are left out.
    static TSimCams FromImage(const TEEROM& image);

    void Add(int program, int output, TSimCam cam);
    // Whether the output is on at the position in the program.
    bool IsOn(int program, int output, uint32_t position) const;
    // Output states from output 1 on, one bit each (bit 0 of byte 0 is output 1).
    std::vector<uint8_t> OutputBytes(int program, int outputs, uint32_t position) const;
    int CamCount(int program, int output) const;
    // The first cam whose on point lies above `point` (any, for the FIRST_CAM point), or the
    // last below it; with its number (1 = the first cam of the output).
    std::optional<std::pair<TSimCam, int>> Next(int program, int output, uint32_t point, bool first) const;
    std::optional<std::pair<TSimCam, int>> Back(int program, int output, uint32_t point, bool first) const;
    uint32_t LargestValue() const;

private:
    const std::vector<TSimCam>* Of(int program, int output) const;
    std::map<std::pair<int, int>, std::vector<TSimCam>> cams_;
};

} // namespace kamdex::devsim
