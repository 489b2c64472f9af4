/*
 * Rotates local -z into the world; w = 0 leaves translation out.
 */
#include "world/render/directional_light.h"

glm::vec3 DirectionalLight::direction() const {
    return glm::normalize(glm::vec3(global_matrix() * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)));
}
