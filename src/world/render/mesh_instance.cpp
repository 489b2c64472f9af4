/*
 * Resolves a surface's material from the instance-wide override down to the mesh; null at one
 * level passes to the next.
 */
#include "world/render/mesh_instance.h"

namespace {
// A null that outlives the call, so the getter can return a reference for a surface without an
// override.
const std::shared_ptr<Material> no_material;
}

void MeshInstance::set_surface_override_material(size_t surface, std::shared_ptr<Material> material) {
    // Slots skipped by the growth are null and count as no override.
    if (surface_overrides_.size() <= surface) surface_overrides_.resize(surface + 1);
    surface_overrides_[surface] = std::move(material);
}

const std::shared_ptr<Material>& MeshInstance::surface_override_material(size_t surface) const {
    return surface < surface_overrides_.size() ? surface_overrides_[surface] : no_material;
}

std::shared_ptr<Material> MeshInstance::active_material(size_t surface) const {
    if (material_override) return material_override;
    if (const auto& o = surface_override_material(surface)) return o;
    if (mesh && surface < mesh->surfaces().size()) return mesh->surfaces()[surface].material;
    return nullptr;
}
