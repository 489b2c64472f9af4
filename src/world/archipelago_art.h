#pragma once
// ArchipelagoArt: turns the island and nexus scenes (glTF files under assets/archipelago) into
// the world's scenery. It loads a scene, gives the surfaces whose material names fall in one of
// its categories (Ground, Cliff, Foliage, Waterfall, Water, Glow, Lava) one shared world shader
// each, collects the scene's named moving parts ("Orbit…" nodes turn, "DriftingRelics…" nodes
// bob) and moves them every frame, and hands each island its living effects (the sunken temple
// on island 4, a sanctuary on the others). The world stage owns one, named "ArchipelagoArt";
// the island comparison scene makes its own to load the earlier island versions.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "world/render/node.h"
#include "world/render/node_handle.h"

class Material;

class ArchipelagoArt : public Node {
public:
    static constexpr int ISLAND_COUNT = 8;
    static const std::array<const char*, 8> ISLAND_SCENES;
    static const std::array<const char*, 8> LEGACY_SCENES;
    static constexpr const char* NEXUS_SCENE = "assets/archipelago/nexus_observatory.glb";
    // The categories in the order they are tried.
    static const std::array<const char*, 7> CATEGORIES;

    explicit ArchipelagoArt(std::string name = "ArchipelagoArt") : Node(std::move(name)) {}

    // The island's root placed at `center` facing away from the origin, or null when its scene
    // cannot be loaded (one console error naming the file).
    Node* build_island(int index, const glm::vec3& center, bool legacy = false);
    Node* build_nexus();

    // The category a material name belongs to: equal to one, or one followed by "_".
    static std::optional<std::string> category_of(const std::string& material_name);
    // The shared replacement for a material name on a biome; null keeps the imported one.
    std::shared_ptr<Material> replacement(const std::string& material_name, int biome);
    static float orbit_speed(const std::string& node_name);

    void process(double delta) override;
    // A sight line that the moving parts keep out of: each of their meshes that comes within
    // `radius` of the segment from `eye` to `target` is hidden until it has moved on. The hero
    // showcase keeps its view of the podium hero clear this way.
    void keep_view_clear(const glm::vec3& eye, const glm::vec3& target, float radius);

    struct Orbit {
        NodeHandle<Node> node;
        float speed;
    };
    struct Drifter {
        NodeHandle<Node> node;
        glm::vec3 origin;
        float phase;
    };
    const std::map<std::string, std::shared_ptr<Material>>& materials() const { return _materials; }
    const std::vector<Orbit>& orbits() const { return _orbits; }
    const std::vector<Drifter>& drifters() const { return _drifters; }

private:
    Node* _load(const std::string& path, int biome);
    void _prepare(Node& node, int biome);
    void _add_motes(Node* island, int index);

    std::map<std::string, std::shared_ptr<Material>> _materials;
    std::vector<Orbit> _orbits;
    std::vector<Drifter> _drifters;
    double _elapsed = 0.0;
    struct SightLine {
        glm::vec3 eye;
        glm::vec3 target;
        float radius;
    };
    std::optional<SightLine> _sight;
    void _clear_sight_line();
};

