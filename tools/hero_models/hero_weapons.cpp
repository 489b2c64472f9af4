// Weapons, built in a grip frame (+y from the grip toward the tip, +z the edge side) and turned
// into the hand so that, hanging at rest, they point down and forward by their own tilt; the
// attack's wrist turn brings the edge down onto the target at the contact frame.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "hero_parts.h"

namespace {

using glm::vec2;
using glm::vec3;

constexpr float HALF_PI = 1.5707963f;

struct Hold {
    FigureBuilder& b;
    FigureBuilder& ink;
    glm::mat4 frame;
    bool right;
    // Geometry in the grip frame; flat outlines lie across it, their +x pointing away from the
    // body, so a blade shows its face from the front.
    void set() {
        b.set_placement(frame);
        ink.set_placement(frame);
        b.set_slab_mirror(right);
        ink.set_slab_mirror(right);
    }
    // Blades and axe heads turn their faces a quarter round toward the edge side, so that both
    // a camera in front of the hero and one beside a duel see most of their width.
    void edge_plane() {
        const glm::mat4 turn =
            glm::rotate(glm::mat4(1.0f), right ? -0.8f : 0.8f, glm::vec3(0.0f, 1.0f, 0.0f));
        b.set_placement(frame * turn);
        ink.set_placement(frame * turn);
        b.set_slab_mirror(right);
        ink.set_slab_mirror(right);
    }
    // A point given with +x away from the body, for pieces that are not outlines.
    vec3 out(vec3 p) const { return right ? vec3(-p.x, p.y, p.z) : p; }
    void done() {
        b.clear_placement();
        ink.clear_placement();
        b.set_slab_mirror(false);
        ink.set_slab_mirror(false);
    }
};

}  // namespace

float weapon_tilt(Weapon w) {
    switch (w) {
        case Weapon::Greataxe:
            return 0.95f;
        case Weapon::Spear:
            return 1.15f;
        case Weapon::Hammer:
            return 0.85f;
        case Weapon::Claws:
            return 0.25f;
        case Weapon::Hook:
            return 0.5f;
        case Weapon::Katana:
            return 0.8f;
        case Weapon::Mace:
            return 1.15f;  // held forward, so a long arm on short legs keeps its head off the ground
        default:
            return 0.7f;
    }
}

