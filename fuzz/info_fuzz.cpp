// Reads arbitrary info files of older documents: ".kdg" beside a ".KDX" document or ".log"
// beside a ".PRC" file (bit 0 of the first byte chooses), and opens a new document of a model the
// second byte picks with that info file beside it. The document takes the file's names and
// comment, and the comment survives saving it (now with a settings file) and opening it again. (The
// names do not: an image that keeps no names has them from the info file only, which is never
// written.)
#include "fuzz_support.h"
#include "image/info_file.h"
#include "new_documents.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using namespace kamdex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool log = data[0] & 1;
    const auto folder = fuzz::ScratchFolder();
    const std::string document = (folder / (log ? "doc.PRC" : "doc.KDX")).string();
    fuzz::WriteBytes(folder / (log ? "doc.log" : "doc.kdg"), std::span<const uint8_t>(data + 2, size - 2));

    TPrecamInfoDatei info;
    info.Load(document);
    for (const std::string& entry : info.Names()) {
        FUZZ_CHECK(entry.size() >= 4);
        for (size_t i = 0; i < 4; ++i)
            FUZZ_CHECK(std::isxdigit(static_cast<unsigned char>(entry[i])) != 0);
    }

    TScriptedUserInteraction ui;
    auto filter = fuzz::NewDocument(data[1], ui);
    filter->LoadSettings(document);
    FUZZ_CHECK(ui.History().empty());
    FUZZ_CHECK(filter->GetComment() == info.Comment());
    // An image that keeps no names takes the file's names; one that keeps names (none in a new
    // document) ignores them.
    for (int k = 1; k <= filter->OutputCapacity(); ++k)
        FUZZ_CHECK(filter->GetStoreNames() ? filter->GetOutputName(k).empty()
                                           : info.GetName(k).starts_with(filter->GetOutputName(k)));

    const std::string saved = (folder / "saved.KDX").string();
    FUZZ_CHECK(filter->SaveToFile(saved, false));
    TScriptedUserInteraction againUi;
    auto again = fuzz::NewDocument(data[1], againUi);
    again->LoadSettings(saved);
    FUZZ_CHECK(againUi.History().empty());
    FUZZ_CHECK(again->GetComment() == info.Comment());
    return 0;
}
