#pragma once

// The dictionaries the SDK's object pool manager keeps in scene data, keyed by its pool kind.
// The pool manager (not part of every game) brings the kind, an enumeration, and its pool
// configuration record; these name the dictionaries over them.

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "sdk/SceneObjectList.h"
#include "sdk/SerializedDictionary.h"

template <class PoolType>
class DictionaryPoolTypeListSceneObject : public SerializedDictionary<PoolType, SceneObjectList> {};

template <class PoolType>
class DictionaryPoolTypeListTransform
    : public SerializedDictionary<PoolType, engine::Ref<engine::Transform>> {};

namespace BrimoSDKSlim {

template <class PoolType, class PoolConfig>
class DictionaryPoolTypeListPoolConfig : public SerializedDictionary<PoolType, PoolConfig> {};

}  // namespace BrimoSDKSlim
