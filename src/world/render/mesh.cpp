/*
 * Keeps the surfaces and, on each change, rebuilds the bounds from all their positions, so adding
 * one rescans the earlier ones.
 */
#include "world/render/mesh.h"

size_t Mesh::add_surface(Surface surface) {
    surfaces_.push_back(std::move(surface));
    mark_changed();
    return surfaces_.size() - 1;
}

void Mesh::mark_changed() {
    aabb_ = Aabb();
    for (const auto& s : surfaces_) {
        for (const auto& p : s.positions) aabb_.expand(p);
    }
    ++version_;
}
