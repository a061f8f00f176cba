#pragma once
#include "comm/progress.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace kamdex::comm_ui {

class TDeviceLink;

// The window a transfer shows while it runs; its button cancels the transfer. It stays above the
// window it belongs to and does not block it.
class TProgressWindow : public QDialog {
    Q_OBJECT
public:
    TProgressWindow(QWidget* parent, std::function<void()> cancel);

    virtual void SetCaption(const std::string& caption);
    virtual void SetModule(int number, int last) = 0;
    virtual void SetBytes(int64_t done, int64_t total) = 0;
    QPushButton* CancelButton() const { return cancelButton_; }

protected:
    void reject() override;     // Esc and the close box cancel as the button does
    void AddCancelButton(const QString& text);

private:
    std::function<void()> cancel_;
    QPushButton* cancelButton_ = nullptr;
};

// Simple transfers: one gauge, and the bytes counted while the total is unknown.
class TSimpleProgressWindow : public TProgressWindow {
    Q_OBJECT
public:
    TSimpleProgressWindow(QWidget* parent, std::function<void()> cancel);
    void SetModule(int, int) override {}
    void SetBytes(int64_t done, int64_t total) override;
    QProgressBar* Gauge() const { return gauge_; }
    QLabel* CountLabel() const { return count_; }

private:
    QProgressBar* gauge_ = nullptr;
    QLabel* bytesLabel_ = nullptr;
    QLabel* count_ = nullptr;
};

// Module transfers: a module gauge, the module number, a data gauge and its byte count.
class TModuleProgressWindow : public TProgressWindow {
    Q_OBJECT
public:
    TModuleProgressWindow(QWidget* parent, std::function<void()> cancel);
    void SetModule(int number, int last) override;
    void SetBytes(int64_t done, int64_t total) override;
    QProgressBar* ModuleGauge() const { return moduleGauge_; }
    QProgressBar* DataGauge() const { return dataGauge_; }
    QLabel* ModuleNumber() const { return moduleNumber_; }
    QLabel* ByteText() const { return byteText_; }

private:
    void RefreshByteText();

    QProgressBar* moduleGauge_ = nullptr;
    QLabel* moduleNumber_ = nullptr;
    QProgressBar* dataGauge_ = nullptr;
    QLabel* byteText_ = nullptr;
    QTimer* refresh_ = nullptr;
};

// The progress of one order as the transfers see it: the window, while it is open. The window
// goes when the order closes its progress or ends.
class TProgressHandle : public ITransferProgress {
public:
    explicit TProgressHandle(TProgressWindow* window) : window_(window) {}
    ~TProgressHandle() override { Close(); }
    void Close() override;
    void SetCaption(const std::string& caption) override;
    void SetModule(int number, int last) override;
    void SetBytes(int64_t done, int64_t total) override;

private:
    QPointer<TProgressWindow> window_;
};

// From now on every transfer of the link shows its progress window above `parent`.
void InstallProgressWindows(TDeviceLink& link, QWidget* parent);

// The progress windows open now, for tests and the screenshot tour.
QList<TProgressWindow*> OpenProgressWindows();

} // namespace kamdex::comm_ui
