/*
 * Gives the backup time from the environment when that is set, and otherwise the current local
 * time.
 */
#include "cli/backup_time.h"

#include "base/error.h"
#include "base/format.h"
#include "image/backup_name.h"

#include <cstdlib>
#include <string>

namespace kamdex::cli {

std::tm BackupTime()
{
    // A value that is set but unreadable raises an error instead of falling back to now.
    if (const char* fixed = std::getenv("KAMDEX_BACKUP_TIME")) {
        if (const auto time = ParseTimeStamp(fixed))
            return *time;
        throw KamdexError(Sprintf("KAMDEX_BACKUP_TIME needs a local time as YYYYMMDD-HHMMSS, not \"%s\"", fixed));
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace kamdex::cli
