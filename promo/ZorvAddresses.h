#pragma once

// Addresses built from downloaded texts. A name (this game's, a creative group's) becomes one
// percent-encoded piece of an address, never a folder; a picture's address may be relative to
// the apps list's, and a list that came over the web may only point at pictures on the web.

#include <string>
#include <string_view>

namespace ZORV_Kit {

// The name as one piece of an address, or empty with the reason when it cannot be one (a path
// separator, a control character, "." or "..").
std::string NameInAddress(std::string_view name, std::string& refusal);

// The picture's full address, or empty with the reason.
std::string PictureAddress(std::string_view appsListUrl, std::string_view pictureUrl,
                           std::string& refusal);

}  // namespace ZORV_Kit
