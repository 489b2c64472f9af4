#pragma once
// A plain view for the renderer's tests: a flat background colour, no ambient light, linear tone
// mapping and a camera five units out on +z looking at the origin, so a test adds only what it
// measures and a colour on screen is the colour it drew.

#include <glm/glm.hpp>
#include <memory>

#include "world/render/camera.h"
#include "world/render/environment.h"
#include "world/render/scene.h"

inline Camera* add_flat_view(Scene& scene, glm::vec3 background) {
    auto env = std::make_shared<Environment>();
    env->background = Environment::Background::Color;
    env->background_color = background;
    env->ambient_energy = 0.0f;
    env->tonemap = Environment::Tonemap::Linear;
    scene.set_environment(env);
    auto* camera = scene.root()->create_child<Camera>("Camera");
    camera->set_perspective(55.0f, 0.1f, 100.0f);
    camera->set_position({0.0f, 0.0f, 5.0f});
    camera->look_at({0.0f, 0.0f, 0.0f});
    return camera;
}
