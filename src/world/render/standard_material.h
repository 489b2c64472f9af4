#pragma once
// StandardMaterial: the renderer's own lit material — an albedo colour times an optional
// texture and optional vertex colour, roughness and metallic for the highlights, and emission
// whose energy can push it past 1 so glow picks it up. Owned by whoever builds it, shared
// through std::shared_ptr.

#include <glm/glm.hpp>
#include <memory>

#include "world/render/material.h"

class Texture;

class StandardMaterial : public Material {
public:
    StandardMaterial() = default;
    explicit StandardMaterial(const glm::vec4& albedo_color) : albedo(albedo_color) {}
    StandardMaterial(const StandardMaterial&) = default;
    StandardMaterial& operator=(const StandardMaterial&) = default;

    glm::vec4 albedo{1.0f};  // linear RGB and alpha (alpha shows only on transparent ones)
    std::shared_ptr<Texture> albedo_texture;
    bool vertex_color = false;  // multiply the albedo by the vertex colours
    float roughness = 0.8f;     // 0 mirror-like highlight … 1 none
    float metallic = 0.0f;
    glm::vec3 emission{0.0f};
    float emission_energy = 1.0f;
};
