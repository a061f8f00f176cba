#pragma once
#include "image/eerom.h"

#include <optional>

namespace kamdex {

// Where a device's memory, read back after a download, first differs from the image written.
struct TImageDifference {
    int module = 0;
    int address = 0;
    int written = -1;   // the byte written there; −1 beyond what was written
    int read = -1;      // the byte read back; −1 beyond what the device gave
};

// How many bytes of module `m` a download sends: the simple protocol sends module 0 up to its
// Size, the module protocol every module up to its RealUsedSize.
inline int WrittenLength(const TEEROM& image, int module, bool allModules)
{
    const TEEROMData& data = image.Module(module);
    return allModules ? data.RealUsedSize : data.Size;
}

// Compares what a download wrote with what an upload read back: every byte of every module
// written, and the lengths. A device holding less, more, or other bytes differs; modules beyond
// those written differ only when the module protocol wrote them all.
inline std::optional<TImageDifference> FirstDifference(const TEEROM& written, const TEEROM& read, bool allModules)
{
    const int modules = allModules ? std::max(written.ModuleCount(), read.ModuleCount()) : 1;
    for (int m = 0; m < modules; ++m) {
        const int writtenLength = m < written.ModuleCount() ? WrittenLength(written, m, allModules) : 0;
        const int readLength = m < read.ModuleCount() ? read.Module(m).Size : 0;
        const int common = std::min(writtenLength, readLength);
        for (int a = 0; a < common; ++a) {
            const uint8_t w = written.Module(m).Data[static_cast<size_t>(a)];
            const uint8_t r = read.Module(m).Data[static_cast<size_t>(a)];
            if (w != r)
                return TImageDifference{m, a, w, r};
        }
        if (writtenLength != readLength)
            return TImageDifference{m, common,
                                    common < writtenLength ? written.Module(m).Data[static_cast<size_t>(common)] : -1,
                                    common < readLength ? read.Module(m).Data[static_cast<size_t>(common)] : -1};
    }
    return std::nullopt;
}

} // namespace kamdex
