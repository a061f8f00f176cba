#pragma once
#include "image/eerom.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kamdex::devsim {

// A cam: the output is on from `on` up to (not including) `off`; a cam whose off lies below its
// on wraps over the end of the cycle.
struct TSimCam {
    uint32_t on = 0;
    uint32_t off = 0;
};

// What a simulated controller knows of its memory: the cams by program and output, the output
// names and dead times, and the number of positions of a turn. Read from an image through the
// model filter of its type, as the program itself reads a document.
class TSimModel {
public:
    TSimModel() = default;
    // `rpm` turns the time of an angle-time cam into positions.
    static TSimModel FromImage(const TEEROM& image, int rpm);

    void Add(int program, int output, TSimCam cam);
    void ClearCams() { cams_.clear(); }
    // Whether the output is on at the position in the program.
    bool IsOn(int program, int output, uint32_t position) const;
    // Output states from output 1 on, one bit each (bit 0 of byte 0 is output 1).
    std::vector<uint8_t> OutputBytes(int program, int outputs, uint32_t position) const;
    int CamCount(int program, int output) const;
    int TotalCams() const;
    // The first cam whose on point lies above `point` (the first of all for FIRST_CAM), or the
    // last below it (the last of all); with its number (1 = the output's first cam).
    std::optional<std::pair<TSimCam, int>> Next(int program, int output, uint32_t point, bool first) const;
    std::optional<std::pair<TSimCam, int>> Back(int program, int output, uint32_t point, bool first) const;

    // Positions of a turn: the model's position range, 360 without an image.
    uint32_t Range() const { return range_; }
    // The output's name, "A<n>" when it has none.
    std::string Name(int output) const;
    // On and off dead time in tenths of milliseconds.
    std::pair<uint32_t, uint32_t> DeadTimes(int program, int output) const;

private:
    const std::vector<TSimCam>* Of(int program, int output) const;

    std::map<std::pair<int, int>, std::vector<TSimCam>> cams_;
    std::map<int, std::string> names_;
    std::map<std::pair<int, int>, std::pair<uint32_t, uint32_t>> deadTimes_;
    uint32_t range_ = 360;
};

} // namespace kamdex::devsim
