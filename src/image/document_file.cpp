/*
 * Turns a document path into image files and back. A module file is led to its main file, and
 * ".PRC" images get four header words swapped after reading and again on a copy before writing. A
 * save runs inside one TDocumentSave transaction.
 */
#include "image/document_file.h"

#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/hex_digit.h"
#include "base/text.h"
#include "image/document_save.h"
#include "image/texts.h"

#include <array>
#include <filesystem>

namespace kamdex {

namespace {
// These are byte addresses; each swap exchanges the byte there with the next one.
constexpr std::array<uint32_t, 4> kPrecamWordAddresses = {4, 8, 14, 21};
constexpr std::array<std::string_view, 2> kMainExtensions = {".KDX", ".PRC"};

// The module number of an extension ".Mxx" (two hexadecimal digits, any case), or 0.
int ModuleOfExtension(const std::string& extension)
{
    // Character 0 is not checked. Example: ".m1f" gives 31, while ".M00" and values from
    // kMaxModules on give 0.
    if (extension.size() != 4 || (extension[1] != 'M' && extension[1] != 'm'))
        return 0;
    const int high = HexDigitValue(extension[2]);
    const int low = HexDigitValue(extension[3]);
    if (high < 0 || low < 0)
        return 0;
    const int module = high * 16 + low;
    return module < kMaxModules ? module : 0;
}
} // namespace

bool IsPrecamPath(const std::string& path)
{
    // Matches anywhere in the path, folder names included, and only in upper case.
    return path.find(".PRC") != std::string::npos;
}

void SwapPrecamWords(TEEROM& image)
{
    for (const uint32_t address : kPrecamWordAddresses)
        image.SwapPair(address);
}

bool IsTemplatePath(const std::string& path)
{
    return EqualsIgnoreCase(std::filesystem::path(path).extension().string(), ".template");
}

std::string DocumentPathFor(const std::string& path)
{
    std::filesystem::path main(path);
    if (ModuleOfExtension(main.extension().string()) == 0)
        return path;
    const TCaseBlindFolder folder(FolderOf(path));
    // replace_extension changes main in place, so .KDX is tried before .PRC. The name is returned
    // as found on disk.
    for (const std::string_view extension : kMainExtensions)
        if (const auto found = folder.Find(main.replace_extension(extension).string()))
            return *found;
    return path;
}

std::unique_ptr<TEEROM> LoadDocumentImage(const std::string& path, IUserInteraction& ui)
{
    if (IsFolder(path))
        throw KamdexError(Sprintf(kPathIsFolder, path));
    auto image = std::make_unique<TEEROM>();
    image->LoadFromFile(path, ui);
    if (IsPrecamPath(path))
        SwapPrecamWords(*image);
    // Checked after the swap, and on module 0 only; module files are not checked.
    if (image->Module(0).Size == 0)
        throw KamdexError(Sprintf(kFileHasZeroBytes, path));
    return image;
}

void SaveDocumentImage(const TEEROM& image, const std::string& path, TFileTransaction& save)
{
    if (!IsPrecamPath(path)) {
        image.WriteFiles(path, save);
        return;
    }
    TEEROM copy(image);
    // The copy keeps the caller's selected module. Selecting 0 makes the swap apply to the main
    // file's image, and the caller's image stays unswapped.
    copy.SelectModule(0);
    SwapPrecamWords(copy);
    copy.WriteFiles(path, save);
}

void SaveDocumentImage(const TEEROM& image, const std::string& path)
{
    // Constructing the save first recovers an interrupted one. The writes are committed together
    // only after WriteFiles returns.
    TDocumentSave save(path);
    SaveDocumentImage(image, path, save);
    save.Commit();
}

} // namespace kamdex
