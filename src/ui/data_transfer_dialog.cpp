/*
 * Lets the user pick a source and a target program window, then runs a TDataTransfer between their
 * documents. Start is enabled only while nothing runs and the two choices are different documents,
 * and showEvent resets the choices to the first and second entries. While Start runs, running_
 * makes reject and closeEvent refuse to close, and the progress callback updates the status line
 * and handles non-input events. The transfer runs inside one Edit of the target document; its log
 * lines are shown once it ends, and an exception restores the controls before it is rethrown.
 */
#include "ui/data_transfer_dialog.h"

#include "document/data_transfer.h"
#include "document/document.h"
#include "platform/qt_text.h"
#include "ui/texts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kamdex::ui {

// Both combo boxes are filled in the order of windows_, so a combo index is also an index into
// windows_, which Chosen relies on.
TDataTransferDialog::TDataTransferDialog(std::vector<TWindowEntry> windows, IUserInteraction& ui, QWidget* parent)
    : QDialog(parent), windows_(std::move(windows)), ui_(ui), from_(new QComboBox(this)), to_(new QComboBox(this)),
      start_(new QPushButton(Q(kTransferStart), this)), status_(new QLabel(this)), log_(new QPlainTextEdit(this)),
      close_(new QPushButton(Q(kTransferClose), this))
{
    setWindowTitle(Q(kTransferCaption));
    auto* fromLabel = new QLabel(Q(kTransferFromLabel), this);
    auto* toLabel = new QLabel(Q(kTransferToLabel), this);
    for (QComboBox* list : {from_, to_})
        for (const TWindowEntry& w : windows_)
            list->addItem(w.caption);
    fromLabel->setBuddy(from_);
    toLabel->setBuddy(to_);
    from_->setAccessibleName(Q(kTransferFromLabel));
    to_->setAccessibleName(Q(kTransferToLabel));
    status_->setAccessibleName(Q(kTransferStatusName));
    log_->setReadOnly(true);
    log_->setAccessibleName(Q(kCompareLogName));
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // With autoDefault off, Enter presses neither Start nor Close.
    start_->setAutoDefault(false);
    close_->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(from_, 0, 1);
    grid->addWidget(start_, 0, 2);
    grid->addWidget(toLabel, 1, 0);
    grid->addWidget(to_, 1, 1);
    grid->addWidget(status_, 2, 0, 1, 3);
    grid->addWidget(log_, 3, 0, 1, 3);
    grid->addWidget(close_, 4, 2);
    grid->setColumnStretch(1, 1);
    resize(520, 360);

    for (QComboBox* list : {from_, to_})
        connect(list, &QComboBox::currentIndexChanged, this, &TDataTransferDialog::ApplyStartRule);
    connect(start_, &QPushButton::clicked, this, &TDataTransferDialog::Start);
    connect(close_, &QPushButton::clicked, this, &TDataTransferDialog::accept);
}

void TDataTransferDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With one window the target has no selection, so Start stays off; with two or more the
    // defaults are entries 0 and 1. Close stays disabled until a transfer has ended.
    from_->setCurrentIndex(windows_.empty() ? -1 : 0);
    to_->setCurrentIndex(windows_.size() < 2 ? -1 : 1);
    log_->clear();
    close_->setEnabled(false);
    ApplyStartRule();
}

// Escape and the title bar's close both go through here, and are ignored while a transfer runs.
void TDataTransferDialog::reject()
{
    if (!running_)
        QDialog::reject();
}

void TDataTransferDialog::closeEvent(QCloseEvent* event)
{
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

const TWindowEntry* TDataTransferDialog::Chosen(const QComboBox* list) const
{
    const int index = list->currentIndex();
    // A currentIndex of -1, or any index past the list, gives nullptr.
    return index >= 0 && static_cast<size_t>(index) < windows_.size() ? &windows_[static_cast<size_t>(index)] : nullptr;
}

void TDataTransferDialog::ApplyStartRule()
{
    const TWindowEntry* s = Chosen(from_);
    const TWindowEntry* d = Chosen(to_);
    // The comparison is by document, so two entries for the same document do not enable Start.
    start_->setEnabled(!running_ && s && d && s->document != d->document);
}

void TDataTransferDialog::Start()
{
    const TWindowEntry* s = Chosen(from_);
    const TWindowEntry* d = Chosen(to_);
    // The rule is checked again here because Start can be reached when the button's state no
    // longer matches the choices.
    if (running_ || !s || !d || s->document == d->document)
        return;
    running_ = true;
    start_->setEnabled(false);
    close_->setEnabled(false);
    log_->clear();
    status_->clear();

    TDataTransfer transfer({s->document->Filter(), S(s->caption)}, {d->document->Filter(), S(d->caption)}, ui_);
    // The window repaints during a long transfer but takes no input until it ends.
    transfer.SetProgress([this, &transfer] {
        status_->setText(Q(transfer.Status()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    try {
        // One undo step of the target; its window lays itself out anew afterwards.
        d->document->Edit(TDocumentChange::Filter, [&transfer](TQarnFilter&) { transfer.Run(); });
    } catch (...) {
        running_ = false;
        close_->setEnabled(true);
        ApplyStartRule();
        throw;
    }
    // The log is read only after Run has returned, so it appears all at once.
    for (const std::string& line : transfer.Log())
        log_->appendPlainText(Q(line));
    status_->setText(Q(transfer.Status()));
    running_ = false;
    close_->setEnabled(true);
    ApplyStartRule();
}

} // namespace kamdex::ui
