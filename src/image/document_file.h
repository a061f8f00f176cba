#pragma once
#include "base/file_transaction.h"
#include "base/user_interaction.h"
#include "image/eerom.h"

#include <memory>
#include <string>

namespace kamdex {

// The older offline editor's files (a path containing ".PRC", upper case) keep four header words
// low byte first.
bool IsPrecamPath(const std::string& path);
void SwapPrecamWords(TEEROM& image);

// A ".template" file is a document saved without its settings file.
bool IsTemplatePath(const std::string& path);

// The document a file stands for. A module file (NAME.M01 .. NAME.M1F, the extension in any case)
// is part of the document whose main file lies beside it: NAME with the extension .KDX, else .PRC,
// in any case. Any other path, and a module file without a main file, stands for itself.
std::string DocumentPathFor(const std::string& path);

// The image steps of opening a document: read the main and module files, put the older editor's
// words into order, and refuse a folder and an empty main file.
std::unique_ptr<TEEROM> LoadDocumentImage(const std::string& path, IUserInteraction& ui);

// Writes the image files of a document as part of its save. A ".PRC" path gets its four words
// exchanged again on the written copy, so saving and reopening such a document keeps those words
// as they were.
void SaveDocumentImage(const TEEROM& image, const std::string& path, TFileTransaction& save);
// The same as a save of its own.
void SaveDocumentImage(const TEEROM& image, const std::string& path);

} // namespace kamdex
