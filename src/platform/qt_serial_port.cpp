/*
 * Implements the serial port service with QSerialPort. A port number maps to a device path, which
 * is opened at 8N1 without flow control at kLineBaud, and incoming data is passed on in portions.
 * The first line error while open sets failing_, which stops reads and writes, and a queued call
 * then reports the line as lost.
 */
#include "platform/qt_serial_port.h"

#include "base/error.h"
#include "base/format.h"
#include "comm/link_texts.h"

#include <QSerialPortInfo>

namespace kamdex {

namespace {

// Read in portions the size of the input buffer a serial driver keeps.
constexpr qint64 kReadPortion = 4096;

bool ConfigureLine(QSerialPort& port)
{
    // Stops at the first setter that fails, leaving the reason in the port's error string.
    return port.setBaudRate(kLineBaud) && port.setDataBits(QSerialPort::Data8)
        && port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::OneStop)
        && port.setFlowControl(QSerialPort::NoFlowControl);
}

} // namespace

TQtSerialPort::TQtSerialPort(IEventLoop& loop, TPortMap map) : TSerialPort(loop), map_(std::move(map))
{
    connect(&port_, &QSerialPort::readyRead, this, &TQtSerialPort::ReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &TQtSerialPort::ErrorOccurred);
}

TQtSerialPort::~TQtSerialPort()
{
    port_.disconnect(this);
    port_.close();
}

bool TQtSerialPort::IsPortPresent(int number)
{
    const std::string path = map_.PathOf(number);
    if (path.empty())
        return false;
    // The open port cannot be probed by a second open, so it counts as present.
    if (IsOpen() && number == ComNumber())
        return true;
    QSerialPort probe;
    probe.setPortName(QString::fromStdString(path));
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        return true;
    }
    // A port another program holds is there, only busy.
    return probe.error() == QSerialPort::PermissionError;
}

void TQtSerialPort::OpenDevice(int number)
{
    const std::string path = map_.PathOf(number);
    if (path.empty())
        throw KamdexError(Sprintf(kPortNotAssigned, number));
    // Cleared so that the new line can report its own first error.
    failing_ = false;
    port_.setPortName(QString::fromStdString(path));
    if (!port_.open(QIODevice::ReadWrite))
        throw KamdexError(Sprintf(kPortCannotOpen, number, path, port_.errorString().toStdString()));
    if (!ConfigureLine(port_)) {
        const std::string reason = port_.errorString().toStdString();
        // Closed before raising, so a port that refused its settings is not left open.
        port_.close();
        throw KamdexError(Sprintf(kPortCannotOpen, number, path, reason));
    }
    // Discards data left in the buffers in both directions.
    port_.clear();
}

void TQtSerialPort::CloseDevice()
{
    port_.close();
    port_.clearError();
}

bool TQtSerialPort::WriteDevice(std::span<const uint8_t> bytes)
{
    if (!port_.isOpen() || failing_)
        return false;
    const auto written = port_.write(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qint64>(bytes.size()));
    // A partial write counts as a failure.
    return written == static_cast<qint64>(bytes.size());
}

void TQtSerialPort::ReadyRead()
{
    // Open and failing_ are checked again each round, since Received or an error during the read
    // may end the line.
    while (IsOpen() && !failing_ && port_.bytesAvailable() > 0) {
        const QByteArray chunk = port_.read(kReadPortion);
        if (chunk.isEmpty())
            break;
        Received(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(chunk.constData()),
                                          static_cast<size_t>(chunk.size())));
    }
}

void TQtSerialPort::ErrorOccurred(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    // Open failures reach the caller through the exception that OpenDevice raises instead.
    case QSerialPort::OpenError:
    case QSerialPort::NotOpenError:
        return;
    default:
        break;
    }
    if (!IsOpen() || failing_)
        return;
    failing_ = true;
    // Closed after the current notification: the failing read is still on the stack.
    const std::string reason = port_.errorString().toStdString();
    QMetaObject::invokeMethod(this, [this, reason] { LineLost(reason); }, Qt::QueuedConnection);
}

std::vector<std::string> SystemSerialPorts()
{
    std::vector<std::string> paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths.push_back(info.systemLocation().toStdString());
    return paths;
}

} // namespace kamdex
