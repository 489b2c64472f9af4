#pragma once
// Camera: the eye a scene is drawn through. It looks along its local -z with +y up, with a
// perspective (vertical field of view in degrees) or orthographic (visible height in world
// units) projection. It maps world points to viewport pixels and back (origin at the top-left,
// y down), and may carry its own environment, which then replaces the scene's for it.

#include <glm/glm.hpp>
#include <memory>

#include "world/render/environment.h"
#include "world/render/node.h"

class Camera : public Node {
public:
    enum class Projection { Perspective, Orthographic };

    explicit Camera(std::string name = "Camera") : Node(std::move(name)) {}

    Projection projection = Projection::Perspective;
    float fov_degrees = 60.0f;
    float ortho_size = 10.0f;
    float near_plane = 0.05f;
    float far_plane = 400.0f;

    void set_perspective(float fov_degrees, float near_plane, float far_plane);
    void set_orthographic(float size, float near_plane, float far_plane);

    const std::shared_ptr<Environment>& environment() const { return environment_; }
    void set_environment(std::shared_ptr<Environment> environment) {
        environment_ = std::move(environment);
    }

    // World to camera space (the inverse of the camera's global matrix without scale).
    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix(float aspect) const;
    glm::vec3 eye() const { return global_position(); }
    // The viewing direction in world space (the global -z).
    glm::vec3 view_direction() const;

    // The pixel where a world point appears in a viewport of `size` pixels.
    glm::vec2 project(const glm::vec3& world, const glm::vec2& size) const;
    // The world-space ray through a pixel: its origin (on the near plane for orthographic
    // cameras, the eye for perspective ones) and unit direction.
    glm::vec3 project_ray_origin(const glm::vec2& pixel, const glm::vec2& size) const;
    glm::vec3 project_ray_normal(const glm::vec2& pixel, const glm::vec2& size) const;
    // The world point under a pixel at `depth` units in front of the camera (along -z).
    glm::vec3 unproject(const glm::vec2& pixel, float depth, const glm::vec2& size) const;
    // True when the point lies behind the camera's near plane, where `project` means nothing.
    bool is_position_behind(const glm::vec3& world) const;

private:
    std::shared_ptr<Environment> environment_;
};
