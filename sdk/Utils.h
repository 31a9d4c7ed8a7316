#pragma once

// The maker's static toolbox, shared by the maker's games.

#include <string>

namespace BrimoSDKSlim {

class Utils {
public:
    // Names an event after the function that reports it; the name stands as given.
    static std::string GetFuncName(std::string i_Name) { return i_Name; }
};

}  // namespace BrimoSDKSlim
