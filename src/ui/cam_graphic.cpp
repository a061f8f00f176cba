/*
 * Paints the cam band rows under a position ruler and turns mouse input into panning, zooming and
 * cam edits. A TLineal holds the range, zoom, left position and pixel width, and both painting and
 * every mouse handler convert between pixels and positions through it. The ruler is row 0, and
 * band rows count from 1 offset by firstRow_, each mapped to an output by OutputOfRow for the
 * current axis. A press records a TPress that move and release then read: a plain left drag pans,
 * releases on the ruler zoom, a right press on a band row opens the menu, and Ctrl+left on a band
 * row starts a TCamDrag whose moves edit the document under one merge key. The document's
 * OnChanged connection triggers repaints until Unbind drops it.
 */
#include "ui/cam_graphic.h"

#include "document/cam_rows.h"
#include "document/document.h"
#include "model/base_nsw.h"
#include "model/cam_list.h"
#include "ui/cam_graphic_editing.h"
#include "ui/cam_graphic_labels.h"
#include "print/cam_graphic_painter.h"
#include "ui/cam_row_colour.h"
#include "ui/colour_table.h"
#include "platform/qt_text.h"
#include "ui/texts.h"
#include "ui/zoom_steps.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kamdex::ui {

namespace {
// A press and release closer than this on the ruler is a click, farther a drag.
constexpr int kRulerDragPixels = 4;
// How near an edge a Ctrl+press must be to take hold of it, and a hover to name a cam.
constexpr int kGripPixels = 3;
// kWheelRows is the number of band rows one wheel notch scrolls. kWheelNotch is one standard notch
// in Qt's angleDelta, which counts eighths of a degree.
constexpr int kWheelRows = 3;
constexpr int kWheelNotch = 120;

// Returns the cams of an output in the current program, or nullptr when the filter has no such
// output.
const TCamList* CamsOf(const TQarnBasisFilter& filter, int output)
{
    const TOutput* out = filter.Output(filter.CurrentProgram(), output);
    return out ? &out->CamList() : nullptr;
}
} // namespace

