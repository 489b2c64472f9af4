/*
 * Maps between world points and viewport pixels through two matrices computed afresh on each call,
 * so a change of field, size or node transform counts at once. project runs world to camera to
 * clip to pixel; unproject and the ray methods go the other way through camera_space_point, which
 * must mirror the same projection for the two directions to agree.
 */
#include "world/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

void Camera::set_perspective(float fov, float near_p, float far_p) {
    projection = Projection::Perspective;
    fov_degrees = fov;
    near_plane = near_p;
    far_plane = far_p;
}

void Camera::set_orthographic(float size, float near_p, float far_p) {
    projection = Projection::Orthographic;
    ortho_size = size;
    near_plane = near_p;
    far_plane = far_p;
}

glm::mat4 Camera::view_matrix() const {
    const Transform t = Transform::from_matrix(global_matrix());
    // Only position and rotation are carried over, so a scaled parent does not stretch the view.
    Transform unscaled;
    unscaled.position = t.position;
    unscaled.rotation = t.rotation;
    return glm::inverse(unscaled.matrix());
}

glm::mat4 Camera::projection_matrix(float aspect) const {
    if (aspect <= 0.0f) aspect = 1.0f;
    if (projection == Projection::Orthographic) {
        const float h = ortho_size * 0.5f;
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, near_plane, far_plane);
    }
    return glm::perspective(glm::radians(fov_degrees), aspect, near_plane, far_plane);
}

glm::vec3 Camera::view_direction() const {
    return glm::normalize(glm::vec3(global_matrix() * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)));
}

glm::vec2 Camera::project(const glm::vec3& world, const glm::vec2& size) const {
    const glm::vec4 clip = projection_matrix(size.x / size.y) * view_matrix() * glm::vec4(world, 1.0f);
    // In perspective w is the distance in front of the eye, so a point level with the eye would
    // divide by zero. Points behind it have a negative w and still yield a pixel, which is why
    // callers ask is_position_behind first.
    if (clip.w == 0.0f) return {0.0f, 0.0f};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // NDC y points up and pixel y down, hence the minus: in an 800x600 view, NDC (0.5, 0.5) lands
    // on pixel (600, 150).
    return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y};
}

namespace {

// The camera-space point under a pixel on the plane z = -depth.
glm::vec3 camera_space_point(const Camera& cam, const glm::vec2& pixel, float depth,
                             const glm::vec2& size) {
    const float aspect = size.x / size.y;
    const glm::vec2 ndc{pixel.x / size.x * 2.0f - 1.0f, 1.0f - pixel.y / size.y * 2.0f};
    if (cam.projection == Camera::Projection::Orthographic) {
        const float h = cam.ortho_size * 0.5f;
        return {ndc.x * h * aspect, ndc.y * h, -depth};
    }
    // Half the visible height at depth 1. At 90 degrees it is 1, so at depth 10 the top edge lies
    // at y = 10.
    const float t = std::tan(glm::radians(cam.fov_degrees) * 0.5f);
    return {ndc.x * t * aspect * depth, ndc.y * t * depth, -depth};
}

}  // namespace

glm::vec3 Camera::project_ray_origin(const glm::vec2& pixel, const glm::vec2& size) const {
    if (projection == Projection::Perspective) return eye();
    const glm::mat4 to_world = glm::inverse(view_matrix());
    return glm::vec3(to_world * glm::vec4(camera_space_point(*this, pixel, near_plane, size), 1.0f));
}

glm::vec3 Camera::project_ray_normal(const glm::vec2& pixel, const glm::vec2& size) const {
    if (projection == Projection::Orthographic) return view_direction();
    // Any positive depth gives the same direction, since all points under a pixel lie on one ray
    // from the eye.
    return glm::normalize(unproject(pixel, 1.0f, size) - eye());
}

glm::vec3 Camera::unproject(const glm::vec2& pixel, float depth, const glm::vec2& size) const {
    const glm::mat4 to_world = glm::inverse(view_matrix());
    return glm::vec3(to_world * glm::vec4(camera_space_point(*this, pixel, depth, size), 1.0f));
}

bool Camera::is_position_behind(const glm::vec3& world) const {
    // Distance is measured along the view axis, so a point in front of the eye but nearer than
    // near_plane counts as behind too.
    return glm::dot(view_direction(), world - eye()) < near_plane;
}
