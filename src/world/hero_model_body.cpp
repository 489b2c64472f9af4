// HeroModel: the procedural body that stands in for a hero without a model file, with its arms
// and weapon.
#include "data/gladiator_db.h"
#include "world/hero_model.h"
#include "world/render/color_space.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"

namespace {

// Moves each channel the fraction k towards black and keeps alpha: k = 0.25 turns 0.8 into 0.6.
QColor darkened(const QColor& c, double k) {
    return QColor::fromRgbF(static_cast<float>(c.redF() * (1 - k)), static_cast<float>(c.greenF() * (1 - k)),
                            static_cast<float>(c.blueF() * (1 - k)), c.alphaF());
}

// Moves each channel the fraction k towards white: k = 0.3 turns 0.5 into 0.65. A channel already
// at 1 stays there, so the result cannot leave the range for k between 0 and 1.
QColor lightened(const QColor& c, double k) {
    return QColor::fromRgbF(static_cast<float>(c.redF() + (1 - c.redF()) * k),
                            static_cast<float>(c.greenF() + (1 - c.greenF()) * k),
                            static_cast<float>(c.blueF() + (1 - c.blueF()) * k), c.alphaF());
}

// Materials here are given linear colour, so the channels are converted. Alpha is an opacity, not
// a light level, and passes through unchanged.
glm::vec4 linear(const QColor& c) {
    const glm::vec3 rgb = ColorSpace::to_linear(
        glm::vec3(static_cast<float>(c.redF()), static_cast<float>(c.greenF()), static_cast<float>(c.blueF())));
    return {rgb, static_cast<float>(c.alphaF())};
}

const QColor SKIN(0xe8, 0xc9, 0xa0);
const QColor GOLD(0xe6, 0xbe, 0x48);

}  // namespace

// Each call makes a new material, so changing one part's material later does not recolour the
// others.
std::shared_ptr<StandardMaterial> HeroModel::_mat(const QColor& color) const {
    auto m = std::make_shared<StandardMaterial>(linear(color));
    m->roughness = 0.85f;
    return m;
}

// The glow takes the surface colour, and `energy` sets only its strength.
std::shared_ptr<StandardMaterial> HeroModel::_emissive(const QColor& color, float energy) const {
    auto m = std::make_shared<StandardMaterial>(linear(color));
    m->emission = glm::vec3(linear(color));
    m->emission_energy = energy;
    return m;
}

// The position is relative to the parent, which must not be null. The parent creates the part and
// the returned pointer is only for further adjustment, such as scale or rotation.
Node* HeroModel::add_part(Node* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                          std::shared_ptr<Material> material, const glm::vec3& position) {
    auto* part = parent->create_child<MeshInstance>(name, std::move(mesh));
    part->material_override = std::move(material);
    part->set_position(position);
    return part;
}

// Needs `visual_` to exist. `variant_` is set before any part is made, because the arms and the
// weapon read it as well. A hero without an archetype entry counts as "DAMAGE".
void HeroModel::_build_procedural_body() {
    const Dict& def = GladiatorDB::get_gladiator(hero_id);
    variant_ = body_kind(dict::get_string(def, "archetype", "DAMAGE"));
    Node* v = visual_.get();
    // Armour and trim both derive from the team colour, so the variants show their side without
    // separate palettes.
    const QColor armour = darkened(team_color, 0.25);
    const QColor trim = lightened(team_color, 0.30);
    if (variant_ == "warrior") {
        add_part(v, "Torso", PrimitiveMesh::capsule(0.34f, 1.0f), _mat(armour), {0, 1.05f, 0});
        add_part(v, "ChestPlate", PrimitiveMesh::box({0.62f, 0.3f, 0.3f}), _mat(trim), {0, 1.28f, 0.06f});
        add_part(v, "Belt", PrimitiveMesh::box({0.6f, 0.14f, 0.42f}), _mat(QColor(0x4a, 0x36, 0x21)), {0, 0.72f, 0});
        add_part(v, "Head", PrimitiveMesh::sphere(0.19f), _mat(SKIN), {0, 1.72f, 0});
        // A sphere of height 0.34 on radius 0.24: flattened into a helmet's dome.
        Node* helm = add_part(v, "Helm", PrimitiveMesh::sphere(0.24f), _mat(lightened(armour, 0.15)), {0, 1.82f, 0});
        helm->set_scale({1.0f, 0.34f / 0.48f, 1.0f});
        for (int s : {-1, 1}) {
            // The sign s mirrors both the offset and the tilt, so one loop makes a matching pair.
            // The zero radius brings the cylinder to a point.
            Node* horn = add_part(v, s < 0 ? "HornL" : "HornR", PrimitiveMesh::cylinder(0.0f, 0.055f, 0.32f, 6),
                                  _mat(QColor(0xd9, 0xc9, 0xa8)), {0.2f * s, 2.02f, 0});
            horn->set_rotation_euler({0, 0, -0.6f * s});
        }
        for (int s : {-1, 1}) {
            Node* p = add_part(v, s < 0 ? "PauldronL" : "PauldronR", PrimitiveMesh::sphere(0.2f),
                               _mat(lightened(armour, 0.20)), {0.42f * s, 1.5f, 0});
            // A sphere of radius 0.2 is 0.4 tall, so this ratio of 0.85 lowers it to 0.34 and
            // leaves its width alone.
            p->set_scale({1.0f, 0.34f / 0.4f, 1.0f});
        }
        for (int s : {-1, 1})
            add_part(v, s < 0 ? "LegL" : "LegR", PrimitiveMesh::capsule(0.12f, 0.72f), _mat(darkened(armour, 0.15)),
                     {0.2f * s, 0.4f, 0});
    } else if (variant_ == "mage") {
        // The mage has no leg parts, since the robe takes their place down to the hem.
        add_part(v, "Robe", PrimitiveMesh::cylinder(0.06f, 0.36f, 1.3f, 10), _mat(darkened(team_color, 0.35)),
                 {0, 0.72f, 0});
        add_part(v, "RobeHem", PrimitiveMesh::torus(0.3f, 0.4f, 24, 4), _mat(darkened(trim, 0.10)), {0, 0.1f, 0});
        add_part(v, "Hood", PrimitiveMesh::sphere(0.21f), _mat(darkened(team_color, 0.30)), {0, 1.66f, -0.04f});
        add_part(v, "Face", PrimitiveMesh::sphere(0.12f), _mat(QColor(0x15, 0x1a, 0x22)), {0, 1.62f, 0.14f});
    } else {
        add_part(v, "Torso", PrimitiveMesh::capsule(0.24f, 0.9f), _mat(armour), {0, 1.08f, 0});
        add_part(v, "Scarf", PrimitiveMesh::box({0.36f, 0.1f, 0.36f}), _mat(trim), {0, 1.42f, 0.04f});
        add_part(v, "ScarfTail", PrimitiveMesh::box({0.1f, 0.5f, 0.04f}), _mat(darkened(trim, 0.20)),
                 {0.16f, 1.1f, -0.24f});
        Node* hood = add_part(v, "Hood", PrimitiveMesh::sphere(0.19f), _mat(lightened(armour, 0.10)), {0, 1.62f, -0.03f});
        // Lowers the sphere from a height of 0.38 to 0.36.
        hood->set_scale({1.0f, 0.36f / 0.38f, 1.0f});
        for (int s : {-1, 1})
            add_part(v, s < 0 ? "LegL" : "LegR", PrimitiveMesh::capsule(0.09f, 0.62f), _mat(darkened(armour, 0.25)),
                     {0.15f * s, 0.34f, 0});
    }
    // The arms must come before the weapon, which is attached to them. Handles are kept because
    // `step_procedural` looks the arms up again on every frame.
    left_arm_ = _make_arm(-1)->handle();
    right_arm_ = _make_arm(1)->handle();
    _build_weapon();
}