TCamGraphic::TCamGraphic(const TColourTable& colours, QWidget* parent)
    : QWidget(parent), colours_(colours), menu_(new QMenu(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(Q(kGraphicAccessibleName));
    menu_->setObjectName(QStringLiteral("graphicMenu"));
    menu_->addAction(Q(kGraphicMenuHome), this, [this] { ResetLeft(); });
    menu_->addAction(Q(kGraphicMenuZoom100), this, [this] { ChangeZoom(100); });
    menu_->addAction(Q(kGraphicMenuFitColumns), this, [this] { emit FitColumnsRequested(); });
}

TCamGraphic::~TCamGraphic() = default;

void TCamGraphic::SetDocument(TDocument* document)
{
    // A drag in progress ends on every call, even when the same document is bound again.
    drag_.reset();
    if (document != document_) {
        Unbind();
        document_ = document;
        if (document_) {
            // The document may end before the graphic or after it; the slot checks which.
            QPointer<TCamGraphic> self(this);
            // The returned id is kept so Unbind can disconnect it later.
            changedConnection_ = document_->OnChanged.Connect([self](TDocumentChange) {
                if (self)
                    self->update();
            });
        }
    }
    const uint32_t range =
        document_ ? document_->Filter().GetPositionRange() : static_cast<uint32_t>(TLineal::kInitialRange);
    // The range is clamped before the cast to int32_t, so 0xFFFFFFFF becomes INT32_MAX instead of
    // turning negative.
    lineal_.SetRange(static_cast<int32_t>(std::min<uint32_t>(range, INT32_MAX)));
    update();
}

void TCamGraphic::Unbind()
{
    // The slot is disconnected only when both a document and a nonzero id exist; the id is reset
    // in either case.
    if (document_ && changedConnection_)
        document_->OnChanged.Disconnect(changedConnection_);
    changedConnection_ = 0;
}

void TCamGraphic::SetRowGeometry(int headerHeight, int rowHeight)
{
    headerHeight_ = std::max(0, headerHeight);
    // A row height of at least 1 keeps the division in RowAt valid.
    rowHeight_ = std::max(1, rowHeight);
    update();
}

void TCamGraphic::SetAxis(int axis)
{
    axis_ = axis;
    update();
}

void TCamGraphic::SetFirstRow(int index)
{
    firstRow_ = std::max(0, index);
    update();
}

void TCamGraphic::SetZoom(int zoom)
{
    // Zero is ignored; any other value is clamped with ClampZoom.
    if (zoom == 0)
        return;
    lineal_.SetZoom(ClampZoom(zoom));
    update();
}

void TCamGraphic::ResetLeft()
{
    lineal_.SetLeft(0);
    update();
}

void TCamGraphic::RefreshOutput(int output)
{
    if (!document_)
        return;
    // Walks the visible band rows, stopping below the widget or after the last row, and repaints
    // only the rows that show this output.
    for (int row = firstRow_ + 1; BandRowRect(row).top() < height() && row <= RowCount(); ++row)
        if (OutputOfBandRow(row) == output)
            update(BandRowRect(row));
}

void TCamGraphic::RefreshAll()
{
    update();
}

int TCamGraphic::RowCount() const
{
    return document_ ? CamRowCount(document_->Filter()) : 0;
}

int TCamGraphic::OutputOfBandRow(int row) const
{
    // Needs a bound document; every caller checks for one first.
    return OutputOfRow(document_->Filter(), axis_, row);
}

int TCamGraphic::RowAt(int y) const
{
    if (y < headerHeight_)
        return 0;
    // With header 20, row height 18 and firstRow_ 0, y from 20 to 37 is row 1 and y 38 is row 2.
    const int row = firstRow_ + 1 + (y - headerHeight_) / rowHeight_;
    return row <= RowCount() ? row : -1;
}

QRect TCamGraphic::BandRowRect(int row) const
{
    // This is the inverse of RowAt: row firstRow_ + 1 starts right under the header.
    return {0, headerHeight_ + (row - 1 - firstRow_) * rowHeight_, width(), rowHeight_};
}

void TCamGraphic::UpdateWidth()
{
    lineal_.SetPixelWidth(width());
}

void TCamGraphic::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateWidth();
}

void TCamGraphic::paintEvent(QPaintEvent*)
{
    // The pixel width is refreshed at each paint as well as on resize.
    UpdateWidth();
    QPainter painter(this);
    const print::TCamGraphicColours bandColours{colours_.Colour(TColourTable::Cams),
                                                colours_.Colour(TColourTable::AngleTimeCams),
                                                colours_.Colour(TColourTable::ZeroLine)};
    print::TCamGraphicPainter rows(painter, lineal_, bandColours);
    rows.PaintRuler(QRect(0, 0, width(), headerHeight_), palette().color(QPalette::Button));
    const QColor graphicBackground = colours_.Colour(TColourTable::GraphicBackground);
    int y = headerHeight_;
    if (document_) {
        const TQarnBasisFilter& filter = document_->Filter();
        const TPinLabels labels(filter);
        for (int row = firstRow_ + 1; row <= RowCount() && y < height(); ++row, y += rowHeight_) {
            const int output = OutputOfBandRow(row);
            // Only the I/O-mapped models tell their rows apart by colour.
            const QColor background =
                filter.IsIoMapped() ? CamRowColour(filter, output, colours_) : graphicBackground;
            rows.PaintBandRow(QRect(0, y, width(), rowHeight_), background, CamsOf(filter, output), labels.Of(output));
        }
    }
    // Space below the last band row gets the graphic background.
    if (y < height())
        painter.fillRect(QRect(0, y, width(), height() - y), graphicBackground);
}

void TCamGraphic::ChangeZoom(int32_t zoom)
{
    const int32_t value = ClampZoom(zoom);
    // An unchanged zoom emits nothing. Unlike SetZoom, a change here emits ZoomChanged.
    if (value == lineal_.Zoom())
        return;
    lineal_.SetZoom(value);
    update();
    emit ZoomChanged(value);
}

