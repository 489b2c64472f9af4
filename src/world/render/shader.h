#pragma once
// Shader: GLSL of our own, compiled by the renderer into a material or sky program. Spatial
// shaders define `void fragment(inout Surface s)` (and may define `void vertex(inout Vertex v)`);
// sky shaders define `vec3 sky(vec3 direction)`. Both see `uniform float TIME` and the uniforms
// they declare, which `ShaderMaterial` sets by name. The files live in src/world/shaders and
// ship inside the program as Qt resources (":/shaders/NAME.glsl").

#include <functional>
#include <memory>
#include <string>

class Shader {
public:
    enum class Kind { Spatial, Sky };

    Shader(std::string name, Kind kind, std::string code)
        : name_(std::move(name)), kind_(kind), code_(std::move(code)) {}

    // The shader of src/world/shaders/NAME.glsl; a missing file gives code that fails to compile,
    // so its material falls back to the standard one with a warning naming it.
    static std::shared_ptr<Shader> load(const std::string& name, Kind kind = Kind::Spatial);
    // Replaces each line `#include "FILE"` with FILE's text as `read` gives it (the shaders
    // share one noise that way); a file that cannot be read, or an include nested deeper than
    // a few levels, becomes an #error line so the material falls back as for a missing shader.
    using IncludeReader = std::function<bool(const std::string& file_name, std::string& text)>;
    static std::string expand_includes(const std::string& code, const IncludeReader& read, int depth = 0);

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    const std::string& code() const { return code_; }

private:
    std::string name_;
    Kind kind_;
    std::string code_;
};
