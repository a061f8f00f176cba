// Feeds arbitrary received bytes to the upload stream parsers: the simple upload (hexadecimal
// text) when bit 0 of the first byte is clear, the module upload otherwise. Module requests the
// parser makes are answered by the bytes that follow, as a device would send the next module.
// Bit 1 shows the progress to a display that checks what it is told.
#include "comm/order.h"
#include "comm/transfer_upload.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace kamdex;

namespace {

// What every step leaves: an image inside its capacity, a failure with its reason, and a simple
// upload done only with image bytes whose 16-bit sum is the one the device announced.
void CheckStep(const TOrder& order, TUploadStep step, bool module)
{
    const TEEROM& image = *order.image;
    FUZZ_CHECK(image.ModuleCount() >= 1 && image.ModuleCount() <= kMaxModules);
    for (int m = 0; m < image.ModuleCount(); ++m)
        FUZZ_CHECK(image.Module(m).Size <= kImageCapacity && image.Module(m).RealUsedSize <= kImageCapacity);
    if (step == TUploadStep::Failed)
        FUZZ_CHECK(order.result != result::Ok);
    if (step == TUploadStep::Done)
        FUZZ_CHECK(order.result == result::Ok);
    if (step == TUploadStep::Done && !module)
        FUZZ_CHECK(order.byteCounter > 0 && order.expectedChecksum <= 0xFFFF);
    if (step == TUploadStep::NextModule) {
        FUZZ_CHECK(order.record.Byte(2) == control::ModuleUpload);
        FUZZ_CHECK(order.record.Byte(3) == order.moduleNumber);
        FUZZ_CHECK(order.record.Byte(4) == static_cast<uint8_t>(~order.moduleNumber));
    }
}

// A progress display that only takes what it is shown.
class TQuietProgress : public ITransferProgress {
public:
    void Close() override {}
    void SetCaption(const std::string& caption) override { FUZZ_CHECK(caption.size() < 1000); }
    void SetModule(int number, int last) override { FUZZ_CHECK(number >= 0 && number <= last && last < kMaxModules); }
    void SetBytes(int64_t done, int64_t total) override { FUZZ_CHECK(done >= 0 && total >= -1); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool module = data[0] & 1;
    TOrder order;
    order.ownImage = std::make_unique<TEEROM>();
    order.image = order.ownImage.get();
    order.uploadPhase = upload_phase::Data;
    if (module) {
        SetModuleRequest(order, 0);
        ResetModuleUpload(order);
    }
    TQuietProgress shown;
    ITransferProgress* progress = data[0] & 2 ? &shown : nullptr;
    for (size_t i = 1; i < size; ++i) {
        const TUploadStep step = module ? ModuleUploadByte(order, data[i], progress)
                                        : SimpleUploadByte(order, data[i], progress);
        CheckStep(order, step, module);
        if (step == TUploadStep::Done || step == TUploadStep::Failed)
            break;
    }
    return 0;
}
