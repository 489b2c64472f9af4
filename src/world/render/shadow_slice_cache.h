#pragma once
// ShadowSliceCache: the bookkeeping that lets a shadow slice start from a kept copy of its still
// casters' depth instead of drawing them again. A caster counts as still once its mesh and
// matrix have stayed the same for a few frames; a slice's kept depth holds while the slice
// would be drawn through the same matrix from exactly the same still casters. Depth alone ends
// as the nearest of everything drawn, whatever the order, so the moving casters drawn over the
// kept depth leave the map as drawing them all would. `GlRenderer` owns one and copies the depth.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

class Mesh;

class ShadowSliceCache {
public:
    // What a caster draws into the map: one surface of a mesh at one version, through a matrix.
    // The mesh is held, so a freed mesh's address cannot come back as another one.
    struct Caster {
        std::shared_ptr<Mesh> mesh;
        uint64_t version = 0;
        size_t surface = 0;
        glm::mat4 model{1.0f};
        bool operator==(const Caster&) const = default;
    };
    // Frames a caster must stay unchanged before it is kept: one that moves now and then
    // should not have its slices drawn again and again.
    static constexpr int SETTLE_FRAMES = 3;

    // Opens a frame of `slices` slices in a map of `map_size` texels. True when nothing kept
    // can be used any more (the first frame, another size or slice count): the whole map must
    // be cleared.
    bool begin_frame(int map_size, int slices);
    // Whether `owner`'s caster (a node's surface of `mesh` through `model`) is still: unchanged
    // for SETTLE_FRAMES frames. Asked once per caster and frame; what it is now is remembered
    // for the next.
    bool still(const void* owner, const std::shared_ptr<Mesh>& mesh, size_t surface, const glm::mat4& model);
    // Closes the frame: casters not asked about in it are forgotten.
    void end_frame();

    // Forgets everything, so the meshes kept for another scene's slices are let go.
    void clear();

    // Whether slice `slice` has the same matrix as in the frame before; asked once per slice
    // and frame. Only a steady slice is worth keeping: under a sun that turns with the time of
    // day every frame's slices are new, and copying their depth aside would be work thrown away.
    bool steady(int slice, const glm::mat4& matrix);
    // True when slice `slice`'s kept depth was drawn through `matrix` from exactly `casters`.
    bool kept(int slice, const glm::mat4& matrix, const std::vector<Caster>& casters) const;
    // Records what the depth just copied aside for `slice` was drawn from.
    void keep(int slice, const glm::mat4& matrix, std::vector<Caster> casters);
    // Nothing kept for `slice` any more.
    void drop(int slice);

    // Whether the map's tile of `slice` holds its kept depth and nothing else (no moving caster
    // drawn over it since), so a frame without moving casters need not copy it back.
    bool tile_is_kept(int slice) const;
    void set_tile_is_kept(int slice, bool value);

private:
    struct Key {
        const void* owner;
        size_t surface;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.owner) ^ (std::hash<size_t>()(k.surface) * 0x9e3779b97f4a7c15ull);
        }
    };
    struct Seen {
        Caster caster;
        int unchanged = 0;  // frames in a row it has been the same
        uint64_t frame = 0;
    };
    struct Slice {
        bool valid = false;
        bool tile_is_kept = false;
        bool seen = false;
        glm::mat4 last_matrix{1.0f};  // the frame before's
        glm::mat4 matrix{1.0f};
        std::vector<Caster> casters;
    };

    Slice* slice_at(int slice);
    const Slice* slice_at(int slice) const;

    std::unordered_map<Key, Seen, KeyHash> seen_;
    std::vector<Slice> slices_;
    int map_size_ = 0;
    uint64_t frame_ = 0;
};
