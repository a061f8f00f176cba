/*
 * Pure functions behind the graphic's Ctrl+drag editing. GrabCam decides at the press what is
 * held. DraggedCam recomputes the whole cam at each move from the original cam and the offset
 * since the press. CanPlaceCam and PlaceCam check and apply each result. Unfolded positions can
 * run past the cycle and are folded into 0 through range - 1; NextCamDragMergeKey gives each drag
 * its own key.
 */
#include "ui/cam_graphic_editing.h"

#include "model/cam_list.h"
#include "document/cam_graphic_bands.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace kamdex::ui {

namespace {
int64_t Fold(int64_t p, int32_t range)
{
    // Needs a range of at least 1. With range 360, -10 folds to 350 and 725 folds to 5.
    return ((p % range) + range) % range;
}

// The distance between two positions of the cycle, either way round.
int64_t CycleDistance(int64_t a, int64_t b, int32_t range)
{
    const int64_t d = Fold(a - b, range);
    // For 350 and 10 on a range of 360, d is 340 and the result is 20.
    return std::min(d, range - d);
}

const TCam* FindCam(const TCamList& cams, const TCam& cam)
{
    const auto& all = cams.Cams();
    const auto at = std::find(all.begin(), all.end(), cam);
    return at == all.end() ? nullptr : &*at;
}
} // namespace

TCamDrag GrabCam(const TCamList& cams, int64_t position, int64_t tolerance, int32_t range)
{
    TCamDrag drag;
    drag.pressPosition = position;
    if (range < 1)
        return drag;
    const int64_t p = Fold(position, range);
    // nearest starts just above the tolerance, so only edges within it can be taken.
    int64_t nearest = tolerance + 1;
    for (const TCam& cam : cams.Cams()) {
        if (cam.IsAngleTime()) {
            const int64_t d = Fold(p - cam.On, range);
            // A press on an angle-time cam's on, or up to max(1, tolerance) counts after it, holds
            // its body, but only while no edge within tolerance has been found yet.
            if (d <= std::max<int64_t>(1, tolerance) && nearest > tolerance) {
                drag.grip = TCamGrip::Body;
                drag.original = cam;
            }
            continue;
        }
        // Edges first: the nearest edge wins over any band's inside.
        for (const auto& [edge, grip] : {std::pair{int64_t{cam.On}, TCamGrip::On}, std::pair{int64_t{cam.Off}, TCamGrip::Off}}) {
            const int64_t d = CycleDistance(p, edge, range);
            // A strictly nearer edge wins; on a tie the edge found first stays.
            if (d <= tolerance && d < nearest) {
                nearest = d;
                drag.grip = grip;
                drag.original = cam;
            }
        }
        // A band's inside counts only while nothing is held yet, though a later cam's edge within
        // tolerance still takes over.
        if (nearest > tolerance && drag.grip == TCamGrip::New) {
            for (const TCamSpan& span : CamSpans(cam, range))
                if (p >= span.from && p < span.to) {
                    drag.grip = TCamGrip::Body;
                    drag.original = cam;
                }
        }
    }
    if (drag.grip != TCamGrip::New)
        drag.current = drag.original;
    return drag;
}

std::optional<TCam> DraggedCam(const TCamDrag& drag, int64_t now, int32_t range)
{
    if (range < 1)
        return std::nullopt;
    // With press 350, now 370 and range 360, delta is 20, so an on of 355 folds to 15.
    const int64_t delta = now - drag.pressPosition;
    TCam cam = drag.original;
    switch (drag.grip) {
    case TCamGrip::On:
        cam.On = static_cast<uint32_t>(Fold(cam.On + delta, range));
        break;
    case TCamGrip::Off:
        cam.Off = static_cast<uint32_t>(Fold(cam.Off + delta, range));
        break;
    case TCamGrip::Body:
        cam.On = static_cast<uint32_t>(Fold(cam.On + delta, range));
        // An angle-time cam moves only its on.
        if (!cam.IsAngleTime())
            cam.Off = static_cast<uint32_t>(Fold(cam.Off + delta, range));
        break;
    case TCamGrip::New: {
        // Drawn either way, the cam covers the same stretch.
        const int64_t from = std::min(drag.pressPosition, now);
        const int64_t to = std::max(drag.pressPosition, now);
        if (to - from >= range)
            return std::nullopt;
        cam = TCam(static_cast<uint32_t>(Fold(from, range)), static_cast<uint32_t>(Fold(to, range)));
        break;
    }
    }
    // An angle-angle cam with equal on and off is no cam.
    if (!cam.IsAngleTime() && cam.On == cam.Off)
        return std::nullopt;
    return cam;
}

bool CanPlaceCam(const TCamList& cams, const TCam& cam, const std::optional<TCam>& replaced)
{
    // For an angle-time cam only its on is checked against MaxPosition.
    if (cam.On > cams.MaxPosition() || (!cam.IsAngleTime() && cam.Off > cams.MaxPosition()))
        return false;
    for (const TCam& other : cams.Cams())
        if (other.On == cam.On && !(replaced && other == *replaced))
            return false;
    return true;
}

void PlaceCam(TCamList& cams, const std::optional<TCam>& replaced, const TCam& cam)
{
    if (replaced) {
        // The old cam is deleted only if an equal cam is still found; AddCam runs in either case.
        if (const TCam* old = FindCam(cams, *replaced))
            cams.DeleteCam(old);
    }
    cams.AddCam(cam);
}

int NextCamDragMergeKey()
{
    // Well away from the small keys other edits use (the comment takes 1).
    static std::atomic<int> next{0x43440000};
    int key = next.fetch_add(1);
    // Once the counter wraps through negative values, any key at or below 1 restarts the sequence.
    if (key <= 1) {
        next = 0x43440000;
        key = next.fetch_add(1);
    }
    return key;
}

} // namespace kamdex::ui
