/*
 * Compiles and links a vertex and fragment shader pair, then filters uniform writes so that values
 * the program already holds are not sent again. Linking fills two tables: fixed slots found by
 * name, and the material uniforms with the values they had at link time. Slot setters go through
 * `changed`, material values through `begin_material`, `want` and `end_material`, and writes by
 * name through `named`, which marks the matching remembered values unknown. These records are
 * right only while uniform writes go through this class.
 */
#include "world/render/gl_program.h"

#include <QOpenGLContext>
#include <algorithm>
#include <cstring>

namespace {

const std::array<std::string, static_cast<size_t>(GlProgram::Slot::Count)>& slot_names() {
    using S = GlProgram::Slot;
    // Built once, on first use, and shared by all programs. A slot added to the enum needs its
    // name here too.
    static const auto names = [] {
        std::array<std::string, static_cast<size_t>(S::Count)> n;
        const auto at = [&](S s) -> std::string& { return n[static_cast<size_t>(s)]; };
        at(S::Model) = "u_model";
        at(S::NormalMatrix) = "u_normal_matrix";
        at(S::ViewProjection) = "u_view_projection";
        at(S::View) = "u_view";
        at(S::CameraPosition) = "u_camera_position";
        at(S::CameraRight) = "u_camera_right";
        at(S::CameraUp) = "u_camera_up";
        at(S::Instanced) = "u_instanced";
        at(S::Billboard) = "u_billboard";
        at(S::Skinned) = "u_skinned";
        // One slot covers the whole palette: `set_bones` uploads the array from its first
        // element's location.
        at(S::Bones) = "u_bones[0]";
        at(S::Time) = "TIME";
        at(S::Albedo) = "u_albedo";
        at(S::Modulate) = "u_modulate";
        at(S::UseTexture) = "u_use_texture";
        at(S::VertexColor) = "u_vertex_color";
        at(S::Roughness) = "u_roughness";
        at(S::Metallic) = "u_metallic";
        at(S::Emission) = "u_emission";
        at(S::Unshaded) = "u_unshaded";
        at(S::Transparent) = "u_transparent";
        at(S::Ambient) = "u_ambient";
        at(S::SunEnabled) = "u_sun_enabled";
        at(S::SunToLight) = "u_sun_to_light";
        at(S::SunColor) = "u_sun_color";
        at(S::ShadowEnabled) = "u_shadow_enabled";
        at(S::ShadowTexel) = "u_shadow_texel";
        at(S::ShadowOpacity) = "u_shadow_opacity";
        at(S::FogEnabled) = "u_fog_enabled";
        at(S::FogColor) = "u_fog_color";
        at(S::FogDensity) = "u_fog_density";
        // Fills one slot per element, so each count must match the gap the enum leaves.
        // CascadeSplit is 36, so element 2 goes to index 38 as "u_cascade_split[2]", and element 3
        // to 39, just before CascadeBias at 40.
        const auto array = [&](S first, const char* base, size_t count) {
            for (size_t i = 0; i < count; ++i) {
                n[static_cast<size_t>(first) + i] = std::string(base) + "[" + std::to_string(i) + "]";
            }
        };
        array(S::CascadeMatrix, "u_cascade_matrix", 4);
        array(S::CascadeRect, "u_cascade_rect", 4);
        array(S::CascadeSplit, "u_cascade_split", 4);
        array(S::CascadeBias, "u_cascade_bias", 4);
        array(S::CascadeNormalOffset, "u_cascade_normal_offset", 4);
        array(S::CascadeSlopeBias, "u_cascade_slope_bias", 4);
        array(S::PointPosition, "u_point_position", 8);
        array(S::PointColor, "u_point_color", 8);
        array(S::PointRange, "u_point_range", 8);
        array(S::PointAttenuation, "u_point_attenuation", 8);
        return n;
    }();
    return names;
}

// How a material value of a uniform of GLSL type `type` is sent; false for types materials
// do not set (those stay set by name).
bool kind_of(GLenum type, GlProgram::MaterialValue::Kind& kind) {
    using K = GlProgram::MaterialValue::Kind;
    switch (type) {
        case GL_FLOAT: kind = K::Float; return true;
        case GL_FLOAT_VEC2: kind = K::Vec2; return true;
        case GL_FLOAT_VEC3: kind = K::Vec3; return true;
        case GL_FLOAT_VEC4: kind = K::Vec4; return true;
        case GL_FLOAT_MAT4: kind = K::Mat4; return true;
        // All three are sent with glUniform1i; for a sampler the integer is the texture unit.
        case GL_INT:
        case GL_BOOL:
        case GL_SAMPLER_2D: kind = K::Int; return true;
        default: return false;
    }
}

}  // namespace

