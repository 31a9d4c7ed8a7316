#pragma once

// A linked GL program, its compile or link errors logged with its name.

#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <unordered_map>

namespace desktop {

class ShaderProgram {
public:
    static std::optional<ShaderProgram> Build(const std::string& name, const char* vertexSource,
                                              const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // -1 (which GL ignores) for a uniform the program does not use.
    GLint Uniform(const char* name);

private:
    explicit ShaderProgram(GLuint program) : program_(program) {}

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace desktop
