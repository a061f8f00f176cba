/*
 * Provides the progress windows that the transfer queue opens for each order.
 * InstallProgressWindows sets the queue's MakeProgress factory. For each order it makes a module
 * window when progressKind is 2, otherwise a simple byte window, shows it, and returns a
 * TProgressHandle. The transfer sets the caption, module and bytes through that handle until Close
 * hides and deletes the window. The windows are modeless, and Cancel, Abort and Escape go through
 * reject, which calls the cancel function instead of closing.
 */
#include "comm_ui/progress_window.h"

#include "base/format.h"
#include "comm_ui/device_link.h"
#include "comm_ui/texts.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kamdex::comm_ui {

namespace {

// The gauge of a transfer whose total is not known yet runs round through this range.
constexpr int kUnknownTotalRange = 1000;
constexpr int kByteTextRefreshMs = 100;
constexpr int kMostModules = 32;

QProgressBar* MakeGauge(QWidget* parent, const QString& name)
{
    auto* gauge = new QProgressBar(parent);
    gauge->setAccessibleName(name);
    gauge->setMinimumWidth(280);
    return gauge;
}

} // namespace

TProgressWindow::TProgressWindow(QWidget* parent, std::function<void()> cancel)
    : QDialog(parent, Qt::Dialog), cancel_(std::move(cancel))
{
    setModal(false);
}

void TProgressWindow::SetCaption(const std::string& caption)
{
    setWindowTitle(Q(caption));
}

void TProgressWindow::AddCancelButton(const QString& text)
{
    cancelButton_ = new QPushButton(text, this);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { reject(); });
}

// Overrides QDialog's reject, so neither the button nor Escape closes the window directly; without
// a cancel function they do nothing.
void TProgressWindow::reject()
{
    // Cancelling closes the order's progress, and with it this window.
    if (cancel_)
        cancel_();
}

TSimpleProgressWindow::TSimpleProgressWindow(QWidget* parent, std::function<void()> cancel)
    : TProgressWindow(parent, std::move(cancel))
{
    auto* layout = new QVBoxLayout(this);
    gauge_ = MakeGauge(this, Q(kProgressBytes));
    gauge_->setRange(0, kUnknownTotalRange);
    gauge_->setValue(0);
    layout->addWidget(gauge_);
    auto* row = new QHBoxLayout;
    bytesLabel_ = new QLabel(Q(kProgressBytes), this);
    count_ = new QLabel("0", this);
    row->addWidget(bytesLabel_);
    row->addWidget(count_);
    row->addStretch(1);
    AddCancelButton(Q(kProgressAbort));
    row->addWidget(CancelButton());
    layout->addLayout(row);
}

void TSimpleProgressWindow::SetBytes(int64_t done, int64_t total)
{
    // With an unknown total, the gauge wraps through 0..999 (2500 bytes done shows 500) and the
    // byte count is shown. A known total hides the count and shows a percentage with done capped
    // at total, so 300 of 1200 shows 25.
    if (total <= 0) {
        gauge_->setRange(0, kUnknownTotalRange);
        gauge_->setValue(static_cast<int>(done % kUnknownTotalRange));
        count_->setText(QString::number(done));
        bytesLabel_->setVisible(true);
        count_->setVisible(true);
        return;
    }
    bytesLabel_->setVisible(false);
    count_->setVisible(false);
    gauge_->setRange(0, 100);
    gauge_->setValue(static_cast<int>(std::min<int64_t>(done, total) * 100 / total));
}

