/*
 * Copies the environment by value, then gives the copy its own sky material object when one is
 * set.
 */
#include "world/render/environment.h"

#include "world/render/shader_material.h"

std::shared_ptr<Environment> Environment::duplicate() const {
    auto copy = std::make_shared<Environment>(*this);
    if (sky_material) copy->sky_material = std::make_shared<ShaderMaterial>(*sky_material);
    return copy;
}