const std::string& GlProgram::name(Slot s) { return slot_names()[static_cast<size_t>(s)]; }

GlProgram::GlProgram(QOpenGLFunctions_3_3_Core* gl, const std::string& vertex,
                     const std::string& fragment)
    : gl_(gl) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    // The fragment stage is not tried after a failed vertex stage, so `log_` keeps the vertex
    // message. On any failure `program_` stays 0 and `ok()` is false.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment) : 0;
    if (!vs || !fs) {
        if (vs) gl_->glDeleteShader(vs);
        return;
    }
    GLuint program = gl_->glCreateProgram();
    gl_->glAttachShader(program, vs);
    gl_->glAttachShader(program, fs);
    gl_->glLinkProgram(program);
    // Attached shaders are only flagged for deletion here; GL frees them together with the
    // program.
    gl_->glDeleteShader(vs);
    gl_->glDeleteShader(fs);
    GLint linked = 0;
    gl_->glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        gl_->glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        // The length is 0 when there is no log. At least one zeroed char keeps the text a valid,
        // empty string.
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        gl_->glGetProgramInfoLog(program, length, nullptr, text.data());
        log_ = std::string("link: ") + text.data();
        gl_->glDeleteProgram(program);
        return;
    }
    program_ = program;
    resolve();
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

// Has to run right after linking, before anything is set, because the values read back here become
// the defaults that materials return to.
void GlProgram::resolve() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].location = gl_->glGetUniformLocation(program_, slot_names()[i].c_str());
    }
    GLint count = 0;
    GLint longest = 0;
    gl_->glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    gl_->glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> text(static_cast<size_t>(std::max(longest, 1)));
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl_->glGetActiveUniform(program_, static_cast<GLuint>(i), longest, &length, &size, &type, text.data());
        const std::string name(text.data(), static_cast<size_t>(length));
        // The renderer's own uniforms, and arrays, are not a material's to set.
        if (size != 1 || name == "TIME" || name.rfind("u_", 0) == 0 || name.rfind("gl_", 0) == 0) continue;
        MaterialUniform u;
        if (!kind_of(type, u.kind)) continue;
        u.name = name;
        u.location = gl_->glGetUniformLocation(program_, name.c_str());
        // An active uniform inside a uniform block has no location and cannot be set this way.
        if (u.location < 0) continue;
        if (u.kind == MaterialValue::Kind::Int) {
            GLint v = 0;
            gl_->glGetUniformiv(program_, u.location, &v);
            // The integer's bits are copied, not converted, to match how MaterialValue stores
            // ints; `send` copies them back.
            std::memcpy(u.linked.data(), &v, sizeof v);
        } else {
            gl_->glGetUniformfv(program_, u.location, u.linked.data());
        }
        u.current = u.linked;
        material_.push_back(std::move(u));
    }
}

GLint GlProgram::location(const std::string& name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint l = program_ ? gl_->glGetUniformLocation(program_, name.c_str()) : -1;
    // A miss is cached as -1 as well, so an unknown name costs one GL query and not one per call.
    locations_.emplace(name, l);
    return l;
}

GLint GlProgram::named(const std::string& name) {
    const GLint l = location(name);
    // Returning here also keeps -1 from matching the slots that have no location.
    if (l < 0) return l;
    for (SlotState& s : slots_) {
        if (s.location == l) s.known = false;
    }
    for (MaterialUniform& u : material_) {
        if (u.location == l) u.known = false;
    }
    return l;
}

