#pragma once
// ColorSpace: the renderer lights and blends in linear colour, while the game's palettes are
// written as sRGB hex ("#cfe0ff", "#29d5aecc" with alpha last). These convert the one to the
// other; materials, lights and environments take the linear values.

#include <glm/glm.hpp>
#include <string_view>

class ColorSpace {
public:
    static float to_linear(float srgb);
    static glm::vec3 to_linear(const glm::vec3& srgb);
    // "#rrggbb" or "#rrggbbaa" (the "#" optional) as linear RGB with straight alpha; opaque
    // black for text that is no colour.
    static glm::vec4 from_hex(std::string_view hex);
    // The same without the alpha: what lights, fog and ambient colours take.
    static glm::vec3 rgb(std::string_view hex) { return glm::vec3(from_hex(hex)); }
};
