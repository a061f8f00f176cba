/*
 * Runs the controller side of the memory transfers one received byte at a time. Take drives a
 * state machine for simple and module uploads and downloads, and appends each answer to pieces.
 * Uploads are built from the image by SimpleUploadText and ModuleStream. Downloads collect into
 * bytes_, received_ and expected_, and SimpleEnd or ModuleEnd checks and writes them. The image is
 * created empty on first use, and changed_ is called when a download replaces module 0.
 */
#include "devsim/sim_transfer.h"

#include "base/hex_digit.h"

#include <cstdio>
#include <string>

namespace kamdex::devsim {

namespace {

constexpr uint8_t kSimpleDownload = 4;
constexpr uint8_t kModuleUpload = 7;
constexpr uint8_t kModuleDownload = 16;
constexpr uint8_t kSimpleUpload = 21;
constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kClosingByte = 0x0D;
constexpr uint8_t kChecksumWrong = 5;
constexpr uint8_t kLengthWrong = 3;
constexpr int64_t kTransferIdleMs = 1000;

// Most significant digit first: 0x3A with 2 digits appends '3' and 'A'.
void PushHex(std::vector<uint8_t>& out, uint32_t value, int digits)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.push_back(static_cast<uint8_t>(kHex[(value >> shift) & 15]));
}

} // namespace

TEEROM& TSimTransfer::Image()
{
    if (!image_)
        image_ = std::make_unique<TEEROM>();
    return *image_;
}

// Every byte of module 0 becomes two hex digits, then CRLF, then the low 16 bits of the byte sum
// as four digits and CRLF. Bytes FF, 01 give "FF01", CRLF, "0100", CRLF, and corrupted sums add 1.
std::vector<uint8_t> TSimTransfer::SimpleUploadText()
{
    TEEROM& image = Image();
    image.SelectModule(0);
    std::vector<uint8_t> out;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < image.Size(); ++i) {
        PushHex(out, image.GetByte(i), 2);
        sum += image.GetByte(i);
    }
    out.insert(out.end(), {'\r', '\n'});
    PushHex(out, (sum + (corruptSums_ ? 1 : 0)) & 0xFFFF, 4);
    out.insert(out.end(), {'\r', '\n'});
    return out;
}

// Module m as the controller sends it; a module it does not have is empty.
std::vector<uint8_t> TSimTransfer::ModuleStream(int module)
{
    TEEROM& image = Image();
    const int used = module < image.ModuleCount() ? image.Module(module).RealUsedSize : 0;
    // The used size goes first, big-endian. The sum covers both length bytes and the data and is
    // sent complemented, with bit 0 flipped when sums are corrupted. Length 2 with data 10, 20
    // sums to 0x32, so FF CD is sent, then 0x0D.
    std::vector<uint8_t> out{static_cast<uint8_t>(used >> 8), static_cast<uint8_t>(used)};
    uint32_t sum = out[0] + out[1];
    for (int i = 0; i < used; ++i) {
        const uint8_t b = image.Module(module).Data[static_cast<size_t>(i)];
        out.push_back(b);
        sum += b;
    }
    const auto sent = static_cast<uint16_t>(~sum ^ (corruptSums_ ? 1 : 0));
    out.insert(out.end(), {static_cast<uint8_t>(sent >> 8), static_cast<uint8_t>(sent), kClosingByte});
    return out;
}

void TSimTransfer::SimpleEnd()
{
    // bytes_ holds the hexadecimal text, expected_ the sum that followed it.
    std::vector<uint8_t> data;
    uint32_t sum = 0;
    // Hex digits are decoded in pairs, and an odd last character is dropped.
    for (size_t i = 0; i + 1 < bytes_.size(); i += 2) {
        const auto b = static_cast<uint8_t>(HexDigitValue(bytes_[i]) * 16 + HexDigitValue(bytes_[i + 1]));
        data.push_back(b);
        sum += b;
    }
    // A wrong sum, corrupted sums or an image that is too large reject the download silently, with
    // no answer piece and no change to the image.
    if ((sum & 0xFFFF) != expected_ || corruptSums_ || data.size() > static_cast<size_t>(kImageCapacity))
        return;
    TEEROM& image = Image();
    image.SelectModule(0);
    image.SetSize(static_cast<int>(data.size()));
    image.SetRealUsedSize(static_cast<int>(data.size()));
    for (size_t i = 0; i < data.size(); ++i)
        image.SetByte(static_cast<uint32_t>(i), data[i]);
    if (changed_)
        changed_();
}

