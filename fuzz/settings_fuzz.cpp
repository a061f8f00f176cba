// Reads arbitrary settings files (".kamdex") beside a new document of a model the first byte
// picks. What the XML reader accepts is written and read again to the same tree; whatever the
// document took from the file is written to a settings file again and read into a second new
// document, which then holds the same settings.
#include "base/error.h"
#include "fuzz_support.h"
#include "image/document_save.h"
#include "image/settings_file.h"
#include "image/xml.h"
#include "new_documents.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using namespace kamdex;

namespace {

constexpr std::string_view kEncoding = "ISO-8859-1";

// The XML reader keeps what its writer writes.
void CheckXmlRoundTrip(const std::string& text)
{
    TXmlElement tree;
    try {
        tree = ParseXml(text);
    } catch (const KamdexError&) {
        return;
    }
    const std::string written = WriteXml(tree, std::string(kEncoding));
    FUZZ_CHECK(WriteXml(ParseXml(written), std::string(kEncoding)) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::span<const uint8_t> file(data + 1, size - 1);
    CheckXmlRoundTrip(std::string(file.begin(), file.end()));

    const auto folder = fuzz::ScratchFolder();
    const std::string path = (folder / "doc.KDX").string();
    fuzz::WriteBytes(SettingsFilePath(path), file);
    TScriptedUserInteraction ui;
    auto filter = fuzz::NewDocument(data[0], ui);
    TSettingsFile settings;
    FUZZ_CHECK(settings.ReadSettings(*filter, path, ui));
    const std::string taken = WriteXml(TSettingsFile::BuildSettings(*filter), std::string(kEncoding));

    const std::string copyPath = (folder / "copy.KDX").string();
    TDocumentSave save(copyPath);
    settings.WriteSettings(*filter, copyPath, save);
    save.Commit();
    TScriptedUserInteraction copyUi;
    auto copy = fuzz::NewDocument(data[0], copyUi);
    FUZZ_CHECK(settings.ReadSettings(*copy, copyPath, copyUi));
    FUZZ_CHECK(copyUi.Messages().empty());
    FUZZ_CHECK(WriteXml(TSettingsFile::BuildSettings(*copy), std::string(kEncoding)) == taken);
    return 0;
}
