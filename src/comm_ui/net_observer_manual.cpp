/*
 * Provides the manual command page, which sends one command at a time through the link's queue.
 * waiting_ and the disabled Send button keep a second command from starting until Ended runs. The
 * answer callback holds only a guarded pointer to the page. The active-order label is refreshed on
 * every OrdersChanged signal, after each send and after each answer.
 */
#include "comm_ui/net_observer_manual.h"

#include "base/error.h"
#include "comm/answer_describer.h"
#include "comm/link_texts.h"
#include "comm/manual_command.h"
#include "comm_ui/device_link.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kamdex::comm_ui {

TNetObserverManual::TNetObserverManual(TDeviceLink& link, QWidget* parent)
    : QWidget(parent), link_(link)
{
    setAccessibleName(Q(kNetObserverManualPage));
    command_ = new QComboBox(this);
    command_->setEditable(true);
    // Typed commands are sent but are not added to the prepared list.
    command_->setInsertPolicy(QComboBox::NoInsert);
    command_->setMinimumContentsLength(40);
    for (const std::string& prepared : TManualCommand::PreparedCommands())
        command_->addItem(Q(prepared));
    command_->setEditText(Q(TManualCommand::InitialCommand()));
    command_->setAccessibleName(Q(kNetObserverCommand));

    send_ = new QPushButton(Q(kNetObserverSend), this);
    // Enter in the command sends it.
    send_->setDefault(true);
    connect(send_, &QPushButton::clicked, this, &TNetObserverManual::Send);

    result_ = new QLabel(this);
    result_->setAccessibleName(Q(kNetObserverResult));
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setWordWrap(true);
    activeOrders_ = new QLabel(this);

    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(command_, 1);
    commandRow->addWidget(send_);
    auto* form = new QFormLayout;
    form->addRow(Q(kNetObserverCommand), commandRow);
    form->addRow(Q(kNetObserverResult), result_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(activeOrders_);

    connect(&link_, &TDeviceLink::OrdersChanged, this, &TNetObserverManual::ShowActiveOrders);
}

void TNetObserverManual::Send()
{
    // A call while waiting, for example through the public Send, is ignored. This keeps the shown
    // result tied to the command that was asked.
    if (waiting_)
        return;
    const std::string text = S(command_->currentText());
    result_->setText(Q(kManualWait));
    waiting_ = true;
    send_->setEnabled(false);
    // The answer comes on the event loop; the page may be gone by then.
    QPointer<TNetObserverManual> self(this);
    // When StartRequest raises, no request is on its way, so the waiting state is undone and the
    // error text is shown instead of "wait...".
    try {
        link_.Queue().StartRequest(text, TManualCommand::kReplyTime, [self](TOrder& order) {
            if (self)
                self->Ended(order);
        });
    } catch (const KamdexError& error) {
        waiting_ = false;
        send_->setEnabled(true);
        result_->setText(Q(error.what()));
    }
    ShowActiveOrders();
}

void TNetObserverManual::Ended(const TOrder& order)
{
    waiting_ = false;
    send_->setEnabled(true);
    // An order that ended without an answer shows the no-data text.
    result_->setText(Q(order.answer ? DescribeAnswer(*order.answer) : std::string(kManualNoAnswer)));
    ShowActiveOrders();
}

void TNetObserverManual::ShowActiveOrders()
{
    // A TManualCommand over the queue is built for each refresh and only formats the current order
    // list.
    activeOrders_->setText(Q(TManualCommand(link_.Queue()).ActiveOrdersText()));
}

void TNetObserverManual::Clear()
{
    // A command still on its way keeps saying so.
    result_->setText(waiting_ ? Q(kManualWait) : QString());
    activeOrders_->clear();
}

void TNetObserverManual::showEvent(QShowEvent* event)
{
    // Clears the page each time it appears, so an old result is not shown again.
    Clear();
    QWidget::showEvent(event);
}

} // namespace kamdex::comm_ui
