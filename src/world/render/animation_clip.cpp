/*
 * Samples keyed tracks over time, mixes values and converts between Euler angles and quaternions.
 * Sampling and cross-fading share lerp_value(), so a property is mixed the same way between two
 * keys as between two poses.
 */
#include "world/render/animation_clip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

TrackValue lerp_value(TrackProperty property, const TrackValue& a, const TrackValue& b, float w) {
    if (property == TrackProperty::Rotation) {
        // Only quaternions take the spherical path; Euler tracks are mixed angle by angle below.
        return quat_to_value(glm::slerp(value_to_quat(a), value_to_quat(b), w));
    }
    return a + (b - a) * w;
}

}  // namespace

TrackValue AnimationTrack::sample(float t) const {
    if (keys.empty()) return TrackValue(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t; the checks above ensure a key on both sides. With keys at
    // 0, 1 and 3 and t = 1.5, prev is 1, next is 3 and w is 0.25.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float time, const AnimationKey& k) { return time < k.time; });
    const auto prev = next - 1;
    if (interpolation == TrackInterpolation::Step) return prev->value;
    const float span = next->time - prev->time;
    const float w = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return lerp_value(property, prev->value, next->value, w);
}

AnimationTrack& AnimationClip::add_vector_track(const std::string& target, TrackProperty property,
                                                const std::vector<std::pair<float, glm::vec3>>& keys) {
    AnimationTrack track;
    track.target = target;
    track.property = property;
    for (const auto& [time, v] : keys) track.keys.push_back({time, TrackValue(v, 0.0f)});
    tracks.push_back(std::move(track));
    // The reference holds only until another track is added, since the vector may then move its
    // elements.
    return tracks.back();
}

glm::quat euler_to_quat(const glm::vec3& euler) {
    const glm::quat rx = glm::angleAxis(euler.x, glm::vec3(1, 0, 0));
    const glm::quat ry = glm::angleAxis(euler.y, glm::vec3(0, 1, 0));
    const glm::quat rz = glm::angleAxis(euler.z, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y.
    return ry * rx * rz;
}

glm::vec3 quat_to_euler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]; with R = Ry * Rx * Rz the middle row's last column is -sin(x).
    const float m12 = m[2][1];
    if (m12 < 0.99999f && m12 > -0.99999f) {
        return {std::asin(-m12), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
    }
    // Gimbal lock: put the whole turn about the vertical into y.
    const float x = m12 <= -0.99999f ? glm::half_pi<float>() : -glm::half_pi<float>();
    // Here y and z turn about the same axis, so only their combination can be recovered and z is
    // set to 0.
    return {x, std::atan2(-m[0][2], m[0][0]), 0.0f};
}

TrackValue blend_track_values(TrackProperty property, const TrackValue& a, const TrackValue& b, float w) {
    return lerp_value(property, a, b, std::clamp(w, 0.0f, 1.0f));
}
