/*
 * A popup grid of number cells from a minimum to a maximum within 0..255, laid out row by row.
 * Marks for each value are kept in a 256-bit set and drawn in the marked colour. The cell under
 * the mouse is drawn raised. A press and release on the same cell hides the popup and emits
 * Selected, and losing focus also hides it.
 */
#include "ui/quick_select.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace kamdex::ui {

TQuickSelect::TQuickSelect(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    SetRange(0, 0);
}

void TQuickSelect::SetRange(int minimum, int maximum)
{
    // For example, SetRange(-5, 300) gives 0..255, and a maximum below the minimum gives a single
    // number.
    minimum_ = std::clamp(minimum, 0, 255);
    maximum_ = std::clamp(maximum, minimum_, 255);
    // The cell width only grows: it is the width of the maximum's digits plus 5, so narrowing the
    // range never shrinks the cells.
    elementWidth_ = std::max(elementWidth_, fontMetrics().horizontalAdvance(QString::number(maximum_)) + 5);
    const int span = maximum_ - minimum_;
    // One number has one row, never a division by zero.
    rows_ = std::max(1, std::min(static_cast<int>(std::sqrt(span + 1.0) + 1.5), span));
    columns_ = span / rows_ + 1;
    resize(sizeHint());
    update();
}

void TQuickSelect::SetMarked(int value, bool marked)
{
    // Values outside 0..255 are ignored, but the widget still repaints.
    if (value >= 0 && value < 256)
        marked_.set(static_cast<size_t>(value), marked);
    update();
}

bool TQuickSelect::IsMarked(int value) const
{
    return value >= 0 && value < 256 && marked_.test(static_cast<size_t>(value));
}

void TQuickSelect::ClearMarks()
{
    marked_.reset();
    update();
}

void TQuickSelect::SetColours(const QColor& marked, const QColor& unmarked)
{
    markedColour_ = marked;
    unmarkedColour_ = unmarked;
    update();
}

QSize TQuickSelect::sizeHint() const
{
    // Every cell takes its size plus one gap, and one more gap closes the right and bottom edges.
    return {columns_ * (elementWidth_ + kSpacing) + kSpacing, rows_ * (elementHeight_ + kSpacing) + kSpacing};
}

QRect TQuickSelect::ElementRect(int value) const
{
    // Row-major: with minimum 10 and 4 columns, value 15 has offset 5, so it sits in column 1, row
    // 1.
    const int offset = value - minimum_;
    const int column = offset % columns_;
    const int row = offset / columns_;
    return {kSpacing + column * (elementWidth_ + kSpacing), kSpacing + row * (elementHeight_ + kSpacing),
            elementWidth_, elementHeight_};
}

int TQuickSelect::ValueAt(const QPoint& point) const
{
    // Negative coordinates are rejected first, because integer division rounds toward zero and a
    // small negative x would otherwise map to column 0.
    if (point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() / (elementWidth_ + kSpacing);
    const int row = point.y() / (elementHeight_ + kSpacing);
    if (column >= columns_ || row >= rows_)
        return -1;
    const int value = minimum_ + row * columns_ + column;
    // Points in the gap between cells, or past the last number, hit no value.
    if (value > maximum_ || !ElementRect(value).contains(point))
        return -1;
    return value;
}

void TQuickSelect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int value = minimum_; value <= maximum_; ++value) {
        const QRect r = ElementRect(value);
        // The spacing around an element draws the grid lines.
        painter.fillRect(r.adjusted(-kSpacing, -kSpacing, kSpacing, kSpacing), palette().color(QPalette::Mid));
        painter.fillRect(r, palette().color(QPalette::Base));
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = r;
        // Only the hot cell gets a raised bevel; the others show just their number.
        option.state = QStyle::State_Enabled | (value == hot_ ? QStyle::State_Raised : QStyle::State_None);
        if (value == hot_)
            style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        painter.setPen(IsMarked(value) ? markedColour_ : unmarkedColour_);
        painter.drawText(r, Qt::AlignCenter, QString::number(value));
    }
}

void TQuickSelect::mouseMoveEvent(QMouseEvent* event)
{
    // Hover tracking works without a pressed button because the constructor turns on mouse
    // tracking.
    const int value = ValueAt(event->position().toPoint());
    if (value != hot_) {
        hot_ = value;
        update();
    }
}

void TQuickSelect::mousePressEvent(QMouseEvent* event)
{
    pressed_ = ValueAt(event->position().toPoint());
}

void TQuickSelect::mouseReleaseEvent(QMouseEvent* event)
{
    const int value = ValueAt(event->position().toPoint());
    // The pick counts only if the press and the release land on the same cell, so dragging off a
    // cell cancels it.
    const bool picked = value >= 0 && value == pressed_;
    pressed_ = -1;
    if (!picked)
        return;
    // The popup is hidden before the signal is emitted.
    hide();
    emit Selected(value);
}

void TQuickSelect::leaveEvent(QEvent*)
{
    hot_ = -1;
    update();
}

void TQuickSelect::focusOutEvent(QFocusEvent*)
{
    // The popup closes when it loses focus, which it can hold because the constructor gives it a
    // strong focus policy.
    hide();
}

} // namespace kamdex::ui
