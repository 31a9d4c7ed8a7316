/*
 * Uses a material's keyword list as a set, and copies materials so that one can be changed without
 * touching the original.
 */
#include "platform/engine/render/Material.h"

#include <algorithm>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/render/NamedEnumField.h"

namespace engine {

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) {
        keywords.emplace_back(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    // Removes every equal entry, since a list filled directly may hold a keyword twice.
    std::erase(keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(keywords, keyword) != keywords.end();
}

std::unique_ptr<Material> Material::CreateInstance() const {
    auto instance = std::make_unique<Material>();
    instance->SetName(name() + " (Instance)");
    // Fields are copied one by one, so a field added to the class has to be added here as well as
    // in Fields.
    instance->shader = shader;
    instance->color = color;
    instance->emissionColor = emissionColor;
    instance->renderingMode = renderingMode;
    instance->keywords = keywords;
    return instance;
}

void Material::Fields(FieldVisitor& visitor) {
    Asset::Fields(visitor);
    visitor.Field("shader", shader);
    visitor.Field("color", color);
    visitor.Field("emissionColor", emissionColor);
    NamedEnumField(visitor, "renderingMode", renderingMode, kRenderingModeNames, *this);
    visitor.Field("keywords", keywords);
}

}  // namespace engine
