/*
 * Builds the floating platform scenes and writes each as a .glb file: eight biomes in two forms
 * each, the nexus and the menu arena. Every scene takes the same path: a fixed seed, a style, the
 * platform's ground and cliffs, the dressing on top, then the body mesh and the file. One random
 * generator is handed through all these steps, so an added, removed or reordered draw changes the
 * shapes that come after it. Ground and cliffs share one outline function, and ground_height gives
 * the smooth rise that both the mesh and the arena's boulders follow.
 */
#include "island_scenes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "island_scenes_parts.h"

namespace island_scenes {

namespace {

constexpr float TAU = 6.28318530718f;
// Corners in every ring. Rings are joined corner by corner, so all must have the same count; 28
// also gives the sevenfold wave of edge_radius four samples a turn.
constexpr int SEGMENTS = 28;

// Ring radii of the top, as fractions of the radius; the arena edge is inserted exactly.
constexpr std::array<float, 6> TOP_RINGS{0.5f, 0.68f, 0.8f, 0.9f, 0.96f, 1.0f};

// Paths are relative to ROOT_FOLDER and may hold a subfolder. The colours are borrowed as pointers
// by PlatformStyle, so they must outlive it, as these literals do.
struct Biome {
    const char* file;
    const char* legacy_file;
    const char* ground;
    const char* paving;
    const char* cliff_top;
    const char* cliff_low;
};

// The row number is the biome number: it feeds the seed and picks the dressing, with row 4 taking
// the temple branch. Moving a row therefore changes more than its colours.
constexpr std::array<Biome, 8> BIOMES{{
    {"reworked/island_0_emerald.glb", "island_0_emerald.glb", "#5f8c3c", "#9b977f", "#6d6552", "#3f3a31"},
    {"reworked/island_1_frost.glb", "island_1_frost.glb", "#dfe9f2", "#aab9c9", "#8193a8", "#46536a"},
    {"reworked/island_2_ember.glb", "island_2_ember.glb", "#3d322d", "#5e4d42", "#43332d", "#1f1715"},
    {"reworked/island_3_sun.glb", "island_3_sun.glb", "#d8bd84", "#eadaad", "#c39a62", "#7f6040"},
    {"proposals/mire_sunken_temple.glb", "island_4_mire.glb", "#3f4c36", "#6f7564", "#5b6152", "#2c3029"},
    {"reworked/island_5_amethyst.glb", "island_5_amethyst.glb", "#3f3554", "#5f5679", "#3d3354", "#211b31"},
    {"reworked/island_6_archive.glb", "island_6_archive.glb", "#6c8a66", "#9d9c90", "#72726a", "#43433d"},
    {"reworked/island_7_coral.glb", "island_7_coral.glb", "#dac99e", "#bcad8c", "#a48f6f", "#665a46"},
}};

const std::string ROOT_FOLDER = "assets/archipelago/";
const std::string NEXUS_FILE = "assets/archipelago/nexus_observatory.glb";
const std::string ARENA_FILE = "assets/menu/environment/emerald-arena.glb";

// The jagged rim at an angle measured from +z towards +x. The two waves move it by at most 6
// percent, so a radius of 20 stays within 18.8 and 21.2. Their whole-number frequencies make the
// outline meet itself after a full turn.
float edge_radius(const PlatformStyle& style, float angle) {
    return style.radius * (1.0f + 0.035f * std::sin(3.0f * angle + 0.7f) + 0.025f * std::sin(7.0f * angle + 2.1f));
}

// Expects a biome from 0 to 7, as the table is read unchecked. Fields not set here keep the
// defaults of PlatformStyle.
PlatformStyle style_of(int biome, bool legacy) {
    const Biome& b = BIOMES[biome];
    PlatformStyle s{b.ground, b.paving, b.cliff_top, b.cliff_low, "", "", ""};
    if (legacy) {
        s.ground_material = "Ground";
        s.paving_material = "Ground_paving";
        s.cliff_material = "Cliff";
        s.radius = 20.0f;
        s.back_rise = 0.8f;
    } else if (biome == 4) {
        s.ground_material = "MireMud";
        s.paving_material = "MirePaving";
        s.cliff_material = "MireStone";
    } else {
        s.ground_material = "RevGround";
        s.paving_material = "RevPaving";
        s.cliff_material = "RevStone";
    }
    return s;
}

bool write_island(const std::string& root, int biome, bool legacy) {
    GltfWriter writer;
    MaterialTable materials;
    // Gives each island its own seed: biome 0 gets 101 and 108 (legacy), biome 1 gets 118 and 125.
    SceneRandom random(static_cast<uint32_t>(101 + biome * 17 + (legacy ? 7 : 0)));
    const int node = writer.add_node(legacy ? "IslandLegacy" : "Island");
    const int body_node = writer.add_node("Body", node);
    LowPolyBuilder body(random);
    const PlatformStyle style = style_of(biome, legacy);
    platform(body, random, style);
    SceneParts parts{writer, materials, node, body, random};
    if (legacy) {
        dress_legacy(biome, parts, style);
    } else if (biome == 4) {
        dress_temple(parts, style);
    } else {
        dress_sanctuary(biome, parts, style);
    }
    // Comes after the dressing, which is handed the same builder and can still add to the body.
    body.write_to(writer, materials, body_node, "Body");
    const std::filesystem::path path =
        std::filesystem::path(root) / (ROOT_FOLDER + (legacy ? BIOMES[biome].legacy_file : BIOMES[biome].file));
    // Makes the subfolder before the file is opened. A failure here is thrown, not returned as
    // false.
    std::filesystem::create_directories(path.parent_path());
    return writer.write(path.string());
}

bool write_nexus(const std::string& root) {
    GltfWriter writer;
    MaterialTable materials;
    SceneRandom random(909);
    const int node = writer.add_node("Nexus");
    const int body_node = writer.add_node("Body", node);
    LowPolyBuilder body(random);
    PlatformStyle style{"#6f7f93", "#9aa6b6", "#57627a", "#2c3345", "Ground", "Ground_paving", "Cliff"};
    style.radius = 15.5f;
    style.arena_radius = 8.0f;
    // No rise makes ground_height zero everywhere, leaving only the small random bumps outside the
    // paving.
    style.back_rise = 0.0f;
    style.depth = 16.0f;
    platform(body, random, style);
    SceneParts parts{writer, materials, node, body, random};
    dress_nexus(parts, style);
    body.write_to(writer, materials, body_node, "Body");
    const std::filesystem::path path = std::filesystem::path(root) / NEXUS_FILE;
    std::filesystem::create_directories(path.parent_path());
    return writer.write(path.string());
}

bool write_arena(const std::string& root) {
    GltfWriter writer;
    MaterialTable materials;
    SceneRandom random(4242);
    // The menu shows this at a seventh of its size around a pedestal about 14 units across here:
    // the paved floor leaves room around it, the rim reaches past the fog, and the whole scene sits
    // just below the origin so the pedestal's foot stands on the paving rather than in it.
    const int node = writer.add_node("EmeraldArena", -1, {0.0f, -0.9f, 0.0f});
    const int body_node = writer.add_node("Body", node);
    LowPolyBuilder body(random);
    PlatformStyle style{"#5f8c3c", "#9b977f", "#6d6552", "#3f3a31", "Ground", "Ground_paving", "Cliff"};
    style.radius = 150.0f;
    style.arena_radius = 42.0f;
    style.back_rise = 18.0f;
    style.depth = 60.0f;
    platform(body, random, style);
    // The front stays open towards the camera; standing stones ring the paving behind the pedestal
    // and boulders lie on the rising rim further out.
    auto behind = [](float a, float r) { return std::cos(a) * r < 0.35f * r; };
    for (int i = 0; i < 12; ++i) {
        const float a = TAU * (static_cast<float>(i) + 0.5f) / 12.0f;
        // The radius cancels out of the test, which keeps angles whose cosine is below 0.35. Of
        // the twelve slots, those at 15, 45, 315 and 345 degrees fall away and eight stones stand.
        // A skipped slot draws no random number.
        if (!behind(a, 1.0f)) continue;
        // At 47 units ground_height gives less than 0.02, so the stones are simply placed at
        // height zero.
        const glm::vec3 at(std::sin(a) * 47.0f, 0.0f, std::cos(a) * 47.0f);
        body.cylinder("Cliff", at, 3.2f, 2.6f, random.range(16.0f, 24.0f), 6, "#6d6552", a);
    }
    for (int i = 0; i < 18; ++i) {
        const float a = TAU * (static_cast<float>(i) + random.range(0.2f, 0.8f)) / 18.0f;
        const float r = random.range(62.0f, 110.0f);
        // The angle and distance are already drawn here, so a skipped boulder still moves the
        // random sequence on by two.
        if (!behind(a, r)) continue;
        const glm::vec3 at(std::sin(a) * r, 0.0f, std::cos(a) * r);
        const float size = random.range(5.0f, 11.0f);
        body.rock("Foliage", at + glm::vec3(0, ground_height(style, at.x, at.z) + size * 0.5f, 0),
                  {size, size * 0.75f, size}, "#4c8a3a", 0.35f);
    }
    // Lifted slightly off the paving, which lies at height zero, since surfaces in one plane would
    // flicker.
    body.ring("Glow", {0.0f, 0.04f, 0.0f}, 16.2f, 17.0f, 0.3f, 64, "#8ff0a8");
    body.ring("Glow", {0.0f, 0.04f, 0.0f}, 40.8f, 42.0f, 0.3f, 64, "#8ff0a8");
    body.write_to(writer, materials, body_node, "Body");
    const std::filesystem::path path = std::filesystem::path(root) / ARENA_FILE;
    std::filesystem::create_directories(path.parent_path());
    return writer.write(path.string());
}

}  // namespace

// Flat to 2 units past the arena, then a quadratic climb that is full at the back (-z) and a
// quarter of that at the sides and front. In the menu arena (radius 150, paving 42, rise 18), a
// point 97 units out has t = 0.5 and lies at 4.5 behind but 1.125 in front. The radius must exceed
// arena_radius + 2, as the gap is the divisor; the clamp covers rim corners that reach beyond the
// radius.
float ground_height(const PlatformStyle& style, float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    if (r <= style.arena_radius + 2.0f) return 0.0f;
    const float angle = std::atan2(x, z);
    const float t = std::clamp((r - style.arena_radius - 2.0f) / (style.radius - style.arena_radius - 2.0f), 0.0f, 1.0f);
    const float back = std::max(0.0f, -std::cos(angle));
    return t * t * style.back_rise * (0.25f + 0.75f * back);
}

void platform(LowPolyBuilder& b, SceneRandom& random, const PlatformStyle& style) {
    // Rings of the top: the arena's paved disc, then rings out to the jagged edge.
    std::vector<float> radii{style.arena_radius};
    for (float f : TOP_RINGS) {
        const float r = style.radius * f;
        // The margin keeps a ring outside the paving even when the jitter below pulls it in by
        // 0.5. With radius 15.5 and paving 8, the first fraction gives 7.75 and is dropped.
        if (r > style.arena_radius + 0.8f) radii.push_back(r);
    }
    const int n = SEGMENTS;
    std::vector<std::vector<glm::vec3>> rings;
    for (size_t k = 0; k < radii.size(); ++k) {
        std::vector<glm::vec3> ring;
        for (int i = 0; i < n; ++i) {
            const float a = TAU * static_cast<float>(i) / static_cast<float>(n);
            float r = radii[k];
            // The outermost ring follows the rim curve exactly and the paving's edge stays a true
            // circle; only the rings between them are jittered.
            if (k + 1 == radii.size()) r = edge_radius(style, a);
            else if (k > 0) r += random.range(-0.5f, 0.5f);
            const glm::vec3 p(std::sin(a) * r, 0.0f, std::cos(a) * r);
            // The paving's edge and the next ring get no bump, so the ground leaves the arena
            // evenly.
            const float bump = k > 1 ? random.range(-0.12f, 0.12f) : 0.0f;
            ring.push_back(p + glm::vec3(0.0f, ground_height(style, p.x, p.z) + bump, 0.0f));
        }
        rings.push_back(ring);
    }
    // The arena: a paved disc in wedge stones.
    for (int i = 0; i < n; ++i) {
        const glm::vec3 a = rings[0][i], c = rings[0][(i + 1) % n];
        b.triangle(style.paving_material, glm::vec3(0.0f), a, c, style.paving, 0.05f);
    }
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            // Inner, outer, next outer, next inner runs anticlockwise seen from above, so the face
            // points up; reversing it would turn the ground over.
            b.quad(style.ground_material, rings[k][i], rings[k + 1][i], rings[k + 1][j], rings[k][j], style.ground, 0.07f);
        }
    }
    // The underside: the rim's lip, then bands of rock narrowing to a hanging point.
    const std::array<std::pair<float, float>, 5> bands{{{-1.2f, 1.02f}, {-4.5f, 0.86f}, {-9.0f, 0.62f}, {-14.0f, 0.36f}, {-1.0f, 0.0f}}};
    // Starting from the top's own last ring leaves no gap between ground and cliff.
    std::vector<glm::vec3> upper = rings.back();
    for (size_t k = 0; k < bands.size(); ++k) {
        const bool tip = k + 1 == bands.size();
        std::vector<glm::vec3> lower;
        for (int i = 0; i < n; ++i) {
            const float a = TAU * static_cast<float>(i) / static_cast<float>(n);
            if (tip) {
                // The corners gather within one unit of the axis on each side, so the rock ends in
                // a small ragged tip at the full depth.
                lower.push_back({random.range(-1.0f, 1.0f), -style.depth, random.range(-1.0f, 1.0f)});
                continue;
            }
            const float r = edge_radius(style, a) * bands[k].second * random.range(0.93f, 1.05f);
            // Band heights are written for a depth of 21 and stretched to the style's: -14 becomes
            // -40 before jitter at a depth of 60.
            const float y = bands[k].first * style.depth / 21.0f + random.range(-0.6f, 0.6f);
            lower.push_back({std::sin(a) * r, y, std::cos(a) * r});
        }
        const char* color = k == 0 ? style.cliff_top : (k < 2 ? style.cliff_top : style.cliff_low);
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            b.quad(style.cliff_material, upper[j], upper[i], lower[i], lower[j], color, 0.1f);
        }
        // The next band hangs from these same jittered corners; drawing them afresh would open
        // cracks.
        upper = lower;
    }
}

// Must name the same files as write_all produces, though in another order: here all the main
// islands come before the legacy ones.
std::vector<std::string> relative_paths() {
    std::vector<std::string> out;
    for (const Biome& b : BIOMES) out.push_back(ROOT_FOLDER + b.file);
    for (const Biome& b : BIOMES) out.push_back(ROOT_FOLDER + b.legacy_file);
    out.push_back(NEXUS_FILE);
    out.push_back(ARENA_FILE);
    return out;
}

// Stops at the first failure and leaves the files written so far in place.
bool write_all(const std::string& root) {
    for (int i = 0; i < 8; ++i) {
        if (!write_island(root, i, false) || !write_island(root, i, true)) return false;
    }
    return write_nexus(root) && write_arena(root);
}

}  // namespace island_scenes
