/*
 * Runs the port: choosing or opening a port resets the link mode to direct and writes the probe.
 * Received bytes flow from TriggerAvail through Assemble, which uses the direct assembler or the
 * framed record depending on the mode. Dispatch then classifies each record by address, updates
 * the state text and counters, and passes the records it does not keep to OnDataAvail. Two timer
 * triggers run alongside: the probe timer waits for any received record, and the live timer
 * re-probes after an interval without traffic. The session number changes on every choose, open,
 * close or loss.
 */
#include "comm/kavnet_port.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "comm/adapter_message.h"
#include "comm/link_texts.h"
#include "comm/texts.h"
#include "comm/telegram.h"
#include "image/device_table.h"

#include <algorithm>
#include <vector>

namespace kamdex {

namespace {

// A GET_TYPE answer: a telegram whose command code is 6; its A0 is the type code, A1..A3 the
// version characters.
bool IsGetTypeAnswer(const TKAVNETDaten& r)
{
    return r.Byte(2) == kTelegramStart && r.Byte(kCommandCodeByte) == 6;
}

std::string Character(uint8_t c)
{
    // The single byte is converted from ISO-8859-1 to UTF-8, so a version character above 127
    // becomes its two-byte form.
    return Latin1ToUtf8(std::string(1, static_cast<char>(c)));
}

std::string Identification(std::string_view name, const TKAVNETDaten& r, size_t firstVersionByte)
{
    // Dispatch passes the first version byte: 7 for a device's answer and 5 for the adapter's
    // identification.
    return Sprintf(kStateIdentification, std::string(name), Character(r.Byte(firstVersionByte)),
                   Character(r.Byte(firstVersionByte + 1)), Character(r.Byte(firstVersionByte + 2)));
}

} // namespace

std::string_view LinkModeName(TLinkMode mode)
{
    switch (mode) {
    case TLinkMode::Direct: return kModeDirect;
    case TLinkMode::Kavnet: return kModeKavnet;
    case TLinkMode::Unknown: break;
    }
    return kModeUnknown;
}

TCustomKavnetPort::TCustomKavnetPort(TSerialPort& service) : service_(service)
{
    // The destructor clears this before removing the triggers, so no notification reaches a port
    // that is being destroyed.
    service_.SetEvents(this);
    gatewayTrigger_ = service_.AddDataTrigger(std::string(kGatewayAnnouncement), true);
    liveTimer_ = service_.AddTimerTrigger();
    probeTimer_ = service_.AddTimerTrigger();
}

TCustomKavnetPort::~TCustomKavnetPort()
{
    service_.SetEvents(nullptr);
    service_.RemoveTrigger(gatewayTrigger_);
    service_.RemoveTrigger(liveTimer_);
    service_.RemoveTrigger(probeTimer_);
    service_.Close();
}

void TCustomKavnetPort::SetPortType(int n)
{
    // An n outside 0..kHighestPortNumber changes nothing, not even the session.
    if (n < 0 || n > kHighestPortNumber)
        return;
    ++session_;
    // Both timers stop first, so a probe or live check armed for the previous port cannot fire on
    // the new one.
    Disarm();
    connectionKind_ = TConnectionKind::None;
    if (n == 0) {
        service_.Close();
        kommOpen_ = false;
        portType_ = 0;
        SetMode(TLinkMode::Unknown);
        SetStateText(std::string(kStateUnconnected));
        OnStateChange.Emit();
        return;
    }
    try {
        service_.Close();
        service_.SetComNumber(n);
        // The mode is set to direct before opening because nothing is known yet; entering direct
        // mode also resets the direct assembler. A probe answer carrying the adapter's type code
        // switches to adapter mode later.
        SetMode(TLinkMode::Direct);
        portType_ = n;
        service_.Open();
        kommOpen_ = service_.IsOpen();
        SetStateText("");
        OnStateChange.Emit();
        // The probe is written and the probe timer armed; any received record stops that timer in
        // Dispatch.
        ProbeAndWait();
    } catch (...) {
        // Closes everything and resets the state as for port 0, then re-raises the original
        // exception.
        SetPortType(0);
        throw;
    }
}

void TCustomKavnetPort::RequireDeviceFunctions() const
{
    if (!DeviceFunctionsOffered())
        throw KamdexError(stateText_.empty() ? std::string(kStateNoDevice) : stateText_);
}

void TCustomKavnetPort::SetKommOpen(bool open)
{
    const bool was = kommOpen_;
    ++session_;
    // No probe is written on this path, so the state text and connection kind stay as they were
    // until a live check or a gateway announcement probes again.
    if (portType_ >= 1 && portType_ <= kHighestPortNumber) {
        try {
            service_.SetComNumber(portType_);
            if (open)
                service_.Open();
            else
                service_.Close();
            kommOpen_ = service_.IsOpen();
            SetMode(TLinkMode::Direct);
        } catch (const std::exception&) {
            kommOpen_ = false;
            service_.Close();
            SetMode(TLinkMode::Unknown);
            SetStateText(std::string(kStateUnassigned));
        }
    } else {
        kommOpen_ = false;
        service_.Close();
        SetMode(TLinkMode::Unknown);
        SetStateText(std::string(kStateUnassigned));
    }
    // A link that ended up closed, whether on request or through failure, leaves no timer running.
    if (!kommOpen_)
        Disarm();
    if (kommOpen_ != was)
        OnStateChange.Emit();
}

void TCustomKavnetPort::SetLiveCheckingInterval(int ms)
{
    // The live timer is stopped first, so an interval of 0 or below leaves it stopped.
    if (service_.IsOpen())
        service_.SetTimerTrigger(liveTimer_, 0, false);
    liveCheckingInterval_ = std::max(ms, 0);
    if (service_.IsOpen() && liveCheckingInterval_ != 0)
        ArmLiveCheck();
}

bool TCustomKavnetPort::WriteCounted(std::span<const uint8_t> bytes, int counted)
{
    // The byte counter receives the data length L passed as counted, not the number of framed wire
    // bytes; both counters rise even when the write is refused.
    AddCounter(TLinkCounter::recordsOut);
    AddCounter(TLinkCounter::BytesOut, counted);
    return service_.Write(bytes);
}

bool TCustomKavnetPort::SendRecord(const TKAVNETDaten& record)
{
    // Nothing is counted or written without an open link and a known mode.
    if (!kommOpen_ || mode_ == TLinkMode::Unknown)
        return false;
    // Raises for an L above 14 before anything is counted or written.
    const std::vector<uint8_t> bytes = mode_ == TLinkMode::Kavnet ? record.WireBytes() : record.DataBytes();
    // Kept so that an UnknownId message from the adapter can report the address that was sent
    // last.
    lastSentAddress_ = record.Address();
    const bool written = WriteCounted(bytes, record.Length());
    // Re-arming on every send means the live check probes only after a full interval without
    // traffic.
    if (liveCheckingInterval_ != 0)
        ArmLiveCheck();
    return written;
}

bool TCustomKavnetPort::SendShort(uint8_t address, uint8_t byte)
{
    TKAVNETDaten record;
    record.SetAddress(address);
    record.SetLength(1);
    record.SetByte(2, byte);
    // SendRecord does not compute the checksum, so it is computed here; the address goes out as
    // given.
    record.ComputeChecksum();
    return SendRecord(record);
}

bool TCustomKavnetPort::SendText(uint8_t address, const std::string& text)
{
    const std::string latin1 = Utf8ToLatin1(text);
    // The limit counts ISO-8859-1 bytes after conversion, so "ä", which takes two bytes in UTF-8,
    // counts as one.
    if (latin1.size() > 13)
        return false;
    TKAVNETDaten record;
    record.SetAddress(address);
    record.SetLength(static_cast<uint8_t>(latin1.size()));
    for (size_t i = 0; i < latin1.size(); ++i)
        record.SetByte(2 + i, static_cast<uint8_t>(latin1[i]));
    record.ComputeChecksum();
    return SendRecord(record);
}

void TCustomKavnetPort::Probe()
{
    if (service_.IsOpen())
        WriteCounted(kProbe, static_cast<int>(kProbe.size()));
}

void TCustomKavnetPort::ProbeAndWait()
{
    Probe();
    ArmProbeAnswer();
}

void TCustomKavnetPort::SetMode(TLinkMode mode)
{
    // The direct assembler is reset only on entering direct mode; setting direct while already
    // direct keeps a record that is half assembled.
    if (mode == TLinkMode::Direct && mode_ != TLinkMode::Direct)
        direct_.Reset();
    if (mode == TLinkMode::Kavnet && mode_ != TLinkMode::Kavnet)
        framed_.Clear();
    mode_ = mode;
}

void TCustomKavnetPort::SetStateText(const std::string& text)
{
    // An unchanged text emits no signal.
    if (text == stateText_)
        return;
    stateText_ = text;
    OnStateChange.Emit();
}

void TCustomKavnetPort::TriggerAvail(int count)
{
    // In unknown mode the announced bytes are not read and stay with the service.
    if (mode_ == TLinkMode::Unknown)
        return;
    // Whatever the service announced is taken, in portions the receive buffer holds; each
    // portion counts as a notification of its own for the text records of direct mode.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min(count, kReceivePortion)));
    int left = count;
    // The loop checks the mode again after each portion, because a handler called from Assemble
    // may have lost or closed the line.
    while (left > 0 && mode_ != TLinkMode::Unknown) {
        // For 40000 announced bytes the reads are 32001 and then 7999.
        const int got = service_.ReadBlock(std::span(buffer.data(), static_cast<size_t>(std::min(left, kReceivePortion))));
        // A read that returns nothing ends the loop; any remaining bytes stay with the service.
        if (got <= 0)
            break;
        left -= got;
        Assemble(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(got)));
    }
    // The counter adds the announced count, not the number of bytes actually read.
    AddCounter(TLinkCounter::BytesIn, count);
}