uint8_t TSimTransfer::ModuleEnd()
{
    // bytes_ holds the header, received_ the data, expected_ the complemented sum received.
    const int module = bytes_[1] & 0x7F;
    uint32_t sum = bytes_[3] + bytes_[4];
    for (const uint8_t b : received_)
        sum += b;
    // A set module result is answered before any check and leaves the image unchanged.
    if (moduleResult_ != 0)
        return static_cast<uint8_t>(moduleResult_);
    if (static_cast<uint16_t>(~sum) != expected_ || corruptSums_)
        return kChecksumWrong;
    TEEROM& image = Image();
    // The module may be one past the last, which appends it; any further one is refused with the
    // length code.
    if (module > image.ModuleCount() || module >= kMaxModules)
        return kLengthWrong;
    if (module == 0) {
        image = TEEROM();           // a download starts a new memory
    } else if (module == image.ModuleCount()) {
        image.AddModule(module);
    }
    image.SelectModule(module);
    image.SetSize(static_cast<int>(received_.size()));
    image.SetRealUsedSize(static_cast<int>(received_.size()));
    for (size_t i = 0; i < received_.size(); ++i)
        image.SetByte(static_cast<uint32_t>(i), received_[i]);
    image.SelectModule(0);
    if (module == 0 && changed_)
        changed_();
    return 0;
}

bool TSimTransfer::Take(uint8_t b, int64_t nowMs, std::vector<std::vector<uint8_t>>& pieces)
{
    // More than a second since the previous byte drops any unfinished transfer before this byte is
    // looked at. The time is recorded for every byte, idle ones too.
    if (state_ != TState::Idle && nowMs - lastByteMs_ > kTransferIdleMs)
        state_ = TState::Idle;
    lastByteMs_ = nowMs;
    // Two escapes end whatever runs: the program cancelled.
    if (state_ != TState::Idle && b == kEscape && state_ != TState::ModuleData && state_ != TState::ModuleSum
        && state_ != TState::ModuleHeader) {
        // The module states are excluded above because their bytes are raw binary, where 0x1B is
        // ordinary data. Elsewhere a single escape is swallowed, and the next non-escape byte
        // resets the count.
        if (++escapes_ >= 2) {
            state_ = TState::Idle;
            escapes_ = 0;
        }
        return true;
    }
    escapes_ = 0;
    switch (state_) {
    case TState::Idle:
        // An idle byte that starts no transfer is not taken.
        switch (b) {
        case kSimpleUpload:
            pieces.push_back(SimpleUploadText());
            return true;
        case kSimpleDownload:
            bytes_.clear();
            state_ = TState::SimpleText;
            return true;
        case kModuleUpload:
            bytes_.clear();
            state_ = TState::ModuleRequest;
            return true;
        case kModuleDownload:
            // The command byte stays at bytes_[0], so the header indexes used in ModuleEnd line
            // up.
            bytes_.assign(1, b);
            received_.clear();
            state_ = TState::ModuleHeader;
            return true;
        default:
            return false;
        }
    case TState::SimpleText:
        // The first CR or LF ends the text, and the sum digits follow.
        if (b == '\r' || b == '\n') {
            expected_ = 0;
            state_ = TState::SimpleSum;
        } else {
            bytes_.push_back(b);
        }
        return true;
    case TState::SimpleSum:
        if (HexDigitValue(b) >= 0) {
            // Bytes other than hex digits, CR and LF are skipped, and the running sum is masked to
            // 24 bits.
            expected_ = (expected_ * 16 + static_cast<uint32_t>(HexDigitValue(b))) & 0xFFFFFF;
        } else if (b == '\r' || b == '\n') {
            SimpleEnd();
            state_ = TState::Idle;
        }
        return true;
    case TState::ModuleRequest:
        bytes_.push_back(b);
        if (bytes_.size() == 2) {
            state_ = TState::Idle;
            // The module number must be followed by its complement, so 3 needs 0xFC. A mismatched
            // pair gets no answer.
            if (static_cast<uint8_t>(~bytes_[0]) == bytes_[1])
                pieces.push_back(ModuleStream(bytes_[0]));
        }
        return true;
    case TState::ModuleHeader:
        bytes_.push_back(b);
        if (bytes_.size() == 5) {
            expected_ = 0;
            // Length bytes 0x01, 0x00 mean 256 data bytes. A zero length goes straight to the two
            // sum bytes, and a length above kImageCapacity is answered at once with the length
            // code.
            const int length = bytes_[3] * 256 + bytes_[4];
            if (length > kImageCapacity) {
                pieces.push_back({kLengthWrong});
                state_ = TState::Idle;
            } else {
                state_ = length == 0 ? TState::ModuleSum : TState::ModuleData;
            }
        }
        return true;
    case TState::ModuleData:
        received_.push_back(b);
        if (received_.size() == static_cast<size_t>(bytes_[3] * 256 + bytes_[4]))
            state_ = TState::ModuleSum;
        return true;
    case TState::ModuleSum:
        // The two sum bytes arrive big-endian and also bring bytes_ to 7, the count that ends the
        // transfer.
        expected_ = expected_ * 256 + b;
        bytes_.push_back(b);
        if (bytes_.size() == 7) {
            state_ = TState::Idle;
            pieces.push_back({ModuleEnd()});
        }
        return true;
    }
    return false;
}

} // namespace kamdex::devsim
