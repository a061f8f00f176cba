/*
 * Draws the device picture in fixed logical units stretched over the whole window, and maps mouse
 * presses back to module numbers. Module 0 is the base unit: a wide housing from 1 to 52 with four
 * slots. Each further module m gets a housing from 13m+39 to 13m+53 with one slot. SetModuleCount
 * sets the logical width, which also becomes the window width, and ModuleAt reverses the same
 * scaling. Shared keeps a single view for the whole program.
 */
#include "ui/module_view.h"

#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QMouseEvent>
#include <QPainter>

namespace kamdex::ui {

namespace {

const QColor kSelectedHousing(208, 255, 208);
const QColor kHousing(0, 255, 0);
const QColor kOutline(0, 128, 0);
const QColor kDisplay(0, 0, 255);
const QColor kLamp(0, 255, 0);
const QColor kTerminal(0, 128, 0);

constexpr int kModuleWidth = 13;
constexpr int kBaseWidth = 42;          // logical units beside the modules' own

QRectF Box(double left, double top, double right, double bottom)
{
    return {left, top, right - left, bottom - top};
}

void Use(QPainter& p, const QColor& colour)
{
    // A cosmetic pen stays one pixel wide however unevenly the window scales x and y.
    QPen pen(colour);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(colour);
}

// A housing from `left` to `right` with its four bands.
void DrawHousing(QPainter& p, int left, int right, bool selected)
{
    QPen pen(kOutline);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(selected ? kSelectedHousing : kHousing);
    p.drawRect(Box(left, 1, right, 121));
    for (const auto& [top, bottom] : {std::pair{3, 4}, {6, 8}, {34, 39}, {116, 118}})
        p.drawRect(Box(left, top, right, bottom));
}

// The display, lamps and terminals of one slot, `x0` its left edge.
void DrawSlot(QPainter& p, int x0)
{
    Use(p, kDisplay);
    p.drawRect(Box(x0 + 4, 11, x0 + 12, 28));
    Use(p, kLamp);
    // Lamp positions are offsets from x0 plus their top edge; each lamp is 2 units across.
    for (const auto& [x, y] : {std::pair{7, 12}, {5, 16}, {5, 22}, {9, 19}, {9, 25}})
        p.drawEllipse(Box(x0 + x, y, x0 + x + 2, y + 2));
    Use(p, kTerminal);
    p.drawEllipse(Box(x0 + 4, 53, x0 + 7, 57));
    p.drawEllipse(Box(x0 + 8, 53, x0 + 11, 57));
    for (int r = 0; r < 3; ++r) {
        const int y0 = 17 * r;
        p.drawRect(Box(x0 + 5, y0 + 50, x0 + 7, y0 + 52));
        p.drawRect(Box(x0 + 8, y0 + 50, x0 + 10, y0 + 52));
        p.drawEllipse(Box(x0 + 4, y0 + 70, x0 + 7, y0 + 73));
        p.drawEllipse(Box(x0 + 8, y0 + 70, x0 + 11, y0 + 73));
    }
    p.drawRect(Box(x0 + 5, 101, x0 + 7, 103));
    p.drawRect(Box(x0 + 8, 101, x0 + 10, 103));
}

} // namespace

TQ2000Grafik::TQ2000Grafik(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(Q(kModuleViewCaption));
    setAccessibleName(Q(kModuleViewCaption));
    resize(extentX_, kWindowHeight);
}

TQ2000Grafik* TQ2000Grafik::Shared(QWidget* top)
{
    // The QPointer turns null when the view is destroyed, e.g. with its parent, so the next call
    // with a top window makes a new view.
    static QPointer<TQ2000Grafik> view;
    if (!view && top)
        view = new TQ2000Grafik(top);
    return view;
}

void TQ2000Grafik::SetModuleCount(int count)
{
    moduleCount_ = count;
    // One logical unit per pixel at first: four modules give 4 * 14 + 42 = 98 units and a window
    // 98 pixels wide.
    extentX_ = count * (kModuleWidth + 1) + kBaseWidth;
    resize(extentX_, kWindowHeight);
    update();
}

void TQ2000Grafik::SetSelectedModule(int module)
{
    selected_ = module;
    update();
}

void TQ2000Grafik::showEvent(QShowEvent* event)
{
    // Only the width is reset to the extent; the current height is kept.
    resize(extentX_, height());
    QWidget::showEvent(event);
}

void TQ2000Grafik::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Logical units stretched onto the whole window, independently in x and y.
    p.setWindow(0, 0, extentX_, kLogicalHeight);
    p.setViewport(rect());
    Use(p, Qt::white);
    p.drawRect(0, 0, extentX_, kLogicalHeight);
    for (int m = 0; m < moduleCount_; ++m) {
        // Module 0 draws its slots at x 0, 13, 26 and 39. Module 1 starts its housing at 52, where
        // the base housing ends, and has its slot at 51.
        if (m == 0) {
            DrawHousing(p, 1, 52, selected_ == 0);
            for (int s = 0; s < 4; ++s)
                DrawSlot(p, kModuleWidth * s);
        } else {
            const int b = kModuleWidth * m + 39;
            DrawHousing(p, b, b + 14, selected_ == m);
            DrawSlot(p, b - 1);
        }
    }
}

int TQ2000Grafik::ModuleAt(QPoint point, Qt::MouseButton button) const
{
    // Any button but the left picks the base unit, wherever the press lands.
    if (button != Qt::LeftButton)
        return 0;
    if (width() <= 0 || height() <= 0)
        return -1;
    // Window pixels are scaled back to logical units: with an extent of 84 in a window 168 wide, x
    // 130 gives 65.
    const int lx = point.x() * extentX_ / width();
    const int ly = point.y() * kLogicalHeight / height();
    if (ly > 121 || lx > extentX_)
        return -1;
    // Every point of the base unit gives module 0.
    const int m = std::max(lx / kModuleWidth - 3, 0);
    return m < moduleCount_ ? m : -1;
}

void TQ2000Grafik::mousePressEvent(QMouseEvent* event)
{
    const int m = ModuleAt(event->position().toPoint(), event->button());
    // A click beside every module keeps the selection; another button only ever picks the base
    // unit, and not again when it is already picked.
    if (m < 0 || (event->button() != Qt::LeftButton && m == selected_))
        return;
    SetSelectedModule(m);
    // The selection is set first, so the handler already sees SelectedModule() equal to m.
    if (OnModuleSelect)
        OnModuleSelect(m);
}

} // namespace kamdex::ui