void TCustomKavnetPort::Assemble(std::span<const uint8_t> bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The mode may change with any record: the rest of the bytes follow the new mode.
        if (mode_ == TLinkMode::Direct) {
            // The last byte of a portion ends a text record.
            auto piece = direct_.Put(bytes[i], i + 1 == bytes.size(), mmode_);
            if (!piece)
                continue;
            // Once the adapter's GET_TYPE answer has been seen, the rest of the portion is
            // assembled as framed records, because the loop checks the mode for every byte.
            if (piece->telegram && IsGetTypeAnswer(piece->record)
                && piece->record.Byte(kFirstArgumentByte) == kAdapterTypeCode) {
                SetMode(TLinkMode::Kavnet);
                kommOpen_ = true;
                OnStateChange.Emit();
            }
            // The answer that revealed the adapter is still dispatched, as an address-0 record.
            Dispatch(piece->record, piece->telegram);
        } else if (mode_ == TLinkMode::Kavnet) {
            if (framed_.AppendByte(bytes[i])) {
                TKAVNETDaten record = framed_;
                // The copy goes out, and the framed record starts empty for the next byte.
                framed_.Clear();
                Dispatch(record, true);
            }
        } else {
            // The mode became unknown during a dispatch, so the rest of the portion is dropped.
            return;
        }
    }
}

