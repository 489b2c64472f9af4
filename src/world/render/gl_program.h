#pragma once
// GlProgram: one linked GLSL program of the renderer, with its uniform locations looked up
// once by name. Built from source text by `GlShaderLibrary`; the compile log is kept so a
// caller can name what failed. Needs the renderer's context current for every call.

#include <QOpenGLFunctions_3_3_Core>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

class GlProgram {
public:
    GlProgram(QOpenGLFunctions_3_3_Core* gl, const std::string& vertex, const std::string& fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return program_ != 0; }
    const std::string& log() const { return log_; }
    void use() const { gl_->glUseProgram(program_); }
    GLuint id() const { return program_; }

    // -1 when the program has no such active uniform.
    GLint location(const std::string& name);
    void set(const std::string& name, int v) { if (GLint l = location(name); l >= 0) gl_->glUniform1i(l, v); }
    void set(const std::string& name, float v) { if (GLint l = location(name); l >= 0) gl_->glUniform1f(l, v); }
    void set(const std::string& name, const glm::vec2& v) { if (GLint l = location(name); l >= 0) gl_->glUniform2fv(l, 1, &v[0]); }
    void set(const std::string& name, const glm::vec3& v) { if (GLint l = location(name); l >= 0) gl_->glUniform3fv(l, 1, &v[0]); }
    void set(const std::string& name, const glm::vec4& v) { if (GLint l = location(name); l >= 0) gl_->glUniform4fv(l, 1, &v[0]); }
    void set(const std::string& name, const glm::mat3& v) { if (GLint l = location(name); l >= 0) gl_->glUniformMatrix3fv(l, 1, GL_FALSE, &v[0][0]); }
    void set(const std::string& name, const glm::mat4& v) { if (GLint l = location(name); l >= 0) gl_->glUniformMatrix4fv(l, 1, GL_FALSE, &v[0][0]); }

private:
    GLuint compile(GLenum stage, const std::string& source);

    QOpenGLFunctions_3_3_Core* gl_;
    GLuint program_ = 0;
    std::string log_;
    std::unordered_map<std::string, GLint> locations_;
};
