/*
 * Builds the cam page from the grid model, the grid and the graphic, which sits as a child of the
 * grid over the area right of the text columns. The page wires the three together, so that edits,
 * presses and current-cell changes reach the document and the page's signals. Every change to the
 * grid's geometry, the column widths or the scroll position calls PlaceGraphic. The columns are
 * refitted automatically on resets and viewport resizes until the user drags a header section.
 */
#include "ui/cam_page.h"

#include "document/document.h"
#include "ui/cam_graphic.h"
#include "ui/cam_grid.h"
#include "ui/cam_grid_model.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kamdex::ui {

TCamPage::TCamPage(const TColourTable& colours, QWidget* parent) : QWidget(parent)
{
    // Model, grid and graphic are Qt children and are deleted with their parents.
    model_ = new TCamGridModel(colours, this);
    grid_ = new TCamGrid(*model_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    // Watches the viewport's own resizes, which the page's resizeEvent does not see when only the
    // header or the scroll bars change.
    grid_->viewport()->installEventFilter(this);
    // The graphic lies over the grid's empty area right of the text columns, its ruler level with
    // the grid's header.
    graphic_ = new TCamGraphic(colours, grid_);

    connect(model_, &TCamGridModel::StatusText, this, &TCamPage::StatusText);
    connect(model_, &TCamGridModel::CamsEdited, this, [this] { emit MemoryChanged(); });
    connect(grid_, &TCamGrid::Pressed, this, &TCamPage::MemoryChanged);
    // The current cell selects its output in the filter; without a document the choice is dropped.
    connect(grid_, &TCamGrid::CurrentOutputChanged, this, [this](int output) {
        if (document_)
            document_->Filter().SelectOutput(output);
    });
    connect(grid_, &TCamGrid::ColumnsFitted, this, &TCamPage::PlaceGraphic);
    // The fitting_ flag keeps the page's own fitting from counting as user sizing. Once userSized_
    // is set, it stays set until the next SetDocument.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // Only a drag on the header is the user's sizing; a new column set resizes sections too.
        userSized_ = userSized_ || (!fitting_ && QApplication::mouseButtons() != Qt::NoButton);
        PlaceGraphic();
    });
    // Horizontal scrolling moves the end of the text columns, and with it the graphic's left edge.
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TCamPage::PlaceGraphic);

    // One vertical scroll position for grid and graphic.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, graphic_, &TCamGraphic::SetFirstRow);
    // A row the graphic asks for comes back through valueChanged as SetFirstRow, after the grid
    // has aligned the row.
    connect(graphic_, &TCamGraphic::FirstRowRequested, grid_->verticalScrollBar(), &QScrollBar::setValue);
    connect(graphic_, &TCamGraphic::StatusText, this, &TCamPage::StatusText);
    connect(graphic_, &TCamGraphic::ZoomChanged, this, &TCamPage::ZoomChanged);
    connect(graphic_, &TCamGraphic::FitColumnsRequested, grid_, &TCamGrid::FitColumns);
    connect(model_, &TCamGridModel::CamsEdited, graphic_, &TCamGraphic::RefreshOutput);
    // A reset brings a new column set, which is refitted unless the user has sized columns.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (!userSized_)
            FitColumns();
        PlaceGraphic();
    });
}

TCamPage::~TCamPage() = default;

void TCamPage::SetDocument(TDocument* document)
{
    document_ = document;
    model_->SetDocument(document);
    graphic_->SetDocument(document);
    // The axis comes from the model, which may have reset it to 0 for the new filter.
    graphic_->SetAxis(model_->Axis());
    // The reset inside the model's SetDocument may already have refitted; clearing userSized_
    // makes a new document always start fitted.
    userSized_ = false;
    FitColumns();
}

void TCamPage::SetAxis(int axis)
{
    model_->SetAxis(axis);
    graphic_->SetAxis(axis);
}

void TCamPage::Refresh()
{
    model_->Refresh();
    graphic_->RefreshAll();
}

void TCamPage::SetZoom(int zoom)
{
    graphic_->SetZoom(zoom);
}

int TCamPage::Zoom() const
{
    return graphic_->Zoom();
}

void TCamPage::PlaceGraphic()
{
    const QRect area = grid_->viewport()->geometry();
    const int headerHeight = grid_->horizontalHeader()->height();
    // For example, a viewport at x 2 and 600 wide with text ending at 700 gives a left edge of 602
    // and a width of 0.
    const int left = area.left() + std::clamp(grid_->TextColumnsRight(), 0, area.width());
    // The graphic reaches up by the header's height, so its ruler lies level with the header; its
    // height grows by the same amount.
    graphic_->setGeometry(left, area.top() - headerHeight, area.right() + 1 - left, area.height() + headerHeight);
    // The header height is the top offset of the first band row, and the grid's fixed row height
    // is the graphic's row height.
    graphic_->SetRowGeometry(headerHeight, grid_->verticalHeader()->defaultSectionSize());
    graphic_->SetFirstRow(grid_->verticalScrollBar()->value());
    // Raised so that it stays above the grid's viewport, which is also a child of the grid.
    graphic_->raise();
}

void TCamPage::FitColumns()
{
    // The flag is only true while the grid fits, so sectionResized can tell these resizes from a
    // user's drag.
    fitting_ = true;
    grid_->FitColumns();
    fitting_ = false;
}

void TCamPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceGraphic();
}

bool TCamPage::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's size sets the room for the graphic and the limit at which FitColumns falls
    // back to header widths.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) {
        // A window laid out before it had its size would keep columns squeezed to their headers.
        if (!userSized_)
            FitColumns();
        PlaceGraphic();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kamdex::ui