void TCamGraphic::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The press keeps the left position and x it started from, because panning is computed from
    // the press and not step by step.
    press_ = TPress{at, event->button(), RowAt(at.y()), lineal_.Left(), at.x(), false};
    drag_.reset();
    // When StartCamDrag declines, the press stays a plain press.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) && press_.row >= 1
        && StartCamDrag(at))
        return;
    if (event->button() == Qt::RightButton && press_.row >= 1)
        menu_->popup(mapToGlobal(at));
}

void TCamGraphic::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (RowAt(at.y()) == 0)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    if (drag_) {
        MoveCamDrag(at);
        return;
    }
    // While no cam drag runs, the status shows the position under the mouse.
    emit StatusText(QString::number(lineal_.PositionOfPixel(at.x())));
    if (!(event->buttons() & Qt::LeftButton) || press_.button != Qt::LeftButton)
        return;
    // Moves of one pixel or less since the last applied pan are ignored.
    if (std::abs(at.x() - press_.lastX) <= 1)
        return;
    // Dragging to the right brings earlier positions into view.
    const auto shift = static_cast<int64_t>(std::trunc((at.x() - press_.at.x()) * lineal_.CountsPerPixel()));
    // For example, 10 pixels to the right at 2.5 counts per pixel shifts left by 25 from its value
    // at the press.
    lineal_.SetLeft(press_.left - shift);
    press_.lastX = at.x();
    press_.moved = true;
    update();
}

void TCamGraphic::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Any button's release ends a cam drag; its edits are already in the document.
    if (drag_) {
        drag_.reset();
        RefreshAll();
        return;
    }
    // A release of a different button than the one pressed is ignored.
    if (event->button() != press_.button)
        return;
    // The ruler acts only when both press and release lie on it.
    if (press_.row == 0 && RowAt(at.y()) == 0) {
        RulerReleased(at, event->button());
        return;
    }
    // A plain left click on a band row reports the row number.
    if (event->button() == Qt::LeftButton && !press_.moved && press_.row >= 1)
        emit StatusText(QString::number(press_.row));
}

void TCamGraphic::RulerReleased(const QPoint& at, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        // A left click on the ruler zooms in; a left release after panning does nothing.
        if (!press_.moved)
            ChangeZoom(ZoomIn(lineal_.Zoom()));
        return;
    }
    if (button != Qt::RightButton)
        return;
    // A right press and release less than 4 pixels apart zooms out; a longer drag selects a
    // stretch.
    if (std::abs(at.x() - press_.at.x()) < kRulerDragPixels) {
        ChangeZoom(ZoomOut(lineal_.Zoom()));
        return;
    }
    // The dragged stretch fills the width, whichever way it was dragged.
    const int64_t p1 = lineal_.UnfoldedPositionOfPixel(press_.at.x());
    const int64_t p2 = lineal_.UnfoldedPositionOfPixel(at.x());
    const int64_t span = std::abs(p1 - p2);
    if (span == 0)
        return;
    // With range 3600 and a span of 900 the zoom is 400. A span larger than range times 100 gives
    // 0 and is dropped.
    const int64_t zoom = static_cast<int64_t>(lineal_.Range()) * 100 / span;
    if (zoom < 1)
        return;
    lineal_.SetLeft(std::min(p1, p2));
    ChangeZoom(ClampZoom(zoom));
    update();
}

void TCamGraphic::wheelEvent(QWheelEvent* event)
{
    if (!document_) {
        event->ignore();
        return;
    }
    // Fine-grained wheels send parts of a notch; they add up.
    wheelRest_ += event->angleDelta().y();
    // Two events of 60 make one notch. A delta of -130 gives -1 notch and keeps -10, since C++
    // division and remainder truncate toward zero.
    const int notches = wheelRest_ / kWheelNotch;
    wheelRest_ %= kWheelNotch;
    if (notches != 0) {
        const int last = std::max(0, RowCount() - 1);
        // Turning the wheel up moves three rows toward the top per notch, clamped to 0 through
        // RowCount - 1. firstRow_ changes only when the receiver calls SetFirstRow.
        emit FirstRowRequested(std::clamp(firstRow_ - notches * kWheelRows, 0, last));
    }
    event->accept();
}

