#pragma once
#include "document/analog_points.h"

#include <QTableWidget>

#include <string>
#include <vector>

namespace kamdex {
class IUserInteraction;
}

namespace kamdex::ui {

// The analog table: row 0 the increments, row 1 the values, one column per point. An empty list
// shows one spare column; otherwise the user opens a spare column with the right arrow after the
// last point, and what he types into it becomes a new point once it differs from "0=0". A cell
// commits on Enter or when it loses focus; Escape restores it.
class TAnalogGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TAnalogGrid(QWidget* parent = nullptr);
    // Where the delete question is asked.
    void SetUserInteraction(IUserInteraction* ui) { ui_ = ui; }

    const std::vector<std::string>& Values() const { return values_; }
    // Shows a list; no signal.
    void SetValues(const std::vector<std::string>& values);
    void SetLimits(const TAnalogLimits& limits) { limits_ = limits; }
    void SetRowLabels(const QString& increment, const QString& value);
    bool HasSpareColumn() const { return columnCount() > static_cast<int>(values_.size()); }

    // Asks before removing the point of `column`; the spare column holds none.
    void DeleteColumn(int column);
    void Sort();

signals:
    // A typed number was (false) or was not (true) within its limits.
    void Typed(bool outOfRange);
    // The user changed the list.
    void ValuesEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CellCommitted(QTableWidgetItem* item);
    void Fill(int columns);
    void Change(std::vector<std::string> values);

    IUserInteraction* ui_ = nullptr;
    std::vector<std::string> values_;
    TAnalogLimits limits_;
    bool filling_ = false;
};

} // namespace kamdex::ui
