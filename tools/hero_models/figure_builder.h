#pragma once
// FigureBuilder: gathers the faceted, skinned geometry of one hero mesh. Every face is flat
// (its corners share one normal and are not shared with the next face) and every vertex is
// bound whole to the bone set with `bone`, so a part moves rigidly with its bone, the way a
// carved figure does. Shapes take a palette slot instead of a colour: one surface per slot,
// coloured by the slot's material. `detail` (0 low, 1 medium, 2 high) sets how many facets
// round shapes get; parts ask `detail` themselves to drop small ornaments on lower tiers.

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "gltf_writer.h"

enum class Slot { Skin, Main, Second, Metal, Dark, Hair, Accent, Glow, Count };
inline constexpr int SLOT_COUNT = static_cast<int>(Slot::Count);

class FigureBuilder {
  public:
    explicit FigureBuilder(int detail) : detail_(detail) {}

    int detail() const { return detail_; }
    // Facets of a round shape at this tier, from the counts for low, medium and high.
    int sides(int low, int medium, int high) const {
        return detail_ == 0 ? low : (detail_ == 1 ? medium : high);
    }

    // Everything added from now on follows this joint, placed through `m`.
    void set_bone(int joint) { joint_ = joint; }
    void set_placement(const glm::mat4& m) { placement_ = m; }
    void clear_placement() { placement_ = glm::mat4(1.0f); }
    const glm::mat4& placement() const { return placement_; }

    // A flat convex polygon, corners counter-clockwise seen from its front.
    void polygon(Slot slot, const std::vector<glm::vec3>& corners);
    void quad(Slot slot, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        polygon(slot, {a, b, c, d});
    }
    // A box of `size` centred at `center`.
    void box(Slot slot, glm::vec3 center, glm::vec3 size);
    // A frustum from `base` up along +y: half widths `r0` at the bottom, `r1` at the top (x and z
    // radii), `sides` facets, optional caps.
    void frustum(Slot slot, glm::vec3 base, glm::vec2 r0, glm::vec2 r1, float height, int sides,
                 bool caps = true);
    // A frustum between two points (a limb, a shaft), round with radii r0 at `a` and r1 at `b`.
    void tube(Slot slot, glm::vec3 a, glm::vec3 b, float r0, float r1, int sides, bool caps = true);
    // A faceted ball of radii `r`, `rings` bands from pole to pole.
    void ball(Slot slot, glm::vec3 center, glm::vec3 r, int rings, int segments);
    // A pointed cone from `base` toward `tip`.
    void spike(Slot slot, glm::vec3 base, glm::vec3 tip, float radius, int sides);
    // A flat outline in the x-y plane extruded `thickness` along z (blades, axe heads, wings).
    void slab(Slot slot, const std::vector<glm::vec2>& outline, float thickness);
    // Outlines given to `slab` from now on are mirrored across x (a left-hand piece made right).
    void set_slab_mirror(bool mirror) { slab_mirror_ = mirror; }

    // Adds the gathered surfaces as mesh `name` on `node` with `skin`; materials by slot.
    // Positions are scaled by `scale` on the way out. Nothing is written when empty.
    void write_to(GltfWriter& writer, const std::array<int, SLOT_COUNT>& materials, int node,
                  int skin, const std::string& name, float scale) const;

    int triangles() const;
    // Grows [lo, hi] to hold every vertex.
    void extend(glm::vec3& lo, glm::vec3& hi) const;
    bool empty() const;

  private:
    void face(Slot slot, const std::vector<glm::vec3>& corners, bool centre_fan);

    int detail_;
    int joint_ = 0;
    glm::mat4 placement_{1.0f};
    bool slab_mirror_ = false;
    std::array<GltfWriterSurface, SLOT_COUNT> surfaces_{};
};
