#include "world/render/gl_program.h"

#include <QOpenGLContext>
#include <vector>

GlProgram::GlProgram(QOpenGLFunctions_3_3_Core* gl, const std::string& vertex,
                     const std::string& fragment)
    : gl_(gl) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (!vs || !fs) {
        if (vs) gl_->glDeleteShader(vs);
        return;
    }
    GLuint program = gl_->glCreateProgram();
    gl_->glAttachShader(program, vs);
    gl_->glAttachShader(program, fs);
    gl_->glLinkProgram(program);
    gl_->glDeleteShader(vs);
    gl_->glDeleteShader(fs);
    GLint linked = 0;
    gl_->glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        gl_->glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        gl_->glGetProgramInfoLog(program, length, nullptr, text.data());
        log_ = std::string("link: ") + text.data();
        gl_->glDeleteProgram(program);
        return;
    }
    program_ = program;
}

GlProgram::~GlProgram() {
    if (program_ && QOpenGLContext::currentContext()) gl_->glDeleteProgram(program_);
}

GLuint GlProgram::compile(GLenum stage, const std::string& source) {
    GLuint shader = gl_->glCreateShader(stage);
    const char* text = source.c_str();
    gl_->glShaderSource(shader, 1, &text, nullptr);
    gl_->glCompileShader(shader);
    GLint compiled = 0;
    gl_->glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        GLint length = 0;
        gl_->glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        gl_->glGetShaderInfoLog(shader, length, nullptr, log.data());
        log_ = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
        gl_->glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLint GlProgram::location(const std::string& name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint l = program_ ? gl_->glGetUniformLocation(program_, name.c_str()) : -1;
    locations_.emplace(name, l);
    return l;
}
