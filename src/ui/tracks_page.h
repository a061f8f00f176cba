#pragma once
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kamdex {
class TDocument;
}

namespace kamdex::ui {

// The incremental track outputs: two output pins, the length in steps, the steps between the
// tracks and an offset. The track lists and the two step fields take input only while the length
// reads as a number above 1.
class TTracksPage : public QWidget {
    Q_OBJECT
public:
    explicit TTracksPage(QWidget* parent = nullptr);
    void SetDocument(TDocument* document);
    // Reads the five texts from the model.
    void Reload();

    QComboBox* TrackA() const { return trackA_; }
    QComboBox* TrackB() const { return trackB_; }
    QLineEdit* Length() const { return length_; }
    QLineEdit* Between() const { return between_; }
    QLineEdit* Offset() const { return offset_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* ClearButton() const { return clear_; }

private:
    void UpdateEnabled();
    void Apply();

    TDocument* document_ = nullptr;
    QComboBox* trackA_;
    QComboBox* trackB_;
    QLineEdit* length_;
    QLineEdit* between_;
    QLineEdit* offset_;
    QPushButton* apply_;
    QPushButton* clear_;
};

} // namespace kamdex::ui
