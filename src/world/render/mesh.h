#pragma once
// Mesh: geometry on the CPU, one or more surfaces, each a triangle or line list with its own
// material. Primitive builders (`PrimitiveMesh`), imported glTF meshes and hand-built dynamic
// lines and triangles are all meshes. Whoever changes a surface afterwards calls `mark_changed`;
// the GL side uploads a mesh again when its version moves. Shared between instances through
// std::shared_ptr.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "world/render/aabb.h"

class Material;

class Mesh {
public:
    enum class Primitive { Triangles, Lines };

    struct Surface {
        std::string name;
        Primitive primitive = Primitive::Triangles;
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;   // empty: the shader uses +y
        std::vector<glm::vec2> uvs;       // empty: (0, 0)
        std::vector<glm::vec4> colors;    // empty: white; read when the material asks for vertex colour
        std::vector<glm::uvec4> joints;   // skinning: four bone indices per vertex (optional)
        std::vector<glm::vec4> weights;   // skinning: their weights (optional)
        std::vector<uint32_t> indices;    // empty: vertices in order
        std::shared_ptr<Material> material;  // the surface's own material; null: the default one
    };

    Mesh() = default;
    explicit Mesh(Surface surface) { add_surface(std::move(surface)); }

    std::vector<Surface>& surfaces() { return surfaces_; }
    const std::vector<Surface>& surfaces() const { return surfaces_; }
    size_t add_surface(Surface surface);
    // Call after editing a surface in place: recomputes the bounds and bumps the version.
    void mark_changed();
    uint64_t version() const { return version_; }
    const Aabb& aabb() const { return aabb_; }

private:
    std::vector<Surface> surfaces_;
    Aabb aabb_;
    uint64_t version_ = 1;
};
