#pragma once
// DirectionalLight: the sun or moon, shining along its local -z over the whole scene. It may
// cast shadows through the renderer's one shadow map, split into 2 or 4 cascades over
// `shadow_max_distance` from the camera. Bias pushes the compared depth away from the surface,
// normal bias moves the sample point along the surface normal (both against acne), blur widens
// the PCF filter, and opacity scales how dark a shadow gets.

#include "world/render/light.h"

class DirectionalLight : public Light {
public:
    explicit DirectionalLight(std::string name = "DirectionalLight") : Light(std::move(name)) {}

    bool shadow_enabled = false;
    int shadow_cascades = 4;  // 2 or 4; anything else counts as 4
    float shadow_max_distance = 90.0f;
    float shadow_bias = 0.03f;        // world units along the light
    float shadow_normal_bias = 0.6f;  // in shadow-map texels along the normal
    float shadow_blur = 1.0f;         // PCF radius in texels
    float shadow_opacity = 1.0f;
    // Share of the logarithmic split against the even one (0 even … 1 logarithmic).
    float shadow_split_lambda = 0.75f;

    // The world-space direction the light travels (its global -z).
    glm::vec3 direction() const;
};
