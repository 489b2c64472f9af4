/*
 * Builds the orb as a tree of mesh nodes and animates it each frame. setup hangs the orb under one
 * "Visual" node and the health bar beside it, so the spin, bob and squash applied to the visual
 * leave the bar still. Nodes are kept as handles and looked up again at each use, while fill_mat_
 * is shared with the bar's mesh, so a changed uniform shows there. setup has to run first: set_hp
 * and process do nothing until it has set ready_.
 */
#include "world/ward_model.h"

#include <QEasingCurve>
#include <algorithm>
#include <cmath>

#include "world/render/color_space.h"
#include "world/render/label_3d.h"
#include "world/render/mesh_instance.h"
#include "world/render/node_tween.h"
#include "world/render/primitive_mesh.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"

namespace {

constexpr float DEG = 3.14159265358979f / 180.0f;
constexpr float TAU = 6.28318530717959f;
// Tilts about x and z. setup and process both pass them on either side of the yaw, so a ring keeps
// its tilt while it turns.
constexpr float RING_A_TILT[2] = {18.0f * DEG, 10.0f * DEG};
constexpr float RING_B_TILT[2] = {-26.0f * DEG, -28.0f * DEG};

// QColor channels are gamma-encoded while the materials here are given linear light, so the ward's
// colours are converted before they reach a material.
glm::vec3 linear_rgb(const QColor& c) {
    return ColorSpace::to_linear(glm::vec3(c.redF(), c.greenF(), c.blueF()));
}

// A lit material glowing in its own colour.
std::shared_ptr<StandardMaterial> glowing(const QColor& c, float energy) {
    auto m = std::make_shared<StandardMaterial>(glm::vec4(linear_rgb(c), 1.0f));
    m->emission = linear_rgb(c);
    m->emission_energy = energy;
    m->roughness = 0.85f;
    return m;
}

// A count for the label: health comes from match records, so a value out of all reason (or not
// a number) must not reach an integer conversion.
long long whole(double value) {
    // Tested first because std::clamp hands NaN back unchanged, and casting NaN to an integer is
    // undefined. Infinity also ends as 0 here, not at the 1e12 limit.
    if (!std::isfinite(value)) return 0;
    return static_cast<long long>(std::clamp(value, -1e12, 1e12));
}

MeshInstance* part(Node* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material) {
    auto* node = parent->create_child<MeshInstance>(name, std::move(mesh));
    node->material_override = std::move(material);
    return node;
}

// Linear blend: t = 0 gives a, t = 1 gives b. Alpha is not carried over, so the result is opaque.
QColor mixed(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

QColor WardModel::lightened(const QColor& c, double k) {
    // Covers the fraction k of the distance left to 1: 0.2 with k = 0.25 becomes 0.2 + 0.8 * 0.25
    // = 0.4. A k between 0 and 1 keeps the channel in range.
    auto up = [k](float v) { return static_cast<float>(v + (1.0 - v) * k); };
    return QColor::fromRgbF(up(c.redF()), up(c.greenF()), up(c.blueF()), c.alphaF());
}

QColor WardModel::darkened(const QColor& c, double k) {
    auto down = [k](float v) { return static_cast<float>(v * (1.0 - k)); };
    return QColor::fromRgbF(down(c.redF()), down(c.greenF()), down(c.blueF()), c.alphaF());
}

void WardModel::setup(const QColor& color) {
    while (child_count() > 0) child(0)->queue_free();
    runes_.clear();
    color_ = color;

    auto* visual = create_child<Node>("Visual");
    visual->set_position({0.0f, BASE_Y, 0.0f});
    visual_ = Node::handle_of(visual);

    auto glow = std::make_shared<StandardMaterial>(glm::vec4(linear_rgb(color), 0.22f));
    glow->unshaded = true;
    glow->transparent = true;
    // With front faces culled only the far inner side of the sphere is drawn, so the glow lies
    // behind the core instead of covering it.
    glow->cull = Material::Cull::Front;
    glow->emission = linear_rgb(color);
    glow->emission_energy = 0.8f;
    glow->casts_shadow = false;
    part(visual, "Glow", PrimitiveMesh::sphere(0.5f), glow)->cast_shadows = false;

    // A pale tint that still hints at the ward's colour. For a colour with full red, the red
    // channel goes from 0.294 to 0.576 in the blend and to about 0.83 once lightened.
    const QColor core_color = lightened(mixed(QColor("#4bc4d2"), color, 0.4), 0.6);
    core_ = Node::handle_of<Node>(part(visual, "Core", PrimitiveMesh::sphere(0.26f, 12, 20), glowing(core_color, 2.2f)));
    part(visual, "Shard", PrimitiveMesh::prism({0.28f, 0.4f, 0.28f}), glowing(QColor("#f2fbff"), 1.1f));

    auto glass = std::make_shared<StandardMaterial>(glm::vec4(linear_rgb(darkened(color, 0.1)), 0.26f));
    glass->transparent = true;
    glass->roughness = 0.3f;
    glass->metallic = 0.4f;
    shell_ = Node::handle_of<Node>(part(visual, "Shell", PrimitiveMesh::sphere(0.4f, 10, 14), glass));

    auto* ring_a = part(visual, "RingA", PrimitiveMesh::torus(0.615f, 0.705f, 36, 8), glowing(lightened(color, 0.25), 1.0f));
    ring_a->set_rotation_euler({RING_A_TILT[0], 0.0f, RING_A_TILT[1]});
    ring_a_ = Node::handle_of<Node>(ring_a);
    auto* ring_b = part(visual, "RingB", PrimitiveMesh::torus(0.79f, 0.85f, 36, 8), glowing(QColor("#e6be48"), 0.7f));
    ring_b->set_rotation_euler({RING_B_TILT[0], 0.0f, RING_B_TILT[1]});
    ring_b_ = Node::handle_of<Node>(ring_b);

    // Runes start at the visual's centre; process places them on their circle by their index in
    // runes_.
    for (int i = 0; i < 3; ++i) {
        auto* rune = part(visual, "Rune" + std::to_string(i), PrimitiveMesh::box({0.06f, 0.16f, 0.04f}),
                          glowing(QColor(i == 1 ? "#e6be48" : "#8fe8ff"), 1.3f));
        runes_.push_back(Node::handle_of<Node>(rune));
    }
    build_bar();
    // Set only after build_bar, because set_hp writes to fill_mat_ without a null check.
    ready_ = true;
    // A rebuilt bar is empty until the next set_hp. spin_ and time_ are not reset, so a rebuilt
    // orb carries on from the same phase.
    fill_ratio_ = 0.0f;
    fill_mat_->set_uniform("fill_ratio", 0.0f);
}

void WardModel::build_bar() {
    auto* bar = create_child<Node>("HpBar");
    bar->set_position({0.0f, 2.15f, 0.0f});
    fill_mat_ = std::make_shared<ShaderMaterial>(Shader::load("ward_bar"));
    fill_mat_->billboard = Material::Billboard::Enabled;
    fill_mat_->unshaded = true;
    fill_mat_->cull = Material::Cull::Disabled;
    fill_mat_->casts_shadow = false;
    fill_mat_->depth_write = false;
    fill_mat_->transparent = true;
    fill_mat_->fallback = StandardMaterial(glm::vec4(0.12f, 0.55f, 0.36f, 0.96f));
    fill_mat_->fallback.unshaded = true;
    auto* fill = part(bar, "Fill", PrimitiveMesh::quad({BAR_W, BAR_H}), fill_mat_);
    fill->cast_shadows = false;

    auto* label = bar->create_child<Label3D>("HpLabel", "0 / 0");
    label->set_font_size(30);
    label->set_pixel_size(0.005f);
    // The number has to stay readable over the fill: it skips the depth test, has a raised render
    // priority and stands slightly in front.
    label->set_no_depth_test(true);
    label->set_render_priority(2);
    label->set_color(QColor(255, 255, 255));
    label->set_outline(16, QColor::fromRgbF(0.01f, 0.02f, 0.04f));
    label->set_position({0.0f, 0.0f, 0.06f});
    bar_label_ = Node::handle_of(label);
}

void WardModel::set_hp(double current, double maximum) {
    if (!ready_) return;
    // A maximum that is zero, negative or NaN fails the comparison and gives an empty bar instead
    // of a division.
    const double ratio = maximum > 0.0 ? current / maximum : 0.0;
    // Health above the maximum is a full bar: 70 of 60 is cut from 1.17 to 1, though the label
    // still reads 70 / 60.
    fill_ratio_ = std::isfinite(ratio) ? static_cast<float>(std::clamp(ratio, 0.0, 1.0)) : 0.0f;
    fill_mat_->set_uniform("fill_ratio", fill_ratio_);
    // Rounding current up keeps a last sliver of health from reading as zero: 0.3 of 60 shows 1 /
    // 60.
    if (Label3D* label = bar_label_.get())
        label->set_text(QString("%1 / %2")
                            .arg(whole(std::ceil(current)))
                            .arg(whole(std::round(maximum))));
}

QString WardModel::hp_text() const {
    const Label3D* label = bar_label_.get();
    return label ? label->text() : QString();
}

void WardModel::flash() {
    Node* visual = visual_.get();
    if (!visual) return;
    NodeTween* tween = NodeTween::create(visual);
    // Wide and flat within 0.08 s, then back to scale 1; OutBack overshoots a little before it
    // settles.
    tween->scale(visual, {1.3f, 0.8f, 1.3f}, 0.08);
    tween->scale(visual, glm::vec3(1.0f), 0.2, QEasingCurve::OutBack);
}

void WardModel::process(double delta) {
    Node::process(delta);
    Node* visual = visual_.get();
    if (!ready_ || !visual) return;
    // 1.4 radians a second is one turn in about 4.5 s; the rates below are multiples of this
    // angle.
    spin_ += 1.4 * delta;
    time_ += delta;
    const float s = static_cast<float>(spin_);
    const float t = static_cast<float>(time_);
    visual->transform().set_yaw(s);
    // Bobs between 0.96 and 1.14, one cycle in about 3 s.
    visual->set_position({0.0f, BASE_Y + 0.09f * std::sin(2.1f * t), 0.0f});
    // The shell inherits the visual's yaw s, so -2s leaves it turning at -s, against the rest of
    // the orb.
    if (Node* shell = shell_.get()) shell->transform().set_yaw(-2.0f * s);
    if (Node* a = ring_a_.get()) a->set_rotation_euler({RING_A_TILT[0], 1.5f * s, RING_A_TILT[1]});
    if (Node* b = ring_b_.get()) b->set_rotation_euler({RING_B_TILT[0], -1.2f * s, RING_B_TILT[1]});
    for (size_t i = 0; i < runes_.size(); ++i) {
        Node* rune = runes_[i].get();
        if (!rune) continue;
        // The index spaces the three runes a third of a turn apart, at 0, 120 and 240 degrees, and
        // below also shifts their bobbing so they do not rise together.
        const float a = 1.5f * s + TAU * static_cast<float>(i) / 3.0f;
        rune->set_position({0.55f * std::cos(a), 0.09f * std::sin(1.7f * t + static_cast<float>(i)), 0.55f * std::sin(a)});
        rune->transform().set_yaw(a);
    }
}
