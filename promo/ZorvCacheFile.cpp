/*
 * Keeps one record on disk between runs. Saving encodes it and queues it with the background
 * writer; loading prefers the text still queued there over the file, so both sides must ask for
 * the same path, which `CacheFile` gives them. Services are looked up on each call, and a missing
 * data folder gives a false or empty result.
 */
#include "promo/ZorvCacheFile.h"

#include <chrono>
#include <memory>
#include <string>
#include <system_error>

#include "platform/engine/log/Log.h"
#include "platform/services/BackgroundFileWriter.h"
#include "platform/services/BoundedFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/MoveAside.h"
#include "promo/FindService.h"

namespace ZORV_Kit {
namespace {

constexpr const char* kFileName = "ZORV_SettingsFile.zorv";
// Far above what a real list needs; a larger file is not one this game wrote.
constexpr std::size_t kMaxCacheBytes = std::size_t{4} << 20;

}  // namespace

std::filesystem::path ZORV_Ads::CacheFile() {
    const engine::services::PrivateStorage* storage =
        FindService<engine::services::PrivateStorage>();
    if (storage == nullptr || storage->folder.empty()) {
        return {};
    }
    return storage->folder / kFileName;
}

bool ZORV_Ads::SaveZORV_DataFile(const ZORV_Data& data) {
    const std::filesystem::path file = CacheFile();
    if (file.empty()) {
        engine::Log::Warning("The remote settings are not cached: this run has no data folder");
        return false;
    }
    auto* writer = FindService<engine::services::BackgroundFileWriter>();
    if (writer == nullptr) {
        engine::Log::Warning("The remote settings are not cached: this run has no file writer");
        return false;
    }
    writer->Replace(file, EncodeZorvData(data), "the remote settings");
    return true;
}

std::optional<ZORV_Data> ZORV_Ads::GetData() {
    const std::filesystem::path file = CacheFile();
    if (file.empty()) {
        return std::nullopt;
    }
    std::string error;
    // A copy still on its way to the disk is the latest one.
    const auto* writer = FindService<engine::services::BackgroundFileWriter>();
    // Holding the shared pointer keeps the text alive while it is decoded. If it cannot be
    // decoded, the file on disk is left alone, since that is not what was read.
    if (const std::shared_ptr<const std::string> pending =
            writer != nullptr ? writer->Pending(file) : nullptr) {
        std::optional<ZORV_Data> data = DecodeZorvData(*pending, error);
        if (!data) {
            engine::Log::Warning("The remote settings being cached cannot be read back (" + error +
                                 "); going on without them");
        }
        return data;
    }
    std::error_code missing;
    // With an error code `exists` does not throw; a file whose state cannot be found out counts as
    // absent too.
    if (!std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes =
        engine::services::ReadBoundedFile(file, kMaxCacheBytes, error);
    // Reading and decoding share `error`, so the warning below carries the reason of whichever
    // step failed.
    std::optional<ZORV_Data> data;
    if (bytes) {
        data = DecodeZorvData(*bytes, error);
    }
    if (data) {
        return data;
    }
    // Once moved, the damaged file no longer stops the next load; if the move fails, it is met
    // again then.
    const engine::services::MoveAsideResult moved =
        engine::services::MoveDamagedFileAside(file, std::chrono::system_clock::now());
    engine::Log::Warning("The cached remote settings cannot be read (" + error + "); " +
                         (moved.movedTo.empty() ? "and cannot be moved aside: " + moved.error
                                                : "moved to " + moved.movedTo.string()) +
                         "; going on without them");
    return std::nullopt;
}

}  // namespace ZORV_Kit