namespace {

void grip(Hold& h, float from, float to, float r, int n) {
    h.b.tube(Slot::Dark, {0, from, 0}, {0, to, 0}, r, r, n);
}

void build(Figure& f, Hold& h, Weapon w) {
    auto& b = h.b;
    const int n = f.sides(4, 6, 8);
    const bool fine = f.detail() > 0;
    h.set();
    switch (w) {
        case Weapon::None:
        case Weapon::Bow:
        case Weapon::Shield:
        case Weapon::IceStaff:
        case Weapon::OrbStaff:
            break;
        case Weapon::Sword:
            grip(h, -0.12f, 0.05f, 0.03f, n);
            b.box(Slot::Accent, {0, 0.06f, 0}, {0.08f, 0.06f, 0.3f});
            b.ball(Slot::Accent, {0, -0.14f, 0}, vec3(0.045f), 2, 4);
            h.edge_plane();
            b.slab(
                Slot::Metal,
                {{-0.065f, 0.08f}, {0.065f, 0.08f}, {0.06f, 0.84f}, {0.0f, 0.98f}, {-0.06f, 0.84f}},
                0.04f);
            break;
        case Weapon::Katana:
            grip(h, -0.22f, 0.04f, 0.028f, n);
            b.frustum(Slot::Accent, {0, 0.04f, 0}, {0.08f, 0.08f}, {0.08f, 0.08f}, 0.03f, n);
            h.edge_plane();
            // A long, gently curved blade, wide enough to show edge-on.
            b.slab(Slot::Metal,
                   {{-0.045f, 0.07f},
                    {0.045f, 0.07f},
                    {0.09f, 0.55f},
                    {0.095f, 0.9f},
                    {0.02f, 1.08f},
                    {0.025f, 0.86f},
                    {-0.01f, 0.5f}},
                   0.035f);
            break;
        case Weapon::Greataxe:
            grip(h, -0.45f, 0.9f, 0.038f, n);
            b.spike(Slot::Metal, {0, 0.9f, 0}, {0, 1.08f, 0}, 0.04f, 4);
            h.edge_plane();
            // Two crescent blades, the front one larger.
            b.slab(Slot::Metal,
                   {{0.02f, 0.58f},
                    {0.22f, 0.48f},
                    {0.34f, 0.62f},
                    {0.36f, 0.78f},
                    {0.3f, 0.95f},
                    {0.2f, 1.02f},
                    {0.02f, 0.9f}},
                   0.05f);
            b.slab(Slot::Metal,
                   {{-0.02f, 0.66f},
                    {-0.02f, 0.86f},
                    {-0.16f, 0.94f},
                    {-0.22f, 0.76f},
                    {-0.16f, 0.6f}},
                   0.05f);
            if (fine) h.ink.box(Slot::Glow, h.out({0.12f, 0.76f, 0}), {0.05f, 0.05f, 0.034f});
            break;
        case Weapon::HandAxe:
            grip(h, -0.08f, 0.62f, 0.032f, n);
            h.edge_plane();
            b.slab(Slot::Metal,
                   {{0.02f, 0.36f}, {0.22f, 0.28f}, {0.3f, 0.46f}, {0.24f, 0.66f}, {0.02f, 0.6f}},
                   0.045f);
            b.slab(Slot::Accent, {{-0.02f, 0.44f}, {-0.02f, 0.58f}, {-0.16f, 0.5f}}, 0.035f);
            break;
        case Weapon::Glaive:
            grip(h, -0.12f, 0.12f, 0.028f, n);
            h.edge_plane();
            b.slab(Slot::Metal,
                   {{-0.02f, 0.1f}, {0.07f, 0.12f}, {0.2f, 0.5f}, {0.08f, 0.76f}, {0.04f, 0.44f}},
                   0.035f);
            b.slab(Slot::Metal,
                   {{-0.02f, -0.1f}, {0.05f, -0.44f}, {0.16f, -0.58f}, {0.12f, -0.3f}, {0.05f, -0.12f}},
                   0.035f);
            if (fine) h.ink.box(Slot::Glow, h.out({0.07f, 0.32f, 0}), {0.03f, 0.08f, 0.02f});
            break;
        case Weapon::Cleaver:
            grip(h, -0.12f, 0.1f, 0.034f, n);
            h.edge_plane();
            b.slab(Slot::Metal, {{-0.12f, 0.08f}, {0.2f, 0.12f}, {0.26f, 0.76f}, {-0.1f, 0.74f}},
                   0.045f);
            h.set();
            h.ink.box(Slot::Accent, h.out({0.18f, 0.45f, 0}),
                      {0.1f, 0.08f, 0.04f});  // rust and blood on the edge
            h.ink.ball(Slot::Dark, h.out({-0.04f, 0.64f, 0}), vec3(0.04f), 2, 4);
            break;
        case Weapon::Hook: {
            // A chain of links, then the hook bending forward and back.
            for (int i = 0; i < f.sides(2, 3, 4); ++i)
                b.box(Slot::Metal, {0, 0.02f + 0.07f * i, 0}, {0.03f, 0.06f, 0.015f});
            const vec3 pts[] = {
                {0, 0.28f, 0}, {0, 0.5f, 0}, {0, 0.6f, 0.1f}, {0, 0.55f, 0.2f}, {0, 0.42f, 0.22f}};
            for (int i = 0; i + 1 < 5; ++i)
                b.tube(Slot::Metal, pts[i], pts[i + 1], 0.03f, i == 3 ? 0.0f : 0.028f, n);
            break;
        }
        case Weapon::Claws:
            for (const float dx : {-0.04f, 0.0f, 0.04f})
                b.spike(Slot::Metal, {dx * 1.2f, 0.0f, 0.02f}, {dx * 1.8f, 0.32f, 0.1f}, 0.03f, 3);
            break;
        case Weapon::Spear:
            grip(h, -0.55f, 1.0f, 0.032f, n);
            h.edge_plane();
            b.slab(Slot::Metal, {{0.0f, 0.98f}, {0.1f, 1.1f}, {0.0f, 1.42f}, {-0.1f, 1.1f}},
                   0.045f);
            h.set();
            if (fine) {
                b.spike(Slot::Accent, {0, 0.98f, 0}, {0, 0.82f, 0.05f}, 0.035f, 3);  // the tassel
                b.spike(Slot::Accent, {0, 0.98f, 0}, {0, 0.84f, -0.05f}, 0.03f, 3);
            }
            break;
        case Weapon::Dagger:
            grip(h, -0.08f, 0.04f, 0.028f, n);
            b.box(Slot::Accent, {0, 0.05f, 0}, {0.06f, 0.04f, 0.2f});
            h.edge_plane();
            // Longer than the forearm, so it still reads as a blade at duel size.
            b.slab(
                Slot::Metal,
                {{-0.055f, 0.06f}, {0.055f, 0.06f}, {0.045f, 0.46f}, {0.0f, 0.62f}, {-0.04f, 0.46f}},
                0.034f);
            break;
        case Weapon::Mace:
            grip(h, -0.1f, 0.5f, 0.032f, n);
            b.ball(Slot::Metal, {0, 0.6f, 0}, vec3(0.12f), f.sides(2, 3, 3), f.sides(4, 6, 8));
            h.ink.frustum(Slot::Glow, {0, 0.58f, 0}, {0.108f, 0.108f}, {0.108f, 0.108f}, 0.03f,
                          f.sides(4, 6, 8), false);
            if (fine) {
                for (int i = 0; i < f.sides(3, 4, 6); ++i) {
                    const float a =
                        6.2832f * static_cast<float>(i) / static_cast<float>(f.sides(3, 4, 6));
                    const vec3 d(std::sin(a), 0.3f * (i % 2 ? 1.0f : -1.0f), std::cos(a));
                    b.spike(Slot::Metal, vec3(0, 0.6f, 0) + d * 0.08f, vec3(0, 0.6f, 0) + d * 0.17f,
                            0.025f, 3);
                }
            }
            break;
        case Weapon::Hammer:
            grip(h, -0.25f, 0.7f, 0.034f, n);
            b.box(Slot::Metal, {0, 0.74f, 0}, {0.15f, 0.16f, 0.4f});
            b.box(Slot::Accent, {0, 0.74f, 0.0f}, {0.16f, 0.17f, 0.06f});
            if (fine) b.spike(Slot::Accent, {0, 0.82f, 0}, {0, 0.95f, 0}, 0.03f, 4);
            h.ink.box(Slot::Glow, {0, 0.74f, 0.205f}, {0.08f, 0.08f, 0.01f});
            break;
        case Weapon::Club:
            b.tube(Slot::Second, {0, -0.05f, 0}, {0, 0.5f, 0}, 0.035f, 0.08f, n);
            if (fine) b.spike(Slot::Metal, {0, 0.34f, 0.04f}, {0, 0.36f, 0.12f}, 0.02f, 3);
            break;
        case Weapon::CurvedBlade:
            grip(h, -0.08f, 0.06f, 0.028f, n);
            h.edge_plane();
            b.slab(Slot::Metal,
                   {{-0.04f, 0.05f},
                    {0.05f, 0.05f},
                    {0.18f, 0.32f},
                    {0.26f, 0.64f},
                    {0.1f, 0.54f},
                    {-0.02f, 0.28f}},
                   0.034f);
            if (fine) h.ink.box(Slot::Accent, h.out({0.1f, 0.3f, 0}), {0.04f, 0.06f, 0.02f});
            break;
    }
    h.done();
}

// Weapons grow and shrink with the whole figure that holds them (the figure is scaled to its
// hero's height afterwards), a little larger than life so that they read at duel size.
float weapon_scale(const Figure& f) {
    const Proportions& p = f.shape;
    const float tall = p.hip_height + p.spine + p.chest + p.neck + 0.08f + p.head * 2.0f;
    return 1.2f * tall / 2.0f;
}

glm::mat4 hand_frame(Figure& f, Bone hand, Weapon w) {
    const vec3 g = f.at(hand) + vec3(0, -0.06f, 0.01f);
    // Turn +y of the grip frame to point down and forward by the weapon's tilt.
    const float tilt = weapon_tilt(w);
    return glm::translate(glm::mat4(1.0f), g) *
           glm::rotate(glm::mat4(1.0f), 3.14159265f - tilt, vec3(1, 0, 0)) *
           glm::scale(glm::mat4(1.0f), vec3(weapon_scale(f)));
}

void bow(Figure& f) {
    // Limbs along the hand's forward axis, so the bow stands upright once the arm aims.
    f.on(Bone::HandL);
    const vec3 g = f.at(Bone::HandL) + vec3(0, -0.06f, 0.01f);
    const int segs = f.sides(4, 6, 8);
    const float k = weapon_scale(f);
    auto at = [&](float t) { return g + vec3(0.0f, 0.17f * t * t - 0.02f, 0.56f * t) * k; };
    for (int i = 0; i < segs; ++i) {
        const float t0 = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(segs);
        const float t1 = -1.0f + 2.0f * static_cast<float>(i + 1) / static_cast<float>(segs);
        const float r0 = 0.04f * (1.0f - 0.5f * std::abs(t0)),
                    r1 = 0.04f * (1.0f - 0.5f * std::abs(t1));
        f.body.tube(Slot::Metal, at(t0), at(t1), r0, r1, 4);
    }
    f.ink.tube(Slot::Accent, at(-1.0f), at(1.0f), 0.012f, 0.012f, 3, false);  // the string
    f.body.box(Slot::Dark, g, {0.05f, 0.07f, 0.08f});
}

void staff(Figure& f, bool orb) {
    // Upright in the left hand, its head level with the crown.
    f.on(Bone::Staff);
    const vec3 s = f.at(Bone::Staff);
    const float top = f.crown().y + 0.06f;
    const float bottom = std::max(0.05f, s.y - 0.6f);
    f.body.tube(Slot::Dark, {s.x, bottom, s.z}, {s.x, top - 0.1f, s.z}, 0.022f, 0.026f,
                f.sides(4, 6, 8));
    const vec3 head(s.x, top, s.z);
    if (orb) {
        f.ink.ball(Slot::Glow, head + vec3(0, 0.02f, 0), vec3(0.075f), 2, f.sides(4, 6, 8));
        for (int i = 0; i < f.sides(3, 4, 6); ++i) {
            const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(f.sides(3, 4, 6));
            f.body.spike(Slot::Metal, head + vec3(0, -0.1f, 0),
                         head + vec3(std::sin(a) * 0.1f, 0.12f, std::cos(a) * 0.1f), 0.015f, 3);
        }
    } else {
        f.ink.spike(Slot::Glow, head + vec3(0, -0.12f, 0), head + vec3(0, 0.1f, 0), 0.055f,
                    f.sides(4, 6, 8));
        for (int i = 0; i < f.sides(2, 3, 4); ++i) {
            const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(f.sides(2, 3, 4));
            const vec3 base = head + vec3(0, -0.08f, 0);
            f.body.spike(Slot::Metal, base,
                         base + vec3(std::sin(a) * 0.09f, 0.08f, std::cos(a) * 0.09f), 0.025f, 3);
        }
    }
}

void shield(Figure& f) {
    f.on(Bone::Staff);
    const vec3 c = f.at(Bone::Staff) + vec3(0.07f, 0.14f, 0.04f);
    const vec3 n = glm::normalize(vec3(0.6f, 0.0f, 1.0f));
    const float k = weapon_scale(f);
    f.body.tube(Slot::Main, c, c + n * 0.04f, 0.22f * k, 0.2f * k, f.sides(6, 8, 10));
    f.body.tube(Slot::Accent, c + n * 0.04f, c + n * 0.045f, 0.205f * k, 0.17f * k,
                f.sides(6, 8, 10), false);
    f.body.ball(Slot::Metal, c + n * 0.05f, vec3(0.05f), 2, f.sides(4, 6, 8));
    if (f.detail() > 0) f.ink.box(Slot::Glow, c + n * 0.1f, {0.03f, 0.03f, 0.03f});
}

}  // namespace

void build_weapons(Figure& f) {
    for (const bool right : {true, false}) {
        const Weapon w = right ? f.look.main : f.look.off;
        const Bone hand = right ? Bone::HandR : Bone::HandL;
        switch (w) {
            case Weapon::Bow:
                bow(f);
                continue;
            case Weapon::IceStaff:
                staff(f, false);
                continue;
            case Weapon::OrbStaff:
                staff(f, true);
                continue;
            case Weapon::Shield:
                shield(f);
                continue;
            case Weapon::None:
                continue;
            default:
                break;
        }
        f.on(hand);
        Hold hold{f.body, f.ink, hand_frame(f, hand, w), right};
        build(f, hold, w);
    }
}
