#pragma once

// A template: an object hierarchy stored as a resource, instantiated by name.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class Template {
public:
    Template(std::string name, std::string file, nlohmann::json root);
    ~Template();

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return *root_; }

private:
    std::string name_;
    std::string file_;
    std::unique_ptr<nlohmann::json> root_;
};

}  // namespace engine
