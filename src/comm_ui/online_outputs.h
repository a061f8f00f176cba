#pragma once
#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>

namespace kamdex::comm_ui {

// A row of output numbers, each drawn lit in the active colour when its output is set and grey
// when it is clear. It keeps the states of outputs 1..64 and shows First .. First + Count - 1.
class TOutputs : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOutputs = 64;

    explicit TOutputs(QWidget* parent = nullptr);

    int First() const { return first_; }
    void SetFirst(int first);
    int Count() const { return count_; }
    void SetCount(int count);
    QColor ActiveColor() const { return active_; }
    void SetActiveColor(QColor colour);
    QColor PassiveColor() const { return passive_; }
    void SetPassiveColor(QColor colour);
    bool LeadingZero() const { return leadingZero_; }
    void SetLeadingZero(bool on);

    // Output 1..64; others are ignored. A change redraws that output and is announced.
    void SetOutput(int number, bool on);
    bool Output(int number) const;
    // Outputs 1..32 from the bits of a word: bit k is output k + 1.
    void SetWord(uint32_t bits);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Changed(int number);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ColumnWidth() const;
    QRect OutputRect(int number) const;

    std::array<uint8_t, kOutputs> states_{};
    int first_ = 1;
    int count_ = 16;
    QColor active_ = Qt::red;
    QColor passive_ = QColor(0x80, 0x80, 0x80);
    bool leadingZero_ = false;
};

} // namespace kamdex::comm_ui
