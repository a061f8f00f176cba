#pragma once
#include <QColor>
#include <QWidget>

#include <bitset>

namespace kamdex::ui {

// A field of numbered elements Minimum .. Maximum in rows and columns, filled row by row, that picks
// a number with the mouse. Marked numbers are drawn in the marked colour, the others in the
// unmarked one. Picking (press and release on the same element) reports the number and hides the
// field; so does losing the focus.
class TQuickSelect : public QWidget {
    Q_OBJECT
public:
    explicit TQuickSelect(QWidget* parent = nullptr);

    // Lays the field out for the range: rows := trunc(√n + 1.5) for n numbers, at most n - 1 and at
    // least one; columns := (n - 1) div rows + 1.
    void SetRange(int minimum, int maximum);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    void SetMarked(int value, bool marked);
    bool IsMarked(int value) const;
    void ClearMarks();
    void SetColours(const QColor& marked, const QColor& unmarked);

    // The element's rectangle, and the number under a point (-1 for none: spacing or beyond the range).
    QRect ElementRect(int value) const;
    int ValueAt(const QPoint& point) const;
    QSize sizeHint() const override;

signals:
    void Selected(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static constexpr int kSpacing = 1;

    int minimum_ = 0;
    int maximum_ = 0;
    int rows_ = 1;
    int columns_ = 1;
    int elementWidth_ = 30;
    int elementHeight_ = 24;
    int hot_ = -1;
    int pressed_ = -1;
    std::bitset<256> marked_;
    QColor markedColour_ = Qt::black;
    QColor unmarkedColour_ = Qt::gray;
};

} // namespace kamdex::ui
