#pragma once
// AnimationClip: one named motion as plain data, a length, a loop flag and keyed tracks, each
// on one property of one target addressed by name (a bone of a skeleton or a scene node).
// Imported clips key translation, rotation (quaternion) and scale; the procedural clips that
// stand in for a model without its own motions key position, Euler rotation and scale. Clips
// are values: an animation player holds its own copies, and copying one gives an independent clip.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

enum class TrackProperty { Translation, Rotation, Scale, EulerRotation };
enum class TrackInterpolation { Linear, Step };

// A track value: xyz for vectors, xyzw for a rotation quaternion.
using TrackValue = glm::vec4;

struct AnimationKey {
    float time = 0.0f;
    TrackValue value{0.0f};
};

struct AnimationTrack {
    std::string target;
    TrackProperty property = TrackProperty::Translation;
    TrackInterpolation interpolation = TrackInterpolation::Linear;
    std::vector<AnimationKey> keys;  // ascending by time

    // The value at time t; before the first key the first value, after the last the last.
    TrackValue sample(float t) const;
};

struct AnimationClip {
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Adds a linear track of vectors (translation, scale or Euler rotation) from (time, value) keys.
    AnimationTrack& add_vector_track(const std::string& target, TrackProperty property,
                                     const std::vector<std::pair<float, glm::vec3>>& keys);
};

// Euler rotation about x, y and z composed with the basis Ry * Rx * Rz.
glm::quat euler_to_quat(const glm::vec3& euler);
// The inverse of euler_to_quat, with x held within [-pi/2, pi/2].
glm::vec3 quat_to_euler(const glm::quat& q);

// Mixes two values of one property: a spherical blend for rotations, linear otherwise.
TrackValue blend_track_values(TrackProperty property, const TrackValue& a, const TrackValue& b, float w);

inline TrackValue quat_to_value(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat value_to_quat(const TrackValue& v) { return glm::quat(v.w, v.x, v.y, v.z); }
