/*
 * Compiles two shaders, links them and wraps the resulting program in an object that solely owns
 * it. Failures are logged with GL's own message and come back as an empty optional, with every GL
 * object made on the way deleted. Moving hands over the program together with its remembered
 * uniform locations and leaves 0 behind.
 */
#include "app/desktop/render/ShaderProgram.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/log/Log.h"

namespace desktop {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length GL reports includes the closing zero and is 0 when there is no log. One zeroed
    // char at the least makes that case an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        engine::Log::Error("Shader " + name +
                           (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                           " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        // GL never gives a shader the name 0, so it can stand for failure.
        return 0;
    }
    return shader;
}

}  // namespace

std::optional<ShaderProgram> ShaderProgram::Build(const std::string& name, const char* vertexSource,
                                                  const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        // One of the two may have compiled and must be freed; GL ignores deleting 0.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go with the program, so this covers both a
    // good and a failed link.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        engine::Log::Error("Shader " + name + " does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return std::nullopt;
    }
    return ShaderProgram(program);
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), locations_(std::move(other.locations_)) {
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test, assigning an object to itself would delete its own program.
    if (this != &other) {
        glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
        // Locations hold for one program only, so the map has to travel with the name.
        locations_ = std::move(other.locations_);
    }
    return *this;
}

GLint ShaderProgram::Uniform(const char* name) {
    const auto found = locations_.find(name);
    if (found != locations_.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(program_, name);
    // A result of -1 is stored too, so an unused uniform is asked for only once. Lookups do not
    // need the program to be in use, but setting a uniform does.
    locations_.emplace(name, location);
    return location;
}

}  // namespace desktop