// Stores the value before it is sent, so a caller given a location must send it. The comparison is
// by bytes: -0.0 after 0.0 is sent again. `size` may be at most 64 bytes, a mat4.
GLint GlProgram::changed(Slot s, const void* v, size_t size) {
    SlotState& state = slots_[static_cast<size_t>(s)];
    if (state.location < 0) return -1;
    if (state.known && std::memcmp(state.value.data(), v, size) == 0) return -1;
    std::memcpy(state.value.data(), v, size);
    state.known = true;
    return state.location;
}

void GlProgram::send(GLint location, MaterialValue::Kind kind, const std::array<float, 16>& bits) {
    using K = MaterialValue::Kind;
    switch (kind) {
        case K::Float: gl_->glUniform1f(location, bits[0]); break;
        case K::Vec2: gl_->glUniform2fv(location, 1, bits.data()); break;
        case K::Vec3: gl_->glUniform3fv(location, 1, bits.data()); break;
        case K::Vec4: gl_->glUniform4fv(location, 1, bits.data()); break;
        case K::Mat4: gl_->glUniformMatrix4fv(location, 1, GL_FALSE, bits.data()); break;
        case K::Int: {
            GLint v = 0;
            std::memcpy(&v, bits.data(), sizeof v);
            gl_->glUniform1i(location, v);
            break;
        }
    }
}

void GlProgram::begin_material() {
    for (MaterialUniform& u : material_) {
        // Starting from the linked value is what resets a uniform the material leaves out. With a
        // linked 0.5, a material wanting 0.8 sends 0.8, the next one without it sends 0.5, and a
        // third without it sends nothing.
        u.wanted = u.linked;
        u.skip = false;
    }
}

bool GlProgram::want(const std::string& name, const MaterialValue& value) {
    for (MaterialUniform& u : material_) {
        if (u.name != name) continue;
        if (value.kind == u.kind) {
            u.wanted = value.bits;
            u.skip = false;
        } else {
            // Not the uniform's own kind (a float for a bool, say): sent as given, as GL
            // takes or refuses it, and the program's value is no longer known.
            send(u.location, value.kind, value.bits);
            u.known = false;
            // Without this `end_material` would overwrite the value just sent with the linked one.
            u.skip = true;
        }
        return true;
    }
    return false;
}

void GlProgram::end_material() {
    for (MaterialUniform& u : material_) {
        if (u.skip) continue;
        // Compares all 16 floats whatever the kind. That works because the unused ones start as
        // zero both in `linked` and in MaterialValue.
        if (u.known && std::memcmp(u.current.data(), u.wanted.data(), sizeof u.wanted) == 0) continue;
        send(u.location, u.kind, u.wanted);
        u.current = u.wanted;
        u.known = true;
    }
}

// `bones` must hold at least `count` matrices, and `capacity` must not be negative. The palette
// itself is not compared, so the same bones are sent again on each call.
void GlProgram::set_bones(const glm::mat4* bones, int count, int capacity) {
    const GLint at = location(Slot::Bones);
    if (at < 0) return;
    count = std::clamp(count, 0, capacity);
    // A linked palette is all zero, and a longer one sent before is still there: past this
    // mesh's bones the entries go back to the identity, in the same call.
    const int end = std::max(count, bones_set_ < 0 ? capacity : std::min(bones_set_, capacity));
    if (end > count) {
        std::vector<glm::mat4> palette(bones, bones + count);
        palette.resize(static_cast<size_t>(end), glm::mat4(1.0f));
        gl_->glUniformMatrix4fv(at, end, GL_FALSE, &palette[0][0][0]);
    } else if (count > 0) {
        gl_->glUniformMatrix4fv(at, count, GL_FALSE, &bones[0][0][0]);
    }
    // Entries from here on are now the identity, which the next call relies on to keep its upload
    // short.
    bones_set_ = count;
}
