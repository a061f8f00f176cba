#pragma once
#include <QWidget>

#include <functional>

namespace kamdex::print {

class TQarnPrinter;
struct TPageGeometry;

// The paper of the preview: white, its unprintable rims hatched grey, the layout area framed in
// green, and the page of the report drawn at the paper's scale.
class TPreviewPage : public QWidget {
    Q_OBJECT
public:
    TPreviewPage(const TQarnPrinter& engine, QWidget* parent = nullptr);

    void Show(const TPageGeometry* geometry, int page);
    // The scale in device pixels per tenth of a millimetre.
    double ScaleX() const;
    double ScaleY() const;

signals:
    // The mouse is at (x, y) tenths of a millimetre from the paper's corner.
    void MouseAt(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const TQarnPrinter& engine_;
    const TPageGeometry* geometry_ = nullptr;
    int page_ = 0;
};

} // namespace kamdex::print
