#pragma once
// A linked GLSL program and its uniform lookups. Needs a current GL context.

#include <string>

#include <epoxy/gl.h>

namespace ob {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error`. `name`
    // prefixes the message.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const { glUseProgram(id_); }
    // -1 (ignored by glUniform*) when the program has no such uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint Id() const { return id_; }

  private:
    GLuint id_ = 0;
};

}  // namespace ob
