#pragma once
// The rotation that turns local +y onto a direction by the shortest way: how a line piece (a
// cylinder standing on y) or a lightning bolt is laid from one point to another. Straight down
// has no single shortest way; there it turns half a circle about x, so the piece's axis still
// runs from its start to its finish.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace up_turn {

// `direction` need not be of unit length; a zero direction gives no rotation.
glm::quat towards(const glm::vec3& direction);

// The horizontal unit vector across a direction, direction × up normalised; a vertical (or
// zero) direction has none, and there (1, 0, 0) is taken.
glm::vec3 across(const glm::vec3& direction);

}  // namespace up_turn