void TCustomKavnetPort::Dispatch(TKAVNETDaten record, bool telegram)
{
    // Without a handler, nothing is counted and no timer is touched.
    if (!OnDataAvail)
        return;
    bool passOn = true;
    switch (record.Address()) {
    case 0:
        // A device's answer sets the state text but is still passed on.
        if (telegram && IsGetTypeAnswer(record)) {
            connectionKind_ = TConnectionKind::Device;
            // The type code sits at byte 6; the version characters follow at 7..9.
            SetStateText(Identification(LongName(TypeCodeToIndex(record.Byte(6))), record, 7));
        }
        break;
    case TKAVNETDaten::kAdapterStatusAddress:
        passOn = false;
        // A status record with L = 0 is a positive acknowledge. With L of 5 or more, byte 6 holds
        // the message code. An L of 1..4 counts only as a received record.
        if (record.Length() == 0)
            AddCounter(TLinkCounter::PositiveAcknowledge);
        else if (record.Length() >= 5)
            CountAdapterMessage(record.Byte(6));
        break;
    case TKAVNETDaten::kAdapterIdentAddress:
        passOn = false;
        if (record.Byte(4) == kAdapterTypeCode) {
            connectionKind_ = TConnectionKind::Adapter;
            SetStateText(Identification(kAdapterName, record, 5));
        } else {
            connectionKind_ = TConnectionKind::None;
            SetStateText(std::string(kStateUnknownConnection));
        }
        break;
    default:
        break;
    }
    // Any received record counts as an answer to the probe.
    service_.SetTimerTrigger(probeTimer_, 0, false);
    if (liveCheckingInterval_ != 0)
        ArmLiveCheck();
    AddCounter(TLinkCounter::recordsIn);
    // The handler is checked again because SetStateText emits OnStateChange, whose receivers may
    // have removed OnDataAvail.
    if (!passOn || !OnDataAvail)
        return;
    try {
        OnDataAvail(std::move(record));
    } catch (...) {
        // The owner's failure must not stop reception.
    }
}

