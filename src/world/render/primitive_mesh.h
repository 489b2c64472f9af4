#pragma once
// PrimitiveMesh: builders of the basic shapes, each one surface of triangles with normals and
// texture coordinates, centred on the origin with y up and counter-clockwise front faces.
// Flat shapes face +y (plane, disc) or +z (quad). Sizes are world units.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "world/render/mesh.h"

class PrimitiveMesh {
public:
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int rings = 16, int segments = 32);
    // A cylinder of `height` (end caps included) with hemispheres at both ends.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int rings = 8,
                                         int segments = 32);
    // A top radius of 0 makes a cone.
    static std::shared_ptr<Mesh> cylinder(float top_radius = 0.5f, float bottom_radius = 0.5f,
                                          float height = 2.0f, int segments = 32, bool caps = true);
    static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 32) {
        return cylinder(0.0f, radius, height, segments, true);
    }
    static std::shared_ptr<Mesh> box(const glm::vec3& size = glm::vec3(1.0f));
    // A triangular prism: the apex sits at `apex` (0 left … 1 right) across the width, and the
    // triangle is extruded along z.
    static std::shared_ptr<Mesh> prism(const glm::vec3& size = glm::vec3(1.0f), float apex = 0.5f);
    static std::shared_ptr<Mesh> torus(float inner_radius = 0.5f, float outer_radius = 1.0f,
                                       int rings = 48, int ring_segments = 16);
    static std::shared_ptr<Mesh> quad(const glm::vec2& size = glm::vec2(1.0f));
    static std::shared_ptr<Mesh> plane(const glm::vec2& size = glm::vec2(2.0f), int subdivide = 0);
    static std::shared_ptr<Mesh> disc(float radius = 0.5f, int segments = 32);
    // A line list: each pair of points is one segment, all in one colour.
    static std::shared_ptr<Mesh> lines(const std::vector<glm::vec3>& points,
                                       const glm::vec4& color = glm::vec4(1.0f));
};