// Returns an empty pivot at the shoulder with the arm hanging below it. Pitching the pivot
// therefore swings the arm from the shoulder, where rotating the capsule itself would turn it
// about its own middle.
Node* HeroModel::_make_arm(int side) {
    // Reads `variant_`, so the body kind must already be chosen.
    const float y = variant_ == "assassin" ? 1.36f : 1.42f;
    Node* pivot = visual_->create_child<Node>(side < 0 ? "ArmL" : "ArmR");
    pivot->set_position({0.4f * side, y, 0});
    add_part(pivot, "Arm", PrimitiveMesh::capsule(0.08f, 0.55f), _mat(darkened(team_color, 0.15)), {0, -0.26f, 0});
    return pivot;
}

void HeroModel::_build_weapon() {
    Node* arm = right_arm_.get();
    if (!arm) return;
    Node* mount = arm->create_child<Node>("Weapon");
    // The mount sits near the lower end of the arm, about where a hand would be. As a child of the
    // pivot it follows each swing and cast without being animated itself.
    mount->set_position({0, -0.5f, 0.05f});
    weapon_ = mount->handle();
    if (variant_ == "warrior") {
        add_part(mount, "Grip", PrimitiveMesh::cylinder(0.04f, 0.04f, 0.3f), _mat(QColor(0x5a, 0x46, 0x33)),
                 {0, -0.12f, 0});
        add_part(mount, "Blade", PrimitiveMesh::box({0.13f, 1.25f, 0.06f}), _mat(QColor(0xd8, 0xdd, 0xe6)),
                 {0.02f, 0.75f, 0});
        add_part(mount, "Guard", PrimitiveMesh::box({0.42f, 0.07f, 0.09f}), _mat(GOLD), {0, 0.06f, 0});
        add_part(mount, "Pommel", PrimitiveMesh::sphere(0.06f), _mat(GOLD), {0, -0.3f, 0});
    } else if (variant_ == "mage") {
        add_part(mount, "Staff", PrimitiveMesh::cylinder(0.035f, 0.045f, 1.35f), _mat(QColor(0x6a, 0x4a, 0x2e)),
                 {0, 0.12f, 0});
        // Only the mage's crystal is stored as the glow. `step_procedural` swells it up to 1.8
        // times its size during a cast, and it skips this step for a body without one. The orb
        // above it keeps its size.
        weapon_glow_ = add_part(mount, "Crystal", PrimitiveMesh::sphere(0.11f), _emissive(QColor(0x7f, 0xd4, 0xff), 2.2f),
                                {0, 0.9f, 0})
                           ->handle();
        add_part(mount, "Orb", PrimitiveMesh::sphere(0.07f), _emissive(GOLD, 1.6f), {0, 1.12f, 0});
    } else {
        const QColor steel(0xcf, 0xd6, 0xe2);
        Node* dagger = add_part(mount, "Dagger", PrimitiveMesh::box({0.05f, 0.55f, 0.03f}), _mat(steel), {0.06f, 0.05f, 0.1f});
        dagger->set_rotation_euler({-0.5f, 0, 0});
        // The second dagger hangs directly on the left arm, so it moves with that arm and is not
        // part of the node that `weapon()` returns.
        if (Node* left = left_arm_.get())
            add_part(left, "Dagger", PrimitiveMesh::box({0.05f, 0.55f, 0.03f}), _mat(steel), {0.08f, -0.52f, 0.12f});
        add_part(mount, "ParryBar", PrimitiveMesh::box({0.22f, 0.05f, 0.05f}), _mat(GOLD), {0, 0.02f, 0.08f});
    }
}
