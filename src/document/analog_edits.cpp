/*
 * Writes an analog output's points into the model through the document's undoable Edit, skipping
 * the edit when the lines are unchanged.
 */
#include "document/analog_edits.h"

#include "document/document.h"

namespace kamdex {

bool StoreAnalogValues(TDocument& document, int output, const std::vector<std::string>& lines)
{
    if (document.Filter().AnalogValues(output) == lines)
        return false;
    document.Edit(TDocumentChange::Data, [&](TQarnFilter& f) { f.SetAnalogValues(output, lines); });
    return true;
}

} // namespace kamdex
