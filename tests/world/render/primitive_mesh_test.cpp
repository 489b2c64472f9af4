// The primitive builders: sizes, and every triangle facing outwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "world/render/primitive_mesh.h"

namespace {

// The extent is the full size of the bounding box, not half of it: a sphere of radius 1 has {2, 2,
// 2}. The mesh is built through a function, so building happens inside the loop, under the trace
// that names the row.
struct Row {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    glm::vec3 extent;
    bool convex;  // outward means away from the centre
};

}  // namespace

TEST(PrimitiveMesh, SizesAndOutwardFaces) {
    const Row rows[] = {
        {"sphere", [] { return PrimitiveMesh::sphere(1.0f); }, {2, 2, 2}, true},
        {"capsule", [] { return PrimitiveMesh::capsule(0.5f, 3.0f); }, {1, 3, 1}, true},
        {"cylinder", [] { return PrimitiveMesh::cylinder(0.5f, 0.5f, 2.0f); }, {1, 2, 1}, true},
        {"cone", [] { return PrimitiveMesh::cone(1.0f, 2.0f); }, {2, 2, 2}, true},
        {"box", [] { return PrimitiveMesh::box({2, 1, 3}); }, {2, 1, 3}, true},
        {"prism", [] { return PrimitiveMesh::prism({2, 1, 1}); }, {2, 1, 1}, true},
        {"torus", [] { return PrimitiveMesh::torus(1.0f, 2.0f); }, {4, 1, 4}, false},
        {"quad", [] { return PrimitiveMesh::quad({2, 1}); }, {2, 1, 0}, false},
        {"plane", [] { return PrimitiveMesh::plane({4, 6}, 3); }, {4, 0, 6}, false},
        {"disc", [] { return PrimitiveMesh::disc(1.5f); }, {3, 0, 3}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto mesh = row.build();
        ASSERT_EQ(mesh->surfaces().size(), 1u);
        const Mesh::Surface& s = mesh->surfaces()[0];
        const glm::vec3 e = mesh->aabb().extent();
        EXPECT_NEAR(e.x, row.extent.x, 1e-3f);
        EXPECT_NEAR(e.y, row.extent.y, 1e-3f);
        EXPECT_NEAR(e.z, row.extent.z, 1e-3f);
        ASSERT_FALSE(s.indices.empty());
        // The loop below reads three indices at a time and looks normals up by position index, so
        // these checks must stop the test rather than let it read past the end.
        ASSERT_EQ(s.indices.size() % 3, 0u);
        ASSERT_EQ(s.normals.size(), s.positions.size());
        for (size_t i = 0; i < s.indices.size(); i += 3) {
            const glm::vec3 a = s.positions[s.indices[i]];
            const glm::vec3 b = s.positions[s.indices[i + 1]];
            const glm::vec3 c = s.positions[s.indices[i + 2]];
            // The cross product points to the side from which a, b, c run anticlockwise. A wrongly
            // wound triangle gives a negative dot product and a degenerate one gives zero, and
            // both fail.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // The centre is no guide for the other shapes: a flat one contains it, and the inner
            // side of a torus faces towards it. They are compared with the stored normal of the
            // triangle's first corner instead.
            const glm::vec3 out = row.convex ? (a + b + c) / 3.0f - mesh->aabb().center()
                                             : s.normals[s.indices[i]];
            ASSERT_GT(glm::dot(face, out), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(PrimitiveMesh, FlatShapesFaceTheirAxis) {
    EXPECT_EQ(PrimitiveMesh::plane()->surfaces()[0].normals[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(PrimitiveMesh::disc()->surfaces()[0].normals[0], glm::vec3(0, 1, 0));
    EXPECT_EQ(PrimitiveMesh::quad()->surfaces()[0].normals[0], glm::vec3(0, 0, 1));
    // Segments take points in pairs, so the third point has no partner and is dropped.
    const auto lines = PrimitiveMesh::lines({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(lines->surfaces()[0].primitive, Mesh::Primitive::Lines);
    EXPECT_EQ(lines->surfaces()[0].positions.size(), 2u);
}
