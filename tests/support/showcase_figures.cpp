/*
 * Builds a fixed scene of figures under a given node: a posed hero with sword and nameplate,
 * optional animated bodies, rain and a label. The bodies come from one generated model file, which
 * is written on first use and then loaded once per body. The nodes belong to the scene tree, and
 * the returned struct holds plain pointers to them. The nameplate's canvas is the exception: the
 * struct owns it, so keep the struct for as long as the figures are shown.
 */
#include "support/showcase_figures.h"

#include <QPainter>
#include <QPainterPath>
#include <filesystem>
#include <unistd.h>

#include "rigged_body.h"
#include "ui/controls/control.h"
#include "support/control_canvas.h"
#include "ui_base/ui_fonts.h"
#include "world/render/animation_player_node.h"
#include "world/render/billboard.h"
#include "world/render/bone_attachment.h"
#include "world/render/color_space.h"
#include "world/render/imported_scene_builder.h"
#include "world/render/label_3d.h"
#include "world/render/mesh_instance.h"
#include "world/render/particles_node.h"
#include "world/render/primitive_mesh.h"
#include "world/render/skeleton_node.h"
#include "world/render/standard_material.h"

// These are defined here and not in the header because ControlCanvas is only forward declared
// there, and the unique_ptr needs the complete type to delete it.
ShowcaseFigures::ShowcaseFigures() = default;
ShowcaseFigures::~ShowcaseFigures() = default;
ShowcaseFigures::ShowcaseFigures(ShowcaseFigures&&) noexcept = default;
ShowcaseFigures& ShowcaseFigures::operator=(ShowcaseFigures&&) noexcept = default;

