#pragma once
// GlProgram: one linked GLSL program of the renderer. The renderer's own uniforms (`Slot`) are
// looked up once when it links and remember the value last sent, so a draw that repeats a value
// makes no GL call. A shader material's own uniforms (every active one not named `u_*` or `TIME`)
// keep the value the program was linked with as their default: `apply_material` gives each
// material exactly its values over those defaults, whatever the surface drawn before it set.
// Other uniforms are set by name. Built from source text by `GlShaderLibrary`; the compile log is
// kept so a caller can name what failed. Needs the renderer's context current for every call,
// and the setters need the program in use.

#include <QOpenGLFunctions_3_3_Core>
#include <array>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

class GlProgram {
public:
    // The renderer's uniforms of the scene programs. Arrays take one slot per element, from
    // their first: `slot(Slot::PointPosition, i)`.
    enum class Slot : uint8_t {
        Model, NormalMatrix, ViewProjection, View, CameraPosition, CameraRight, CameraUp,
        Instanced, Billboard, Skinned, Bones, Time,
        Albedo, Modulate, UseTexture, VertexColor, Roughness, Metallic, Emission, Unshaded, Transparent,
        Ambient, SunEnabled, SunToLight, SunColor,
        ShadowEnabled, ShadowTexel, ShadowOpacity,
        CascadeMatrix, CascadeRect = CascadeMatrix + 4, CascadeSplit = CascadeRect + 4,
        CascadeBias = CascadeSplit + 4, CascadeNormalOffset = CascadeBias + 4,
        CascadeSlopeBias = CascadeNormalOffset + 4,
        PointPosition = CascadeSlopeBias + 4, PointColor = PointPosition + 8, PointRange = PointColor + 8,
        PointAttenuation = PointRange + 8,
        FogEnabled = PointAttenuation + 8, FogColor, FogDensity,
        Count
    };
    static Slot slot(Slot first, size_t element) {
        return static_cast<Slot>(static_cast<size_t>(first) + element);
    }
    // The GLSL name of a slot ("u_point_color[3]").
    static const std::string& name(Slot s);

    // A shader material's value as the program will take it.
    struct MaterialValue {
        enum class Kind : uint8_t { Float, Vec2, Vec3, Vec4, Int, Mat4 };
        Kind kind = Kind::Float;
        std::array<float, 16> bits{};  // ints stored bit for bit

        static MaterialValue of(float v) { return make(Kind::Float, &v, sizeof v); }
        static MaterialValue of(int v) { return make(Kind::Int, &v, sizeof v); }
        static MaterialValue of(const glm::vec2& v) { return make(Kind::Vec2, &v, sizeof v); }
        static MaterialValue of(const glm::vec3& v) { return make(Kind::Vec3, &v, sizeof v); }
        static MaterialValue of(const glm::vec4& v) { return make(Kind::Vec4, &v, sizeof v); }
        static MaterialValue of(const glm::mat4& v) { return make(Kind::Mat4, &v, sizeof v); }

    private:
        static MaterialValue make(Kind kind, const void* v, size_t size) {
            MaterialValue m;
            m.kind = kind;
            std::memcpy(m.bits.data(), v, size);
            return m;
        }
    };

    GlProgram(QOpenGLFunctions_3_3_Core* gl, const std::string& vertex, const std::string& fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return program_ != 0; }
    const std::string& log() const { return log_; }
    void use() const { gl_->glUseProgram(program_); }
    GLuint id() const { return program_; }
    // True once per `pass`: the caller sets the pass's uniforms only then.
    bool begin_pass(uint64_t pass) {
        if (pass_ == pass) return false;
        pass_ = pass;
        return true;
    }

