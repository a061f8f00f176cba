#pragma once
#include <string>
#include <vector>

namespace kamdex {

class TDocument;

// Stores the points of an analog output of the selected program as one undo step, only when they
// differ from what the model holds: looking at a curve never marks the document modified. True
// when the model changed.
bool StoreAnalogValues(TDocument& document, int output, const std::vector<std::string>& lines);

} // namespace kamdex
