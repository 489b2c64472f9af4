/*
 * Caches the merged bounds of all copies until this object's version or the mesh's moves.
 */
#include "world/render/multi_mesh_instance.h"

void MultiMeshInstance::mark_changed() { ++version_; }

Aabb MultiMeshInstance::local_aabb() const {
    if (!mesh) return {};
    // The cached versions start at 0 and the counters at 1, so the first call computes.
    if (aabb_version_ != version_ || aabb_mesh_version_ != mesh->version()) {
        aabb_ = Aabb();
        for (const auto& m : instance_transforms) aabb_.merge(mesh->aabb().transformed(m));
        aabb_version_ = version_;
        aabb_mesh_version_ = mesh->version();
    }
    return aabb_;
}
