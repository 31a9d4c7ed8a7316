/*
 * Keeps published pictures in a map under numbered names until they are withdrawn.
 */
#include "platform/services/web/DownloadedPictures.h"

#include <utility>

namespace engine::services {

// The counter only goes up, so withdrawing a picture does not free its name for another.
std::string DownloadedPictures::Publish(std::shared_ptr<const DecodedImage> picture) {
    std::string name = std::string(kPrefix) + std::to_string(nextNumber_++);
    pictures_.emplace(name, std::move(picture));
    return name;
}

void DownloadedPictures::Withdraw(std::string_view name) {
    if (const auto found = pictures_.find(name); found != pictures_.end()) {
        pictures_.erase(found);
    }
}

// The pointer is borrowed: it may dangle once the name is withdrawn, unless someone else shares
// the picture.
const DecodedImage* DownloadedPictures::Find(std::string_view name) const {
    const auto found = pictures_.find(name);
    return found == pictures_.end() ? nullptr : found->second.get();
}

}  // namespace engine::services
