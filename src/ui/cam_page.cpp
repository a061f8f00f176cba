#include "ui/cam_page.h"

#include "document/document.h"
#include "ui/cam_grid.h"
#include "ui/cam_grid_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kamdex::ui {

TCamPage::TCamPage(const TColourTable& colours, QWidget* parent) : QWidget(parent)
{
    model_ = new TCamGridModel(colours, this);
    grid_ = new TCamGrid(*model_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->viewport()->installEventFilter(this);

    connect(model_, &TCamGridModel::StatusText, this, &TCamPage::StatusText);
    connect(model_, &TCamGridModel::CamsEdited, this, [this] { emit MemoryChanged(); });
    connect(grid_, &TCamGrid::Pressed, this, &TCamPage::MemoryChanged);
    connect(grid_, &TCamGrid::CurrentOutputChanged, this, [this](int output) {
        if (document_)
            document_->Filter().SelectOutput(output);
    });
    connect(grid_, &TCamGrid::ColumnsFitted, this, &TCamPage::PlaceGraphic);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, &TCamPage::PlaceGraphic);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TCamPage::PlaceGraphic);
}

TCamPage::~TCamPage() = default;

void TCamPage::SetDocument(TDocument* document)
{
    document_ = document;
    model_->SetDocument(document);
    grid_->FitColumns();
}

void TCamPage::SetAxis(int axis)
{
    model_->SetAxis(axis);
}

void TCamPage::Refresh()
{
    model_->Refresh();
}

void TCamPage::SetZoom(int zoom)
{
    zoom_ = zoom;
}

int TCamPage::Zoom() const
{
    return zoom_;
}

void TCamPage::PlaceGraphic()
{
}

void TCamPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceGraphic();
}

bool TCamPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport() && event->type() == QEvent::Resize)
        PlaceGraphic();
    return QWidget::eventFilter(watched, event);
}

} // namespace kamdex::ui
