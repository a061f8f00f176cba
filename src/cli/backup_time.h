#pragma once
#include <ctime>

namespace kamdex::cli {

// The local time a backup is named after: now, or the time KAMDEX_BACKUP_TIME gives as
// YYYYMMDD-HHMMSS, so that a script or a test can name backups the same on every run (and make a
// second run meet the names of the first). Raises KamdexError for a value that is no such time.
std::tm BackupTime();

} // namespace kamdex::cli
