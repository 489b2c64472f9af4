#pragma once
// MireTempleArt: dresses the sunken temple of territory 4 once its scene is loaded — every mesh
// surface gets a material of ours chosen by its imported material's name, then the island's
// atmosphere (mist, green lamps, fireflies) and living light (torches with flickering lights
// and embers, drifting wisps, ground motes, the gate's glow). A group node placed under the
// island's root by the island art, so every effect stands in the island's own frame; it lives
// as long as the island. `IslandSanctuaryArt` dresses the other seven islands on the same base.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "world/render/node.h"
#include "world/render/node_handle.h"

class Material;
class ParticlesNode;
class PointLight;

class MireTempleArt : public Node {
public:
    explicit MireTempleArt(std::string name = "MireTempleEffects") : Node(std::move(name)) {}

    // Replaces the materials below `mesh_root`, then adds the effects.
    virtual void build(Node* mesh_root);
    void process(double delta) override;

    // The material pass for one node and its children.
    void _materials(Node& node);

    // Read access for tests and the developer scenes.
    const std::map<std::string, std::shared_ptr<Material>>& materials() const { return _mats; }
    std::vector<PointLight*> torch_lights() const;
    std::vector<Node*> wisps() const;
    double elapsed() const { return _elapsed; }

protected:
    // The replacement for an imported material's name (made once per name and node).
    virtual std::shared_ptr<Material> _make_material(const std::string& name) const;

    // Building blocks shared by both classes; positions are in the island's frame.
    ParticlesNode* _particles(Node* parent, const glm::vec3& pos, const glm::vec3& box, int amount,
                              const glm::vec4& color, float size, float rise);
    Node* _billboard(Node* parent, const glm::vec3& pos, const glm::vec2& size, const std::string& shader,
                     const glm::vec4& tint);
    Node* _mist(const glm::vec3& center, const glm::vec2& size, const glm::vec4& tint, float opacity);
    PointLight* _light(Node* parent, const glm::vec3& pos, const glm::vec4& color, float energy, float range,
                       float attenuation = 1.0f);
    Node* _wisp(const glm::vec3& origin);

    std::map<std::string, std::shared_ptr<Material>> _mats;
    Node* _atmosphere = this;
    std::vector<NodeHandle<PointLight>> _torch_lights;
    std::vector<NodeHandle<Node>> _wisps;
    double _elapsed = 0.0;

private:
    void _build_atmosphere();
    void _build_living_effects();
};
