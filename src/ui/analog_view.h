#pragma once
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace kamdex::ui {

// A read-only drawing of one analog output's points: a red polyline through the points in
// increment order, optionally with a green line under every point.
class TAnaOut : public QWidget {
    Q_OBJECT
public:
    explicit TAnaOut(QWidget* parent = nullptr);

    const std::vector<std::string>& Values() const { return values_; }
    void SetValues(const std::vector<std::string>& values);
    // Increments across the width: the model's position range, which may exceed 16 bits.
    int64_t Resolution() const { return resolution_; }
    void SetResolution(int64_t resolution);
    void SetValueRange(int64_t minValue, int64_t maxValue);
    bool BaseLines() const { return baseLines_; }
    void SetBaseLines(bool on);
    void SetFramed(bool framed);

    static constexpr QRgb kCurveColour = qRgb(255, 0, 0);
    static constexpr QRgb kBaseLineColour = qRgb(0, 255, 0);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<std::string> values_;
    int64_t resolution_ = 360;
    int64_t minValue_ = 0;
    int64_t maxValue_ = 10000;
    bool baseLines_ = false;
    bool framed_ = false;
};

} // namespace kamdex::ui
