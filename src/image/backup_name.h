#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kamdex {

// Names of backups: documents read from a device and written into a folder under a name of their
// own, never over another document.

// A model name as a part of a file name: ASCII letters, digits and '-' stay, every other
// character (blank, slash, dot, a letter beyond ASCII) becomes one '_', so that scripts need no
// quoting ("QARN 2000" -> "QARN_2000").
std::string ModelForFileName(std::string_view model);

// "YYYYMMDD-HHMMSS" of a broken-down time.
std::string TimeStamp(const std::tm& time);
// The same text read back; none unless `text` is exactly such a stamp of a valid date and time.
std::optional<std::tm> ParseTimeStamp(std::string_view text);

// The name without extension of a device's backup: "ID3-QARN_2000-20261213-212800".
std::string DeviceBackupStem(int id, std::string_view model, const std::tm& time);

// Whether a file of the document named `stem` is among the folder's `names`: every file of a
// document shares its name without the extension (main file in any case, module files, settings
// and info files), and the save's journal and temporaries are hidden files beginning ".STEM.".
bool StemTaken(const std::vector<std::string>& names, std::string_view stem);

// The first of STEM, STEM-2, STEM-3, ... (at most `tries` names) that `taken` refuses, or none.
std::optional<std::string> FreeStem(std::string_view stem, const std::function<bool(const std::string&)>& taken,
                                    int tries = 1000);

// Reserves a document name in `folder` whose stem no file uses (see StemTaken and FreeStem): the
// main file STEM<extension> is created empty and exclusively, so that neither an existing document
// nor a backup running at the same time is ever overwritten. Returns its path; raises KamdexError
// when the folder cannot be listed, the file cannot be created, or every name is taken.
std::string ReserveDocumentName(const std::string& folder, std::string_view stem,
                                std::string_view extension = ".KDX");

// Makes the folder backups go to when it is missing; what stands in the way ("DIR is no folder" and
// the system's reason), or nothing when the folder is there.
std::optional<std::string> MakeBackupFolder(const std::string& folder);

class TEEROM;
// Saves `image` as a new document in `folder` under a name reserved as above; a failed save leaves
// no reserved file behind. Returns the path; raises KamdexError as the reservation or the save does.
std::string SaveAsNewDocument(TEEROM& image, const std::string& folder, std::string_view stem);

} // namespace kamdex
