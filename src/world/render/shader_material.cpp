/*
 * Looks up a uniform by name, giving null when none was set.
 */
#include "world/render/shader_material.h"

const ShaderMaterial::Uniform* ShaderMaterial::uniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}
