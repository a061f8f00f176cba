#pragma once
#include <QString>

#include <vector>

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

class TBasisNSWForm;

// A program window as the compare and transfer windows list it: by its caption, and by the
// document it shows. Two windows may carry the same caption; the document tells them apart.
struct TWindowEntry {
    QString caption;
    TDocument* document = nullptr;
};

// The entries of program windows, in their order.
std::vector<TWindowEntry> WindowEntries(const std::vector<TBasisNSWForm*>& forms);

} // namespace kamdex::ui
