// Gear on the shoulders and the back: pauldrons, fur, feathers and bone spikes; capes, tattered
// mantles, wings, quills and the commander's banner; and tails.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "hero_parts.h"

namespace {

using glm::vec3;

// Builds the same piece once for each arm. s points outward, -1 on the right and 1 on the left,
// and multiplies the x offsets so that the pieces mirror each other.
void shoulders(Figure& f) {
    auto& b = f.body;
    for (const bool right : {true, false}) {
        const Bone arm = right ? Bone::ArmR : Bone::ArmL;
        const float s = right ? -1.0f : 1.0f;
        const vec3 at = f.at(arm) + vec3(0, 0.03f, 0);
        // Chosen before any shape is added, so that the piece goes with the arm when a clip turns
        // it.
        f.on(arm);
        switch (f.look.shoulders) {
            case Shoulders::None:
                break;
            case Shoulders::Plates:
                b.ball(Slot::Metal, at + vec3(s * 0.03f, 0.02f, 0), vec3(0.14f, 0.09f, 0.13f), 2,
                       f.sides(4, 6, 8));
                // The rim around the plate is left out at detail 0.
                if (f.detail() > 0)
                    b.frustum(Slot::Accent, at + vec3(s * 0.03f, -0.05f, 0), {0.145f, 0.135f},
                              {0.145f, 0.135f}, 0.03f, f.sides(4, 6, 8), false);
                break;
            case Shoulders::Spiked:
                b.ball(Slot::Metal, at + vec3(s * 0.03f, 0.02f, 0), vec3(0.15f, 0.1f, 0.14f), 2,
                       f.sides(4, 6, 8));
                for (int i = 0; i < f.sides(1, 2, 3); ++i) {
                    // The spikes run from front to back, at z offsets of 0.06, 0 and -0.06. When a
                    // lower count is picked, the front ones remain.
                    const vec3 base = at + vec3(s * 0.06f, 0.08f, 0.06f - 0.06f * i);
                    b.spike(Slot::Hair, base, base + vec3(s * 0.1f, 0.16f, -0.02f), 0.03f, 4);
                }
                break;
            case Shoulders::Fur:
                b.ball(Slot::Hair, at + vec3(s * 0.01f, 0.03f, -0.01f), vec3(0.17f, 0.12f, 0.16f),
                       f.sides(2, 3, 3), f.sides(5, 6, 8));
                break;
            case Shoulders::Feathers:
                for (int i = 0; i < f.sides(2, 3, 4); ++i) {
                    const float a = 0.35f * static_cast<float>(i);
                    b.set_placement(glm::translate(glm::mat4(1.0f),
                                                   at + vec3(s * 0.02f, 0.02f, 0.04f - 0.05f * i)) *
                                    glm::rotate(glm::mat4(1.0f), 1.5708f, vec3(0, 1, 0)) *
                                    glm::rotate(glm::mat4(1.0f), s * (0.6f + a), vec3(0, 0, 1)));
                    b.slab(i % 2 ? Slot::Second : Slot::Accent,
                           {{0, -0.03f}, {0.26f, 0}, {0, 0.04f}}, 0.015f);
                    // The placement stays in force until cleared and would otherwise shift the
                    // shapes that follow.
                    b.clear_placement();
                }
                break;
            case Shoulders::Bone:
                for (int i = 0; i < f.sides(2, 3, 3); ++i) {
                    const vec3 base = at + vec3(s * 0.04f, 0.04f, 0.05f - 0.06f * i);
                    // The front spike is the tallest, and each one behind is 0.04 shorter: 0.2,
                    // 0.16, 0.12.
                    b.spike(Slot::Metal, base, base + vec3(s * 0.06f, 0.2f - 0.04f * i, -0.06f),
                            0.035f, 4);
                }
                break;
        }
    }
}

// A hanging sheet from the shoulders down to `bottom`, outer face `outer`, inner face `inner`;
// `jagged` cuts its hem into points.
void mantle(Figure& f, Slot outer, Slot inner, float bottom, float width, bool jagged) {
    // The whole sheet belongs to the one Cape bone, so it swings as a piece.
    f.on(Bone::Cape);
    const vec3 top = f.at(Bone::Cape);
    const int strips = f.sides(3, 4, 6);
    // The hem is given as a height, not a length, so the cloth reaches the same level on tall and
    // short heroes. The bottom must lie below the Cape joint.
    const float span = top.y - bottom;
    for (int i = 0; i < strips; ++i) {
        // u runs from -1 to 1 across the back; four strips have their edges at -1, -0.5, 0, 0.5
        // and 1.
        const float u0 = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(strips);
        const float u1 = -1.0f + 2.0f * static_cast<float>(i + 1) / static_cast<float>(strips);
        const auto at = [&](float u, float v) {
            // The sheet widens from 0.75 of the width at the shoulders to 1.1 at a full-length
            // hem.
            const float w = width * (0.75f + 0.35f * v);
            // A slight bulge away from the back, more toward the hem.
            return top + vec3(u * w, -v * span, -0.04f - 0.1f * v - 0.04f * (1.0f - u * u));
        };
        // Neighbours must agree on the edge they share or the cloth would split. An even strip
        // runs from 1.0 to 0.82 and an odd one from 0.82 to 1.0, so strip 0 ends at 0.82, just
        // where strip 1 begins.
        const float hem0 = jagged ? (i % 2 ? 0.82f : 1.0f) : 1.0f;
        const float hem1 = jagged ? (i % 2 ? 1.0f : 0.82f) : 1.0f;
        const vec3 a = at(u0, 0.0f), b = at(u1, 0.0f), c = at(u1, hem1), d = at(u0, hem0);
        // Outer face looks back (-z): wound so its normal points away from the body.
        f.body.quad(outer, a, b, c, d);
        // The same corners in reverse order, facing the body, so that the lining can have its own
        // slot.
        f.body.quad(inner, b, a, d, c);
    }
}

// Each wing is an arm tube from root to elbow, finger tubes from the elbow to the tips, and skin
// between them. The skin is added in both windings so that it shows from either side.
void wings(Figure& f) {
    for (const bool right : {true, false}) {
        const Bone wing = right ? Bone::WingR : Bone::WingL;
        const float s = right ? -1.0f : 1.0f;
        const vec3 root = f.at(wing);
        f.on(wing);
        // Three finger bones fanning out; membranes between them.
        const vec3 tips[] = {
            {s * 0.95f, 0.35f, -0.35f}, {s * 1.05f, -0.15f, -0.4f}, {s * 0.7f, -0.6f, -0.3f}};
        const vec3 elbow = root + vec3(s * 0.35f, 0.2f, -0.15f);
        f.body.tube(Slot::Skin, root, elbow, 0.04f, 0.03f, f.sides(3, 4, 6));
        // Must not exceed the three tips listed above.
        const int fingers = f.sides(2, 3, 3);
        for (int i = 0; i < fingers; ++i)
            f.body.tube(Slot::Skin, elbow, root + tips[i], 0.025f, 0.01f, f.sides(3, 3, 4));
        for (int i = 0; i + 1 < fingers; ++i) {
            // Each gap is two triangles that meet along the line from the elbow to mid. On the
            // left wing the first gap's tips average to (1.0, 0.1, -0.375) from the root, and the
            // sag moves mid to (1.0, 0.13, -0.325).
            const vec3 a = elbow, c = root + tips[i], d = root + tips[i + 1];
            const vec3 mid =
                (c + d) * 0.5f + vec3(0, 0.03f, 0.05f);  // the membrane sags between fingers
            f.body.polygon(Slot::Hair,
                           right ? std::vector<vec3>{a, mid, c} : std::vector<vec3>{a, c, mid});
            f.body.polygon(Slot::Hair,
                           right ? std::vector<vec3>{a, c, mid} : std::vector<vec3>{a, mid, c});
            f.body.polygon(Slot::Hair,
                           right ? std::vector<vec3>{a, d, mid} : std::vector<vec3>{a, mid, d});
            f.body.polygon(Slot::Hair,
                           right ? std::vector<vec3>{a, mid, d} : std::vector<vec3>{a, d, mid});
        }
        // The membrane down to the flank.
        const vec3 last = root + tips[fingers - 1];
        // Starts from the last finger in use, not from a fixed one, so the skin still closes when
        // only two fingers are built.
        const vec3 flank = root + vec3(s * 0.12f, -0.55f, -0.05f);
        // No swap between right and left is needed, since both windings go into the same slot.
        f.body.polygon(Slot::Hair, {elbow, last, flank});
        f.body.polygon(Slot::Hair, {elbow, flank, last});
    }
}

// Covers the back from hips to neck in rows of spikes. The lower half of the rows follows the
// spine and the rest the chest, so the quills bend with the body; of three rows, one is on the
// spine.
void quills(Figure& f) {
    const int rows = f.sides(3, 4, 6);
    const int per_row = f.sides(4, 5, 7);
    for (int r = 0; r < rows; ++r) {
        const Bone bone = r < rows / 2 ? Bone::Spine : Bone::Chest;
        f.on(bone);
        // Runs from 0 in the lowest row to 1 in the top one. The division needs at least two rows,
        // and the smallest count here is three.
        const float v = static_cast<float>(r) / static_cast<float>(rows - 1);
        const float y =
            f.at(Bone::Hips).y + 0.02f + v * (f.at(Bone::Neck).y - f.at(Bone::Hips).y + 0.05f);
        for (int i = 0; i < per_row; ++i) {
            // Angle 0 points straight back, and the range stays within 1.3 to either side, so no
            // quill grows from the front. Odd rows shift by half a step to fill the gaps of the
            // row below: with five quills an even row starts at -1.3, an odd one at -1.04.
            const float a = -1.3f + 2.6f *
                                        (static_cast<float>(i) + 0.5f * static_cast<float>(r % 2)) /
                                        static_cast<float>(per_row);
            const vec3 base(std::sin(a) * 0.2f, y, -std::cos(a) * 0.16f);
            const vec3 tip =
                base + vec3(std::sin(a) * 0.16f, 0.1f + 0.06f * v, -std::cos(a) * 0.22f - 0.08f);
            f.body.spike(i % 3 == 0 ? Slot::Second : Slot::Hair, base, tip, 0.03f, 3);
        }
    }
}

// The pole is on the Cape bone like the cloth, so both sway together. Its foot is set from the
// cape and its top from the crown, so the flag clears the head at any height.
void banner(Figure& f) {
    f.on(Bone::Cape);
    const vec3 back = f.at(Bone::Cape) + vec3(0.08f, -0.35f, -0.06f);
    const vec3 top = f.crown() + vec3(0.1f, 0.1f, -0.2f);
    f.body.tube(Slot::Dark, back, top, 0.015f, 0.015f, f.sides(3, 4, 4));
    const vec3 a = top + vec3(0, -0.04f, 0), b = top + vec3(0.32f, -0.06f, 0),
               c = top + vec3(0.26f, -0.3f, 0), d = top + vec3(0, -0.36f, 0);
    f.body.quad(Slot::Main, a, d, c, b);
    // The same four corners the other way round, giving the flag a second colour on its back.
    f.body.quad(Slot::Second, a, b, c, d);
    // A shorter, narrower cape than the plain one, hung beside the pole.
    mantle(f, Slot::Main, Slot::Second, 0.45f, 0.2f, false);
}

void tail(Figure& f) {
    f.on(Bone::Tail);
    // A copy of the joint's position, which the Wyvern case moves along as the tail grows.
    vec3 p = f.at(Bone::Tail);
    switch (f.look.body) {
        case Body::Bear:
            f.body.ball(Slot::Hair, p + vec3(0, 0.0f, -0.08f), vec3(0.07f), 2, 5);
            return;
        case Body::Wyvern: {
            float r = 0.09f;
            const int n = f.sides(3, 4, 6);
            for (int i = 0; i < n; ++i) {
                // The drop is taken from the height still left, so the tail flattens out and stays
                // above the ground. With four pieces each keeps 0.775 of the height, and a tail
                // starting at 1.0 ends near 0.36. The sine is zero for the first piece, which
                // leaves the body straight, and then sways the rest.
                const vec3 step(0.04f * std::sin(1.3f * i), -p.y / static_cast<float>(n) * 0.9f,
                                -0.22f);
                f.body.tube(Slot::Skin, p, p + step, r, r * 0.72f, f.sides(3, 4, 6), i == 0);
                p += step;
                // The next piece starts with the radius at which this one ended, so there is no
                // step at the joint.
                r *= 0.72f;
            }
            // By now p is the end of the last piece.
            f.body.spike(Slot::Hair, p, p + vec3(0, 0.02f, -0.2f), 0.07f, 3);  // the barb
            return;
        }
        default: {
            // A thin tail with a tuft.
            const vec3 mid = p + vec3(0, -0.3f, -0.25f), end = p + vec3(0.05f, -0.25f, -0.5f);
            f.body.tube(Slot::Skin, p, mid, 0.025f, 0.02f, f.sides(3, 3, 4));
            f.body.tube(Slot::Skin, mid, end, 0.02f, 0.015f, f.sides(3, 3, 4));
            f.body.ball(Slot::Hair, end, vec3(0.05f, 0.05f, 0.07f), 2, 4);
            return;
        }
    }
}

}  // namespace

// Adds the shoulder gear, one kind of back gear and an optional tail. Each builder chooses its own
// bones, so none relies on what the one before left selected.
void build_gear(Figure& f) {
    shoulders(f);
    switch (f.look.back) {
        case Back::None:
            break;
        case Back::Cape:
            mantle(f, Slot::Main, Slot::Second, 0.12f, 0.24f, false);
            break;
        case Back::Tatters:
            // Only the points of the torn hem reach 0.1. With the joint at 1.5 the notches stop at
            // about 0.35.
            mantle(f, Slot::Main, Slot::Dark, 0.1f, 0.24f, true);
            break;
        case Back::Wings:
            wings(f);
            break;
        case Back::Quills:
            quills(f);
            break;
        case Back::Banner:
            banner(f);
            break;
    }
    // The look's flag decides whether there is a tail, while the body type only picks its shape.
    if (f.look.tail) tail(f);
}
