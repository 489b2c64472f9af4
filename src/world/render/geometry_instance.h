#pragma once
// GeometryInstance: a node the renderer draws — what meshes, instanced meshes and the effects
// built on them share: a material override for every surface, shadow casting, and an extra
// margin added to the bounds before frustum culling (for geometry that a shader moves beyond
// its mesh, or that grows while it plays).

#include <memory>

#include "world/render/aabb.h"
#include "world/render/node.h"

class Material;

class GeometryInstance : public Node {
public:
    using Node::Node;

    std::shared_ptr<Material> material_override;  // replaces every surface's material
    bool cast_shadows = true;
    float cull_margin = 0.0f;
    // Multiplies the albedo of standard materials (a hit flash, a fade).
    glm::vec4 modulate{1.0f};

    // The bounds in local space, before the margin.
    virtual Aabb local_aabb() const = 0;
    // The bounds in world space including the margin.
    Aabb world_aabb() const { return local_aabb().transformed(global_matrix()).grown(cull_margin); }
};
