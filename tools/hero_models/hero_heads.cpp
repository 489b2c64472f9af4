// Heads: the skull and jaw every figure has, its eyes, and the hair, helmet, hood, mask,
// horns or muzzle that make the hero's own.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "hero_parts.h"

namespace {

using glm::vec3;

// Gives both axes the same radius, for frustums with a round cross-section. Flattened ones, such
// as the hood's collar, pass two different values instead.
glm::vec2 vec2r(float r) {
    return {r, r};
}

// The measurements shared by the helpers below. Nearly every offset and size in build_head is a
// multiple of r, so features keep their proportions when a body type has a larger or smaller head.
struct HeadFrame {
    vec3 c;   // centre of the head
    float r;  // radius
    // Tessellation of the large balls and domes, chosen once from the detail tier. Small extras
    // pass their own literal counts.
    int rings, segs;
};

// spread, up and depth are fractions of the head radius, while size is a length tuned for a radius
// of 0.13 and rescaled: at radius 0.26 the default width 0.05 becomes 0.1. The skull's stretch and
// any helmet are not taken into account, so callers pass a depth that suits the surface the eyes
// sit on. The geometry goes to the ink builder, not the body.
void eyes(Figure& f, const HeadFrame& h, Slot slot, float spread = 0.42f, float up = 0.12f,
          float depth = 0.9f, vec3 size = {0.05f, 0.035f, 0.03f}) {
    // Selects the head bone itself, because several callers have just been adding parts to the
    // jaw.
    f.on(Bone::Head);
    for (const float s : {-1.0f, 1.0f})
        f.ink.box(slot, h.c + vec3(s * spread * h.r, up * h.r, depth * h.r), size * (h.r / 0.13f));
}

// stretch scales the radius per axis and is not stored in the frame. Parts placed afterwards still
// measure from the plain radius, so a case that stretches the skull must allow for it in its own
// numbers.
void skull(Figure& f, const HeadFrame& h, Slot slot, vec3 stretch = vec3(1.0f)) {
    f.on(Bone::Head);
    f.body.ball(slot, h.c, vec3(h.r) * stretch, h.rings, h.segs);
}

// Placed from the jaw bone rather than the head centre, so the head frame plays no part. size is
// in figure units, and callers pass multiples of r. The jaw bone stays selected on return, which
// is why most cases call f.on(Bone::Head) before adding anything else to the head.
void jaw(Figure& f, const HeadFrame&, Slot slot, vec3 size, float forward = 0.0f) {
    f.on(Bone::Jaw);
    const vec3 j = f.at(Bone::Jaw);
    // Drops the box by 0.6 of its height and sets it back by 0.3 of its depth, then adds forward.
    // The bear passes a depth of 0.8r and forward 0.4r, giving -0.24r + 0.4r, or 0.16r in front of
    // the joint.
    f.body.box(slot, j + vec3(0, -size.y * 0.6f, -size.z * 0.3f + forward), size);
}

// length is how far the tip reaches sideways from the root and up is how far it rises, both in
// figure units. With up at zero the ear points straight out, apart from a slight backward lean.
void ears(Figure& f, const HeadFrame& h, Slot slot, float length, float up) {
    f.on(Bone::Head);
    for (const float s : {-1.0f, 1.0f}) {
        // 0.85 of the radius puts the root inside an unstretched skull, so no gap shows at the
        // base. The backward offsets here and at the tip are fixed lengths that do not scale with
        // the head.
        const vec3 base = h.c + vec3(s * h.r * 0.85f, 0.05f * h.r, -0.05f);
        f.body.spike(slot, base, base + vec3(s * length, up, -0.05f), h.r * 0.28f, 3);
    }
}

// A horn of a few segments bending from `dir` toward `bend`.
void horn(Figure& f, Slot slot, vec3 base, vec3 dir, vec3 bend, float radius, int segments) {
    // dir and bend are whole steps, not unit directions, so their lengths set the size of the horn
    // and more segments make it longer. Three segments use t = 0, 1/3 and 2/3, which adds up to
    // twice dir plus once bend.
    vec3 p = base;
    float r = radius;
    for (int i = 0; i < segments; ++i) {
        // Dividing by segments rather than segments - 1 means t never reaches 1: the last step
        // leans toward bend without matching it, and a single segment does not divide by zero.
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const vec3 step = dir * (1.0f - t) + bend * t;
        // Each segment starts at the radius where the previous one ended, so the surface has no
        // steps. The last closes to a point: with three segments the radii run r, 0.7r, 0.49r, 0.
        const float r1 = i + 1 == segments ? 0.0f : r * 0.7f;
        f.body.tube(slot, p, p + step, r, r1, f.sides(3, 4, 6));
        p += step;
        r = r1;
    }
}

// A tapering band with a rounded cap. Both use grow * 0.9 where they meet, so the two factors must
// change together. The default gives a cap 1.18 * 0.9 = 1.062 radii wide, just outside a plain
// skull; a grow below about 1.11 would let the skull show through. The head bone stays selected on
// return.
void helm_dome(Figure& f, const HeadFrame& h, Slot slot, float grow = 1.18f) {
    f.on(Bone::Head);
    f.body.frustum(slot, h.c + vec3(0, -0.2f * h.r, -0.02f), vec2r(h.r * grow),
                   vec2r(h.r * grow * 0.9f), h.r * 0.75f, h.segs);
    f.body.ball(slot, h.c + vec3(0, 0.5f * h.r, -0.02f),
                vec3(h.r * grow * 0.9f, h.r * 0.75f, h.r * grow * 0.9f), 2, h.segs);
}

}  // namespace

