// The world's 3D conventions and the camera's mapping between world points and pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "world/render/camera.h"
#include "world/render/plane.h"
#include "world/render/scene.h"
#include "world/render/transform.h"

namespace {

void expect_near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The reference rotation comes straight from glm, so the Euler test does not check Transform
// against itself.
glm::mat3 axis_rotation(const glm::vec3& axis, float angle) {
    return glm::mat3(glm::rotate(glm::mat4(1.0f), angle, axis));
}

}  // namespace

TEST(Transform, YawTurnsForwardTowardsSinCos) {
    for (float a : {0.0f, 0.5f, 1.5707963f, 2.5f, -1.0f, 3.1415926f}) {
        Transform t;
        t.set_yaw(a);
        // Yaw 0 faces +z and a quarter turn faces +x. The same convention must hold for the
        // instance method and for the static yaw_forward.
        expect_near(t.forward(), {std::sin(a), 0.0f, std::cos(a)});
        expect_near(Transform::yaw_forward(a), {std::sin(a), 0.0f, std::cos(a)});
    }
}

TEST(Transform, EulerBasisIsRyRxRzAndRoundTrips) {
    const glm::vec3 rows[] = {{0.3f, 0.0f, 0.0f}, {0.0f, 0.7f, 0.0f}, {0.0f, 0.0f, -0.4f},
                              {0.3f, 1.1f, -0.6f}, {-1.2f, 2.8f, 0.9f}};
    for (const glm::vec3& e : rows) {
        // The rightmost factor acts first on a vector: the turn about z, then x, then y. Swapping
        // factors changes the result as soon as two angles are non-zero, which the last two rows
        // cover.
        const glm::mat3 expected = axis_rotation({0, 1, 0}, e.y) * axis_rotation({1, 0, 0}, e.x) *
                                   axis_rotation({0, 0, 1}, e.z);
        const glm::mat3 got = glm::mat3_cast(Transform::rotation_from_euler(e));
        // glm stores matrices by column, so each index compares one rotated axis.
        for (int c = 0; c < 3; ++c) expect_near(got[c], expected[c]);
        // Back to angles and forward again gives the same rotation.
        const glm::vec3 back = Transform::euler_from_rotation(Transform::rotation_from_euler(e));
        // Rotations are compared rather than angles, because different angle triples can describe
        // the same rotation.
        const glm::mat3 again = glm::mat3_cast(Transform::rotation_from_euler(back));
        for (int c = 0; c < 3; ++c) expect_near(again[c], expected[c]);
    }
}

TEST(Transform, MatrixDecomposesBack) {
    Transform t;
    t.position = {1.0f, -2.0f, 3.0f};
    t.set_euler({0.2f, -0.9f, 0.4f});
    // Three different scales make a mix-up of axes visible, and position, scale and rotation each
    // have to come back separately.
    t.scale = {2.0f, 0.5f, 1.5f};
    const Transform back = Transform::from_matrix(t.matrix());
    expect_near(back.position, t.position);
    expect_near(back.scale, t.scale);
    for (int c = 0; c < 3; ++c) expect_near(back.basis()[c], t.basis()[c]);
}

