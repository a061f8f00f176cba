#include "image/eerom.h"

#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "image/document_save.h"
#include "image/texts.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>

namespace kamdex {

TEEROM::TEEROM()
{
    AddModule(0);
    SelectModule(0);
}

TEEROM::TEEROM(const TEEROM& other)
{
    *this = other;
}

TEEROM& TEEROM::operator=(const TEEROM& other)
{
    if (this == &other)
        return *this;
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i] = other.modules_[i] ? std::make_unique<TEEROMData>(*other.modules_[i]) : nullptr;
    count_ = other.count_;
    selected_ = other.selected_;
    return *this;
}

void TEEROM::SwapPair(uint32_t address)
{
    const uint8_t low = GetByte(address);
    SetByte(address, GetByte(address + 1));
    SetByte(address + 1, low);
}

void TEEROM::Fill(uint32_t from, uint32_t to, uint8_t value)
{
    const uint32_t end = std::min<uint32_t>(to, kImageCapacity);
    if (from < end)
        std::fill(Selected().Data.begin() + from, Selected().Data.begin() + end, value);
}

void TEEROM::SetSize(int size)
{
    if (size < 0 || size > kImageCapacity)
        throw KamdexError(Sprintf(kInvalidImageSize, size));
    Selected().Size = static_cast<uint16_t>(size);
}

void TEEROM::SetRealUsedSize(int size)
{
    if (size < 0 || size > kImageCapacity)
        throw KamdexError(Sprintf(kInvalidImageSize, size));
    Selected().RealUsedSize = static_cast<uint16_t>(size);
}

void TEEROM::AddModule(int index)
{
    if (index < 0 || index > count_ || count_ >= kMaxModules || modules_[static_cast<size_t>(count_)])
        return;
    modules_[static_cast<size_t>(count_)] = std::make_unique<TEEROMData>();
    ++count_;
}

void TEEROM::DeleteModule(int index)
{
    if (count_ == 1)
        return;
    if (index != count_ - 1)
        throw KamdexError(std::string(kModuleNotLast));
    if (index == 0)
        throw KamdexError(std::string(kCannotDeleteModule0));
    if (index == selected_)
        throw KamdexError(std::string(kCannotDeleteActualModule));
    modules_[static_cast<size_t>(index)].reset();
    --count_;
}

void TEEROM::SelectModule(int index)
{
    if (index >= 0 && index < count_)
        selected_ = index;
}

const TEEROMData& TEEROM::Module(int index) const
{
    if (index < 0 || index >= count_)
        throw KamdexError(Sprintf(kNoSuchModule, index));
    return *modules_[static_cast<size_t>(index)];
}

namespace {

// What the failed open of the operating system returns, and so what the message carries.
constexpr int kFileCannotBeOpened = -1;

void ReadInto(TEEROMData& module, const std::vector<uint8_t>& bytes)
{
    std::copy(bytes.begin(), bytes.end(), module.Data.begin());
    module.Size = static_cast<uint16_t>(bytes.size());
    module.RealUsedSize = module.Size;
}

} // namespace

void TEEROM::LoadFromFile(const std::string& path, IUserInteraction& ui)
{
    RecoverDocumentSave(path);
    const TFileRead main = ReadFilePrefix(path, kImageCapacity);
    SelectModule(0);
    if (main.Ok())
        ReadInto(Selected(), main.bytes);
    else
        ui.Message(Sprintf(kFileOpenFails, kFileCannotBeOpened), MessageKind::Error);

    // Module files are taken in order; the first missing number ends the search. Only 31 plug-in
    // modules fit, so module files beyond .M1F are not read.
    // The folder is listed only when a module file is not found under its exact name.
    std::optional<TCaseBlindFolder> folder;
    const auto find = [&](const std::string& exact) -> std::optional<std::string> {
        if (FileExists(exact))
            return exact;
        if (!folder)
            folder.emplace(FolderOf(path));
        return folder->Find(exact);
    };
    for (int n = 1; n < kMaxModules; ++n) {
        const auto modulePath = find(ModuleFilePath(path, n));
        if (!modulePath)
            break;
        AddModule(n);
        SelectModule(n);
        const TFileRead module = ReadFilePrefix(*modulePath, kImageCapacity);
        if (module.Ok())
            ReadInto(Selected(), module.bytes);
    }
    SelectModule(0);
}

void TEEROM::WriteFiles(const std::string& path, TFileTransaction& save) const
{
    const auto write = [&save](const std::string& target, const TEEROMData& module) {
        save.Write(target, std::span<const uint8_t>(module.Data.data(), module.Size));
    };
    const TCaseBlindFolder folder(FolderOf(path));
    write(path, *modules_[0]);
    for (int n = 1; n < count_; ++n)
        write(folder.FindOr(ModuleFilePath(path, n)), *modules_[static_cast<size_t>(n)]);
    // A document that lost its last module must not keep that module's file, whatever its case.
    if (count_ < kMaxModules)
        for (const std::string& stale : folder.Variants(ModuleFilePath(path, count_)))
            save.Remove(stale);
}

void TEEROM::SaveToFile(const std::string& path)
{
    TDocumentSave save(path);
    WriteFiles(path, save);
    save.Commit();
    SelectModule(0);
}

int TEEROM::ImageSizeForType() const
{
    return ImageSizeForRecords(static_cast<int>(GetWord(8)));
}

int TEEROM::ImageSizeForRecords(int d) const
{
    const int type = GetByte(1);
    // Records rounded up to whole thousands; each thousand takes one unit.
    const auto units = [d](int recordSize, int unit) { return ((recordSize * d - 1) / 1000 + 1) * unit; };
    switch (type) {
    case 1:
        return d == 120 ? 512 : units(4, 1024);
    case 2: case 11: case 12: case 15: case 16: case 17: case 18: case 155:
        return units(4, 1024);
    case 7: {
        const int version = GetByte(0);
        return version >= 70 && version <= 87 ? units(4, 2048) : 512;
    }
    case 9:
        return units(5, 1024);
    case 10: case 19: case 29:
        return GetWord(11) * 8 + 192;
    case 13:
        return units(4, 512);
    case 14: case 20: case 24: case 32: case 33: case 34: case 48: case 64:
    case 70: case 84: case 85: case 86: case 91: case 92:
        return units(8, 1024);
    default:
        return -1;
    }
}

uint16_t TEEROM::Checksum() const
{
    // Includes the byte at address Size: one past the image, in the margin or the zero-filled part.
    // Read from the selected module's buffer at once: the sum runs over whole images on every save.
    const auto& data = Selected().Data;
    const uint32_t end = std::min<uint32_t>(uint32_t{Size()} + 1, kImageBufferSize);
    uint32_t sum = 0;
    for (uint32_t a = 4; a < end; ++a)
        sum += data[a];
    return static_cast<uint16_t>(sum);
}

std::string ModuleFilePath(const std::string& mainPath, int module)
{
    std::filesystem::path p(mainPath);
    p.replace_extension(Sprintf(".M%02X", module));
    return p.string();
}

} // namespace kamdex
