/*
 * Builds a small skinned figure out of boxes and writes it through GltfWriter. The bones come
 * first, because their node indices, joint numbers and rest places feed everything after them: the
 * skin, the box positions and weights, and the clips. The boxes are gathered into two surfaces,
 * one per material, which form a single mesh bound to the skin. The clips then move the bone
 * nodes, and the file is written last.
 */
#include "rigged_body.h"

#include <array>
#include <cmath>
#include <map>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <glm/gtc/matrix_transform.hpp>

#include "gltf_writer.h"

namespace rigged_body {
namespace {

// In the table below a parent must stand before its children, since write() looks it up among the
// bones already added. The table order also decides the joint numbers. A null parent marks the
// root bone, which hangs under the Armature node.
struct Bone {
    const char* name;
    const char* parent;
    glm::vec3 offset;  // from the parent bone
};

// Hips at 0.95 above the feet; Arm.R at -x, the figure's right when it faces +z.
constexpr std::array<Bone, 17> BONES{{
    {"Hips", nullptr, {0.0f, 0.95f, 0.0f}},
    {"Spine", "Hips", {0.0f, 0.22f, 0.0f}},
    {"Chest", "Spine", {0.0f, 0.3f, 0.0f}},
    {"Neck", "Chest", {0.0f, 0.22f, 0.0f}},
    {"Head", "Neck", {0.0f, 0.08f, 0.0f}},
    {"Jaw", "Head", {0.0f, 0.06f, 0.07f}},
    {"Arm.R", "Chest", {-0.3f, 0.15f, 0.0f}},
    {"Forearm.R", "Arm.R", {0.0f, -0.3f, 0.0f}},
    {"Hand.R", "Forearm.R", {0.0f, -0.28f, 0.0f}},
    {"Arm.L", "Chest", {0.3f, 0.15f, 0.0f}},
    {"Forearm.L", "Arm.L", {0.0f, -0.3f, 0.0f}},
    {"Hand.L", "Forearm.L", {0.0f, -0.28f, 0.0f}},
    {"Staff", "Hand.L", {0.0f, -0.05f, 0.06f}},
    {"Leg.R", "Hips", {-0.13f, -0.05f, 0.0f}},
    {"Shin.R", "Leg.R", {0.0f, -0.45f, 0.0f}},
    {"Leg.L", "Hips", {0.13f, -0.05f, 0.0f}},
    {"Shin.L", "Leg.L", {0.0f, -0.45f, 0.0f}},
}};

// The angle is in radians. The result is laid out x, y, z, w, as the rotation values of a
// GltfWriterChannel must be.
glm::vec4 rot_x(float a) {
    const glm::quat q = glm::angleAxis(a, glm::vec3(1, 0, 0));
    return {q.x, q.y, q.z, q.w};
}

glm::vec4 rot_z(float a) {
    const glm::quat q = glm::angleAxis(a, glm::vec3(0, 0, 1));
    return {q.x, q.y, q.z, q.w};
}

// Joint and node numbers differ: Armature takes node 0, so Hips is node 1 but joint 0. Vertices
// refer to joints, clips to nodes.
struct Rig {
    std::map<std::string, int> joint;      // bone name -> joint index
    std::map<std::string, int> node;       // bone name -> node index
    std::map<std::string, glm::vec3> rest; // bone name -> skeleton-space place
};

// Adds a box between two heights of a bone's segment. Each corner takes the weights given for
// its end, so boxes that span a joint bend with it.
void add_box(GltfWriterSurface& s, const glm::vec3& centre, const glm::vec3& half, const glm::u16vec4& joints_low,
             const glm::vec4& weights_low, const glm::u16vec4& joints_high, const glm::vec4& weights_high,
             const glm::vec4& colour_low, const glm::vec4& colour_high) {
    static const std::array<glm::vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (const auto& n : normals) {
        // u must not be parallel to the normal, or the cross product below would be zero, so the
        // top and bottom faces use x instead of y.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        // Each face adds its own four vertices, 24 per box, so that edges stay sharp with one
        // normal per face. The offset makes the indices right when the surface already holds other
        // boxes.
        const unsigned base = static_cast<unsigned>(s.positions.size());
        const std::array<glm::vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (const auto& c : corners) {
            const glm::vec3 local = n + u * c.x + v * c.y;
            const glm::vec3 p = centre + local * half;
            // local runs from -1 to 1 on each axis, so its y tells the ends apart: a side face has
            // two high and two low corners, the top face only high ones and the bottom face only
            // low ones.
            const bool high = local.y > 0.0f;
            s.positions.push_back(p);
            s.normals.push_back(n);
            s.uvs.push_back({(c.x + 1.0f) * 0.5f, (c.y + 1.0f) * 0.5f});
            s.colors.push_back(high ? colour_high : colour_low);
            s.joints.push_back(high ? joints_high : joints_low);
            s.weights.push_back(high ? weights_high : weights_low);
        }
        // Wound counter-clockwise seen from outside.
        const bool flip = glm::dot(glm::cross(u, v), n) < 0.0f;
        if (flip) {
            s.indices.insert(s.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        } else {
            s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

QImage cloth_texture() {
    // A woven tabard: warm red cloth with a faint twill and one gold-stitched hem, drawn here
    // rather than shipped.
    QImage image(64, 64, QImage::Format_RGBA8888);
    image.fill(QColor("#b4483c"));
    QPainter p(&image);
    p.setPen(QPen(QColor(90, 24, 22, 60), 1));
    // Each line runs 64 pixels right and down; starting at -64 also fills the lower left half,
    // which lines from the top edge inside the picture would miss.
    for (int x = -64; x < 64; x += 4) p.drawLine(x, 0, x + 64, 64);
    p.fillRect(0, 56, 64, 8, QColor("#6e2420"));
    p.setPen(QPen(QColor("#e6be48"), 1));
    for (int x = 1; x < 64; x += 5) p.drawLine(x, 58, x + 2, 61);
    // The painter must let go of the image before it is returned.
    p.end();
    return image;
}

}  // namespace

bool write(const std::string& path) {
    GltfWriter w;
    Rig rig;
    const int armature = w.add_node("Armature");
    std::vector<int> joints;
    std::vector<glm::mat4> binds;
    for (const auto& bone : BONES) {
        const int parent = bone.parent ? rig.node.at(bone.parent) : armature;
        // Bones have no rest rotation or scale, so a rest place is the plain sum of the offsets:
        // Chest lies at 0.95 + 0.22 + 0.3 = 1.47, which is CHEST_REST. Changing an offset means
        // changing the header's rest constants too.
        const glm::vec3 place = (bone.parent ? rig.rest.at(bone.parent) : glm::vec3(0.0f)) + bone.offset;
        const int node = w.add_node(bone.name, parent, bone.offset);
        rig.node[bone.name] = node;
        rig.rest[bone.name] = place;
        // Read before the push below, so it is the position this bone is about to take in the
        // joint list.
        rig.joint[bone.name] = static_cast<int>(joints.size());
        joints.push_back(node);
        // Undoes the rest place, so a vertex bound to an unmoved bone stays where it was modelled.
        // A translation is enough only while the bones rest unrotated and unscaled.
        binds.push_back(glm::translate(glm::mat4(1.0f), -place));
    }
    const int skin = w.add_skin("BodySkin", joints, binds);

    const glm::vec4 white(1.0f);
    const glm::vec4 shade(0.62f, 0.6f, 0.66f, 1.0f);  // vertex colour darkening toward the feet
    // Packs up to four bone names into joint numbers. A name left out gives 0, which is Hips, and
    // has no effect because its weight is 0; an unknown name throws.
    const auto j = [&](const char* a, const char* b = nullptr, const char* c = nullptr, const char* d = nullptr) {
        const auto index = [&](const char* n) { return static_cast<uint16_t>(n ? rig.joint.at(n) : 0); };
        return glm::u16vec4(index(a), index(b), index(c), index(d));
    };
    const glm::vec4 one(1, 0, 0, 0);
    const auto at = [&](const char* bone) { return rig.rest.at(bone); };

    GltfWriterSurface cloth;  // torso, hips and limbs
    cloth.material = w.add_material("Cloth", glm::vec4(1.0f), cloth_texture());
    GltfWriterSurface skin_surface;  // head, jaw, hands
    skin_surface.material = w.add_material("Skin", glm::vec4(0.91f, 0.79f, 0.63f, 1.0f));

    // Torso: its shoulders share four bones so the top of the chest follows both arms a little.
    add_box(cloth, at("Spine") + glm::vec3(0, 0.05f, 0), {0.2f, 0.2f, 0.13f}, j("Hips"), one, j("Spine"), one, shade, white);
    // The box spans heights 1.39 to 1.67 and the spine box ends at 1.42, so the two overlap and
    // leave no gap. Each end's weights must add up to one.
    add_box(cloth, at("Chest") + glm::vec3(0, 0.06f, 0), {0.26f, 0.14f, 0.15f}, j("Spine", "Chest"), {0.3f, 0.7f, 0, 0},
            j("Chest", "Spine", "Arm.R", "Arm.L"), {0.6f, 0.1f, 0.15f, 0.15f}, white, white);
    add_box(cloth, at("Hips") + glm::vec3(0, -0.02f, 0), {0.22f, 0.1f, 0.14f}, j("Hips"), one, j("Hips"), one, shade, white);
    // Head and jaw.
    add_box(skin_surface, at("Head") + glm::vec3(0, 0.14f, 0), {0.13f, 0.14f, 0.13f}, j("Head"), one, j("Head"), one, white, white);
    add_box(skin_surface, at("Jaw") + glm::vec3(0, -0.02f, -0.02f), {0.09f, 0.04f, 0.07f}, j("Jaw"), one, j("Jaw"), one, shade, white);
    // Arms bend at the elbow, where the upper and lower boxes share weights.
    for (const char* side : {"R", "L"}) {
        const std::string arm = std::string("Arm.") + side, fore = std::string("Forearm.") + side,
                          hand = std::string("Hand.") + side;
        // The box hangs from the shoulder at 1.62 to the elbow at 1.32, exactly where the forearm
        // box begins. Both boxes weigh their elbow end half and half, so these ends move together
        // when the arm bends.
        add_box(cloth, at(arm.c_str()) + glm::vec3(0, -0.15f, 0), {0.07f, 0.15f, 0.07f}, j(arm.c_str(), fore.c_str()),
                {0.5f, 0.5f, 0, 0}, j(arm.c_str()), one, white, white);
        add_box(cloth, at(fore.c_str()) + glm::vec3(0, -0.14f, 0), {0.06f, 0.14f, 0.06f}, j(fore.c_str()), one,
                j(fore.c_str(), arm.c_str()), {0.5f, 0.5f, 0, 0}, white, white);
        add_box(skin_surface, at(hand.c_str()) + glm::vec3(0, -0.05f, 0), {0.05f, 0.05f, 0.05f}, j(hand.c_str()), one,
                j(hand.c_str()), one, white, white);
        const std::string leg = std::string("Leg.") + side, shin = std::string("Shin.") + side;
        // Same scheme at the knee: the thigh box ends at 0.46, the shin box starts at 0.45 and
        // reaches down to 0.01, just above the ground.
        add_box(cloth, at(leg.c_str()) + glm::vec3(0, -0.22f, 0), {0.09f, 0.22f, 0.09f}, j(leg.c_str(), shin.c_str()),
                {0.5f, 0.5f, 0, 0}, j(leg.c_str()), one, shade, shade);
        // Darkening by 0.8 would also lower alpha to 0.8, so 0.2 is added back to keep it at 1.
        add_box(cloth, at(shin.c_str()) + glm::vec3(0, -0.22f, 0), {0.08f, 0.22f, 0.08f}, j(shin.c_str()), one,
                j(shin.c_str(), leg.c_str()), {0.5f, 0.5f, 0, 0}, shade * 0.8f + glm::vec4(0, 0, 0, 0.2f), shade);
    }
    const int mesh = w.add_mesh("BodyMesh", {cloth, skin_surface});
    // The mesh node sits beside the bones, under Armature; a skinned mesh is placed by its joints,
    // not by its own node.
    const int body = w.add_node("Body", armature);
    w.set_mesh(body, mesh, skin);

    const auto node = [&](const char* bone) { return rig.node.at(bone); };
    // Translation keys replace a bone's offset from its parent rather than add to it, so clips
    // that move a bone must build on its rest offset. For Hips, keys without it would drop the
    // body by 0.95.
    const auto offset = [&](const char* bone) {
        for (const auto& b : BONES) {
            if (std::string(b.name) == bone) return glm::vec4(b.offset, 0.0f);
        }
        return glm::vec4(0.0f);
    };
    const glm::vec4 hips = offset("Hips");

    // First and last keys match, so the clip can loop without a jump. The last key sets a clip's
    // length; here it is written out as 2.0 and must change together with IDLE_LENGTH.
    w.add_clip("idle", {
        {node("Hips"), "translation", false, {0.0f, 1.0f, 2.0f}, {hips, hips + glm::vec4(0, 0.025f, 0, 0), hips}},
        {node("Chest"), "rotation", false, {0.0f, 1.0f, 2.0f}, {rot_x(0.0f), rot_x(0.05f), rot_x(0.0f)}},
        {node("Arm.R"), "rotation", false, {0.0f, 1.0f, 2.0f}, {rot_z(-0.12f), rot_z(-0.18f), rot_z(-0.12f)}},
        {node("Arm.L"), "rotation", false, {0.0f, 1.0f, 2.0f}, {rot_z(0.12f), rot_z(0.18f), rot_z(0.12f)}},
    });
    // The keys are linear, so at 0.15 seconds, halfway to the wind-up, the arm stands at 1.2
    // radians. Arm and chest use the same key times, which add_clip stores once.
    w.add_clip("attack", {
        {node("Arm.R"), "rotation", false, {0.0f, ATTACK_WINDUP_TIME, 0.5f, ATTACK_LENGTH},
         {rot_x(0.0f), rot_x(ATTACK_WINDUP_ANGLE), rot_x(-1.0f), rot_x(0.0f)}},
        {node("Chest"), "rotation", false, {0.0f, ATTACK_WINDUP_TIME, 0.5f, ATTACK_LENGTH},
         {rot_x(0.0f), rot_x(ATTACK_CHEST_LEAN), rot_x(0.25f), rot_x(0.0f)}},
    });
    w.add_clip("attack_alt", {
        {node("Arm.L"), "rotation", false, {0.0f, 0.25f, 0.45f, ATTACK_ALT_LENGTH},
         {rot_x(0.0f), rot_x(2.2f), rot_x(-1.0f), rot_x(0.0f)}},
    });
    // The repeated value holds both arms up from 0.4 to 0.7 seconds. The head has no such hold and
    // its own key times.
    w.add_clip("cast", {
        {node("Arm.R"), "rotation", false, {0.0f, 0.4f, 0.7f, CAST_LENGTH}, {rot_x(0.0f), rot_x(-2.8f), rot_x(-2.8f), rot_x(0.0f)}},
        {node("Arm.L"), "rotation", false, {0.0f, 0.4f, 0.7f, CAST_LENGTH}, {rot_x(0.0f), rot_x(-2.8f), rot_x(-2.8f), rot_x(0.0f)}},
        {node("Head"), "rotation", false, {0.0f, 0.4f, CAST_LENGTH}, {rot_x(0.0f), rot_x(-0.3f), rot_x(0.0f)}},
    });
    w.add_clip("hit", {
        {node("Chest"), "rotation", false, {0.0f, 0.1f, HIT_LENGTH}, {rot_x(0.0f), rot_x(-0.35f), rot_x(0.0f)}},
    });
    // This clip does not return to the rest pose: it ends with the hips at 0.95 - 0.7 = 0.25,
    // tipped back by 1.45 radians.
    w.add_clip("death", {
        {node("Hips"), "rotation", false, {0.0f, DEATH_LENGTH}, {rot_x(0.0f), rot_x(-1.45f)}},
        {node("Hips"), "translation", false, {0.0f, DEATH_LENGTH}, {hips, hips - glm::vec4(0, 0.7f, 0, 0)}},
        // The jaw drops at once halfway through the fall.
        {node("Jaw"), "rotation", true, {0.0f, 0.6f, DEATH_LENGTH}, {rot_x(0.0f), rot_x(0.5f), rot_x(0.5f)}},
    });
    // The arms end raised, at the same angle as at 0.5 seconds, while the hips come back to rest.
    w.add_clip("victory", {
        {node("Arm.R"), "rotation", false, {0.0f, 0.5f, 1.0f, VICTORY_LENGTH}, {rot_x(0.0f), rot_x(-2.9f), rot_x(-2.6f), rot_x(-2.9f)}},
        {node("Arm.L"), "rotation", false, {0.0f, 0.5f, 1.0f, VICTORY_LENGTH}, {rot_x(0.0f), rot_x(-2.9f), rot_x(-2.6f), rot_x(-2.9f)}},
        {node("Hips"), "translation", false, {0.0f, 0.75f, VICTORY_LENGTH}, {hips, hips + glm::vec4(0, 0.08f, 0, 0), hips}},
    });
    return w.write(path);
}

}  // namespace rigged_body
