#pragma once
#include "base/user_interaction.h"
#include "image/device_table.h"
#include "image/eerom.h"
#include "image/qarn_filter.h"

#include <functional>
#include <memory>

namespace kamdex {

// Creates a model filter with the capacity of its device table row.
using TFilterCreator = std::function<std::unique_ptr<TQarnFilter>(int programs, int outputs)>;

// Model filters of the device layer make their classes known once at start-up. The base-format
// classes of this layer are known from the start.
void RegisterFilterClass(FilterClass filterClass, TFilterCreator creator);
bool IsFilterClassRegistered(FilterClass filterClass);

// The only way filters come into being.
class TFilterTool {
public:
    // A filter of the row's class with the row's capacity. A row whose class is not known yet
    // gets the default filter with the row's capacity, which keeps the image bytes as they are.
    // Rows of supported devices without a class raise the standard-filter message; any other
    // row gets the default filter with 64 programs and 64 outputs.
    static std::unique_ptr<TQarnFilter> FilterFromType(int deviceIndex);

    // The filter for an image by its type code: when FilterFromType raises, the message is shown
    // and the default filter (64 x 64, keeping the image bytes) is taken. The filter takes the
    // image and turns it into the model, asking `ui`, which must outlive the filter.
    static std::unique_ptr<TQarnFilter> FilterFromImage(std::unique_ptr<TEEROM> image, IUserInteraction& ui);
};

} // namespace kamdex
