/*
 * Decides whether a shadow slice drawn earlier still matches what would be drawn now.
 * `begin_frame` advances the counter that `still` measures against, and `end_frame` forgets the
 * caster surfaces not asked about since, so the three must run in that order. Each slice
 * separately remembers its last matrix and the matrix and casters it was kept with.
 */
#include "world/render/shadow_slice_cache.h"

#include "world/render/mesh.h"

bool ShadowSliceCache::begin_frame(int map_size, int slices) {
    ++frame_;
    // A new map size or slice count discards every slice record; the settling counts in `seen_`
    // survive.
    if (map_size == map_size_ && static_cast<size_t>(std::max(slices, 0)) == slices_.size()) return false;
    map_size_ = map_size;
    slices_.assign(static_cast<size_t>(std::max(slices, 0)), Slice{});
    return true;
}

bool ShadowSliceCache::still(const void* owner, const std::shared_ptr<Mesh>& mesh, size_t surface,
                             const glm::mat4& model) {
    Seen& seen = seen_[Key{owner, surface}];
    const Caster& was = seen.caster;
    const bool same = was.mesh == mesh && was.version == mesh->version() && was.model == model;
    // The count rises at most once a frame: an entry last seen in frame 6 goes up on the first
    // call in frame 7, and further calls in frame 7 match neither branch. A change or a missed
    // frame starts it again from zero.
    if (seen.frame + 1 == frame_ && same) {
        if (seen.unchanged < SETTLE_FRAMES) ++seen.unchanged;
    } else if (seen.frame != frame_) {
        if (!same) seen.caster = Caster{mesh, mesh->version(), surface, model};
        seen.unchanged = 0;
    }
    seen.frame = frame_;
    return seen.unchanged >= SETTLE_FRAMES;
}

void ShadowSliceCache::end_frame() {
    std::erase_if(seen_, [&](const auto& entry) { return entry.second.frame != frame_; });
}

void ShadowSliceCache::clear() {
    seen_.clear();
    slices_.clear();
    map_size_ = 0;
}

bool ShadowSliceCache::steady(int slice, const glm::mat4& matrix) {
    Slice* s = slice_at(slice);
    if (!s) return false;
    const bool same = s->seen && s->last_matrix == matrix;
    // The matrix is recorded whatever the answer, so each call compares with the one before, and
    // the first gives false.
    s->seen = true;
    s->last_matrix = matrix;
    return same;
}

bool ShadowSliceCache::kept(int slice, const glm::mat4& matrix, const std::vector<Caster>& casters) const {
    const Slice* s = slice_at(slice);
    // Casters are compared in order, so the same set listed differently does not match.
    return s && s->valid && s->matrix == matrix && s->casters == casters;
}

void ShadowSliceCache::keep(int slice, const glm::mat4& matrix, std::vector<Caster> casters) {
    Slice* s = slice_at(slice);
    if (!s) return;
    // `tile_is_kept` is left as it was; the caller sets it separately.
    s->valid = true;
    s->matrix = matrix;
    s->casters = std::move(casters);
}

void ShadowSliceCache::drop(int slice) {
    if (Slice* s = slice_at(slice)) {
        // `last_matrix` stays, so `steady` carries on across a drop.
        s->valid = false;
        s->tile_is_kept = false;
        s->casters.clear();
    }
}

bool ShadowSliceCache::tile_is_kept(int slice) const {
    const Slice* s = slice_at(slice);
    return s && s->valid && s->tile_is_kept;
}

void ShadowSliceCache::set_tile_is_kept(int slice, bool value) {
    if (Slice* s = slice_at(slice)) s->tile_is_kept = value;
}

// Null for an index out of range, which the queries report as false and the setters ignore. The
// pointer must not be held across `begin_frame` or `clear`, which can replace the slices.
ShadowSliceCache::Slice* ShadowSliceCache::slice_at(int slice) {
    return slice >= 0 && static_cast<size_t>(slice) < slices_.size() ? &slices_[static_cast<size_t>(slice)] : nullptr;
}

const ShadowSliceCache::Slice* ShadowSliceCache::slice_at(int slice) const {
    return slice >= 0 && static_cast<size_t>(slice) < slices_.size() ? &slices_[static_cast<size_t>(slice)] : nullptr;
}
