#pragma once
#include "base/file_transaction.h"

#include <string>

namespace kamdex {

// A save of one document as one transaction: its main file, module files and settings file are
// replaced, and a stale module file is removed, all together or not at all. The files of a
// document share its name without the extension (A.KDX, A.M01, A.kamdex); so does the journal,
// because the main file's variants (A.KDX, A.PRC, A.template) share the module and settings files.
class TDocumentSave : public TFileTransaction {
public:
    // Finishes or rolls back an interrupted save of the document first.
    explicit TDocumentSave(const std::string& documentPath);
};

// What an interrupted save of the document left is put right: a save that committed is carried
// out to the end, the temporaries of one that did not are removed. Opening and saving call it
// first. Raises KamdexError naming the file when a committed save cannot be finished.
void RecoverDocumentSave(const std::string& documentPath);

// The journal of the document's saves (a hidden file beside it).
std::string DocumentJournalPath(const std::string& documentPath);

} // namespace kamdex
