#pragma once
#include "base/file_transaction.h"
#include "base/user_interaction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kamdex {

inline constexpr int kImageCapacity = 16384;       // bytes an image can hold
inline constexpr int kImageBufferSize = 16386;     // plus a read-only margin of two bytes
inline constexpr int kMaxModules = 32;             // module 0 is the device, 1..31 plug-in modules

// One module image: the device's non-volatile memory, byte for byte.
struct TEEROMData {
    std::array<uint8_t, kImageBufferSize> Data{};   // all zero when created
    uint16_t Size = 0;                              // bytes written to the file
    uint16_t RealUsedSize = 0;                      // leading bytes that carry data
};

// The image of one device: module 0 and up to 31 plug-in modules. Every byte accessor works on the
// selected module. Multi-byte values are big-endian. Addresses are not checked against Size, but
// nothing is ever read or written outside the buffer: a read there gives 0, a write there (or into
// the two-byte margin) is dropped, so an untrusted image cannot make a filter leave the buffer.
class TEEROM {
public:
    TEEROM();
    TEEROM(const TEEROM& other);
    TEEROM& operator=(const TEEROM& other);

    // Defined here: filters call them for every byte of every record.
    uint8_t GetByte(uint32_t address) const
    {
        return address < kImageBufferSize ? Selected().Data[address] : 0;
    }
    void SetByte(uint32_t address, uint8_t value)
    {
        if (address < kImageCapacity)
            Selected().Data[address] = value;
    }
    uint16_t GetWord(uint32_t address) const
    {
        return static_cast<uint16_t>((GetByte(address) << 8) | GetByte(address + 1));
    }
    void SetWord(uint32_t address, uint16_t value)
    {
        SetByte(address, static_cast<uint8_t>(value >> 8));
        SetByte(address + 1, static_cast<uint8_t>(value));
    }
    uint32_t GetTriple(uint32_t address) const
    {
        return (static_cast<uint32_t>(GetByte(address)) << 16) | GetWord(address + 1);
    }
    void SetTriple(uint32_t address, uint32_t value)
    {
        SetByte(address, static_cast<uint8_t>(value >> 16));
        SetWord(address + 1, static_cast<uint16_t>(value));
    }
    uint32_t GetLong(uint32_t address) const
    {
        return (static_cast<uint32_t>(GetWord(address)) << 16) | GetWord(address + 2);
    }
    void SetLong(uint32_t address, uint32_t value)
    {
        SetWord(address, static_cast<uint16_t>(value >> 16));
        SetWord(address + 2, static_cast<uint16_t>(value));
    }
    void SwapPair(uint32_t address);
    // Sets the bytes from `from` up to, not including, `to`; like SetByte, nothing beyond the
    // image capacity is written.
    void Fill(uint32_t from, uint32_t to, uint8_t value);
    // Writes consecutive bytes from `address` on, each as SetByte would.
    template <size_t N>
    void SetBytes(uint32_t address, const std::array<uint8_t, N>& bytes)
    {
        // One look-up of the module for all bytes: every byte written could otherwise be the
        // selection itself as far as the compiler knows.
        uint8_t* data = Selected().Data.data();
        if (address <= kImageCapacity - N) {
            std::copy(bytes.begin(), bytes.end(), data + address);
            return;
        }
        for (size_t i = 0; i < N; ++i)
            if (address + i < kImageCapacity)
                data[address + i] = bytes[i];
    }

    uint16_t Size() const { return Selected().Size; }
    // Accepts 0..16384 only; anything else (a type without a length rule gives -1) raises, so a
    // wrong length can never make the checksum or a save read past the buffer.
    void SetSize(int size);
    uint16_t RealUsedSize() const { return Selected().RealUsedSize; }
    void SetRealUsedSize(int size);

    void AddModule(int index);
    void DeleteModule(int index);
    void SelectModule(int index);
    int SelectedModule() const { return selected_; }
    int ModuleCount() const { return count_; }
    const TEEROMData& Module(int index) const;

    // Reads the main file and its module files, after putting right what an interrupted save of
    // the document left. A main file that cannot be opened is reported through `ui` as "File open
    // fails with code -1" and loading goes on with the module files. Module files are found
    // whatever the case of their extension (A.m01 beside A.KDX).
    void LoadFromFile(const std::string& path, IUserInteraction& ui);
    // Writes the main file and every module file as one save (see TDocumentSave) and removes a
    // stale module file of the next number. Raises KamdexError naming a file that cannot be written.
    void SaveToFile(const std::string& path);
    // The same steps as part of a larger save: the main file, the module files (an existing module
    // file keeps the case of its name) and the removal of every case variant of the stale one.
    void WriteFiles(const std::string& path, TFileTransaction& save) const;

    // The image length the device model needs, or -1 when the type has its own rule.
    int ImageSizeForType() const;
    // The same for a record count other than the one the image declares.
    int ImageSizeForRecords(int records) const;
    // The 16-bit sum of the bytes from address 4 up to and including address Size.
    uint16_t Checksum() const;
    void UpdateChecksum() { SetWord(2, Checksum()); }

private:
    TEEROMData& Selected() { return *modules_[static_cast<size_t>(selected_)]; }
    const TEEROMData& Selected() const { return *modules_[static_cast<size_t>(selected_)]; }

    std::array<std::unique_ptr<TEEROMData>, kMaxModules> modules_;
    int count_ = 0;
    int selected_ = 0;
};

// The path of module file n beside a main file: the extension becomes ".M" and two upper-case
// hexadecimal digits (module 10 is ".M0A").
std::string ModuleFilePath(const std::string& mainPath, int module);

} // namespace kamdex
