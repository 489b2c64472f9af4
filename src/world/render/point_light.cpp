/*
 * Computes a point light's strength at a distance.
 */
#include "world/render/point_light.h"

#include <algorithm>
#include <cmath>

float PointLight::falloff(float distance) const {
    if (range <= 0.0f || distance >= range) return 0.0f;
    // Range 10, attenuation 2 and distance 5 give 0.5 squared, 0.25.
    return std::pow(std::max(1.0f - distance / range, 0.0f), std::max(attenuation, 0.0001f));
}
