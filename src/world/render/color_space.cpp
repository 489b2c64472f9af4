/*
 * Decodes hex text digit by digit into sRGB parts, then turns the colour channels linear.
 */
#include "world/render/color_space.h"

#include <cmath>

float ColorSpace::to_linear(float c) {
    // The sRGB curve is a straight line near black and a power above it: 0.5 becomes about 0.214.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 ColorSpace::to_linear(const glm::vec3& srgb) {
    return {to_linear(srgb.r), to_linear(srgb.g), to_linear(srgb.b)};
}

glm::vec4 ColorSpace::from_hex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return {0.0f, 0.0f, 0.0f, 1.0f};
    // Alpha starts at 1 and keeps that value when only six digits follow.
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char ch = hex[i * 2 + k];
            int digit = -1;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            if (digit < 0) return {0.0f, 0.0f, 0.0f, 1.0f};
            value = value * 16 + digit;
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    // Alpha is coverage, not light, so it skips the curve: "80" stays 128 / 255, about 0.502.
    return {to_linear(parts[0]), to_linear(parts[1]), to_linear(parts[2]), parts[3]};
}
