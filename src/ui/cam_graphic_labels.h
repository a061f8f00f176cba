#pragma once
#include <QString>

#include <string>
#include <vector>

namespace kamdex {
class TQarnBasisFilter;
}

namespace kamdex::ui {

// The names the graphic writes at the left of its band rows: in the models whose rows are the pins
// of one device (single-module I/O-mapped models, and the kind with incremental tracks) each pin's
// name, and for the two pins of the incremental tracks "Inkremental-Spur A" and "Inkremental-Spur
// B". Other models name no row. Made once per paint: the track setting is read once.
class TPinLabels {
public:
    explicit TPinLabels(const TQarnBasisFilter& filter);
    QString Of(int output) const;

private:
    const TQarnBasisFilter& filter_;
    bool named_ = false;
    std::vector<std::string> tracks_;
};

} // namespace kamdex::ui
