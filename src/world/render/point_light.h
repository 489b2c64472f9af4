#pragma once
// PointLight: a light radiating from a point out to `range` world units. Its strength falls as
// (1 - d / range) ^ attenuation and is exactly zero at and past the range. Each object is lit
// by the nearest eight point lights that reach it (`LightSelection`).

#include "world/render/light.h"

class PointLight : public Light {
public:
    explicit PointLight(std::string name = "PointLight") : Light(std::move(name)) {}

    float range = 5.0f;
    float attenuation = 1.0f;

    // The light's factor at distance d (0 past the range).
    float falloff(float distance) const;
};
