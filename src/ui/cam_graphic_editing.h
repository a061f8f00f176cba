#pragma once
#include "model/cam.h"

#include <cstdint>
#include <optional>

namespace kamdex {
class TCamList;
}

namespace kamdex::ui {

// What a Ctrl+drag on a band row takes hold of.
enum class TCamGrip { On, Off, Body, New };

// One Ctrl+drag over an output's row: which cam it holds and how, and the cam as the model has it
// now. All the drag's edits share one merge key, so the whole drag is one undo step.
struct TCamDrag {
    int program = 0;
    int output = 0;
    TCamGrip grip = TCamGrip::New;
    TCam original;                  // the cam held when the drag began
    std::optional<TCam> current;    // the cam the drag has put into the model
    int64_t pressPosition = 0;      // unfolded position of the press
    int mergeKey = 0;
};

// What a press at `position` of the cycle grabs: an angle-angle cam's on or off edge within
// `tolerance` counts, the inside of a band or an angle-time marker, or empty space (a new cam).
TCamDrag GrabCam(const TCamList& cams, int64_t position, int64_t tolerance, int32_t range);

// The cam the drag gives when the mouse has reached unfolded position `now`; none where it would
// not be a cam (on equal to off, a new cam over a whole cycle).
std::optional<TCam> DraggedCam(const TCamDrag& drag, int64_t now, int32_t range);

// Whether `cams` can take `cam` in place of `replaced`: its positions within the list's range and
// no other cam starting at the same on.
bool CanPlaceCam(const TCamList& cams, const TCam& cam, const std::optional<TCam>& replaced);
// Puts `cam` in place of `replaced` (when the list still has it).
void PlaceCam(TCamList& cams, const std::optional<TCam>& replaced, const TCam& cam);

// A merge key no other drag and no other kind of edit uses.
int NextCamDragMergeKey();

} // namespace kamdex::ui
