/*
 * Builds the analog page from a header label, an editable grid and three TAnaOut views: two small
 * ones for outputs 1 and 2 and a large one that mirrors the selected output. The small views hold
 * each output's values. Select copies the chosen small view's values into the grid and the large
 * view. Store pushes grid edits back into that small view, the large view and, with a bound
 * document, into the model through StoreAnalogValues. Refresh and Select return early until
 * SetDocument has bound a document.
 */
#include "ui/analog_page.h"

#include "document/analog_edits.h"
#include "document/document.h"
#include "ui/analog_grid.h"
#include "ui/analog_view.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kamdex::ui {

namespace {

constexpr int kSmallWidth = 81;
constexpr int kSmallHeight = 49;
// The largest value a cell takes; a typed value above it is limited and reported.
constexpr int64_t kMaxVoltage = 9999;

TAnaOut* NewView(QWidget* parent, bool small)
{
    auto* view = new TAnaOut(parent);
    view->SetFramed(true);
    if (small)
        view->setFixedSize(kSmallWidth, kSmallHeight);
    return view;
}

} // namespace

TAnalogPage::TAnalogPage(QWidget* parent) : QWidget(parent)
{
    header_ = new QLabel(this);
    grid_ = new TAnalogGrid(this);
    grid_->setFixedHeight(18 + 22 + 2 * grid_->frameWidth() + 20);
    small1_ = NewView(this, true);
    small2_ = NewView(this, true);
    large_ = NewView(this, false);
    large_->setMinimumHeight(60);

    // Delete and sort become actions of the grid. The base line toggle sits in the large view's
    // context menu, since ActionsContextMenu shows a widget's own actions there.
    actDelete_ = new QAction(Q(kActDeleteAnalogValue), this);
    actSort_ = new QAction(Q(kActSortAnalogTable), this);
    grid_->addActions({actDelete_, actSort_});
    actBaseLines_ = new QAction(Q(kActAnalogBaseLines), this);
    actBaseLines_->setCheckable(true);
    large_->setContextMenuPolicy(Qt::ActionsContextMenu);
    large_->addAction(actBaseLines_);

    auto* strip = new QHBoxLayout;
    strip->addWidget(small1_);
    strip->addWidget(small2_);
    strip->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(grid_);
    layout->addLayout(strip);
    layout->addWidget(large_, 1);

    connect(grid_, &TAnalogGrid::ValuesEdited, this, &TAnalogPage::Store);
    connect(grid_, &TAnalogGrid::Typed, this, &TAnalogPage::Report);
    connect(small1_, &TAnaOut::Clicked, this, [this] { Select(1); });
    connect(small2_, &TAnaOut::Clicked, this, [this] { Select(2); });
    connect(actDelete_, &QAction::triggered, this, [this] { grid_->DeleteColumn(grid_->currentColumn()); });
    connect(actSort_, &QAction::triggered, grid_, &TAnalogGrid::Sort);
    connect(actBaseLines_, &QAction::toggled, large_, &TAnaOut::SetBaseLines);
}

TAnaOut* TAnalogPage::View(int output) const
{
    // Any value other than 1 or 2 gives the large view, so both 3 and 0 return large_.
    return output == 1 ? small1_ : output == 2 ? small2_ : large_;
}

void TAnalogPage::SetDocument(TDocument* document)
{
    document_ = document;
    // The grid's user interaction is cleared along with the document, before the early return.
    grid_->SetUserInteraction(document_ ? &document_->Filter().UserInteraction() : nullptr);
    if (!document_)
        return;
    TQarnFilter& f = document_->Filter();
    const auto range = static_cast<int64_t>(f.GetPositionRange());
    // For a position range of 360 this passes 359 together with kMaxVoltage.
    grid_->SetLimits({range - 1, kMaxVoltage});
    for (TAnaOut* view : {small1_, small2_, large_})
        view->SetResolution(range);
    // With fewer than two analog outputs the second small view is hidden.
    small2_->setVisible(f.GetAnalogOutputCount() >= 2);
    Refresh();
}

void TAnalogPage::Reload()
{
    grid_->SetRowLabels(Q(kAnalogIncrementLabel), Q(kAnalogVoltagePageLabel));
    // Selection goes back to output 1 before Refresh reads it.
    selected_ = 1;
    Refresh();
}

void TAnalogPage::Refresh()
{
    // Without a document or any analog output the views keep whatever values they had.
    if (!document_ || document_->Filter().GetAnalogOutputCount() < 1)
        return;
    // A stale selection falls back to 1, for example output 2 after switching to a one-output
    // model.
    if (selected_ > document_->Filter().GetAnalogOutputCount())
        selected_ = 1;
    TQarnFilter& f = document_->Filter();
    small1_->SetValues(f.AnalogValues(1));
    // With a single output the second view gets an empty list, so it draws only its flat base
    // curve.
    small2_->SetValues(f.GetAnalogOutputCount() >= 2 ? f.AnalogValues(2) : std::vector<std::string>{});
    Select(selected_);
}

void TAnalogPage::Select(int output)
{
    if (!document_)
        return;
    selected_ = output;
    // The small view's values are the source; the grid and the large view each receive them from
    // here.
    const std::vector<std::string>& values = View(output)->Values();
    grid_->SetValues(values);
    large_->SetValues(values);
    header_->setText(Q(kAnalogHeader) + " " + QString::number(output));
}

void TAnalogPage::Store()
{
    const std::vector<std::string>& values = grid_->Values();
    // The large view is written as well, because it always shows the selected output.
    View(selected_)->SetValues(values);
    large_->SetValues(values);
    if (document_)
        StoreAnalogValues(*document_, selected_, values);
}

void TAnalogPage::Report(bool outOfRange)
{
    // An empty text clears an earlier range message once a typed value is back in range.
    emit StatusText(outOfRange ? Q(kAnalogRangeError) : QString());
    if (outOfRange && document_)
        document_->Filter().UserInteraction().Beep();
}

} // namespace kamdex::ui
