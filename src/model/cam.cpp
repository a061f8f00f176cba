/*
 * Builds a cam and keeps its kind and notation in step: an angle-angle cam is written on-off, and
 * an angle-time cam on#time.
 */
#include "model/cam.h"

#include "base/error.h"
#include "model/texts.h"

#include <string>

namespace kamdex {

TCam::TCam(uint32_t on, uint32_t off, uint8_t kind) : On(on), Off(off)
{
    SetCamKind(kind);
}

void TCam::SetCamKind(int kind)
{
    if (kind == Kind)
        return;
    if (kind != kCamAngleAngle && kind != kCamAngleTime)
        throw KamdexError(std::string(kInvalidCamKind));
    Kind = static_cast<uint8_t>(kind);
    Notation = kind == kCamAngleAngle ? kNotationOnOff : kNotationOnTime;
}

} // namespace kamdex
