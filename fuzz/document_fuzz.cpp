// Opens arbitrary document files as a window opens them and saves what was accepted.
//
// Input: a device byte, an answer byte, a flags byte, then the main file and the module files,
// separated by "KMOD". The device byte picks a row of the device table whose type code is written
// to the main file (a row without one leaves the file's own byte); the answer byte accepts or
// refuses each question of the filters; flag bit 0 names the document ".PRC" instead of ".KDX".
//
// Every accepted document is saved and opened again: the model read back equals the model first
// opened, a reopened document asks nothing but about the dead times above the device's largest one
// that it keeps, and saving settles after the first save.
#include "base/error.h"
#include "base/file_io.h"
#include "devices/device_filters.h"
#include "devices/device_fixture.h"
#include "fuzz_support.h"
#include "image/device_table.h"
#include "image/document_file.h"
#include "image/filter_document.h"
#include "image/filter_factory.h"
#include "image/texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <list>
#include <map>
#include <span>
#include <string_view>
#include <vector>

using namespace kamdex;

namespace {

constexpr std::string_view kSeparator = "KMOD";

std::vector<std::span<const uint8_t>> SplitFiles(std::span<const uint8_t> bytes)
{
    std::vector<std::span<const uint8_t>> files;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t start = 0;
    while (files.size() < kMaxModules + 1) {
        const size_t end = text.find(kSeparator, start);
        if (end == std::string_view::npos) {
            files.push_back(bytes.subspan(start));
            break;
        }
        files.push_back(bytes.subspan(start, end - start));
        start = end + kSeparator.size();
    }
    return files;
}

// The image files of every module, as the document's folder holds them.
std::vector<std::vector<uint8_t>> SavedFiles(const std::string& path, int modules)
{
    std::vector<std::vector<uint8_t>> files;
    TScriptedUserInteraction quiet;
    TEEROM image;
    image.LoadFromFile(path, quiet);
    FUZZ_CHECK(image.ModuleCount() == modules);
    for (int m = 0; m < image.ModuleCount(); ++m) {
        const TEEROMData& module = image.Module(m);
        files.emplace_back(module.Data.begin(), module.Data.begin() + module.Size);
    }
    return files;
}

// Every file of a document (main file, module files, settings) by extension, with its bytes.
std::map<std::string, std::vector<uint8_t>> FilesOfDocument(const std::string& path)
{
    const std::filesystem::path document(path);
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(document.parent_path()))
        if (entry.path().stem() == document.stem()) {
            TFileRead file = ReadWholeFile(entry.path().string());
            FUZZ_CHECK(file.Ok());
            files.emplace(entry.path().extension().string(), std::move(file.bytes));
        }
    return files;
}

// The model as the device-test text shows it, where the per-output directions of rows that are no
// outputs are left out: such a row has no direction in the image (its bits are written set), so
// whatever an untrusted image held there is not kept.
std::string ModelOf(TQarnFilter& filter)
{
    std::string text = test::ModelText(filter);
    if (filter.DirectionMode() != 1)
        return text;
    const std::string digits = "0123456789";
    const auto capacity = static_cast<size_t>(filter.OutputCapacity());
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break;
        if (end - start == capacity && text.find_first_not_of(digits, start) >= end) {
            for (int row = 1; row <= filter.OutputCapacity(); ++row)
                if (!filter.IsOutput(row))
                    text[start + static_cast<size_t>(row) - 1] = '-';
            break;
        }
        start = end + 1;
    }
    return text;
}

