// Imports arbitrary comma-separated files into a new document of a model the first byte picks.
// Whatever the import took survives saving the document and opening it again, and the export of
// the model imported into another new document gives the same model.
#include "base/error.h"
#include "base/text.h"
#include "devices/csv_export.h"
#include "devices/csv_import.h"
#include "devices/device_fixture.h"
#include "fuzz_support.h"
#include "image/filter_document.h"
#include "new_documents.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kamdex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string text = Latin1ToUtf8(std::string(data + 1, data + size));
    TScriptedUserInteraction ui;
    auto filter = fuzz::NewDocument(data[0], ui);
    TCsvImporter importer(*filter);
    try {
        importer.ApplyText(text);
    } catch (const KamdexError&) {
        return 0;
    }
    const std::string model = test::ModelText(*filter);

    const auto folder = fuzz::ScratchFolder();
    const std::string path = (folder / "import.KDX").string();
    FUZZ_CHECK(SaveDocument(*filter, path));
    TScriptedUserInteraction reopenUi;
    auto reopened = OpenDocument(path, reopenUi);
    FUZZ_CHECK(reopenUi.Questions().empty());
    FUZZ_CHECK(fuzz::SameText(model, test::ModelText(*reopened)));

    std::string exported;
    for (const std::string& line : CsvExportLines(*filter))
        exported += line + "\n";
    TScriptedUserInteraction copyUi;
    auto copy = fuzz::NewDocument(data[0], copyUi);
    TCsvImporter copyImporter(*copy);
    copyImporter.ApplyText(exported);
    FUZZ_CHECK(copyImporter.Skipped().empty());
    FUZZ_CHECK(fuzz::SameText(model, test::ModelText(*copy)));
    return 0;
}
