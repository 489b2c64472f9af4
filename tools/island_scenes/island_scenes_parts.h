#pragma once
// Pieces shared by the scene files: the floating platform every island stands on and the
// dressing of each biome, the temple and the nexus.

#include <string>

#include "low_poly_builder.h"

namespace island_scenes {

// The colours and material names of a platform's top, its paved arena and its cliffs.
struct PlatformStyle {
    const char* ground;
    const char* paving;
    const char* cliff_top;
    const char* cliff_low;
    std::string ground_material;
    std::string paving_material;
    std::string cliff_material;
    float radius = 23.0f;
    float arena_radius = 9.0f;
    float back_rise = 1.6f;  // how far the far rim rises behind the arena
    float depth = 21.0f;     // how far the rock hangs below the top
};

// The top (flat arena in the middle, gently rising rim at the back) and the rocky underside.
void platform(LowPolyBuilder& b, SceneRandom& random, const PlatformStyle& style);
// The height of a platform's top at (x, z), for standing props on it.
float ground_height(const PlatformStyle& style, float x, float z);

// A scene under construction: the writer, its materials, the root node and the static mesh.
struct SceneParts {
    GltfWriter& writer;
    MaterialTable& materials;
    int root;
    LowPolyBuilder& body;
    SceneRandom& random;
};
// A node of its own (moving parts) under the root, with its geometry built by `fill`.
template <class Fill>
int moving_node(SceneParts& s, const std::string& name, const glm::vec3& at, Fill fill) {
    const int node = s.writer.add_node(name, s.root, at);
    LowPolyBuilder part(s.random);
    fill(part);
    part.write_to(s.writer, s.materials, node, name);
    return node;
}

void dress_sanctuary(int biome, SceneParts& s, const PlatformStyle& style);
void dress_temple(SceneParts& s, const PlatformStyle& style);
void dress_nexus(SceneParts& s, const PlatformStyle& style);
void dress_legacy(int biome, SceneParts& s, const PlatformStyle& style);

}  // namespace island_scenes