void TCamGraphic::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse opens the menu on the right press already; the keyboard's menu key opens it here.
    if (event->reason() == QContextMenuEvent::Keyboard)
        menu_->popup(mapToGlobal(QPoint(width() / 2, headerHeight_ + rowHeight_ / 2)));
    event->accept();
}

bool TCamGraphic::event(QEvent* event)
{
    // The tip names the cam under the mouse; the widget's own tip handling shows it.
    if (event->type() == QEvent::ToolTip)
        setToolTip(CamTipAt(static_cast<QHelpEvent*>(event)->pos()));
    return QWidget::event(event);
}

QString TCamGraphic::CamTipAt(const QPoint& at) const
{
    const int row = RowAt(at.y());
    if (!document_ || row < 1 || lineal_.IsEmpty())
        return {};
    const TCamList* cams = CamsOf(document_->Filter(), OutputOfBandRow(row));
    // The tolerance is 3 pixels expressed in counts and rounded up, so 2.5 counts per pixel gives
    // 8.
    const auto tolerance = static_cast<int64_t>(std::ceil(kGripPixels * lineal_.CountsPerPixel()));
    const TCamDrag hit =
        cams ? GrabCam(*cams, lineal_.UnfoldedPositionOfPixel(at.x()), tolerance, lineal_.Range()) : TCamDrag{};
    // Grip New means nothing lies under the mouse, so the tip is empty.
    return hit.grip == TCamGrip::New ? QString() : Q(CamText(hit.original));
}

bool TCamGraphic::StartCamDrag(const QPoint& at)
{
    if (!document_ || lineal_.IsEmpty())
        return false;
    const TQarnBasisFilter& filter = document_->Filter();
    const int output = OutputOfBandRow(press_.row);
    // Pins of an I/O-mapped model take cams only where the flag byte allows.
    if (!CamCellSelectable(filter, output, kPinFlagCams))
        return false;
    const TCamList* cams = CamsOf(filter, output);
    // With no cam list for the output, the press grabs empty space.
    const TCamList none;
    const auto tolerance = static_cast<int64_t>(std::ceil(kGripPixels * lineal_.CountsPerPixel()));
    drag_ = std::make_unique<TCamDrag>(GrabCam(cams ? *cams : none, lineal_.UnfoldedPositionOfPixel(at.x()),
                                               tolerance, lineal_.Range()));
    // The drag keeps the program and output it began on, and each edit addresses exactly those.
    drag_->program = filter.CurrentProgram();
    drag_->output = output;
    drag_->mergeKey = NextCamDragMergeKey();
    emit StatusText(QString::number(lineal_.PositionOfPixel(at.x())));
    return true;
}

void TCamGraphic::MoveCamDrag(const QPoint& at)
{
    emit StatusText(QString::number(lineal_.PositionOfPixel(at.x())));
    const std::optional<TCam> cam = DraggedCam(*drag_, lineal_.UnfoldedPositionOfPixel(at.x()), lineal_.Range());
    // There is no edit when the position gives no cam or the same cam as the last step.
    if (!cam || cam == drag_->current)
        return;
    const TCamList* cams = CamsOf(document_->Filter(), drag_->output);
    const TCamList none;
    // A rejected step leaves both the model and current unchanged; the next move tries again from
    // the original cam.
    if (!CanPlaceCam(cams ? *cams : none, *cam, drag_->current))
        return;
    const TCamDrag& drag = *drag_;
    document_->Edit(
        TDocumentChange::Data,
        [&drag, &cam](TQarnFilter& filter) {
            if (TOutput* out = filter.OutputAt(drag.program, drag.output))
                PlaceCam(out->CamList(), drag.current, *cam);
        },
        drag.mergeKey);
    // current records what the model now holds, so the next step replaces it.
    drag_->current = cam;
}

} // namespace kamdex::ui
