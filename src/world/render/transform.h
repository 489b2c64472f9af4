#pragma once
// Transform: a node's placement relative to its parent (position, rotation, scale), in the
// world's conventions: y up, a model's front is its local +z, a yaw of a radians turns the
// forward axis towards (sin a, 0, cos a), and an Euler rotation (x, y, z) has the basis
// Ry · Rx · Rz. A plain value; nodes hold one each.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct Transform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // Rotation of Euler angles in radians, applied as Ry · Rx · Rz.
    static glm::quat rotation_from_euler(const glm::vec3& euler);
    // The Euler angles (radians) of a rotation, inverse of rotation_from_euler; x lies in
    // [-pi/2, pi/2].
    static glm::vec3 euler_from_rotation(const glm::quat& rotation);
    // The forward axis (local +z) after a yaw of `yaw` radians: (sin a, 0, cos a).
    static glm::vec3 yaw_forward(float yaw);

    void set_euler(const glm::vec3& euler) { rotation = rotation_from_euler(euler); }
    glm::vec3 euler() const { return euler_from_rotation(rotation); }
    void set_yaw(float yaw) { rotation = rotation_from_euler({0.0f, yaw, 0.0f}); }

    // Rotation and scale as one matrix (columns are the scaled local axes).
    glm::mat3 basis() const;
    glm::mat4 matrix() const;
    // The local axes in parent space (unit length, scale left out).
    glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }

    // Decomposes a matrix without shear into a transform.
    static Transform from_matrix(const glm::mat4& m);
};
