/*
 * Builds one device's online window: two TOutputs rows of 32 in a framed panel, and a row of
 * position, speed and error labels. Show only stores the latest TSingleDevice record in pending_.
 * The 100 ms timer's Refresh takes that record out and updates the title, the labels and the
 * outputs, and it resizes the output rows when the record reports another output count.
 * ShowInitialization puts the window into its waiting state with count_ 0, so the first record
 * with a positive count rebuilds the rows. Closing the window emits Closed with the device ID.
 */
#include "comm_ui/online_window.h"

#include "base/error.h"
#include "base/format.h"
#include "comm/texts.h"
#include "comm_ui/online_outputs.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace kamdex::comm_ui {

namespace {

constexpr int kRowOutputs = 32;
constexpr int kBevelPerRow = 40;
constexpr int kWindowPerRow = 45;
constexpr int kWindowBase = 65;

// Puts a caption and its value label side by side in row 0, two grid columns per value. The value
// starts at 0, is wide enough for eight digits and can be selected with the mouse.
QLabel* AddValue(QGridLayout* grid, int column, std::string_view caption)
{
    auto* name = new QLabel(Q(caption));
    auto* value = new QLabel(QStringLiteral("0"));
    value->setAccessibleName(Q(caption).trimmed());
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    name->setBuddy(value);
    grid->addWidget(name, 0, column * 2);
    grid->addWidget(value, 0, column * 2 + 1);
    return value;
}

} // namespace

TOnline1::TOnline1(int id, QWidget* parent)
    : QWidget(parent, Qt::Window), id_(id), outputs1_(new TOutputs), outputs2_(new TOutputs),
      outputsBevel_(new QFrame), refresh_(new QTimer(this))
{
    setWindowTitle(Q(Sprintf(kOnlineFirstCaption, id)));
    outputs1_->SetCount(kRowOutputs);
    outputs1_->SetLeadingZero(true);
    outputs1_->setAccessibleName(QStringLiteral("Outputs 1-32"));
    outputs2_->SetFirst(kRowOutputs + 1);
    outputs2_->SetCount(kRowOutputs);
    outputs2_->setAccessibleName(QStringLiteral("Outputs 33-64"));

    outputsBevel_->setFrameShape(QFrame::StyledPanel);
    auto* rows = new QVBoxLayout(outputsBevel_);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->addWidget(outputs1_);
    rows->addWidget(outputs2_);

    auto* valuesBevel = new QFrame;
    valuesBevel->setFrameShape(QFrame::StyledPanel);
    auto* values = new QGridLayout(valuesBevel);
    values->setContentsMargins(4, 2, 4, 2);
    position_ = AddValue(values, 0, kOnlinePosition);
    speed_ = AddValue(values, 1, kOnlineSpeed);
    error_ = AddValue(values, 2, kOnlineError);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(outputsBevel_);
    layout->addWidget(valuesBevel);

    // The position is what a user writes down; Ctrl+C takes it along.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { QApplication::clipboard()->setText(position_->text()); });

    refresh_->setInterval(kRefreshMs);
    connect(refresh_, &QTimer::timeout, this, &TOnline1::Refresh);
    refresh_->start();
    // A new window starts with all 64 outputs laid out; ShowInitialization hides them again.
    SetCount(kRowOutputs * 2);
}

void TOnline1::ShowInitialization()
{
    setWindowTitle(Q(kOnlineInitialization));
    for (QLabel* value : {position_, speed_, error_})
        value->setEnabled(false);
    outputs1_->hide();
    outputs2_->hide();
    outputsBevel_->hide();
    count_ = 0;
    show();
}

void TOnline1::Show(const TSingleDevice& device)
{
    pending_ = device;
}

void TOnline1::SetCount(int count)
{
    if (count < 1 || count > TOutputs::kOutputs)
        throw KamdexError(Sprintf(kOnlineBadCount, TOutputs::kOutputs));
    count_ = count;
    // For count 40: rows is 2 and last is 8, so the first row shows 32 outputs and the second 8.
    // For count 20: rows is 1, and the first row shows 20.
    const int rows = (count - 1) / kRowOutputs + 1;
    const int last = count % kRowOutputs == 0 ? kRowOutputs : count % kRowOutputs;
    outputsBevel_->show();
    outputs1_->show();
    outputs2_->setVisible(rows == 2);
    outputs1_->SetCount(rows == 1 ? last : kRowOutputs);
    outputs2_->SetCount(last);
    // Minimum heights grow with the rows: one row gives a 40-pixel panel in a 110-pixel window,
    // and two rows give 80 and 155.
    outputsBevel_->setMinimumHeight(kBevelPerRow * rows);
    setMinimumHeight(kWindowPerRow * rows + kWindowBase);
    adjustSize();
}

void TOnline1::Refresh()
{
    if (!pending_)
        return;
    // Taking the record empties pending_, so a tick with no new record changes nothing.
    const TSingleDevice device = *std::exchange(pending_, std::nullopt);
    if (!device.caption.empty())
        setWindowTitle(Q(device.caption));
    for (QLabel* value : {position_, speed_, error_})
        value->setEnabled(device.valuesKnown);
    error_->setText(QString::number(device.error));
    position_->setText(QString::number(device.position));
    speed_->setText(QString::number(device.speed));
    if (device.outputCount > 0 && device.outputCount != count_)
        SetCount(device.outputCount);
    // Output i + 1 goes to the row that holds it: outputs 1..32 to the first row and 33..64 to the
    // second.
    for (int i = 0; i < count_; ++i)
        (i < kRowOutputs ? outputs1_ : outputs2_)->SetOutput(i + 1, device.Output(i + 1));
}

void TOnline1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit Closed(id_);
}

} // namespace kamdex::comm_ui