    // -1 when the program has no such active uniform.
    GLint location(const std::string& name);
    GLint location(Slot s) const { return slots_[static_cast<size_t>(s)].location; }
    void set(const std::string& name, int v) { if (GLint l = named(name); l >= 0) gl_->glUniform1i(l, v); }
    void set(const std::string& name, float v) { if (GLint l = named(name); l >= 0) gl_->glUniform1f(l, v); }
    void set(const std::string& name, const glm::vec2& v) { if (GLint l = named(name); l >= 0) gl_->glUniform2fv(l, 1, &v[0]); }
    void set(const std::string& name, const glm::vec3& v) { if (GLint l = named(name); l >= 0) gl_->glUniform3fv(l, 1, &v[0]); }
    void set(const std::string& name, const glm::vec4& v) { if (GLint l = named(name); l >= 0) gl_->glUniform4fv(l, 1, &v[0]); }
    void set(const std::string& name, const glm::mat3& v) { if (GLint l = named(name); l >= 0) gl_->glUniformMatrix3fv(l, 1, GL_FALSE, &v[0][0]); }
    void set(const std::string& name, const glm::mat4& v) { if (GLint l = named(name); l >= 0) gl_->glUniformMatrix4fv(l, 1, GL_FALSE, &v[0][0]); }

    void set(const std::string& name, const MaterialValue& v) { if (GLint l = named(name); l >= 0) send(l, v.kind, v.bits); }

    void set(Slot s, int v) { if (GLint l = changed(s, &v, sizeof v); l >= 0) gl_->glUniform1i(l, v); }
    void set(Slot s, bool v) { set(s, v ? 1 : 0); }
    void set(Slot s, float v) { if (GLint l = changed(s, &v, sizeof v); l >= 0) gl_->glUniform1f(l, v); }
    void set(Slot s, const glm::vec3& v) { if (GLint l = changed(s, &v, sizeof v); l >= 0) gl_->glUniform3fv(l, 1, &v[0]); }
    void set(Slot s, const glm::vec4& v) { if (GLint l = changed(s, &v, sizeof v); l >= 0) gl_->glUniform4fv(l, 1, &v[0]); }
    void set(Slot s, const glm::mat3& v) { if (GLint l = changed(s, &v, sizeof v); l >= 0) gl_->glUniformMatrix3fv(l, 1, GL_FALSE, &v[0][0]); }
    void set(Slot s, const glm::mat4& v) { if (GLint l = changed(s, &v, sizeof v); l >= 0) gl_->glUniformMatrix4fv(l, 1, GL_FALSE, &v[0][0]); }

    // The skinned variant's bone palette (`u_bones`, `capacity` entries): the first `count`
    // from `bones`, every entry past them the identity, whatever an earlier draw with this
    // program sent there. Only what differs from the identity is sent again.
    void set_bones(const glm::mat4* bones, int count, int capacity);

    // A shader material's values over the program's defaults: `begin_material`, then `want`
    // each of the material's values, then `end_material` sends what differs from what the
    // program holds. Every material uniform the material leaves out goes back to its linked
    // value. `want` is false for a name that is not a material uniform of this program.
    void begin_material();
    bool want(const std::string& name, const MaterialValue& value);
    void end_material();

private:
    struct SlotState {
        GLint location = -1;
        bool known = false;  // `value` is what the program holds
        std::array<float, 16> value{};
    };
    struct MaterialUniform {
        std::string name;
        GLint location = -1;
        MaterialValue::Kind kind = MaterialValue::Kind::Float;
        std::array<float, 16> linked{};
        std::array<float, 16> current{};
        std::array<float, 16> wanted{};
        bool known = true;     // `current` is what the program holds
        bool skip = false;     // this draw already sent it (a value of another kind)
    };

    GLuint compile(GLenum stage, const std::string& source);
    void resolve();
    // The location to send `v` to, or -1 when the program has no such slot or holds `v` already.
    GLint changed(Slot s, const void* v, size_t size);
    // A location set by name, forgetting what its slot remembers (the value is no longer known).
    GLint named(const std::string& name);
    void send(GLint location, MaterialValue::Kind kind, const std::array<float, 16>& bits);

    QOpenGLFunctions_3_3_Core* gl_;
    GLuint program_ = 0;
    uint64_t pass_ = 0;
    int bones_set_ = -1;  // entries of `u_bones` that may differ from the identity; -1: never sent
    std::string log_;
    std::unordered_map<std::string, GLint> locations_;
    std::array<SlotState, static_cast<size_t>(Slot::Count)> slots_{};
    std::vector<MaterialUniform> material_;
};