TModuleProgressWindow::TModuleProgressWindow(QWidget* parent, std::function<void()> cancel)
    : TProgressWindow(parent, std::move(cancel))
{
    auto* layout = new QGridLayout(this);
    moduleGauge_ = MakeGauge(this, Q(kProgressModuleNo));
    moduleGauge_->setRange(0, kMostModules);
    moduleGauge_->setValue(0);
    moduleGauge_->setTextVisible(false);
    layout->addWidget(moduleGauge_, 0, 0, 1, 3);
    layout->addWidget(new QLabel(Q(kProgressModuleNo), this), 1, 0);
    moduleNumber_ = new QLabel("0", this);
    layout->addWidget(moduleNumber_, 1, 1);
    dataGauge_ = MakeGauge(this, Q(kProgressBytes));
    dataGauge_->setRange(0, 1);
    dataGauge_->setValue(0);
    layout->addWidget(dataGauge_, 2, 0, 1, 3);
    byteText_ = new QLabel(this);
    layout->addWidget(byteText_, 3, 0, 1, 2);
    AddCancelButton(Q(kProgressCancel));
    layout->addWidget(CancelButton(), 3, 2);
    RefreshByteText();
    // The byte text follows the data gauge at its own pace, so a fast transfer does not spend
    // its time repainting the number.
    refresh_ = new QTimer(this);
    connect(refresh_, &QTimer::timeout, this, &TModuleProgressWindow::RefreshByteText);
    refresh_->start(kByteTextRefreshMs);
}

void TModuleProgressWindow::SetModule(int number, int last)
{
    // The range is last clamped to 1..32 and the value is clamped into that range, while the label
    // shows the raw number: module 40 of 50 fills the gauge and reads 40.
    moduleGauge_->setRange(0, std::clamp(last, 1, kMostModules));
    moduleGauge_->setValue(std::clamp(number, 0, moduleGauge_->maximum()));
    moduleNumber_->setText(QString::number(number));
}

void TModuleProgressWindow::SetBytes(int64_t done, int64_t total)
{
    // A total below 1 becomes the range 0..1, so the gauge always has a range; done is clamped
    // into it.
    dataGauge_->setRange(0, static_cast<int>(std::max<int64_t>(total, 1)));
    dataGauge_->setValue(static_cast<int>(std::clamp<int64_t>(done, 0, std::max<int64_t>(total, 1))));
}

void TModuleProgressWindow::RefreshByteText()
{
    // Reads back the gauge's value and maximum, so the text shows the clamped figures; a total of
    // 0 reads as a maximum of 1.
    byteText_->setText(Q(Sprintf(kProgressOfBytes, dataGauge_->value(), dataGauge_->maximum())));
}

void TProgressHandle::Close()
{
    if (!window_)
        return;
    // Hiding at once drops the window from OpenProgressWindows. Clearing the pointer makes a
    // second Close, and any later setter, do nothing.
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
}

void TProgressHandle::SetCaption(const std::string& caption)
{
    if (window_)
        window_->SetCaption(caption);
}

void TProgressHandle::SetModule(int number, int last)
{
    if (window_)
        window_->SetModule(number, last);
}

void TProgressHandle::SetBytes(int64_t done, int64_t total)
{
    if (window_)
        window_->SetBytes(done, total);
}

void InstallProgressWindows(TDeviceLink& link, QWidget* parent)
{
    // With a QPointer, a window made after the parent is gone gets a null parent rather than a
    // dangling one.
    QPointer<QWidget> owner(parent);
    link.Transfers().MakeProgress = [&link, owner](const TOrder& order) -> std::unique_ptr<ITransferProgress> {
        // The order is found again when the user cancels: by then it may be over and gone.
        const TOrder* which = &order;
        // The stored pointer is only compared, and it is used only once it matches an order still
        // in the queue; if none matches, the cancel is ignored.
        auto cancel = [&link, which] {
            for (const TOrderPtr& o : link.Queue().Orders())
                if (o.get() == which) {
                    link.Transfers().Cancel(*o);
                    return;
                }
        };
        TProgressWindow* window = order.progressKind == 2
                                      ? static_cast<TProgressWindow*>(new TModuleProgressWindow(owner, cancel))
                                      : new TSimpleProgressWindow(owner, cancel);
        window->show();
        return std::make_unique<TProgressHandle>(window);
    };
}

QList<TProgressWindow*> OpenProgressWindows()
{
    QList<TProgressWindow*> open;
    // Top-level widgets include these dialogs whatever their parent; hidden ones are skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TProgressWindow*>(w); p && p->isVisible())
            open.push_back(p);
    return open;
}

} // namespace kamdex::comm_ui
