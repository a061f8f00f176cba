/*
 * Fills a two-column grid with one row per statistics caption, the caption on the left and a
 * right-aligned number on the right, and keeps the numbers current. Refresh takes the rows from
 * StatisticsRows over the link's queue and port. It runs once when the page is built, on each
 * timer tick while the page shows, on each change of the link's orders while visible, and after
 * Reset clears the port's counters. The timer runs only between showEvent and hideEvent, so a
 * hidden page reads nothing on its own.
 */
#include "comm_ui/net_observer_statistics.h"

#include "comm/link_texts.h"
#include "comm/manual_command.h"
#include "comm_ui/device_link.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace kamdex::comm_ui {

namespace {
// The caption column is 90 pixels wide, or wider where the desktop's font needs more for the
// captions to be read whole.
constexpr int kCaptionWidth = 90;
constexpr int kCellPadding = 12;
// One grid row per caption; Refresh never writes past this count, even when StatisticsRows returns
// more rows.
constexpr int kRowCount = static_cast<int>(std::size(kStatisticsCaptions));
} // namespace

TNetObserverStatistics::TNetObserverStatistics(TDeviceLink& link, QWidget* parent)
    : QWidget(parent), link_(link)
{
    setAccessibleName(Q(kNetObserverStatisticsPage));
    grid_ = new QTableWidget(kRowCount, 2, this);
    grid_->setAccessibleName(Q(kNetObserverStatisticsPage));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    int captionWidth = kCaptionWidth;
    for (int row = 0; row < kRowCount; ++row) {
        const QString caption = Q(kStatisticsCaptions[row]).trimmed();
        // The width is measured on the trimmed caption plus padding: a caption 100 pixels wide
        // makes the column 112, while short captions leave it at 90.
        captionWidth = std::max(captionWidth, grid_->fontMetrics().horizontalAdvance(caption) + kCellPadding);
        grid_->setItem(row, 0, new QTableWidgetItem(Q(kStatisticsCaptions[row])));
        auto* value = new QTableWidgetItem;
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, 1, value);
    }
    grid_->setColumnWidth(0, captionWidth);

    reset_ = new QPushButton(Q(kNetObserverReset), this);
    connect(reset_, &QPushButton::clicked, this, [this] {
        link_.Port().ResetStatistics();
        Refresh();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reset_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshMs);
    connect(refresh_, &QTimer::timeout, this, &TNetObserverStatistics::Refresh);
    connect(&link_, &TDeviceLink::OrdersChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
    Refresh();
}

void TNetObserverStatistics::Refresh()
{
    const auto rows = StatisticsRows(link_.Queue(), link_.Port());
    // Stops at the shorter of the grid and the returned rows, so a short list leaves the remaining
    // value cells as they were.
    for (int row = 0; row < kRowCount && row < static_cast<int>(rows.size()); ++row)
        grid_->item(row, 1)->setText(QString::number(rows[static_cast<size_t>(row)].second));
}

void TNetObserverStatistics::showEvent(QShowEvent* event)
{
    // Refreshed before the timer starts, so the page does not show old numbers for the first
    // interval.
    Refresh();
    refresh_->start();
    QWidget::showEvent(event);
}

void TNetObserverStatistics::hideEvent(QHideEvent* event)
{
    refresh_->stop();
    QWidget::hideEvent(event);
}

} // namespace kamdex::comm_ui