namespace {

std::shared_ptr<StandardMaterial> plain(const char* hex, float roughness = 0.6f, float metallic = 0.0f) {
    auto m = std::make_shared<StandardMaterial>(ColorSpace::from_hex(hex));
    m->roughness = roughness;
    m->metallic = metallic;
    return m;
}

// The material is set as an override on the instance, so the mesh itself carries no colour.
void add_part(Node* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 at) {
    auto* part = parent->create_child<MeshInstance>("Part", std::move(mesh));
    part->material_override = std::move(material);
    part->set_position(at);
}

// A straight sword held in the fist: the blade runs along the hand's forward axis.
BoneAttachment* give_sword(SkeletonNode* armature) {
    // The parts hang from the attachment to bone Hand.R, so they follow the hand through every
    // pose. Read as full sizes along z, the grip spans -0.11 to 0.11, the guard 0.10 to 0.16 and
    // the blade 0.15 to 1.25: each overlaps the next by 0.01, which leaves no gap.
    auto* hand = armature->create_child<BoneAttachment>("Sword", "Hand.R");
    add_part(hand, PrimitiveMesh::box({0.035f, 0.035f, 0.22f}), plain("#5a4633", 0.9f), {0, -0.05f, 0.0f});
    add_part(hand, PrimitiveMesh::box({0.32f, 0.05f, 0.06f}), plain("#e6be48", 0.35f, 0.8f), {0, -0.05f, 0.13f});
    add_part(hand, PrimitiveMesh::box({0.1f, 0.03f, 1.1f}), plain("#e8ecf2", 0.3f, 0.6f), {0, -0.05f, 0.7f});
    return hand;
}

Node* add_body(Node* parent, const std::string& name, glm::vec3 at, float yaw) {
    // Each call loads the model anew, so every body has its own skeleton and animation player. The
    // result is null when the load fails, and callers must check for that.
    auto model = ImportedSceneBuilder::load(showcase_rigged_body_path(), name);
    if (!model) return nullptr;
    Node* body = parent->add_child(std::move(model));
    body->set_position(at);
    body->set_rotation_euler({0.0f, yaw, 0.0f});
    return body;
}

// The plate of a hero's name: a dark rounded panel with a gold-ringed crest and the name.
void paint_nameplate(QPainter& p, const Control& self) {
    // On the 440 by 100 canvas the panel runs from (4, 4) to (436, 96), the crest from (22, 18) to
    // (86, 82), and the name starts at x 98 on a baseline of 65. The 4 pixel inset keeps the
    // border's stroke, which straddles the edge, inside the canvas.
    const QRectF area(QPointF(0, 0), self.size());
    const QRectF panel = area.adjusted(4, 4, -4, -4);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#4a76c4"), 3));
    p.setBrush(QColor::fromRgbF(0.05f, 0.07f, 0.11f, 0.82f));
    p.drawRoundedRect(panel, 16, 16);
    const QRectF crest(panel.left() + 18, panel.center().y() - 32, 64, 64);
    p.setPen(QPen(QColor("#e6be48"), 3));
    p.setBrush(QColor("#24324a"));
    p.drawEllipse(crest);
    QPainterPath bolt;
    // The bolt's points are offsets from the crest's centre. The farthest, (6, -22), lies about 23
    // pixels out, well within the radius of 32.
    const QPointF c = crest.center();
    bolt.moveTo(c + QPointF(6, -22));
    bolt.lineTo(c + QPointF(-10, 4));
    bolt.lineTo(c + QPointF(0, 4));
    bolt.lineTo(c + QPointF(-6, 22));
    bolt.lineTo(c + QPointF(12, -6));
    bolt.lineTo(c + QPointF(2, -6));
    bolt.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#ffd75a"));
    p.drawPath(bolt);
    QPainterPath name;
    const QFont font = UiFonts::font(42, QFont::Bold);
    name.addText(crest.right() + 12, panel.center().y() + 15, font, QStringLiteral("ГРОМОБОЙ"));
    // The dark outline goes first: its 8 pixel stroke is centred on the glyph edges, and the fill
    // drawn afterwards covers the inner half, leaving 4 pixels around the letters.
    p.setPen(QPen(QColor::fromRgbF(0.02f, 0.03f, 0.05f, 0.95f), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(name);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#9fc0ff"));
    p.drawPath(name);
}

}  // namespace

const std::string& showcase_rigged_body_path() {
    // The static's initialiser runs once per process, so later calls return the path without
    // writing again.
    static const std::string path = [] {
        const auto dir = std::filesystem::path(VARNHOLT_BINARY_DIR) / "test-fixtures";
        std::filesystem::create_directories(dir);
        const auto file = (dir / "showcase_rigged_body.glb").string();
        // Test cases run as parallel processes: each writes its own copy and renames it into
        // place, so no reader ever sees a half-written file.
        const auto temp = (dir / ("showcase_rigged_body.tmp-" + std::to_string(::getpid()) + ".glb")).string();
        // The temporary file sits in the same folder because a rename cannot cross file systems.
        // The path is returned even when the write fails, so having it does not prove that the
        // file exists.
        if (rigged_body::write(temp)) std::filesystem::rename(temp, file);
        return file;
    }();
    return path;
}

ShowcaseFigures add_showcase_figures(Node* parent, int extra_bodies, int rain_amount) {
    ShowcaseFigures f;
    // The hero turned half away, so its swing shows in profile.
    Node* hero = add_body(parent, "Hero", {-2.3f, 0.0f, 7.2f}, 1.25f);
    // Without a hero the sword, nameplate and canvas stay null, while the other figures are still
    // added.
    if (hero != nullptr) {
        hero->set_scale(glm::vec3(1.6f));
        f.bodies.push_back(hero);
        // The lookups by name are used without a check: the model must hold an "Armature" and an
        // "AnimationPlayer" node.
        f.sword = give_sword(hero->find_as<SkeletonNode>("Armature"));
        auto& player = hero->find_as<AnimationPlayerNode>("AnimationPlayer")->player();
        // Mid-swing: past the wind-up, the blade coming down and forward.
        player.play("attack");
        // The seek needs the clip chosen by play, and pausing afterwards holds the pose, so every
        // picture shows the same moment.
        player.seek(0.37f);
        player.pause();

        f.nameplate_canvas = std::make_unique<ControlCanvas>(QSize(440, 100));
        auto* plate = new Control();
        plate->set_full_rect();
        plate->set_painter(&paint_nameplate);
        f.nameplate_canvas->root()->add_child(plate);
        f.nameplate = hero->create_child<Billboard>("Nameplate");
        // At 0.005 units a pixel, the 440 by 100 canvas makes a plate of 2.2 by 0.5 units before
        // the hero's scale.
        f.nameplate->set_pixel_size(0.005f);
        f.nameplate->set_canvas(f.nameplate_canvas->canvas());
        // The height is in the hero's own space: scaled by 1.6, 2.7 becomes 4.32 above its feet.
        f.nameplate->set_position({0.0f, 2.7f, 0.0f});
    }
    for (int i = 0; i < extra_bodies; ++i) {
        // The row starts at x -7 with 2 units between bodies, so the fourth (i = 3) stands at x
        // -1.
        Node* body = add_body(parent, "Body" + std::to_string(i), {-7.0f + 2.0f * static_cast<float>(i), 0.0f, -6.0f}, 0.0f);
        // A body that fails to load leaves a gap in the row, and bodies then holds fewer entries
        // than were asked for.
        if (body == nullptr) continue;
        give_sword(body->find_as<SkeletonNode>("Armature"));
        auto& player = body->find_as<AnimationPlayerNode>("AnimationPlayer")->player();
        player.clip("idle")->loop = true;
        // Even bodies idle from the start, while odd ones attack first and go over to the looping
        // idle when the attack finishes.
        player.play(i % 2 ? "attack" : "idle");
        // The captured reference stays valid because the connection is held by the player's own
        // signal and goes away with it.
        player.finished.connect([&player](const std::string&) { player.play("idle", 0.08f); });
        f.bodies.push_back(body);
    }

    // Rain over the ground: the weather emitter's drops, thinner box, pre-run so it is falling.
    ParticleSettings rain;
    rain.amount = rain_amount;
    rain.lifetime = 1.2f;
    // The pre-run equals one full lifetime, so the first frame already shows drops of every age.
    rain.preprocess = 1.2f;
    rain.shape = ParticleSettings::Shape::Box;
    rain.box_extents = {16, 0.5f, 9};
    rain.direction = {0, -1, 0};
    rain.spread_degrees = 4;
    rain.gravity = {0, -9, 0};
    // Even the slowest drop reaches the ground from the emitter's height of 11: in 1.2 seconds it
    // falls about 6 * 1.2 + 9 * 1.44 / 2 = 13.7 units.
    rain.speed_min = 6;
    rain.speed_max = 10;
    rain.scale_min = 0.03f;
    rain.scale_max = 0.05f;
    // Drops stretched along their fall read as rain rather than hail.
    auto drop = PrimitiveMesh::capsule(0.5f, 5.0f, 4, 6);
    // The fixed seed gives the same drops on every run, which keeps screenshots comparable.
    f.rain = parent->create_child<ParticlesNode>("Rain", rain, drop, std::make_shared<SeededRandom>(2024));
    f.rain->set_position({0.0f, 11.0f, -3.0f});
    // The inner vec3 drops the hex colour's own alpha so that 0.9 can take its place.
    auto water = std::make_shared<StandardMaterial>(glm::vec4(glm::vec3(ColorSpace::from_hex("#9fc0e8")), 0.9f));
    water->unshaded = true;
    water->transparent = true;
    water->emission = glm::vec3(ColorSpace::from_hex("#9fc0e8")) * 0.5f;
    f.rain->material_override = water;

    f.label = parent->create_child<Label3D>("Label_0", QStringLiteral("ТЕСТ"));
    f.label->set_font_size(80);
    f.label->set_outline(18, QColor(8, 10, 16));
    f.label->set_color(QColor("#e7edf5"));
    f.label->set_position({3.4f, 3.6f, 3.0f});
    f.label->set_scale(glm::vec3(2.2f));
    f.label->set_render_priority(2);
    // Comes after the text settings, so the texture is made from their final values.
    f.label->update_texture();
    return f;
}
