// The dressing of each scene: what stands on the platform of every biome, the sunken temple,
// the nexus and the earlier island versions. Local frame: the arena at the origin, +z towards
// the camera's usual side, the landmark of each island at the back (−z).

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "island_scenes_parts.h"

namespace island_scenes {

namespace {

// Fills a scene with props by adding primitives to its static body mesh, plus separate nodes for
// parts that move. The dress functions at the end are the entry points; dress_sanctuary picks a
// biome's own helper by number, and the small helpers at the top build trees, torches, rocks and
// pools. on_ground and pool take heights from the platform style, so those props follow its
// relief. Random values come from the one generator held by the scene, so adding, removing or
// reordering a draw changes what is placed after it in the same scene.
constexpr float TAU = 6.28318530718f;

// The four torch stands every island shares, on both sides of the arena.
constexpr std::array<glm::vec2, 4> TORCHES{{{-12.6f, 10.4f}, {12.6f, 10.4f}, {-12.6f, -12.0f}, {12.6f, -12.0f}}};

// Samples the ground only at (x, z), so a wide prop on a slope stands level at the height of its
// centre. `lift` is for primitives that are placed by their middle: a box 3.6 high needs a lift of
// 1.8 to rest on the ground.
glm::vec3 on_ground(const PlatformStyle& style, float x, float z, float lift = 0.0f) {
    return {x, ground_height(style, x, z) + lift, z};
}

// The trunk starts 0.2 below `at` and is 0.2 longer to match, so its top stays at `h` while its
// foot does not show a gap on sloping ground. At size 1 the trunk ends at 2.6 and the two crown
// lumps sit at 3.5 and 2.8, the lower one pushed sideways to break the symmetry.
void tree(LowPolyBuilder& b, SceneRandom& r, glm::vec3 at, float size, const std::string& bark, const std::string& leaves,
          const char* bark_color, const char* leaf_color) {
    const float h = 2.6f * size;
    b.cylinder(bark, at - glm::vec3(0, 0.2f, 0), 0.42f * size, 0.26f * size, h + 0.2f, 6, bark_color, r.next(), false);
    b.rock(leaves, at + glm::vec3(0, h + 0.9f * size, 0), glm::vec3(1.7f, 1.3f, 1.7f) * size, leaf_color, 0.35f);
    b.rock(leaves, at + glm::vec3(0.7f * size, h + 0.2f * size, 0.3f * size), glm::vec3(1.1f, 0.9f, 1.1f) * size, leaf_color, 0.35f);
}

void pine(LowPolyBuilder& b, SceneRandom& r, glm::vec3 at, float size, const std::string& bark, const std::string& leaves,
          const char* bark_color, const char* leaf_color) {
    b.cylinder(bark, at, 0.25f * size, 0.18f * size, 1.2f * size, 5, bark_color, r.next(), false);
    // Three stacked cones that narrow upwards. At size 1 they start at 1.0, 2.05 and 3.1 with base
    // radii 1.5, 1.12 and 0.74; each is 1.8 high, so neighbours overlap by 0.75 and the tip ends
    // at 4.9. The trunk reaches 1.2, which hides its top inside the lowest cone.
    for (int k = 0; k < 3; ++k) {
        const float y = (1.0f + 1.05f * static_cast<float>(k)) * size;
        b.cylinder(leaves, at + glm::vec3(0, y, 0), (1.5f - 0.38f * static_cast<float>(k)) * size, 0.0f, 1.8f * size, 7,
                   leaf_color, r.next());
    }
}

// A post with a bowl on top whose rim sits just under the flame point (2.2 above the ground).
void torch_stand(LowPolyBuilder& b, glm::vec3 at, const std::string& post, const char* post_color,
                 const std::string& bowl, const char* bowl_color, const std::string& coals, const char* coal_color) {
    // The parts overlap so no gap shows: the post ends at 1.75, the bowl spans 1.7 to 2.08, and
    // the coals span 2.02 to 2.12, just above the rim. Changing one height means moving the parts
    // above it.
    b.cylinder(post, at, 0.32f, 0.2f, 1.75f, 6, post_color);
    b.cylinder(bowl, at + glm::vec3(0, 1.7f, 0), 0.22f, 0.55f, 0.38f, 8, bowl_color);
    b.cylinder(coals, at + glm::vec3(0, 2.02f, 0), 0.45f, 0.3f, 0.1f, 8, coal_color);
}

void scatter_rocks(LowPolyBuilder& b, SceneRandom& r, const PlatformStyle& style, const std::string& material,
                   const char* color, int count, float from, float to) {
    // `count` is an upper limit: a rock that falls in the open front sector is dropped and not
    // drawn again. Angles run from +z towards +x, so an angle of 0 at distance 14 gives (0, 14),
    // which is dropped.
    for (int i = 0; i < count; ++i) {
        const float a = r.range(0.0f, TAU);
        const float d = r.range(from, to);
        const float x = std::sin(a) * d, z = std::cos(a) * d;
        if (z > 13.0f && std::abs(x) < 9.0f) continue;  // keep the view onto the arena open
        const float s = r.range(0.4f, 1.1f);
        b.rock(material, on_ground(style, x, z, 0.15f * s), glm::vec3(s * 1.2f, s * 0.8f, s), color, 0.4f);
    }
}

// Rocks hanging under the platform, catching the light from below the rim.
void hanging_rocks(LowPolyBuilder& b, SceneRandom& r, const PlatformStyle& style, const std::string& material,
                   const char* color) {
    // Heights are fractions of the platform's depth below y = 0, not of the ground above. With the
    // default radius 23 and depth 21, the rocks sit 12.65 to 18.4 from the axis and 7.35 to 12.6
    // down.
    for (int i = 0; i < 5; ++i) {
        const float a = r.range(0.0f, TAU);
        const float d = style.radius * r.range(0.55f, 0.8f);
        const float s = r.range(1.2f, 2.4f);
        b.rock(material, {std::sin(a) * d, -style.depth * r.range(0.35f, 0.6f), std::cos(a) * d}, glm::vec3(s, s * 1.6f, s),
               color, 0.45f);
    }
}

// A flat pool of `radii`, its surface `y` above the highest ground under its rim so no bump
// of the ground hides it.
void pool(LowPolyBuilder& b, const PlatformStyle& style, const std::string& material, glm::vec3 center, glm::vec2 radii,
          const char* color, float y) {
    const int n = 14;
    // The centre and the 14 rim points are sampled for the highest ground. Ground between those
    // samples is not looked at, so a relief with narrow bumps would need more of them.
    float top = ground_height(style, center.x, center.z);
    for (int i = 0; i < n; ++i) {
        const float a = TAU * static_cast<float>(i) / n;
        top = std::max(top, ground_height(style, center.x + std::sin(a) * radii.x, center.z + std::cos(a) * radii.y));
    }
    // `y` turns from a clearance into the height of the surface. With the highest sample at 0.3
    // and a clearance of 0.06 it becomes 0.41. The centre's own y is added again for each vertex,
    // so callers pass 0 there.
    y += top + 0.05f;
    // A fan around the centre. The order centre, a0, a1 runs counterclockwise seen from above,
    // which makes the triangles face up; swapping the last two would turn the water to face down.
    for (int i = 0; i < n; ++i) {
        const float a0 = TAU * static_cast<float>(i) / n, a1 = TAU * static_cast<float>(i + 1) / n;
        b.triangle(material, center + glm::vec3(0, y, 0),
                   center + glm::vec3(std::sin(a0) * radii.x, y, std::cos(a0) * radii.y),
                   center + glm::vec3(std::sin(a1) * radii.x, y, std::cos(a1) * radii.y), color, 0.0f);
    }
}

// --- the seven sanctuaries ---------------------------------------------------------------------

void emerald(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    const std::array<glm::vec2, 9> trees{{{-18, -9}, {-8, -19}, {7, -18.5f}, {17, -10}, {-20, 4}, {20, 3},
                                          {-16, 13}, {16, 14}, {0, -21}}};
    // Index 8 is the great tree at the back, with a fixed size of 1.9 and a trunk 4.94 high. It
    // draws no random size, so inserting a tree before it in the list would hand that size to
    // another one.
    for (size_t i = 0; i < trees.size(); ++i) {
        const float size = i == 8 ? 1.9f : s.random.range(0.85f, 1.25f);
        tree(b, s.random, on_ground(st, trees[i].x, trees[i].y), size, "RevBark", "RevLeaves", "#6a4a2e",
             i % 2 ? "#3f7f35" : "#4e9a3e");
    }
    pool(b, st, "RevWater", {-17.0f, 0.0f, -1.0f}, {3.4f, 5.0f}, "#2f6f6a", 0.06f);
    pool(b, st, "RevWater", {17.0f, 0.0f, -2.0f}, {3.0f, 4.2f}, "#2f6f6a", 0.06f);
    // Seven glowing stones on an ellipse around (-6, -17), reaching 4 to each side in x and 2 in
    // z.
    for (int i = 0; i < 7; ++i) {
        const float a = TAU * static_cast<float>(i) / 7.0f;
        b.rock("RevGlow", on_ground(st, std::sin(a) * 4.0f - 6.0f, std::cos(a) * 2.0f - 17.0f, 0.35f), glm::vec3(0.28f),
               "#b5ed70", 0.2f);
    }
    scatter_rocks(b, s.random, st, "RevStone", "#7b745f", 10, 14.0f, 21.0f);
}

void frost(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    // The fortress wall across the back with two round towers.
    for (int i = -3; i <= 3; ++i) {
        // Blocks stand 3.2 apart and are 3.1 wide, which leaves joints of 0.1. Each takes its own
        // ground height, so the wall follows the relief.
        const float x = static_cast<float>(i) * 3.2f;
        b.box("RevStone", on_ground(st, x, -18.5f, 1.8f), {3.1f, 3.6f, 1.6f}, "#b9c6d3");
        // The remainder is 0 only for -2, 0 and 2, which gives three battlements. Each is centred
        // at 4.0 and 0.9 high, so its foot at 3.55 sinks slightly into the wall's top at 3.6.
        if (i % 2 == 0) b.box("RevStone", on_ground(st, x, -18.5f, 4.0f), {1.2f, 0.9f, 1.7f}, "#c8d3de");
    }
    // The towers cover the wall's ends: the wall reaches x = 11.15 and a tower of radius 2.2 at 12
    // starts at 9.8. The ice cone begins where the tower ends, at 7.5, and is wider than the
    // tower's top, so it forms eaves.
    for (float x : {-12.0f, 12.0f}) {
        b.cylinder("RevStone", on_ground(st, x, -17.0f), 2.2f, 1.9f, 7.5f, 8, "#aebccb");
        b.cylinder("RevIce", on_ground(st, x, -17.0f, 7.5f), 2.4f, 0.0f, 3.2f, 8, "#a9def2");
    }
    b.box("RevGlow", on_ground(st, 0.0f, -17.6f, 1.4f), {2.4f, 2.8f, 0.2f}, "#7ae5ff");
    for (int i = 0; i < 14; ++i) {
        const float a = s.random.range(0.0f, TAU);
        const float d = s.random.range(14.0f, 21.0f);
        const float x = std::sin(a) * d, z = std::cos(a) * d;
        // Keeps the front open as scatter_rocks does, with slightly different limits. A dropped
        // crystal is not replaced, so 14 is the most that can appear.
        if (z > 12.0f && std::abs(x) < 10.0f) continue;
        b.crystal("RevIce", on_ground(st, x, z), s.random.range(0.35f, 0.7f), s.random.range(1.6f, 3.8f), 5, "#9fd8f0",
                  s.random.next() * TAU, s.random.range(-0.35f, 0.35f));
    }
    for (const glm::vec2 p : {glm::vec2(-19, 6), glm::vec2(19, 7), glm::vec2(-17, -6), glm::vec2(18, -5)}) {
        pine(b, s.random, on_ground(st, p.x, p.y), 1.1f, "RevBark", "RevLeaves", "#5a4634", "#3c6150");
    }
    pool(b, st, "RevWater", {0.0f, 0.0f, -14.2f}, {5.0f, 1.6f}, "#8fc3dc", 0.05f);
}

void ember(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    // The forge hall: a low stone block between two tall chimneys whose mouths smoke sparks.
    b.box("RevStone", on_ground(st, 0.0f, -19.5f, 2.2f), {13.0f, 4.4f, 5.0f}, "#4a3a33");
    // The metal roof spans 4.4 to 5.0, resting on the top of the stone block, and overhangs it by
    // 0.5 at the ends and 0.3 at front and back.
    b.box("RevMetal", on_ground(st, 0.0f, -19.5f, 4.7f), {14.0f, 0.6f, 5.6f}, "#5d5a5a");
    for (float x : {-8.0f, 8.0f}) {
        b.cylinder("RevStone", on_ground(st, x, -20.0f), 1.5f, 1.1f, 12.6f, 8, "#3f312b");
        b.cylinder("RevLava", on_ground(st, x, -20.0f, 12.6f), 1.05f, 1.05f, 0.2f, 8, "#ff7428");
    }
    // The furnace mouth reaches from z = -17.0, the front face of the hall, to -16.8. Moving the
    // hall or changing its depth of 5.0 means moving this too, or the glow disappears inside the
    // stone.
    b.box("RevLava", on_ground(st, 0.0f, -16.9f, 1.3f), {4.0f, 2.6f, 0.2f}, "#ff6a1f");
    // The great anvil by the arena's back edge.
    b.box("RevMetal", on_ground(st, 0.0f, -11.0f, 0.45f), {1.2f, 0.9f, 1.0f}, "#4a4a50");
    // The head spans 0.875 to 1.425 and so bites slightly into the foot, which ends at 0.9.
    b.box("RevMetal", on_ground(st, 0.0f, -11.0f, 1.15f), {2.6f, 0.55f, 1.1f}, "#5c5d64");
    // Lava channels down both sides, glowing out of cracks in the dark ground.
    for (float x : {-17.5f, 17.5f}) {
        // Six pieces form each channel, from z = -12 to 10 in steps of 4.4. They are 4.6 long, so
        // they overlap by 0.2 before the sideways shift and turn. Each is centred 0.04 above the
        // ground and 0.1 high, so only its top 0.09 shows.
        for (int k = 0; k < 6; ++k) {
            const float z = -12.0f + static_cast<float>(k) * 4.4f;
            b.box("RevLava", on_ground(st, x + s.random.range(-0.6f, 0.6f), z, 0.04f), {1.6f, 0.1f, 4.6f}, "#ff6a1f",
                  s.random.range(-0.25f, 0.25f));
        }
    }
    scatter_rocks(b, s.random, st, "RevStone", "#2f2522", 14, 13.0f, 21.5f);
    for (int i = 0; i < 5; ++i) {
        b.crystal("RevGlow", on_ground(st, s.random.range(-20.0f, 20.0f), s.random.range(-8.0f, 6.0f)), 0.3f, 1.2f, 4,
                  "#ff9a42", s.random.next() * TAU, 0.3f);
    }
}

void sun_temple(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    // A half ring of columns behind the arena, gold capitals, and the sun gate at the back.
    for (int i = 0; i < 9; ++i) {
        // Runs from 0.3 to 0.7 of a full turn, 108 to 252 degrees, in steps of 18. The middle
        // column, i = 4, lies at 180 degrees, straight behind the arena on -z.
        const float a = TAU * (0.3f + 0.4f * static_cast<float>(i) / 8.0f);
        const float x = std::sin(a) * 15.5f, z = std::cos(a) * 15.5f;
        const glm::vec3 base = on_ground(st, x, z);
        b.box("RevStone", base + glm::vec3(0, 0.25f, 0), {1.5f, 0.5f, 1.5f}, "#e6d6b0");
        // The shaft spans 0.5 to 5.5, starting on top of the plinth; the capital reaches down to
        // 5.475 and closes the joint. All three use one ground sample, so a column stays in one
        // piece on a slope.
        b.cylinder("RevStone", base + glm::vec3(0, 0.5f, 0), 0.55f, 0.48f, 5.0f, 8, "#efe3c2");
        b.box("RevMetal", base + glm::vec3(0, 5.7f, 0), {1.4f, 0.45f, 1.4f}, "#d6a94a");
    }
    const glm::vec3 gate = on_ground(st, 0.0f, -19.0f);
    for (float x : {-4.2f, 4.2f}) b.box("RevStone", gate + glm::vec3(x, 4.0f, 0), {1.8f, 8.0f, 1.8f}, "#e3d2a8");
    // The lintel's underside is at 7.95, just below the pillar tops at 8.0. Gate parts are offsets
    // from the single point `gate`, which keeps them level with each other whatever the ground
    // does between them.
    b.box("RevStone", gate + glm::vec3(0, 8.6f, 0), {11.0f, 1.3f, 2.2f}, "#eadbb4");
    b.cylinder("RevWarm", gate + glm::vec3(0, 10.0f, -0.2f), 1.9f, 1.9f, 0.35f, 16, "#ffd27a");
    for (int i = 0; i < 12; ++i) {
        const float a = TAU * static_cast<float>(i) / 12.0f;
        b.box("RevMetal", gate + glm::vec3(std::sin(a) * 2.6f, 10.2f + std::cos(a) * 2.6f, 0.0f), {0.35f, 0.35f, 0.3f},
              "#e8b850", a);
    }
    // Stairs up to the gate and low dunes.
    for (int k = 0; k < 3; ++k) {
        // Each step is 0.3 higher, 0.9 further back and 1.5 narrower than the last. Steps are 1.0
        // deep, so they overlap by 0.1. For k = 2 the centre is at height 0.75 and z offset 1.4,
        // with a width of 6.
        b.box("RevPaving", gate + glm::vec3(0, 0.15f + 0.3f * static_cast<float>(k), 3.2f - static_cast<float>(k) * 0.9f),
              {9.0f - static_cast<float>(k) * 1.5f, 0.3f, 1.0f}, "#eadaad");
    }
    scatter_rocks(b, s.random, st, "RevGround", "#cfae72", 9, 16.0f, 21.5f);
}

void amethyst(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    // Crystal pillars where the other islands burn their torches.
    for (const glm::vec2 t : TORCHES) {
        // dress_sanctuary leaves the torch stands out for this biome, so these take their places
        // at the same points. The crystal starts at 1.1, a little inside the pedestal that ends at
        // 1.2.
        b.cylinder("RevStone", on_ground(st, t.x, t.y), 0.8f, 0.6f, 1.2f, 6, "#3a3050");
        b.crystal("RevCrystal", on_ground(st, t.x, t.y, 1.1f), 0.45f, 2.2f, 6, "#b77cf0", 0.3f, 0.0f);
    }
    // The rift: great crystals rising at the back and leaning out of the rim.
    for (int i = 0; i < 7; ++i) {
        const float x = -12.0f + 4.0f * static_cast<float>(i) + s.random.range(-1.0f, 1.0f);
        // The cosine makes the row tallest in the middle: before the random change of up to 1
        // either way, i = 3 gives 10 and the ends, i = 0 and 6, give about 6.3.
        const float h = 6.0f + 4.0f * std::cos(static_cast<float>(i - 3) * 0.5f) + s.random.range(-1.0f, 1.0f);
        b.crystal("RevCrystal", on_ground(st, x, -18.5f + s.random.range(-1.5f, 1.5f)), s.random.range(0.9f, 1.5f), h, 6,
                  i % 2 ? "#a56be0" : "#c58cf7", s.random.next() * TAU, s.random.range(-0.3f, 0.3f));
    }
    for (int i = 0; i < 16; ++i) {
        const float a = s.random.range(0.0f, TAU);
        const float d = s.random.range(13.0f, 21.0f);
        const float x = std::sin(a) * d, z = std::cos(a) * d;
        if (z > 12.0f && std::abs(x) < 10.0f) continue;
        // `i % 3` is 0 for every third index, so those crystals glow and the others use the plain
        // crystal surface.
        b.crystal(i % 3 ? "RevCrystal" : "RevGlow", on_ground(st, x, z), s.random.range(0.25f, 0.6f), s.random.range(1.0f, 2.8f),
                  5, "#dba2ff", s.random.next() * TAU, s.random.range(-0.5f, 0.5f));
    }
    scatter_rocks(b, s.random, st, "RevStone", "#2e2640", 8, 14.0f, 21.0f);
}

void archive(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    // The observatory tower with its dome and a telescope slot.
    const glm::vec3 tower = on_ground(st, 0.0f, -18.0f);
    // The tiers meet edge to edge: wall 0 to 6.5, dome 6.5 to 8.7, cap 8.7 to 10.3. The rings
    // below hang at 11.2 and clear the tip, so a higher tower needs higher rings.
    b.cylinder("RevStone", tower, 4.6f, 4.2f, 6.5f, 12, "#8c8c84");
    b.cylinder("RevMetal", tower + glm::vec3(0, 6.5f, 0), 4.3f, 2.6f, 2.2f, 12, "#4d7f86");
    b.cylinder("RevMetal", tower + glm::vec3(0, 8.7f, 0), 2.6f, 0.0f, 1.6f, 12, "#5a9aa0");
    b.box("RevGlow", tower + glm::vec3(0, 3.0f, 4.3f), {1.6f, 2.8f, 0.3f}, "#77f4e7");
    // Shelves of the archive along both sides.
    for (float x : {-18.0f, 18.0f}) {
        for (int k = 0; k < 3; ++k) {
            const float z = -8.0f + static_cast<float>(k) * 5.0f;
            b.box("RevBark", on_ground(st, x, z, 1.3f), {1.0f, 2.6f, 3.4f}, "#5b3f2b");
            for (int row = 0; row < 3; ++row) {
                // The books are moved 0.45 towards the arena. The shelf reaches 0.5 from its
                // middle and the books 0.55, so they stick out by 0.05; without the sign change
                // for negative x, one side would face outwards.
                b.box("RevBanner", on_ground(st, x + (x < 0 ? 0.45f : -0.45f), z, 0.5f + 0.8f * static_cast<float>(row)),
                      {0.2f, 0.55f, 3.0f}, row % 2 ? "#7a3b3b" : "#3b5a7a");
            }
        }
    }
    scatter_rocks(b, s.random, st, "RevStone", "#7a7a70", 8, 15.0f, 21.5f);
    // The armillary over the tower turns; a few tomes float about it.
    moving_node(s, "OrbitArmillary", tower + glm::vec3(0, 11.2f, 0), [](LowPolyBuilder& p) {
        // Built around the node's own origin, with the position held by the node, so turning the
        // node spins the ring in place instead of swinging it around the scene's origin.
        p.ring("RevMetal", glm::vec3(0), 2.4f, 2.7f, 0.18f, 24, "#d6b35a");
    });
    // Shares the outer ring's centre but is a separate node, so it can turn independently. Its
    // outer radius of 1.7 stays inside the other's inner radius of 2.4.
    moving_node(s, "OrbitInnerArmillary", tower + glm::vec3(0, 11.2f, 0), [](LowPolyBuilder& p) {
        p.ring("RevGlow", glm::vec3(0), 1.5f, 1.7f, 0.14f, 20, "#77f4e7");
    });
    for (int i = 0; i < 4; ++i) {
        const float a = TAU * static_cast<float>(i) / 4.0f + 0.4f;
        // The number in the name keeps the four nodes apart. They float 6.5 from the tower's axis,
        // outside its foot radius of 4.6, at heights alternating between 8 and 9.
        moving_node(s, "DriftingRelics_" + std::to_string(i), tower + glm::vec3(std::sin(a) * 6.5f, 8.0f + static_cast<float>(i % 2), std::cos(a) * 6.5f),
                    [i](LowPolyBuilder& p) {
                        p.box("RevBanner", glm::vec3(0), {0.9f, 0.25f, 0.7f}, i % 2 ? "#7a3b3b" : "#3b5a7a", 0.5f * static_cast<float>(i));
                    });
    }
}

void coral_wreck(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    // The broken ship run aground at the back: a tilted hull, its mast and a torn sail.
    const glm::vec3 hull = on_ground(st, 2.0f, -19.0f);
    const glm::mat4 tilt = glm::mat4_cast(glm::angleAxis(0.22f, glm::vec3(0, 0, 1)) * glm::angleAxis(0.35f, glm::vec3(0, 1, 0)));
    // From here until clear_placement the coordinates are the ship's own. Read right to left, they
    // are scaled by 1.45, turned 0.35 radians about the vertical, heeled 0.22 about z and then
    // moved to the ground point.
    b.set_placement(glm::translate(glm::mat4(1.0f), hull) * tilt * glm::scale(glm::mat4(1.0f), glm::vec3(1.45f)));
    for (int k = 0; k < 5; ++k) {
        const float z = -6.0f + static_cast<float>(k) * 3.0f;
        // The half width swells amidships: 2.2, 3.05, 3.4, 3.05, 2.2 for k = 0 to 4. Sections are
        // 3.1 long at a spacing of 3.0, so the planks overlap.
        const float w = 2.2f + 1.2f * std::sin(static_cast<float>(k) / 4.0f * 3.14159f);
        b.box("RevBark", {-w, 1.2f, z}, {0.45f, 2.6f, 3.1f}, "#6b4a30");
        b.box("RevBark", {w, 1.2f, z}, {0.45f, 2.6f, 3.1f}, "#5e4129");
        b.box("RevBark", {0.0f, 0.15f, z}, {2.0f * w, 0.3f, 3.1f}, "#6f5035");
    }
    b.cylinder("RevBark", {0.0f, 0.2f, -1.0f}, 0.3f, 0.22f, 9.5f, 6, "#5a3f28");
    b.box("RevBark", {0.0f, 7.5f, -1.0f}, {5.0f, 0.25f, 0.25f}, "#5a3f28");
    b.sheet("RevBanner", {-2.3f, 3.4f, -0.85f}, {2.1f, 3.9f, -0.85f}, 3.8f, "#e6dcc2");
    // Must come before the pools and coral, whose points are already in scene coordinates;
    // otherwise they would be scaled and tilted with the ship.
    b.clear_placement();
    // Lagoons on both sides and glowing coral along their shores.
    pool(b, st, "RevWater", {-17.5f, 0.0f, 3.0f}, {3.6f, 7.0f}, "#2e8c9a", 0.07f);
    pool(b, st, "RevWater", {17.5f, 0.0f, 3.0f}, {3.6f, 7.0f}, "#2e8c9a", 0.07f);
    for (int i = 0; i < 18; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * s.random.range(13.5f, 21.0f);
        const float z = s.random.range(-6.0f, 12.0f);
        b.crystal("RevGlow", on_ground(st, x, z), s.random.range(0.15f, 0.3f), s.random.range(0.6f, 1.4f), 4,
                  i % 3 ? "#ff7fb0" : "#8cf3ee", s.random.next() * TAU, s.random.range(-0.6f, 0.6f));
    }
    scatter_rocks(b, s.random, st, "RevStone", "#9e8c6e", 8, 15.0f, 21.5f);
}

}  // namespace

// Biome 4 has no case here, so like any unknown number it gets only the torches and the hanging
// rocks. Whatever the biome, the hanging rocks come last and use the draws after the biome's own.
void dress_sanctuary(int biome, SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    if (biome != 5) {
        const char* post = biome == 1 ? "#9aa9b8" : (biome == 3 ? "#e6d6b0" : "#5a4634");
        for (const glm::vec2 t : TORCHES) {
            torch_stand(b, on_ground(st, t.x, t.y), biome == 3 || biome == 1 ? "RevStone" : "RevBark", post, "RevMetal",
                        "#6b6258", "RevWarm", "#ffbd67");
        }
    }
    switch (biome) {
    case 0: emerald(s, st); break;
    case 1: frost(s, st); break;
    case 2: ember(s, st); break;
    case 3: sun_temple(s, st); break;
    case 5: amethyst(s, st); break;
    case 6: archive(s, st); break;
    case 7: coral_wreck(s, st); break;
    default: break;
    }
    hanging_rocks(b, s.random, st, "RevStone", st.cliff_low);
}

void dress_temple(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    // The stepped temple at the back, half sunk: a broad base, a narrower hall, a pointed roof,
    // a glowing doorway and two green lamps high on its face.
    const glm::vec3 base = on_ground(st, 0.0f, -20.0f);
    // The tiers stack exactly: 0 to 1.8, 1.8 to 5.4, 5.4 to 7.0, and the roof from 7.0 to 11.2.
    // Changing one height means shifting all those above it.
    b.box("MireStone", base + glm::vec3(0, 0.9f, 0), {15.0f, 1.8f, 7.0f}, "#5f6657");
    b.box("MireStone", base + glm::vec3(0, 3.6f, -0.4f), {10.5f, 3.6f, 5.2f}, "#687060");
    b.box("MireStone", base + glm::vec3(0, 6.2f, -0.6f), {7.0f, 1.6f, 4.2f}, "#6f7766");
    // A cone with four sides is a pyramid; 0.785 turns it by an eighth of a full turn.
    b.cylinder("MireStone", base + glm::vec3(0, 7.0f, -0.6f), 3.6f, 0.0f, 4.2f, 4, "#5a6152", 0.785f);
    // The hall's front face is at a z offset of 2.2 and this panel reaches 2.325, so it stands
    // just proud of the stone.
    b.box("MireGlow", base + glm::vec3(0, 2.9f, 2.25f), {2.2f, 3.0f, 0.15f}, "#29d5ae");
    for (float x : {-1.43f, 1.43f}) b.box("MireGlow", base + glm::vec3(x, 7.35f, 2.6f), {0.5f, 0.5f, 0.12f}, "#5bffb1");
    for (int k = 0; k < 4; ++k) {
        b.box("MirePaving", base + glm::vec3(0, 0.12f + 0.36f * static_cast<float>(k), 4.6f - 0.7f * static_cast<float>(k)),
              {6.0f - static_cast<float>(k), 0.36f, 0.8f}, "#6f7564");
    }
    for (float x : {-6.5f, -3.6f, 3.6f, 6.5f}) {
        // The columns start at 1.8, on top of the broad base, and the banners hang in front of
        // them at a z offset of 3.5.
        b.cylinder("MireStone", base + glm::vec3(x, 1.8f, 2.9f), 0.55f, 0.45f, 4.4f, 8, "#737b69");
        b.box("MireBanner", base + glm::vec3(x, 4.0f, 3.5f), {0.9f, 2.4f, 0.06f}, "#7b2f3c");
    }
    // Braziers of bronze with amber coals at the four torch points.
    for (const glm::vec2 t : {glm::vec2(-12.4f, 10.5f), glm::vec2(12.4f, 10.5f), glm::vec2(-11.8f, -13.3f), glm::vec2(11.8f, -13.3f)}) {
        // These points are separate from TORCHES and slightly different, so a change there does
        // not move the braziers.
        torch_stand(b, on_ground(st, t.x, t.y, 0.15f), "MireStone", "#5f6657", "MireBronze", "#8a6a3a", "MireAmber", "#ff993f");
    }
    // Drowned pools on both flanks with reeds and dead trees.
    pool(b, st, "MireWater", {-17.0f, 0.0f, 3.0f}, {5.0f, 9.0f}, "#23473d", 0.08f);
    pool(b, st, "MireWater", {17.0f, 0.0f, -5.0f}, {5.5f, 9.5f}, "#23473d", 0.08f);
    for (int i = 0; i < 26; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float x = side * s.random.range(12.0f, 21.0f);
        const float z = s.random.range(-12.0f, 14.0f);
        b.crystal("MirePlants", on_ground(st, x, z), 0.08f, s.random.range(0.9f, 1.8f), 3, i % 3 ? "#4f7a3a" : "#6c8f45",
                  s.random.next() * TAU, s.random.range(-0.3f, 0.3f));
    }
    for (const glm::vec2 p : {glm::vec2(-19, -8), glm::vec2(20, 6), glm::vec2(-8, -21)}) {
        const glm::vec3 at = on_ground(st, p.x, p.y);
        // A bare trunk with two thin branches. Their turns, 0.8 and 3.9 radians, are about half a
        // circle apart, so they lean to opposite sides.
        b.cylinder("MireBark", at, 0.45f, 0.2f, 4.5f, 5, "#4a4136", s.random.next());
        b.crystal("MireBark", at + glm::vec3(0, 3.0f, 0), 0.12f, 2.0f, 3, "#4a4136", 0.8f, 0.9f);
        b.crystal("MireBark", at + glm::vec3(0, 3.4f, 0), 0.1f, 1.6f, 3, "#4a4136", 3.9f, 0.8f);
    }
    // Fallen stones of older walls, green with moss.
    for (int i = 0; i < 8; ++i) {
        // Angles of 2.0 to 4.3 radians lie around the back, where the cosine stays below -0.4. At
        // the least distance of 13 that keeps z below -5, so no test for the open front is needed.
        const float a = s.random.range(2.0f, 4.3f);
        const float d = s.random.range(13.0f, 20.0f);
        b.box("MireStone", on_ground(st, std::sin(a) * d, std::cos(a) * d, 0.3f), {s.random.range(1.0f, 2.2f), 0.8f, 1.2f},
              "#59604f", s.random.next() * TAU);
    }
    for (int i = 0; i < 6; ++i) {
        b.box("MireGlow", on_ground(st, s.random.range(-8.0f, 8.0f), s.random.range(-15.0f, -11.0f), 0.05f), {0.3f, 0.05f, 0.3f},
              "#29d5ae", s.random.next());
    }
    hanging_rocks(b, s.random, st, "MireStone", st.cliff_low);
}

void dress_nexus(SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    // A ring of pillars with glowing crowns around the hub, a moat of water with four falls
    // over the rim, and the observatory's turning rings and drifting stones overhead.
    for (int i = 0; i < 8; ++i) {
        // The half step puts the first pillar at 22.5 degrees, so none stands on the camera's
        // axis. Heights here start from y = 0 and not from the ground height, so the pillars rely
        // on the platform being level at radius 13.
        const float a = TAU * (static_cast<float>(i) + 0.5f) / 8.0f;
        const glm::vec3 at(std::sin(a) * 13.0f, 0.0f, std::cos(a) * 13.0f);
        b.cylinder("Cliff_pillar", at, 0.75f, 0.6f, 4.8f, 6, "#66748c");
        b.crystal("Glow", at + glm::vec3(0, 4.8f, 0), 0.45f, 1.6f, 6, "#8fd8ff", a, 0.0f);
    }
    // The moat is a band of 32 quads between radii 11 and 12.2. The pillars start at 12.25, so a
    // wider moat would run into them.
    for (int i = 0; i < 32; ++i) {
        const float a0 = TAU * static_cast<float>(i) / 32.0f, a1 = TAU * static_cast<float>(i + 1) / 32.0f;
        const glm::vec3 i0(std::sin(a0) * 11.0f, 0.05f, std::cos(a0) * 11.0f), i1(std::sin(a1) * 11.0f, 0.05f, std::cos(a1) * 11.0f);
        const glm::vec3 o0 = i0 * (12.2f / 11.0f), o1 = i1 * (12.2f / 11.0f);
        b.quad("Water", i0, o0, glm::vec3(o1.x, 0.05f, o1.z), i1, "#2b6f92", 0.0f);
    }
    b.ring("Glow_rune", {0.0f, 0.03f, 0.0f}, 7.6f, 7.9f, 0.05f, 48, "#9fdcff");
    for (int i = 0; i < 4; ++i) {
        const float a = TAU * static_cast<float>(i) / 4.0f + 0.78f;
        const glm::vec3 d(std::sin(a), 0, std::cos(a));
        // The horizontal direction along the rim, at right angles to `d`: for d = (0, 0, 1) it is
        // (1, 0, 0). It spreads each fall 1.1 to either side.
        const glm::vec3 t(d.z, 0, -d.x);
        const glm::vec3 lip = d * (st.radius - 0.2f);
        // The sheet is given by its bottom edge and its height: from 11 below it rises 11 and
        // meets the lip at y = 0.
        b.sheet("Waterfall", lip - t * 1.1f + glm::vec3(0, -11.0f, 0), lip + t * 1.1f + glm::vec3(0, -11.0f, 0), 11.0f, "#a9dcf2");
    }
    for (int i = 0; i < 10; ++i) {
        const float a = s.random.range(0.0f, TAU);
        const float d = s.random.range(13.6f, 15.0f);
        // Leaves about 37 degrees free on either side of +z, so there can be fewer than ten
        // bushes.
        if (std::cos(a) > 0.8f) continue;
        b.rock("Foliage", {std::sin(a) * d, 0.4f, std::cos(a) * d}, glm::vec3(0.9f, 0.6f, 0.9f), "#4c7d4a", 0.35f);
    }
    hanging_rocks(b, s.random, st, "Cliff", st.cliff_low);
    moving_node(s, "OrbitRing", {0.0f, 11.5f, 0.0f}, [](LowPolyBuilder& p) {
        for (int k = 0; k < 6; ++k) {
            const float a = TAU * static_cast<float>(k) / 6.0f;
            p.box("Glow", {std::sin(a) * 15.0f, 0.0f, std::cos(a) * 15.0f}, {2.6f, 0.22f, 0.5f}, "#8fd8ff", a + 1.5708f);
        }
    });
    moving_node(s, "OrbitInnerRing", {0.0f, 13.0f, 0.0f}, [](LowPolyBuilder& p) {
        p.ring("Glow", glm::vec3(0), 5.0f, 5.35f, 0.16f, 36, "#c8b4ff");
    });
    // The capture by reference is used while moving_node runs, since it calls `fill` before it
    // returns. The draws come from the scene's own generator, so changing the number of fragments
    // also changes the relics after them.
    moving_node(s, "OrbitFragments", {0.0f, 3.0f, 0.0f}, [&s](LowPolyBuilder& p) {
        for (int k = 0; k < 9; ++k) {
            const float a = TAU * static_cast<float>(k) / 9.0f;
            const float r = 18.0f + s.random.range(-1.0f, 1.0f);
            p.rock("Cliff", {std::sin(a) * r, s.random.range(-1.5f, 2.5f), std::cos(a) * r}, glm::vec3(s.random.range(0.6f, 1.2f)),
                   "#5c667c", 0.5f);
        }
    });
    for (int i = 0; i < 3; ++i) {
        const float a = TAU * static_cast<float>(i) / 3.0f + 0.5f;
        moving_node(s, "DriftingRelics_" + std::to_string(i), {std::sin(a) * 21.0f, 5.0f + static_cast<float>(i), std::cos(a) * 21.0f},
                    [&s](LowPolyBuilder& p) {
                        p.rock("Cliff", glm::vec3(0), {1.6f, 1.1f, 1.4f}, "#5c667c", 0.5f);
                        p.crystal("Glow", {0.0f, 0.7f, 0.0f}, 0.3f, 1.2f, 5, "#8fd8ff", s.random.next(), 0.2f);
                    });
    }
}

void dress_legacy(int biome, SceneParts& s, const PlatformStyle& st) {
    LowPolyBuilder& b = s.body;
    static constexpr std::array<const char*, 8> ACCENT{"#6fcf5a", "#bfe6ff", "#ff8a3a", "#ffd77a",
                                                       "#6fd08c", "#c08ae8", "#7ad8e6", "#ff9ccc"};
    // Six props 60 degrees apart at radius 15, started at 0.5 radians so that none stands exactly
    // on the +z axis.
    for (int i = 0; i < 6; ++i) {
        const float a = TAU * static_cast<float>(i) / 6.0f + 0.5f;
        const glm::vec3 at = on_ground(st, std::sin(a) * 15.0f, std::cos(a) * 15.0f);
        if (biome == 1 || biome == 5) {
            // ACCENT is indexed only here, where biome is 1 or 5, so a number outside the table
            // never reaches it.
            b.crystal("Glow", at, 0.6f, 2.6f, 5, ACCENT[biome], a, 0.2f);
        } else {
            tree(b, s.random, at, 0.9f, "Cliff_bark", "Foliage", "#5a4634", biome == 2 ? "#5a4a3a" : "#4f8a3c");
        }
    }
    // Biome 2 gets lava in the same spot and size as the others' water; biome 1 differs only in
    // its material and keeps the water's colour.
    if (biome == 2) pool(b, st, "Lava", {0.0f, 0.0f, -14.0f}, {5.0f, 2.2f}, "#ff6a1f", 0.05f);
    else pool(b, st, biome == 1 ? "Water_ice" : "Water", {0.0f, 0.0f, -14.0f}, {5.0f, 2.2f}, "#2f7a90", 0.05f);
    scatter_rocks(b, s.random, st, "Cliff", st.cliff_top, 8, 13.0f, 19.0f);
}

}  // namespace island_scenes
