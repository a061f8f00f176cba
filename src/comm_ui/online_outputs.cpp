/*
 * Draws up to 64 on/off outputs as columns of digits, each as wide as a 'w' in the widget's font,
 * the tens digit above the ones digit, in the active or passive colour. The states live in states_
 * and change only through SetOutput, which repaints just that output's column and emits Changed;
 * SetWord feeds outputs 1..32 from a word's bits. First and Count choose the outputs shown and,
 * with the font, set the size hint.
 */
#include "comm_ui/online_outputs.h"

#include <QPaintEvent>
#include <QPainter>

namespace kamdex::comm_ui {

TOutputs::TOutputs(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    resize(132, 27);
}

void TOutputs::SetFirst(int first)
{
    first_ = first;
    updateGeometry();
    update();
}

void TOutputs::SetCount(int count)
{
    count_ = count;
    updateGeometry();
    update();
}

void TOutputs::SetActiveColor(QColor colour)
{
    active_ = colour;
    update();
}

void TOutputs::SetPassiveColor(QColor colour)
{
    passive_ = colour;
    update();
}

void TOutputs::SetLeadingZero(bool on)
{
    leadingZero_ = on;
    update();
}

void TOutputs::SetOutput(int number, bool on)
{
    if (number < 1 || number > kOutputs)
        return;
    uint8_t& state = states_[static_cast<size_t>(number - 1)];
    // An unchanged state returns here, so SetWord over 32 outputs emits Changed only for those
    // that flip.
    if (state == static_cast<uint8_t>(on))
        return;
    state = static_cast<uint8_t>(on);
    update(OutputRect(number));
    emit Changed(number);
}

bool TOutputs::Output(int number) const
{
    return number >= 1 && number <= kOutputs && states_[static_cast<size_t>(number - 1)] != 0;
}

void TOutputs::SetWord(uint32_t bits)
{
    for (int k = 0; k < 32; ++k)
        SetOutput(k + 1, (bits >> k) & 1);
}

int TOutputs::ColumnWidth() const
{
    return fontMetrics().horizontalAdvance(QLatin1Char('w'));
}

QRect TOutputs::OutputRect(int number) const
{
    // Columns are placed relative to First: with First 33, output 33 sits at x 0 and output 34 one
    // column to the right.
    return {(number - first_) * ColumnWidth(), 0, ColumnWidth(), height()};
}

QSize TOutputs::sizeHint() const
{
    return {count_ * ColumnWidth() + 2, 2 * fontMetrics().height() + 1};
}

void TOutputs::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    const int lineHeight = fontMetrics().height();
    const int width = ColumnWidth();
    for (int p = first_; p < first_ + count_; ++p) {
        const QRect cell = OutputRect(p);
        if (!cell.intersects(event->rect()))
            continue;
        painter.setPen(Output(p) ? active_ : passive_);
        // The ones digit sits one line below the tens digit, so two-digit numbers stand upright.
        const QRect tens(cell.left(), 0, width, lineHeight);
        const QRect ones(cell.left(), lineHeight, width, lineHeight);
        // Without the leading zero, outputs 1..9 show only a ones digit; with it, output 7 shows 0
        // above 7.
        if (leadingZero_ || p >= 10)
            painter.drawText(tens, Qt::AlignCenter, QString::number((p / 10) % 10));
        painter.drawText(ones, Qt::AlignCenter, QString::number(p % 10));
    }
}

} // namespace kamdex::comm_ui
