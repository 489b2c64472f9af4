#pragma once
// Environment: how a view fills its background and finishes its image — sky or colour or a
// transparent background, ambient light, exponential fog, tone mapping with exposure, colour
// adjustments and glow. A plain value: copying one gives an independent environment (only a
// custom sky material is shared; `duplicate` copies that too). A scene holds one, and a camera
// may carry its own that replaces it.

#include <glm/glm.hpp>
#include <memory>

class ShaderMaterial;

struct Environment {
    enum class Background { Sky, Color, Transparent };
    enum class Tonemap { Linear, Filmic, Aces };
    enum class GlowBlend { SoftLight, Additive, Screen };

    Background background = Background::Sky;
    glm::vec3 background_color{0.09f, 0.11f, 0.20f};

    // The built-in sky: a gradient from the zenith to the horizon, and below it the ground.
    glm::vec3 sky_top_color{0.16f, 0.28f, 0.55f};
    glm::vec3 sky_horizon_color{0.62f, 0.66f, 0.72f};
    glm::vec3 ground_horizon_color{0.38f, 0.40f, 0.42f};
    glm::vec3 ground_bottom_color{0.12f, 0.12f, 0.13f};
    float sky_energy = 1.0f;
    // A sky shader in place of the gradient (its `sky` function gets the view direction).
    std::shared_ptr<ShaderMaterial> sky_material;

    glm::vec3 ambient_color{0.55f, 0.6f, 0.7f};
    float ambient_energy = 0.35f;

    bool fog_enabled = false;
    glm::vec3 fog_color{0.55f, 0.6f, 0.68f};
    float fog_density = 0.01f;  // per world unit: fog = 1 - exp(-density * distance)
    // How much the fog covers the sky pixels: 0 spares the sky entirely.
    float fog_sky_affect = 0.0f;

    Tonemap tonemap = Tonemap::Filmic;
    float exposure = 1.0f;
    float tonemap_white = 6.0f;  // the linear value that maps to white in the filmic curve

    bool adjustments_enabled = false;
    float brightness = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;

    bool glow_enabled = false;
    float glow_threshold = 1.0f;  // HDR brightness above which pixels glow
    float glow_intensity = 0.8f;
    float glow_strength = 1.0f;
    float glow_bloom = 0.0f;  // share of the whole image that glows regardless of threshold
    GlowBlend glow_blend = GlowBlend::SoftLight;

    // A copy that also owns a copy of the custom sky material.
    std::shared_ptr<Environment> duplicate() const;
};
