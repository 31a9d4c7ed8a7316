#pragma once

// A list of scene objects as one dictionary value of the SDK's object pools. Made from a given
// list, it holds that very list, so both sides see the same objects.

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

class SceneObjectList {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    std::shared_ptr<Objects> List;

    SceneObjectList() : List(std::make_shared<Objects>()) {}
    explicit SceneObjectList(std::shared_ptr<Objects> i_List) : List(std::move(i_List)) {}

    void Fields(engine::FieldVisitor& visitor) {
        if (List == nullptr) {
            List = std::make_shared<Objects>();
        }
        visitor.Field("List", *List);
    }
};