// A dead time above the device's largest one is kept as the image holds it and asked about each
// time the document is opened. Whether the question of a reopened document holds nothing else.
bool AsksOnlyAboutKeptDeadTimes(const std::string& question, const TQarnFilter& filter)
{
    const std::vector<std::string> kept = filter.DeadTimeRangeViolations();
    if (kept.empty() || !question.ends_with(kInvalidRecords))
        return false;
    const std::string_view findings(question.data(), question.size() - kInvalidRecords.size());
    for (size_t start = 0; start < findings.size();) {
        size_t end = findings.find('\n', start);
        if (end == std::string_view::npos)
            end = findings.size();
        std::string_view line = findings.substr(start, end - start);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        while (!line.empty() && line.front() == '\r')
            line.remove_prefix(1);
        if (!line.empty() && std::find(kept.begin(), kept.end(), line) == kept.end())
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    RegisterDeviceFilters();
    const int deviceIndex = data[0] % kDeviceCount;
    const uint8_t answers = data[1];
    const bool precam = data[2] & 1;
    auto files = SplitFiles(std::span<const uint8_t>(data + 3, size - 3));

    const auto folder = fuzz::ScratchFolder();
    const std::string path = (folder / (precam ? "doc.PRC" : "doc.KDX")).string();
    std::vector<uint8_t> main(files[0].begin(), files[0].end());
    const int typeCode = IndexToTypeCode(deviceIndex);
    if (typeCode >= 0 && main.size() > 1)
        main[1] = static_cast<uint8_t>(typeCode);
    fuzz::WriteBytes(path, main);
    for (size_t m = 1; m < files.size(); ++m)
        fuzz::WriteBytes(ModuleFilePath(path, static_cast<int>(m)), files[m]);

    fuzz::TBitAnswers ui(answers);
    std::unique_ptr<TQarnFilter> filter;
    try {
        filter = OpenDocument(path, ui);
    } catch (const KamdexError&) {
        return 0;
    }
    const std::string model = ModelOf(*filter);

    // Saved and opened again, the document holds the model first opened and asks nothing. Saving
    // settles: from the second save on, the reopened document writes the files it was opened from.
    // (The first save may differ in its checksum: the sum counts the byte at address Size too,
    // which an image longer than its model's size still holds but no saved file does.)
    std::list<fuzz::TBitAnswers> users;    // the same user each time, living as long as the document
    std::vector<std::vector<uint8_t>> previous;
    std::string previousPath;
    for (int round = 1; round <= 3; ++round) {
        const std::string saved = (folder / ("saved" + std::to_string(round) + (precam ? ".PRC" : ".KDX"))).string();
        if (!SaveDocument(*filter, saved)) {
            // Only the document as opened may be refused; what was saved once saves again.
            if (round > 1)
                for (const std::string& text : users.back().Messages())
                    std::fprintf(stderr, "refused: %s\n", text.c_str());
            FUZZ_CHECK(round == 1);
            return 0;
        }
        // A reopened document that wrote every byte of the files it was opened from has settled:
        // opening those same bytes with the same answers again gives the document just checked,
        // which would save them once more.
        if (round == 2 && FilesOfDocument(saved) == FilesOfDocument(previousPath))
            break;
        // The image files of the second save are kept: the third save must write them again,
        // which opened as checked below, so opening them once more would show nothing new.
        const int modules = filter->ModuleCount();
        if (round >= 2) {
            auto written = SavedFiles(saved, modules);
            if (round == 3) {
                FUZZ_CHECK(written == previous);
                break;
            }
            previous = std::move(written);
        }
        previousPath = saved;
        auto& again = users.emplace_back(answers);
        filter = OpenDocument(saved, again);
        FUZZ_CHECK(filter->ModuleCount() == modules);
        const std::vector<std::string> questions = again.Questions();
        for (const std::string& question : questions)
            if (!AsksOnlyAboutKeptDeadTimes(question, *filter))
                std::fprintf(stderr, "asked: %s\n", question.c_str());
        FUZZ_CHECK(std::all_of(questions.begin(), questions.end(),
                               [&](const std::string& question) { return AsksOnlyAboutKeptDeadTimes(question, *filter); }));
        if (round == 1)
            FUZZ_CHECK(fuzz::SameText(model, ModelOf(*filter)));
    }
    return 0;
}
