#pragma once
#include "comm/port_map.h"
#include "comm/serial_port.h"

#include <QObject>
#include <QSerialPort>

namespace kamdex {

// The serial port service over QSerialPort. Port numbers become device paths through the port
// map. A line that fails while open is closed at the first error and reported once: QSerialPort
// keeps a port whose other end vanished open and raises the same error again and again.
class TQtSerialPort : public QObject, public TSerialPort {
    Q_OBJECT
public:
    TQtSerialPort(IEventLoop& loop, TPortMap map);
    ~TQtSerialPort() override;

    bool IsPortPresent(int number) override;
    std::string DeviceName(int number) const override { return map_.PathOf(number); }
    TPortMap& Map() { return map_; }

protected:
    void OpenDevice(int number) override;
    void CloseDevice() override;
    bool WriteDevice(std::span<const uint8_t> bytes) override;

private:
    void ReadyRead();
    void ErrorOccurred(QSerialPort::SerialPortError error);

    TPortMap map_;
    QSerialPort port_;
    bool failing_ = false;      // the first line error is being handled; later ones are noise
};

// The serial ports the system lists (device paths), in no particular order.
std::vector<std::string> SystemSerialPorts();

} // namespace kamdex