// Adds one head to the figure's body and ink builders, chosen by the look. The selected bone and
// the body's placement both persist between calls, so the order of steps inside a case matters.
// There is no default: a new Head value needs its own case, or the figure gets no head geometry.
void build_head(Figure& f) {
    // sides takes one count per detail tier, from low to high.
    HeadFrame h{f.head_centre(), f.shape.head, f.sides(3, 4, 6), f.sides(5, 7, 10)};
    const float r = h.r;
    auto& b = f.body;
    switch (f.look.head) {
        // The skull is slightly flattened, so the eyes sit a little shallower than the default
        // depth.
        case Head::Bald:
            skull(f, h, Slot::Skin, {1.0f, 0.95f, 1.0f});
            jaw(f, h, Slot::Skin, {r * 1.3f, r * 0.45f, r * 0.8f});
            ears(f, h, Slot::Skin, r * 0.25f, 0.0f);
            eyes(f, h, Slot::Dark, 0.38f, 0.1f, 0.88f);
            // The lowest tier leaves out the stitches.
            if (f.detail() > 0) {
                // Stitches across the scalp.
                f.on(Bone::Head);
                // Steps from right to left and from front to back: x runs 0.3r, 0.1r, -0.1r, -0.3r
                // while z runs 0.2r, 0.1r, 0, -0.1r, which gives a slanting seam.
                for (int i = 0; i < 4; ++i)
                    f.ink.box(
                        Slot::Accent,
                        h.c + vec3(0.3f * r - 0.2f * r * i, 0.93f * r, 0.2f * r - 0.1f * r * i),
                        {0.012f, 0.01f, 0.06f});
            }
            break;
        case Head::HornedHelm:
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Hair, {r * 1.2f, r * 0.5f, r * 0.8f});  // a beard
            helm_dome(f, h, Slot::Metal);
            // Needs no f.on here, since helm_dome has already switched from the jaw back to the
            // head.
            b.box(Slot::Metal, h.c + vec3(0, 0.0f, 1.1f * r),
                  {r * 0.2f, r * 0.9f, r * 0.15f});  // nose guard
            // The first step goes mostly outward and the bend mostly upward. With three segments
            // the tip rises 2 * 0.3r + 1.2r = 1.8r above the root, and the root at 1.0r lies
            // within the helm's 1.18r band.
            for (const float s : {-1.0f, 1.0f})
                horn(f, Slot::Hair, h.c + vec3(s * r * 1.0f, 0.4f * r, 0),
                     vec3(s * r * 0.9f, r * 0.3f, 0.05f), vec3(s * 0.05f, r * 1.2f, 0.1f),
                     r * 0.28f, f.sides(2, 3, 3));
            eyes(f, h, Slot::Glow, 0.38f, 0.05f, 1.0f);
            break;
        // The two helmets differ only in the slab on top; skull, jaw, dome, visor and eyes are
        // shared.
        case Head::CrestHelm:
        case Head::PlumeHelm: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Metal, {r * 1.3f, r * 0.5f, r * 0.9f});
            helm_dome(f, h, Slot::Metal, 1.2f);
            f.on(Bone::Head);
            f.ink.box(Slot::Dark, h.c + vec3(0, 0.05f * r, 1.17f * r),
                      {r * 1.2f, r * 0.16f, 0.02f});  // the visor slit
            const bool plume = f.look.head == Head::PlumeHelm;
            // The rotation applies first, then the move to the top of the helm. A quarter turn
            // about y maps the outline's +x to the figure's +z, so positive x in the slabs below
            // means toward the face, negative x toward the back, and the slab's thickness runs
            // across the head.
            b.set_placement(glm::translate(glm::mat4(1.0f), h.c + vec3(0, r * 1.05f, 0)) *
                            glm::rotate(glm::mat4(1.0f), -1.5708f, vec3(0, 1, 0)));
            if (plume) {
                // The plume hangs well down the back: its corner at {-1.9r, -0.6r} ends up 1.9r
                // behind the head centre and 1.05r - 0.6r = 0.45r above it.
                b.slab(Slot::Second,
                       {{r * 0.9f, 0},
                        {r * 0.4f, r * 0.9f},
                        {-r * 0.6f, r * 1.0f},
                        {-r * 1.9f, -r * 0.6f},
                        {-r * 1.1f, -r * 0.4f},
                        {-r * 0.6f, 0}},
                       r * 0.3f);
            } else {
                // The crest stays close to the dome, rising 0.7r at most and never dipping below
                // its mounting height.
                b.slab(
                    Slot::Accent,
                    {{r * 1.0f, 0}, {r * 0.6f, r * 0.7f}, {-r * 0.9f, r * 0.55f}, {-r * 1.2f, 0}},
                    r * 0.18f);
            }
            // Ends the crest's placement so that later body parts are again positioned in figure
            // space.
            b.clear_placement();
            eyes(f, h, Slot::Glow, 0.3f, 0.05f, 1.15f, {0.035f, 0.02f, 0.02f});
            break;
        }
        case Head::Hood: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 1.0f, r * 0.4f, r * 0.7f});
            f.on(Bone::Head);
            // Setting the hood back is what leaves the face open. Its front reaches -0.45r + 1.2r
            // = 0.75r, short of the skull's 1.0r, while the top still clears the skull at 0.15r +
            // 1.3r = 1.45r. Enlarging the hood without moving it back would swallow the face.
            const vec3 hc = h.c + vec3(0, 0.15f * r, -0.45f * r);
            b.ball(Slot::Main, hc, vec3(r * 1.3f, r * 1.3f, r * 1.2f), h.rings, h.segs);
            // The drooping point starts inside the back of the hood and ends 0.45r + 2.3r = 2.75r
            // behind the head centre.
            b.spike(Slot::Main, hc + vec3(0, 0.4f * r, -0.9f * r),
                    hc + vec3(0, -0.1f * r, -2.3f * r), r * 0.5f, f.sides(3, 4, 6));
            // The opening's rim.
            b.frustum(Slot::Second, h.c + vec3(0, -1.0f * r, 0.1f * r), {r * 1.05f, r * 0.75f},
                      {r * 1.0f, r * 0.7f}, r * 0.25f, h.segs);  // the collar
            // id is a plain C string, so one side has to be a std::string for the text to be
            // compared instead of the pointers.
            if (f.look.id == std::string("drow_ranger")) {
                for (const float s : {-1.0f, 1.0f})  // white hair falling from under the hood
                    b.box(Slot::Hair, h.c + vec3(s * r * 0.75f, -0.9f * r, 0.45f * r),
                          {r * 0.3f, r * 1.2f, r * 0.3f});
            } else {
                b.box(Slot::Hair, h.c + vec3(0, 0.55f * r, 0.8f * r),
                      {r * 1.3f, r * 0.3f, r * 0.3f});  // a fringe
            }
            eyes(f, h, Slot::Dark, 0.38f, 0.1f, 0.9f);
            break;
        }
        // The carved face brings its own glowing eyes, so this case does not call eyes().
        case Head::Mask: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 1.0f, r * 0.4f, r * 0.7f});
            f.on(Bone::Head);
            // A tall carved mask over the whole face, crowned with a fan of spines.
            b.box(Slot::Second, h.c + vec3(0, -0.05f * r, 1.0f * r),
                  {r * 1.7f, r * 2.2f, r * 0.35f});
            b.box(Slot::Accent, h.c + vec3(0, -0.6f * r, 1.2f * r),
                  {r * 1.2f, r * 0.35f, r * 0.12f});
            // The eyes sit at 1.18r, ahead of the mask's centre at 1.0r, so that the plate does
            // not hide them.
            f.ink.box(Slot::Glow, h.c + vec3(-0.4f * r, 0.25f * r, 1.18f * r),
                      {r * 0.45f, r * 0.2f, 0.02f});
            f.ink.box(Slot::Glow, h.c + vec3(0.4f * r, 0.25f * r, 1.18f * r),
                      {r * 0.45f, r * 0.2f, 0.02f});
            // Spreads the spines evenly over -0.8 to 0.8 radians, both ends included, hence the
            // division by count - 1. Three spines get -0.8, 0 and 0.8. The count must stay above
            // one, or this divides by zero.
            for (int i = 0; i < f.sides(3, 5, 5); ++i) {
                const float a =
                    -0.8f + 1.6f * static_cast<float>(i) / static_cast<float>(f.sides(3, 5, 5) - 1);
                // The tip repeats the sideways offset of the base, so the spines fan out: at 0.8
                // radians the base is about 0.5r from the middle and the tip about 1.0r.
                const vec3 base = h.c + vec3(std::sin(a) * r * 0.7f, 1.0f * r, 0.9f * r);
                b.spike(Slot::Accent, base, base + vec3(std::sin(a) * r * 0.7f, r * 1.1f, 0.1f * r),
                        r * 0.14f, 3);
            }
            b.ball(Slot::Hair, h.c + vec3(0, 0.9f * r, -0.5f * r), vec3(r * 0.5f), 2,
                   5);  // the topknot
            break;
        }
        case Head::Topknot: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 1.0f, r * 0.4f, r * 0.7f});
            f.on(Bone::Head);
            // The cap sits slightly back, its front at -0.12r + 1.05r = 0.93r, so hair covers the
            // crown while the face stays in front of it.
            b.ball(Slot::Hair, h.c + vec3(0, 0.25f * r, -0.12f * r),
                   vec3(r * 1.08f, r * 0.9f, r * 1.05f), 2, h.segs);
            b.ball(Slot::Hair, h.c + vec3(0, 1.15f * r, -0.3f * r), vec3(r * 0.4f), 2, 5);
            b.spike(Slot::Hair, h.c + vec3(0, 1.2f * r, -0.5f * r),
                    h.c + vec3(0, -0.6f * r, -2.6f * r), r * 0.3f, f.sides(3, 4, 4));
            // Stands in for the eyes, so this case has no eyes() call.
            f.ink.box(Slot::Dark, h.c + vec3(0, 0.1f * r, 0.85f * r),
                      {r * 2.1f, r * 0.3f, r * 0.5f});  // the blindfold
            break;
        }
        case Head::Mohawk: {
            skull(f, h, Slot::Skin, {0.95f, 1.0f, 1.0f});
            jaw(f, h, Slot::Skin, {r * 1.1f, r * 0.45f, r * 0.75f});
            ears(f, h, Slot::Skin, r * 0.2f, 0.0f);
            // The same quarter turn as for the helmet crests: outline x runs from back to front.
            // The mount at 0.8r lies below the crown at 1.0r, so the base of the hair is sunk into
            // the skull.
            b.set_placement(glm::translate(glm::mat4(1.0f), h.c + vec3(0, r * 0.8f, 0)) *
                            glm::rotate(glm::mat4(1.0f), -1.5708f, vec3(0, 1, 0)));
            // The highest corner stands 0.8r + 1.5r = 2.3r above the head centre. The last corner
            // dips below the mount to follow the back of the skull down.
            b.slab(Slot::Hair,
                   {{r * 1.0f, 0},
                    {r * 0.7f, r * 1.1f},
                    {-r * 0.2f, r * 1.5f},
                    {-r * 1.3f, r * 0.9f},
                    {-r * 1.1f, -r * 0.2f}},
                   r * 0.35f);
            b.clear_placement();
            eyes(f, h, Slot::Glow, 0.38f, 0.1f, 0.9f);
            if (f.detail() > 0) {  // war paint
                // eyes() has already selected the head; choosing it again keeps the paint
                // independent of the call before it.
                f.on(Bone::Head);
                f.ink.box(Slot::Accent, h.c + vec3(0, -0.2f * r, 0.97f * r),
                          {r * 1.4f, r * 0.12f, 0.02f});
            }
            break;
        }
        case Head::Ponytail: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 1.0f, r * 0.4f, r * 0.7f});
            f.on(Bone::Head);
            b.ball(Slot::Hair, h.c + vec3(0, 0.25f * r, -0.15f * r),
                   vec3(r * 1.12f, r * 0.95f, r * 1.1f), 2, h.segs);
            b.box(Slot::Hair, h.c + vec3(0, 0.7f * r, 0.75f * r), {r * 1.6f, r * 0.35f, r * 0.4f});
            // A long tail of hair streaming back and down in three bends.
            vec3 p = h.c + vec3(0, 0.7f * r, -0.95f * r);
            // Radius at the start of the tail. It shrinks by 0.7 per bend, and each tube begins
            // with the end point and radius of the one before, so the joints match: 0.5r, 0.35r,
            // 0.245r.
            float w = r * 0.5f;
            const vec3 steps[] = {
                {0, 0.1f * r, -1.4f * r}, {0, -1.6f * r, -1.1f * r}, {0, -2.2f * r, -0.3f * r}};
            // The count must not exceed the three entries in steps. The lowest tier draws two, so
            // its tail stops 0.8r below the head centre instead of 3.0r.
            for (int i = 0; i < f.sides(2, 3, 3); ++i) {
                b.tube(Slot::Hair, p, p + steps[i], w, w * 0.7f, f.sides(3, 4, 6));
                p += steps[i];
                w *= 0.7f;
            }
            eyes(f, h, Slot::Dark, 0.38f, 0.1f, 0.9f);
            break;
        }
        case Head::FlameHair: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 1.0f, r * 0.4f, r * 0.7f});
            f.on(Bone::Head);
            b.ball(Slot::Hair, h.c + vec3(0, 0.3f * r, -0.15f * r),
                   vec3(r * 1.12f, r * 0.95f, r * 1.1f), 2, h.segs);
            // Must stay above one, because the angle below divides by n - 1.
            const int n = f.sides(5, 7, 9);
            for (int i = 0; i < n; ++i) {
                // Sweeps from -1.4 to 1.4 radians, from one side of the head over to the other,
                // with both ends included.
                const float a = -1.4f + 2.8f * static_cast<float>(i) / static_cast<float>(n - 1);
                const vec3 base =
                    h.c + vec3(std::sin(a) * r * 0.8f, 0.7f * r, -std::cos(a) * r * 0.3f);
                // Flames are tallest in the middle and shorter at the sides: 1.6r at angle 0, and
                // 1.6r - 0.7r = 0.9r at 1.4 radians. Odd ones go to the ink builder in the glow
                // colour and even ones to the body as hair, so the two alternate.
                const vec3 tip =
                    base + vec3(std::sin(a) * r * 0.9f, r * (1.6f - 0.5f * std::abs(a)), -r * 0.9f);
                (i % 2 ? f.ink : b).spike(i % 2 ? Slot::Glow : Slot::Hair, base, tip, r * 0.32f, 4);
            }
            eyes(f, h, Slot::Dark, 0.38f, 0.1f, 0.9f);
            break;
        }
        case Head::Skull: {
            skull(f, h, Slot::Skin, {0.9f, 1.05f, 0.95f});
            jaw(f, h, Slot::Skin, {r * 0.9f, r * 0.35f, r * 0.7f});
            eyes(f, h, Slot::Glow, 0.36f, 0.08f, 0.85f, {0.06f, 0.05f, 0.03f});
            f.on(Bone::Head);
            // A crown of ice spikes.
            const int n = f.sides(5, 7, 9);
            for (int i = 0; i < n; ++i) {
                // Divides by n, not n - 1, because this is a closed ring: angle 0 and a full turn
                // are the same place, and the last spike would land on the first.
                const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(n);
                const vec3 base =
                    h.c + vec3(std::sin(a) * r * 0.8f, 0.65f * r, std::cos(a) * r * 0.8f);
                // Even spikes are the tall ones. Index 0 has angle 0, so a tall spike always
                // stands over the forehead. The counts are odd, so the last spike is tall too and
                // the ring has one pair of tall neighbours.
                const float tall = (i % 2 ? 1.0f : 1.7f) * r;
                b.spike(Slot::Metal, base,
                        base + vec3(std::sin(a) * r * 0.25f, tall, std::cos(a) * r * 0.25f),
                        r * 0.2f, 3);
            }
            break;
        }
        case Head::Dome: {
            // A tall featureless dome: a face plate where eyes would be.
            skull(f, h, Slot::Skin, {1.0f, 1.5f, 1.15f});
            b.ball(Slot::Metal, h.c + vec3(0, -0.1f * r, 0.65f * r),
                   vec3(r * 0.8f, r * 0.7f, r * 0.5f), 2, h.segs);
            jaw(f, h, Slot::Metal, {r * 0.9f, r * 0.4f, r * 0.7f});
            // Moves off the jaw bone, so the tendrils belong to the head and do not follow the
            // jaw.
            f.on(Bone::Head);
            for (const float s : {-1.0f, 1.0f}) {
                const vec3 base = h.c + vec3(s * 0.5f * r, -0.6f * r, 0.7f * r);
                b.spike(Slot::Skin, base, base + vec3(s * 0.2f * r, -1.4f * r, 0.3f * r), r * 0.18f,
                        3);  // tendrils
            }
            // One glowing bar replaces the pair from eyes().
            f.ink.box(Slot::Glow, h.c + vec3(0, 0.05f * r, 1.1f * r), {r * 0.9f, r * 0.12f, 0.02f});
            break;
        }
        case Head::Sage: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 1.0f, r * 0.4f, r * 0.7f});
            f.on(Bone::Head);
            for (const float s : {-1.0f, 1.0f})  // wild white hair above the ears
                b.ball(Slot::Hair, h.c + vec3(s * r * 0.95f, 0.2f * r, -0.2f * r),
                       vec3(r * 0.55f, r * 0.6f, r * 0.7f), 2, 5);
            b.ball(Slot::Hair, h.c + vec3(0, 0.1f * r, -0.8f * r),
                   vec3(r * 0.8f, r * 0.8f, r * 0.5f), 2, 5);
            b.box(Slot::Hair, h.c + vec3(0, 0.45f * r, 0.9f * r),
                  {r * 1.4f, r * 0.2f, r * 0.25f});  // brows
            // The beard is both anchored at the jaw and assigned to it, so that it follows the
            // mouth. eyes() switches back to the head afterwards.
            f.on(Bone::Jaw);
            b.spike(Slot::Hair, f.at(Bone::Jaw) + vec3(0, -0.1f * r, 0.1f * r),
                    f.at(Bone::Jaw) + vec3(0, -2.8f * r, 0.6f * r), r * 0.75f,
                    f.sides(4, 6, 8));  // the long beard
            eyes(f, h, Slot::Glow, 0.38f, 0.15f, 0.92f);
            break;
        }
        case Head::Bear: {
            skull(f, h, Slot::Skin, {1.1f, 1.0f, 1.05f});
            f.on(Bone::Head);
            b.box(Slot::Second, h.c + vec3(0, -0.2f * r, 1.05f * r),
                  {r * 0.9f, r * 0.7f, r * 0.9f});  // the muzzle
            f.ink.box(Slot::Dark, h.c + vec3(0, 0.05f * r, 1.5f * r),
                      {r * 0.4f, r * 0.25f, r * 0.1f});  // nose
            // Round ears made of flattened balls; ears() would give pointed ones.
            for (const float s : {-1.0f, 1.0f})
                b.ball(Slot::Skin, h.c + vec3(s * r * 0.7f, 0.85f * r, -0.1f * r),
                       vec3(r * 0.32f, r * 0.32f, r * 0.18f), 2, 5);
            // Pushed forward by 0.4r so that the lower jaw lies under the muzzle instead of under
            // the skull.
            jaw(f, h, Slot::Second, {r * 0.8f, r * 0.3f, r * 0.8f}, r * 0.4f);
            // Raised and set wide apart to clear the muzzle, which fills the middle of the face.
            eyes(f, h, Slot::Glow, 0.45f, 0.35f, 0.85f, {0.04f, 0.03f, 0.03f});
            break;
        }
        case Head::Reptile: {
            // A long snouted head with swept horns and a frill.
            skull(f, h, Slot::Skin, {0.9f, 0.85f, 1.5f});
            f.on(Bone::Head);
            b.box(Slot::Skin, h.c + vec3(0, -0.05f * r, 1.5f * r), {r * 0.9f, r * 0.65f, r * 1.2f});
            for (const float s : {-1.0f, 1.0f}) {
                // The horns climb at first, then level out backward. With two segments the total
                // is 1.5 * dir + 0.5 * bend, which is 0.85r up and 1.8r back.
                horn(f, Slot::Hair, h.c + vec3(s * r * 0.5f, 0.6f * r, -0.6f * r),
                     vec3(s * r * 0.3f, r * 0.5f, -r * 0.9f), vec3(s * 0.02f, r * 0.2f, -r * 0.9f),
                     r * 0.25f, f.sides(2, 2, 3));
                // A frill behind the jaw, facing forward.
                b.set_placement(glm::translate(glm::mat4(1.0f), h.c + vec3(0, 0.0f, -0.3f * r)));
                // The outlines are written out for each side because mirroring x alone would
                // reverse the order of the corners. The right side swaps its last two, so both run
                // the same way round.
                if (s < 0.0f) {
                    b.slab(Slot::Hair,
                           {{-r * 0.7f, 0}, {-r * 1.3f, -r * 0.4f}, {-r * 1.5f, r * 0.6f}}, 0.02f);
                } else {
                    b.slab(Slot::Hair, {{r * 0.7f, 0}, {r * 1.5f, r * 0.6f}, {r * 1.3f, -r * 0.4f}},
                           0.02f);
                }
                // Has to happen inside the loop: the next pass's horn, and the jaw after it, give
                // their positions in figure space.
                b.clear_placement();
            }
            jaw(f, h, Slot::Second, {r * 0.8f, r * 0.25f, r * 1.2f}, r * 0.5f);
            eyes(f, h, Slot::Glow, 0.55f, 0.3f, 0.9f, {0.04f, 0.03f, 0.04f});
            break;
        }
        case Head::Snout: {
            skull(f, h, Slot::Skin, {1.0f, 0.95f, 1.0f});
            f.on(Bone::Head);
            b.spike(Slot::Second, h.c + vec3(0, -0.15f * r, 0.6f * r),
                    h.c + vec3(0, -0.3f * r, 1.9f * r), r * 0.55f, f.sides(4, 6, 8));
            // Centred at 1.85r, just short of the snout's tip at 1.9r, with a radius of 0.16r, so
            // the nose swallows the sharp point.
            f.ink.ball(Slot::Dark, h.c + vec3(0, -0.3f * r, 1.85f * r), vec3(r * 0.16f), 2, 4);
            b.ball(Slot::Hair, h.c + vec3(0, 0.35f * r, -0.35f * r),
                   vec3(r * 1.05f, r * 0.85f, r * 1.0f), 2, h.segs);
            ears(f, h, Slot::Skin, r * 0.2f, r * 0.25f);
            jaw(f, h, Slot::Second, {r * 0.6f, r * 0.25f, r * 0.6f}, r * 0.2f);
            eyes(f, h, Slot::Dark, 0.42f, 0.2f, 0.85f, {0.04f, 0.04f, 0.03f});
            break;
        }
        case Head::ImpHelm: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 1.1f, r * 0.45f, r * 0.8f});
            // From a root at 0.85r these ears reach 1.85r to the side, well past the helmet's brim
            // at 1.3r.
            ears(f, h, Slot::Skin, r * 1.0f, r * 0.35f);
            f.on(Bone::Head);
            b.frustum(Slot::Metal, h.c + vec3(0, 0.15f * r, -0.05f), vec2r(r * 1.15f),
                      vec2r(r * 0.3f), r * 1.1f, h.segs);
            b.frustum(Slot::Metal, h.c + vec3(0, 0.1f * r, -0.05f), vec2r(r * 1.3f),
                      vec2r(r * 1.3f), r * 0.12f, h.segs);
            // Kept at the height of the head centre, below the brim at 0.1r.
            eyes(f, h, Slot::Glow, 0.4f, 0.0f, 0.9f);
            break;
        }
        case Head::FiendHorns: {
            skull(f, h, Slot::Skin, {0.9f, 1.0f, 1.05f});
            jaw(f, h, Slot::Skin, {r * 1.0f, r * 0.45f, r * 0.9f}, r * 0.15f);
            for (const float s : {-1.0f, 1.0f})
                horn(f, Slot::Metal, h.c + vec3(s * r * 0.6f, 0.6f * r, -0.1f * r),
                     vec3(s * r * 0.7f, r * 1.1f, -r * 0.2f),
                     vec3(s * r * 0.1f, r * 0.9f, -r * 0.9f), r * 0.3f, f.sides(2, 3, 4));
            eyes(f, h, Slot::Glow, 0.4f, 0.1f, 0.9f, {0.06f, 0.025f, 0.03f});
            if (f.detail() > 0) {
                // eyes() left the head selected, so the jaw is chosen again for the spikes that
                // hang from it.
                f.on(Bone::Jaw);
                for (const float s : {-1.0f, 1.0f}) {
                    const vec3 base = f.at(Bone::Jaw) + vec3(s * r * 0.4f, -0.3f * r, 0.2f * r);
                    b.spike(Slot::Metal, base, base + vec3(s * 0.1f * r, -0.8f * r, 0.2f * r),
                            r * 0.12f, 3);
                }
            }
            break;
        }
        case Head::Tusked: {
            skull(f, h, Slot::Skin, {1.0f, 0.95f, 1.05f});
            jaw(f, h, Slot::Skin, {r * 1.3f, r * 0.5f, r * 0.9f}, r * 0.15f);
            f.on(Bone::Head);
            // The mane's front stops at -0.55r + 1.2r = 0.65r, which leaves the face clear
            // although the ball is larger than the skull.
            b.ball(Slot::Hair, h.c + vec3(0, 0.45f * r, -0.55f * r),
                   vec3(r * 1.3f, r * 1.3f, r * 1.2f), 2, h.segs);  // the mane
            b.box(Slot::Skin, h.c + vec3(0, 0.35f * r, 0.85f * r),
                  {r * 1.5f, r * 0.25f, r * 0.35f});  // heavy brow
            // The tusks are rooted in the lower jaw and rise past the face, so they must move with
            // the jaw bone.
            f.on(Bone::Jaw);
            for (const float s : {-1.0f, 1.0f}) {
                const vec3 base = f.at(Bone::Jaw) + vec3(s * r * 0.45f, -0.1f * r, 0.3f * r);
                b.spike(Slot::Metal, base, base + vec3(s * 0.25f * r, r * 1.2f, 0.5f * r),
                        r * 0.16f, 4);
            }
            eyes(f, h, Slot::Glow, 0.4f, 0.1f, 0.95f);
            break;
        }
        case Head::Veil: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 0.9f, r * 0.35f, r * 0.7f});
            helm_dome(f, h, Slot::Main, 1.15f);
            b.set_placement(glm::translate(glm::mat4(1.0f), h.c + vec3(0, r * 1.0f, 0)) *
                            glm::rotate(glm::mat4(1.0f), -1.5708f, vec3(0, 1, 0)));
            b.slab(Slot::Accent,
                   {{r * 0.9f, 0}, {r * 0.3f, r * 1.6f}, {-r * 1.6f, r * 0.4f}, {-r * 1.0f, 0}},
                   r * 0.12f);  // the blade crest
            // Needed before the veil, whose corners are given in figure space; under the crest's
            // placement they would be turned and shifted.
            b.clear_placement();
            f.on(Bone::Head);
            // The veil hangs over the lower face.
            b.quad(Slot::Second, h.c + vec3(-0.9f * r, -1.5f * r, 1.05f * r),
                   h.c + vec3(0.9f * r, -1.5f * r, 1.05f * r), h.c + vec3(0.9f * r, 0.0f, 1.0f * r),
                   h.c + vec3(-0.9f * r, 0.0f, 1.0f * r));
            // Raised to 0.25r, above the veil's upper edge at the head centre.
            eyes(f, h, Slot::Glow, 0.35f, 0.25f, 0.95f);
            break;
        }
        case Head::Cowl: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 0.9f, r * 0.35f, r * 0.7f});
            f.on(Bone::Head);
            b.ball(Slot::Main, h.c + vec3(0, 0.2f * r, -0.2f * r),
                   vec3(r * 1.25f, r * 1.2f, r * 1.2f), h.rings, h.segs);
            b.spike(Slot::Main, h.c + vec3(0, 0.9f * r, -0.3f * r),
                    h.c + vec3(0, 2.0f * r, -1.4f * r), r * 0.55f, 4);
            // Drawn after the cowl but rooted in the skull: the tips reach 1.75r to the side,
            // beyond the cowl's 1.25r, so the ears seem to poke through the cloth.
            ears(f, h, Slot::Skin, r * 0.9f, r * 0.2f);
            b.box(Slot::Second, h.c + vec3(0, -0.5f * r, 0.75f * r),
                  {r * 1.5f, r * 0.7f, r * 0.4f});  // the scarf over the mouth
            // The cowl's front reaches -0.2r + 1.2r = 1.0r, so the eyes use the full radius as
            // depth instead of the default 0.9.
            eyes(f, h, Slot::Glow, 0.4f, 0.15f, 1.0f, {0.05f, 0.025f, 0.03f});
            break;
        }
        case Head::FinMask: {
            skull(f, h, Slot::Skin);
            jaw(f, h, Slot::Skin, {r * 1.0f, r * 0.4f, r * 0.8f});
            f.on(Bone::Head);
            // Unlike the hood, this ball is shifted forward. Its front lies at 0.1r + 1.05r =
            // 1.15r, so it covers the face, and the eyes are set deeper than the default to match.
            b.ball(Slot::Main, h.c + vec3(0, 0.15f * r, 0.1f * r),
                   vec3(r * 1.1f, r * 1.0f, r * 1.05f), 2, h.segs);
            for (const float s : {-1.0f, 1.0f}) {
                // Fins sweeping up and out from the temples.
                b.set_placement(
                    glm::translate(glm::mat4(1.0f), h.c + vec3(s * r * 0.9f, 0.2f * r, -0.1f * r)));
                // s mirrors the fin in x. The topmost corner ends 0.9r + 1.0r = 1.9r out and 0.2r
                // + 1.8r = 2.0r above the head centre.
                b.slab(Slot::Metal,
                       {{0, -r * 0.3f},
                        {s * r * 0.5f, -r * 0.1f},
                        {s * r * 1.0f, r * 1.8f},
                        {0, r * 0.5f}},
                       r * 0.12f);
                b.clear_placement();
            }
            eyes(f, h, Slot::Glow, 0.4f, 0.15f, 1.05f, {0.06f, 0.03f, 0.03f});
            break;
        }
    }
    // The gear and weapon builders go on using the same body builder, so no placement may be left
    // over from a head.
    b.clear_placement();
}
