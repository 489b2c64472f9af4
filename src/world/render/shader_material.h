#pragma once
// ShaderMaterial: a material whose colour comes from one of our GLSL shaders, with uniforms set
// by name (`TIME` is set by the renderer from the scene clock). When the shader does not
// compile, the renderer warns once naming it and draws `fallback` (a plain standard material)
// instead, so a broken effect never hides its object.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "world/render/material.h"
#include "world/render/standard_material.h"

class Shader;
class Texture;

class ShaderMaterial : public Material {
public:
    using Uniform = std::variant<float, int, glm::vec2, glm::vec3, glm::vec4, glm::mat4,
                                 std::shared_ptr<Texture>>;

    ShaderMaterial() = default;
    explicit ShaderMaterial(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}
    ShaderMaterial(const ShaderMaterial&) = default;
    ShaderMaterial& operator=(const ShaderMaterial&) = default;

    const std::shared_ptr<Shader>& shader() const { return shader_; }

    void set_uniform(const std::string& name, Uniform value) { uniforms_[name] = std::move(value); }
    const Uniform* uniform(const std::string& name) const;
    const std::map<std::string, Uniform>& uniforms() const { return uniforms_; }

    StandardMaterial fallback;

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, Uniform> uniforms_;
};