TEST(Node, LookAtPointsCameraMinusZOrModelPlusZ) {
    Scene scene;
    auto* cam = scene.root()->create_child<Camera>();
    cam->set_position({4.0f, 3.0f, 6.0f});
    cam->look_at({0.0f, 0.0f, 0.0f});
    expect_near(cam->view_direction(), glm::normalize(glm::vec3(-4.0f, -3.0f, -6.0f)));

    // A model under a turned parent faces the target with its +z.
    auto* parent = scene.root()->create_child<Node>("parent");
    parent->set_rotation_euler({0.0f, 1.0f, 0.0f});
    parent->set_position({1.0f, 0.0f, 0.0f});
    auto* model = parent->create_child<Node>("model");
    // The model sits at its parent's origin, (1, 0, 0) in the world, so the target lies straight
    // along world +z. The result has to cancel the parent's turn of 1 radian. The last argument
    // selects +z as the front instead of the camera's -z.
    model->look_at({1.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, true);
    // A w of 0 makes this a direction, so the translation in the matrix does not affect it.
    const glm::vec3 front = glm::vec3(model->global_matrix() * glm::vec4(0, 0, 1, 0));
    expect_near(glm::normalize(front), {0.0f, 0.0f, 1.0f});
}

// The body below runs once for each projection listed in the instantiation, so both must satisfy
// the same round trip.
class CameraRoundTrip : public ::testing::TestWithParam<Camera::Projection> {};

TEST_P(CameraRoundTrip, ProjectThenUnprojectGivesThePointBack) {
    Scene scene;
    auto* cam = scene.root()->create_child<Camera>();
    if (GetParam() == Camera::Projection::Perspective) {
        cam->set_perspective(55.0f, 0.1f, 200.0f);
    } else {
        cam->set_orthographic(20.0f, 0.1f, 200.0f);
    }
    cam->set_position({3.0f, 8.0f, 12.0f});
    cam->look_at({0.0f, 0.0f, 0.0f});
    const glm::vec2 size(1280.0f, 720.0f);

    // The centre of the view lies on the viewing axis.
    const glm::vec2 centre = cam->project(cam->eye() + cam->view_direction() * 10.0f, size);
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);

    for (const glm::vec3 p : {glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, -3.0f), glm::vec3(-4.0f, 0.5f, 2.0f)}) {
        const glm::vec2 pixel = cam->project(p, size);
        // The depth that unproject takes is measured along the viewing axis, not as the straight
        // distance to the eye. The two differ for a point off the axis.
        const float depth = glm::dot(p - cam->eye(), cam->view_direction());
        expect_near(cam->unproject(pixel, depth, size), p, 2e-3f);
        // The pixel's ray passes through the point.
        const glm::vec3 o = cam->project_ray_origin(pixel, size);
        const glm::vec3 n = cam->project_ray_normal(pixel, size);
        // With a unit normal, t leads to the point of the ray's line nearest to p, so the
        // comparison holds only if the line really passes through p. The origin is asked for per
        // pixel because orthographic rays are parallel and start at different places.
        const float t = glm::dot(p - o, n);
        expect_near(o + n * t, p, 2e-3f);
    }
    // Screen y grows downwards: a higher point appears nearer the top.
    EXPECT_LT(cam->project({0.0f, 3.0f, 0.0f}, size).y, cam->project({0.0f, 0.0f, 0.0f}, size).y);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraRoundTrip,
                         ::testing::Values(Camera::Projection::Perspective,
                                           Camera::Projection::Orthographic));

TEST(Camera, RayMeetsTheGroundAndAParallelRayMisses) {
    Scene scene;
    auto* cam = scene.root()->create_child<Camera>();
    cam->set_position({0.0f, 10.0f, 10.0f});
    cam->look_at({0.0f, 0.0f, 0.0f});
    const glm::vec2 size(800.0f, 600.0f);
    const Plane ground;  // y = 0
    // Pixel (400, 300) is the centre of an 800 by 600 view, so the ray follows the viewing axis to
    // the look-at target, the origin, which lies on the ground.
    const auto hit = ground.intersect_ray(cam->project_ray_origin({400, 300}, size),
                                          cam->project_ray_normal({400, 300}, size));
    ASSERT_TRUE(hit.has_value());
    expect_near(*hit, {0.0f, 0.0f, 0.0f}, 1e-3f);

    // At height 2 and running level, this ray never reaches y = 0, so the result is empty rather
    // than a point at infinity.
    EXPECT_FALSE(ground.intersect_ray({0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}).has_value());
    // Pointing away from the plane.
    EXPECT_FALSE(ground.intersect_ray({0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f}).has_value());
    // This plane is z = -5. The ray starts at z = 0 and runs along -z, so it meets the plane after
    // 5 units with x and y unchanged.
    const Plane wall = Plane::from_point_normal({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f});
    const auto wall_hit = wall.intersect_ray({1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    ASSERT_TRUE(wall_hit.has_value());
    expect_near(*wall_hit, {1.0f, 1.0f, -5.0f});
}

TEST(Camera, BehindTest) {
    Scene scene;
    auto* cam = scene.root()->create_child<Camera>();
    cam->set_position({0.0f, 0.0f, 5.0f});
    cam->look_at({0.0f, 0.0f, 0.0f});
    // What counts is the signed depth along the view direction, not whether the point is in the
    // picture. From z = 5 looking towards -z, a point at z = -1 is 6 ahead even when it is 30 to
    // the side, and one at z = 6 has depth -1. A depth of exactly zero counts as behind.
    EXPECT_FALSE(cam->is_position_behind({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(cam->is_position_behind({30.0f, 2.0f, -1.0f}));  // off to the side, ahead
    EXPECT_TRUE(cam->is_position_behind({0.0f, 0.0f, 6.0f}));
    EXPECT_TRUE(cam->is_position_behind({3.0f, 0.0f, 5.0f}));  // level with the eye
}
