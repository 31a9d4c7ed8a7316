#pragma once

// The cache of the last complete download, "/ZORV_SettingsFile.zorv" in the data folder: one
// whole ZORV_Data as JSON. A new copy is written beside the old one, flushed to the disk and
// renamed over it, so a crash or a full disk leaves the old cache or the new one, never half of
// either. A file that cannot be read back is moved aside and counts as no cache. Without the
// data folder (tests, tools) there is no cache.

#include <filesystem>
#include <optional>

#include "promo/ZorvRecords.h"

namespace ZORV_Kit {

class ZORV_Ads {
public:
    // False (with a log line) when the new copy could not be written; the old one then stays.
    static bool SaveZORV_DataFile(const ZORV_Data& data);
    static std::optional<ZORV_Data> GetData();

    // Empty without a data folder.
    static std::filesystem::path CacheFile();
};

}  // namespace ZORV_Kit
