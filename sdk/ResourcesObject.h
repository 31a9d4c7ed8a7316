#pragma once

// A reference to a packaged resource by its path, as scene data stores it.

#include <string>

#include "platform/engine/core/FieldVisitor.h"

namespace BrimoSDKSlim {

class ResourcesObject {
public:
    std::string m_FullPath;
    // The name the resource loader is given ("Props/House").
    std::string m_Path;

    const std::string& Path() const { return m_Path; }
    void Path(std::string i_Path) { m_Path = std::move(i_Path); }

    void Fields(engine::FieldVisitor& visitor) {
        visitor.Field("m_FullPath", m_FullPath);
        visitor.Field("m_Path", m_Path);
    }
};

}  // namespace BrimoSDKSlim
