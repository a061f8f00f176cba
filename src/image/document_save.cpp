#include "image/document_save.h"

#include <filesystem>

namespace kamdex {

namespace {

constexpr std::string_view kJournalExtension = ".kamdex-journal";

std::string DocumentStem(const std::string& documentPath)
{
    return std::filesystem::path(documentPath).stem().string();
}

} // namespace

std::string DocumentJournalPath(const std::string& documentPath)
{
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "." + std::string.
    std::string name(1, '.');
    name += DocumentStem(documentPath);
    name += kJournalExtension;
    std::filesystem::path p(documentPath);
    p.replace_filename(name);
    return p.string();
}

void RecoverDocumentSave(const std::string& documentPath)
{
    // A journal may only name files of this document: same name, any extension.
    const std::string stem = DocumentStem(documentPath);
    RecoverFileTransaction(DocumentJournalPath(documentPath), [&](const std::string& fileName) {
        return std::filesystem::path(fileName).stem().string() == stem;
    });
}

TDocumentSave::TDocumentSave(const std::string& documentPath)
    : TFileTransaction(DocumentJournalPath(documentPath))
{
    RecoverDocumentSave(documentPath);
    MarkRecovered();
}

} // namespace kamdex
