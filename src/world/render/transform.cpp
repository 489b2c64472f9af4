#include "world/render/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

glm::quat Transform::rotation_from_euler(const glm::vec3& euler) {
    const glm::quat qx = glm::angleAxis(euler.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(euler.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(euler.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::euler_from_rotation(const glm::quat& rotation) {
    // For R = Ry·Rx·Rz the entries are m[2][1] = -sin x (column 2, row 1), m[2][0] = sin y cos x,
    // m[2][2] = cos y cos x, m[0][1] = cos x sin z, m[1][1] = cos x cos z.
    const glm::mat3 m = glm::mat3_cast(rotation);
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    if (std::abs(sx) < 0.9999f) {
        return {x, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    }
    // Gimbal lock: y and z turn about the same axis; put it all in y.
    return {x, std::atan2(-m[0][2], m[0][0]), 0.0f};
}

glm::vec3 Transform::yaw_forward(float yaw) { return {std::sin(yaw), 0.0f, std::cos(yaw)}; }

glm::mat3 Transform::basis() const {
    glm::mat3 b = glm::mat3_cast(rotation);
    b[0] *= scale.x;
    b[1] *= scale.y;
    b[2] *= scale.z;
    return b;
}

glm::mat4 Transform::matrix() const {
    glm::mat4 m(basis());
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

Transform Transform::from_matrix(const glm::mat4& m) {
    Transform t;
    t.position = glm::vec3(m[3]);
    glm::mat3 b(m);
    t.scale = {glm::length(b[0]), glm::length(b[1]), glm::length(b[2])};
    for (int i = 0; i < 3; ++i) {
        if (t.scale[i] > 0.0f) b[i] /= t.scale[i];
    }
    // A mirrored basis keeps its handedness in the scale.
    if (glm::determinant(b) < 0.0f) {
        t.scale.x = -t.scale.x;
        b[0] = -b[0];
    }
    t.rotation = glm::normalize(glm::quat_cast(b));
    return t;
}
