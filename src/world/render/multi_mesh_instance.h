#pragma once
// MultiMeshInstance: one mesh drawn many times in a single instanced draw call per surface
// (stars, grass, particles), each copy with its own transform and colour. Whoever edits the
// arrays calls `mark_changed` so the renderer uploads them and the bounds follow.

#include <cstdint>
#include <memory>
#include <vector>

#include "world/render/geometry_instance.h"
#include "world/render/mesh.h"

class MultiMeshInstance : public GeometryInstance {
public:
    explicit MultiMeshInstance(std::string name = {}, std::shared_ptr<Mesh> mesh = nullptr)
        : GeometryInstance(std::move(name)), mesh(std::move(mesh)) {}

    std::shared_ptr<Mesh> mesh;
    std::vector<glm::mat4> instance_transforms;
    // Per-instance colour multiplied into the albedo; empty: white for all.
    std::vector<glm::vec4> instance_colors;

    size_t instance_count() const { return instance_transforms.size(); }
    void mark_changed();
    uint64_t version() const { return version_; }

    Aabb local_aabb() const override;

private:
    uint64_t version_ = 1;
    mutable Aabb aabb_;
    mutable uint64_t aabb_version_ = 0;
    mutable uint64_t aabb_mesh_version_ = 0;
};