void TCustomKavnetPort::CountAdapterMessage(uint8_t code)
{
    // RecordTooLong and RxFrameError are counted nowhere, and a code not listed counts as a
    // general error.
    switch (code) {
    case adapter::KavnetInit:
    case adapter::KavnetInitAgain: AddCounter(TLinkCounter::KavnetInit); break;
    case adapter::RxError: AddCounter(TLinkCounter::RXError); break;
    case adapter::TxError: AddCounter(TLinkCounter::TXError); break;
    case adapter::DoubleId: AddCounter(TLinkCounter::DoubledID); break;
    case adapter::UnknownId:
        AddCounter(TLinkCounter::UnknownID);
        OnUnknownID.Emit(lastSentAddress_);
        break;
    case adapter::MessageOverflow: AddCounter(TLinkCounter::MessageNr); break;
    case adapter::RxOverrun: AddCounter(TLinkCounter::RXOverrun); break;
    case adapter::AcknowledgeError: AddCounter(TLinkCounter::AcknowledgeError); break;
    case adapter::RecordTooLong:
    case adapter::RxFrameError: break;
    default: AddCounter(TLinkCounter::KavnetError); break;
    }
}

void TCustomKavnetPort::ArmLiveCheck()
{
    // A minimum of one tick keeps a short interval from arming with 0, the value that stops a
    // timer.
    service_.SetTimerTrigger(liveTimer_, std::max(MsToTicks(liveCheckingInterval_), 1), true);
}

void TCustomKavnetPort::ArmProbeAnswer()
{
    service_.SetTimerTrigger(probeTimer_, std::max(MsToTicks(timeOut_), 1), true);
}

void TCustomKavnetPort::Disarm()
{
    service_.SetTimerTrigger(liveTimer_, 0, false);
    service_.SetTimerTrigger(probeTimer_, 0, false);
}

void TCustomKavnetPort::TriggerTimer(int handle)
{
    if (handle == liveTimer_)
        LiveCheckExpired();
    else if (handle == probeTimer_)
        ProbeUnanswered();
}

void TCustomKavnetPort::LiveCheckExpired()
{
    // A state text counts as an answer unless it is empty, "unassigned" or "no device".
    const bool answered = !stateText_.empty() && stateText_ != kStateUnassigned && stateText_ != kStateNoDevice;
    // Returning here does not re-arm the live timer; only a later send, receive or interval change
    // restarts it.
    if (stopAfterConnect_ && answered)
        return;
    // During a transfer the check only re-arms, so no probe goes out.
    if (Busy && Busy()) {
        if (liveCheckingInterval_ != 0)
            ArmLiveCheck();
        return;
    }
    OnLiveChecking.Emit();
    ProbeAndWait();
}

void TCustomKavnetPort::ProbeUnanswered()
{
    // Returns to direct mode, so the next probe answer is read as a raw telegram even if adapter
    // framing was in use.
    SetMode(TLinkMode::Direct);
    if (liveCheckingInterval_ != 0)
        ArmLiveCheck();
    connectionKind_ = TConnectionKind::None;
    SetStateText(std::string(kStateNoDevice));
}

void TCustomKavnetPort::TriggerData(int handle)
{
    // Only the gateway announcement is handled; any other data trigger is ignored.
    if (handle != gatewayTrigger_)
        return;
    // A gateway announced itself: find out afresh what is attached.
    SetMode(TLinkMode::Direct);
    ProbeAndWait();
    if (liveCheckingInterval_ != 0)
        ArmLiveCheck();
}

void TCustomKavnetPort::TriggerLineLost(const std::string& reason)
{
    // The service is not closed here; the port only moves to its offline state and emits
    // OnLineLost before OnStateChange.
    ++session_;
    Disarm();
    kommOpen_ = false;
    portType_ = 0;
    connectionKind_ = TConnectionKind::None;
    SetMode(TLinkMode::Unknown);
    SetStateText(Sprintf(kStateLineLost, reason));
    OnLineLost.Emit(reason);
    OnStateChange.Emit();
}

} // namespace kamdex
