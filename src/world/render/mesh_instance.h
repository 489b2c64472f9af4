#pragma once
// MeshInstance: a mesh placed in the scene. Each surface draws with the instance's material
// override, else the per-surface override set here, else the mesh's own surface material. A
// skinned mesh gets its bone matrices from whoever animates it (`bone_matrices`, mesh space).

#include <memory>
#include <vector>

#include "world/render/geometry_instance.h"
#include "world/render/mesh.h"

class MeshInstance : public GeometryInstance {
public:
    explicit MeshInstance(std::string name = {}, std::shared_ptr<Mesh> mesh = nullptr)
        : GeometryInstance(std::move(name)), mesh(std::move(mesh)) {}

    std::shared_ptr<Mesh> mesh;
    // Joint matrices of a skin, indexed by the surfaces' joint indices; empty: not skinned.
    std::vector<glm::mat4> bone_matrices;

    void set_surface_override_material(size_t surface, std::shared_ptr<Material> material);
    const std::shared_ptr<Material>& surface_override_material(size_t surface) const;
    // The material surface `surface` is drawn with (null: the renderer's default).
    std::shared_ptr<Material> active_material(size_t surface) const;

    Aabb local_aabb() const override { return mesh ? mesh->aabb() : Aabb(); }

private:
    std::vector<std::shared_ptr<Material>> surface_overrides_;
};
