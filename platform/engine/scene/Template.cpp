/*
 * Takes over a template's name, file and JSON tree, keeping the tree on the heap.
 */
#include "platform/engine/scene/Template.h"

#include <nlohmann/json.hpp>

namespace engine {

Template::Template(std::string name, std::string file, nlohmann::json root)
    : name_(std::move(name)),
      file_(std::move(file)),
      root_(std::make_unique<nlohmann::json>(std::move(root))) {
}

// Defined here, where the JSON type is complete, because unique_ptr needs that to delete it.
Template::~Template() = default;

}  // namespace engine
