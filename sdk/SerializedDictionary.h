#pragma once

// A dictionary that survives the engine's field serialisation: scene data keeps it as two
// parallel lists, keyData and valueData. Declared as a field of a component like any record:
//
//     v.Field("prices", prices);   // a SerializedDictionary<std::string, int>
//
// One visit serves every visitor: the lists are first filled from the map (what a writer
// stores), then visited (a reader replaces them with what was stored), then the map is rebuilt
// from them in order, so a key stored twice keeps its last value.

#include <unordered_map>
#include <vector>

#include "platform/engine/core/FieldVisitor.h"

template <class K, class V>
class SerializedDictionary : public std::unordered_map<K, V> {
public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    void Fields(engine::FieldVisitor& visitor) {
        OnBeforeSerialize();
        visitor.Field("keyData", keyData);
        visitor.Field("valueData", valueData);
        OnAfterDeserialize();
    }

    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // Stored lists of unequal length pair up as far as both go.
    void OnAfterDeserialize() {
        this->clear();
        for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) {
            (*this)[keyData[i]] = valueData[i];
        }
    }
};
