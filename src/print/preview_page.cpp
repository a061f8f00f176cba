/*
 * A widget that paints a report page as paper: a white ground, grey-hatched rims, a green frame
 * around the layout area, then the engine's drawing of the page at widget pixels per tenth of a
 * millimetre. Show picks the geometry and the page and repaints. Mouse moves are turned back into
 * tenths and emitted.
 */
#include "print/preview_page.h"

#include "print/page_geometry.h"
#include "print/qarn_printer.h"

#include <QMouseEvent>
#include <QPainter>

namespace kamdex::print {

TPreviewPage::TPreviewPage(const TQarnPrinter& engine, QWidget* parent) : QWidget(parent), engine_(engine)
{
    // With tracking on, moves are reported even when no button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewPage::Show(const TPageGeometry* geometry, int page)
{
    // The geometry is only pointed to, so it must outlive its use here.
    geometry_ = geometry;
    page_ = page;
    update();
}

double TPreviewPage::ScaleX() const
{
    // Each axis is scaled on its own, so a widget not shaped like the page stretches the page. The
    // scale is 0 when there is nothing to show.
    return geometry_ && geometry_->pageWidth > 0 ? static_cast<double>(width()) / geometry_->pageWidth : 0;
}

double TPreviewPage::ScaleY() const
{
    return geometry_ && geometry_->pageHeight > 0 ? static_cast<double>(height()) / geometry_->pageHeight : 0;
}

void TPreviewPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!geometry_)
        return;
    const TPageGeometry& g = *geometry_;
    const double sx = ScaleX();
    const double sy = ScaleY();
    const auto x = [sx](int tenths) { return static_cast<int>(tenths * sx); };
    const auto y = [sy](int tenths) { return static_cast<int>(tenths * sy); };
    const QBrush hatch(QColor(0xC0C0C0), Qt::DiagCrossPattern);
    painter.fillRect(QRect(0, 0, x(g.rimLeft), height()), hatch);
    painter.fillRect(QRect(width() - x(g.rimRight), 0, x(g.rimRight), height()), hatch);
    painter.fillRect(QRect(0, 0, width(), y(g.rimTop)), hatch);
    painter.fillRect(QRect(0, height() - y(g.rimBottom), width(), y(g.rimBottom)), hatch);
    painter.setPen(QColor(0x00FF00));
    painter.drawRect(QRect(x(g.left), y(g.top), x(g.width), y(g.height)));
    engine_.DrawPage(painter, page_, sx, sy);
}

void TPreviewPage::mouseMoveEvent(QMouseEvent* event)
{
    // A zero scale would be divided by. At scale 0.2, pixel 105 is 525 tenths.
    if (ScaleX() > 0 && ScaleY() > 0)
        emit MouseAt(event->position().x() / ScaleX(), event->position().y() / ScaleY());
    QWidget::mouseMoveEvent(event);
}

} // namespace kamdex::print
