#pragma once

// The cache of the last complete download, "/ZORV_SettingsFile.zorv" in the data folder: one
// whole ZORV_Data as JSON. The run's BackgroundFileWriter writes it off the main thread, replacing
// the old file whole, so a crash or a full disk leaves the old cache or the new one, never half of
// either; reading it back in the same run gives the copy still on its way to the disk. A file
// that cannot be read back is moved aside and counts as no cache. Without the data folder or the
// writer (tests, tools) there is no cache.

#include <filesystem>
#include <optional>

#include "promo/ZorvRecords.h"

namespace ZORV_Kit {

class ZORV_Ads {
public:
    // False (with a log line) when this run keeps no cache. A write that then fails is logged by
    // the writer, and the old file stays.
    static bool SaveZORV_DataFile(const ZORV_Data& data);
    static std::optional<ZORV_Data> GetData();

    // Empty without a data folder.
    static std::filesystem::path CacheFile();
};

}  // namespace ZORV_Kit
