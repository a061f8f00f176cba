/*
 * Draws one analog output as a read-only curve. Each setter stores its value and schedules a
 * repaint. paintEvent turns the string values into points with CurvePoints and maps increments and
 * values to pixels through TAnalogScale. A left release inside the widget emits Clicked.
 */
#include "ui/analog_view.h"

#include "document/analog_curve.h"

#include <QMouseEvent>
#include <QPainter>

namespace kamdex::ui {

TAnaOut::TAnaOut(QWidget* parent) : QWidget(parent)
{
    resize(100, 30);
    setCursor(Qt::CrossCursor);
}

void TAnaOut::SetValues(const std::vector<std::string>& values)
{
    values_ = values;
    update();
}

void TAnaOut::SetResolution(int64_t resolution)
{
    resolution_ = resolution;
    update();
}

void TAnaOut::SetValueRange(int64_t minValue, int64_t maxValue)
{
    minValue_ = minValue;
    maxValue_ = maxValue;
    update();
}

void TAnaOut::SetBaseLines(bool on)
{
    baseLines_ = on;
    update();
}

void TAnaOut::SetFramed(bool framed)
{
    framed_ = framed;
    update();
}

void TAnaOut::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The frame is drawn on the last pixel column and row, hence width and height minus one.
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (framed_) {
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, right, bottom);
    }

    const TAnalogScale scale(width(), height(), resolution_, minValue_, maxValue_);
    const std::vector<TAnalogPoint> points = CurvePoints(values_, resolution_);
    const QPen curvePen{QColor(kCurveColour)};
    const QPen basePen{QColor(kBaseLineColour)};
    // The curve starts at increment 0 with value 1 and, after the last point, runs to the end of
    // the resolution at value 1 again.
    QPoint pen(scale.X(0), scale.Y(1));
    for (const TAnalogPoint& p : points) {
        const QPoint to(scale.X(p.increment), scale.Y(p.value));
        painter.setPen(curvePen);
        painter.drawLine(pen, to);
        if (baseLines_) {
            painter.setPen(basePen);
            // Each base line rises from value 0 to its point.
            painter.drawLine(QPoint(to.x(), scale.Y(0)), to);
        }
        pen = to;
    }
    painter.setPen(curvePen);
    painter.drawLine(pen, QPoint(scale.X(resolution_), scale.Y(1)));
}

void TAnaOut::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release still inside the widget counts, so a press dragged off the widget emits
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace kamdex::ui
