/*
 * Looks an asset up on demand: Instance() keeps its first hit in s_Instance, one slot for each T,
 * and later calls return it without searching.
 */
#pragma once

// A data asset of which the game keeps one copy, found among the loaded assets or loaded from
// the resources on first use.

#include <string>

#include "platform/engine/core/Asset.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/log/Log.h"
#include "platform/engine/scene/Resources.h"

namespace BrimoSDKSlim {

template <class T>
class SingletonScriptableObject : public engine::Asset {
public:
    static inline engine::Ref<T> s_Instance;

    static T* Instance();
};

template <class T>
T* SingletonScriptableObject<T>::Instance() {
    // A Ref that is unset or whose asset is gone yields null, so the search below runs again.
    if (T* registered = s_Instance.get()) {
        return registered;
    }
    engine::Engine* engine = engine::Engine::Current();
    // Nothing is cached or logged here, so a call made once an engine runs can still succeed.
    if (engine == nullptr) {
        return nullptr;
    }
    std::vector<T*> found = engine->resources().LoadedAssets<T>();
    if (found.empty()) {
        found = engine->resources().LoadAllAssets<T>();
    }
    if (!found.empty() && found.front() != nullptr) {
        s_Instance = found.front();
    }
    const std::string typeName = engine::ReadableTypeName(typeid(T));
    // Counts only the list that was used: with one copy loaded and a second still unloaded in the
    // resources, the size is 1 and no error appears.
    if (found.size() > 1) {
        engine::Log::Error("[SingletonScriptableObject] You have more than 1 object of type - " +
                           typeName + ". Choosing first.");
    } else if (found.empty()) {
        engine::Log::Error(
            "[SingletonScriptableObject] Something is wrong. Can't find the object - " + typeName +
            ". Make sure it's on the Resources folder.");
    }
    // Null after a miss; the slot stays empty, so the next call searches and logs again.
    return s_Instance.get();
}

}  // namespace BrimoSDKSlim
