// Bodies: proportions of each build and the torso, arms, hands, legs and robes around them.
#include <cmath>

#include "hero_parts.h"

namespace {

// How one build dresses its frame.
struct Frame {
    // The brace lists below fill these members by position, from here to `boots`. A new member
    // belongs after them with a default value, or the lists would put their values in the wrong
    // places.
    glm::vec2 pelvis, waist, chest;  // half widths (x, z) of the torso rings
    float arm_r, leg_r;              // limb radii at the shoulder and hip
    // `legs` also colours the pelvis ring and the whole robe. A robed build has no legs drawn, so
    // its `boots` and `leg_r` go unread.
    Slot torso, belly, arms, hands, legs, boots;
    bool robe = false;        // a robe to the ground instead of legs
    bool belly_ball = false;  // a round gut (brutes, bears, the hedgehog)
    // Lengthens the feet and, above the lowest detail, adds three claws to each.
    bool claws_feet = false;
    // Measured up from the ground, not down from the belt: raising the hips alone makes the skirt
    // longer and leaves its hem in place. Ignored when `robe` is set.
    float skirt = 0.0f;     // a skirt, tabard or hakama down to this height (0: none)
    // A skirt has no default hem, so a build that sets `skirt` must set this too. For robes x
    // alone decides whether the default is used, so both values are set together.
    glm::vec2 hem{0.0f};    // half widths of the skirt's or robe's hem (robes: 0 for the default)
    Slot skirt_slot = Slot::Second;
    // The default equals the factor at the lower end of the upper arm, so the arm runs through the
    // elbow without a step.
    float forearm = 0.85f;  // forearm radius against the upper arm's, at the elbow
    float wrist = 0.7f;     // and at the wrist
};

Frame dressed(glm::vec2 pelvis, glm::vec2 waist, glm::vec2 chest, float arm_r, float leg_r,
              Slot torso, Slot belly, Slot arms, Slot hands, Slot legs, Slot boots) {
    return {pelvis, waist, chest, arm_r, leg_r, torso, belly, arms, hands, legs, boots};
}

// The one source of a build's widths and slots. `build_body` draws from it and `proportions_of`
// places the shoulders by it, so a wider chest here also moves the arms out.
Frame frame_of(Body body) {
    switch (body) {
        case Body::Warrior:
            // A bare V of a chest on long legs.
            return dressed({0.17f, 0.12f}, {0.14f, 0.11f}, {0.3f, 0.16f}, 0.08f, 0.085f,
                           Slot::Skin, Slot::Main, Slot::Skin, Slot::Dark, Slot::Main,
                           Slot::Dark);
        case Body::Lithe:
            return dressed({0.16f, 0.12f}, {0.13f, 0.1f}, {0.21f, 0.13f}, 0.06f, 0.075f,
                           Slot::Main, Slot::Second, Slot::Skin, Slot::Skin, Slot::Main,
                           Slot::Dark);
        // Leaves `hem` at zero, which makes `robe` take its default of 0.36 by 0.3.
        case Body::Robed: {
            Frame f{{0.17f, 0.12f}, {0.14f, 0.11f}, {0.21f, 0.13f}, 0.062f,
                    0.07f,          Slot::Main,     Slot::Second,   Slot::Main,
                    Slot::Skin,     Slot::Main,     Slot::Dark};
            f.robe = true;
            return f;
        }
        // The gut is drawn from the waist: 0.3 gives a ball 0.315 wide to each side, almost the
        // chest's 0.33. In depth it reaches 0.273 and sits 0.065 forward, so it leads the chest,
        // which is 0.22 deep.
        case Body::Brute: {
            Frame f{{0.27f, 0.2f}, {0.3f, 0.26f}, {0.33f, 0.22f}, 0.11f,
                    0.12f,         Slot::Skin,    Slot::Main,     Slot::Skin,
                    Slot::Skin,    Slot::Second,  Slot::Dark};
            f.belly_ball = true;
            return f;
        }
        case Body::Bear: {
            Frame f{{0.26f, 0.2f}, {0.28f, 0.22f}, {0.32f, 0.22f}, 0.11f,
                    0.12f,         Slot::Skin,     Slot::Skin,     Slot::Skin,
                    Slot::Skin,    Slot::Skin,     Slot::Skin};
            f.belly_ball = true;
            f.claws_feet = true;
            return f;
        }
        // `torso` leaves the belt off this build by name, since without a round gut it would
        // otherwise get one.
        case Body::Wyvern: {
            Frame f{{0.17f, 0.14f}, {0.15f, 0.15f}, {0.19f, 0.16f}, 0.055f,
                    0.085f,         Slot::Skin,     Slot::Second,   Slot::Skin,
                    Slot::Skin,     Slot::Skin,     Slot::Skin};
            f.claws_feet = true;
            return f;
        }
        case Body::Spiny: {
            Frame f{{0.2f, 0.18f}, {0.24f, 0.22f}, {0.22f, 0.19f}, 0.055f,
                    0.07f,         Slot::Main,     Slot::Second,   Slot::Skin,
                    Slot::Skin,    Slot::Skin,     Slot::Dark};
            f.belly_ball = true;
            return f;
        }
        case Body::Imp:
            return {{0.15f, 0.12f}, {0.14f, 0.12f}, {0.18f, 0.13f}, 0.05f,
                    0.065f,         Slot::Main,     Slot::Second,   Slot::Skin,
                    Slot::Skin,     Slot::Dark,     Slot::Dark};
        case Body::Fiend: {
            Frame f{{0.16f, 0.12f}, {0.13f, 0.11f}, {0.27f, 0.17f}, 0.065f,
                    0.075f,         Slot::Skin,     Slot::Second,   Slot::Skin,
                    Slot::Skin,     Slot::Main,     Slot::Dark};
            f.claws_feet = true;
            return f;
        }
        case Body::Rogue:
            return {{0.18f, 0.13f}, {0.15f, 0.12f}, {0.22f, 0.14f}, 0.065f,
                    0.08f,          Slot::Main,     Slot::Dark,     Slot::Skin,
                    Slot::Dark,     Slot::Main,     Slot::Dark};
        // At the elbow the forearm is 0.125 thick in radius against 0.106 where the upper arm
        // ends, so the arm swells below the joint and tapers back to 0.106 at the wrist.
        case Body::Titan: {
            // A bare barrel chest on short thick legs.
            Frame f = dressed({0.25f, 0.18f}, {0.25f, 0.19f}, {0.44f, 0.26f}, 0.125f, 0.14f,
                              Slot::Skin, Slot::Main, Slot::Skin, Slot::Metal, Slot::Main,
                              Slot::Dark);
            f.forearm = 1.0f;
            f.wrist = 0.85f;
            return f;
        }
        // Legs are still drawn under the tassets, and their plated boots show below the hem at
        // 0.5.
        case Body::Knight: {
            // Boxy plate over plated tassets to mid thigh.
            Frame f = dressed({0.26f, 0.19f}, {0.27f, 0.2f}, {0.35f, 0.23f}, 0.11f, 0.125f,
                              Slot::Main, Slot::Second, Slot::Metal, Slot::Metal, Slot::Second,
                              Slot::Metal);
            f.skirt = 0.5f;
            f.hem = {0.32f, 0.25f};
            f.skirt_slot = Slot::Metal;
            return f;
        }
        case Body::Captain: {
            // Tall, narrow-waisted, a tabard to the knees.
            Frame f = dressed({0.18f, 0.13f}, {0.17f, 0.12f}, {0.29f, 0.17f}, 0.08f, 0.09f,
                              Slot::Main, Slot::Dark, Slot::Metal, Slot::Metal, Slot::Dark,
                              Slot::Metal);
            f.skirt = 0.42f;
            f.hem = {0.27f, 0.19f};
            f.skirt_slot = Slot::Main;
            return f;
        }
        // The forearm factor gives a radius of 0.135 at the elbow where the upper arm ends at
        // 0.085.
        case Body::Squat: {
            // Hunched and wide, heavy forearms, short legs.
            Frame f = dressed({0.22f, 0.17f}, {0.27f, 0.21f}, {0.37f, 0.26f}, 0.1f, 0.12f,
                              Slot::Main, Slot::Skin, Slot::Skin, Slot::Skin, Slot::Main,
                              Slot::Dark);
            f.forearm = 1.35f;
            f.wrist = 1.1f;
            return f;
        }
        // The flare runs from about 0.24 at the belt to 0.37 at the hem, which hangs 0.13 above
        // the ground and leaves little more than the feet in view.
        case Body::Samurai: {
            // Broad shoulders over a flared hakama to the ankles.
            Frame f = dressed({0.22f, 0.16f}, {0.19f, 0.14f}, {0.3f, 0.18f}, 0.085f, 0.09f,
                              Slot::Main, Slot::Second, Slot::Skin, Slot::Dark, Slot::Main,
                              Slot::Dark);
            f.skirt = 0.13f;
            f.hem = {0.37f, 0.27f};
            f.skirt_slot = Slot::Main;
            return f;
        }
        case Body::Archer:
            return dressed({0.16f, 0.12f}, {0.11f, 0.09f}, {0.18f, 0.12f}, 0.05f, 0.068f,
                           Slot::Main, Slot::Second, Slot::Skin, Slot::Dark, Slot::Dark,
                           Slot::Main);
        case Body::Ranger: {
            // Slim, a flared tunic to mid thigh.
            Frame f = dressed({0.17f, 0.13f}, {0.12f, 0.1f}, {0.2f, 0.13f}, 0.055f, 0.072f,
                              Slot::Main, Slot::Second, Slot::Skin, Slot::Skin, Slot::Second,
                              Slot::Dark);
            f.skirt = 0.62f;
            f.hem = {0.27f, 0.23f};
            f.skirt_slot = Slot::Main;
            return f;
        }
        case Body::Dancer:
            return dressed({0.15f, 0.11f}, {0.1f, 0.08f}, {0.17f, 0.11f}, 0.048f, 0.062f,
                           Slot::Main, Slot::Dark, Slot::Main, Slot::Skin, Slot::Main,
                           Slot::Dark);
        // This hem is far wider than the default robe's, while the next build's is narrower. With
        // a hem of its own, `robe` works out the trim and front panel from it.
        case Body::Gown: {
            Frame f = dressed({0.13f, 0.1f}, {0.11f, 0.09f}, {0.18f, 0.12f}, 0.055f, 0.07f,
                              Slot::Main, Slot::Second, Slot::Skin, Slot::Skin, Slot::Main,
                              Slot::Dark);
            f.robe = true;
            f.hem = {0.5f, 0.42f};
            return f;
        }
        case Body::Gaunt: {
            Frame f = dressed({0.17f, 0.13f}, {0.15f, 0.12f}, {0.25f, 0.16f}, 0.05f, 0.07f,
                              Slot::Main, Slot::Second, Slot::Main, Slot::Skin, Slot::Main,
                              Slot::Dark);
            f.robe = true;
            f.hem = {0.25f, 0.21f};
            return f;
        }
        case Body::Savage: {
            // Long-armed and hunched, wide shoulders over a narrow waist.
            Frame f = dressed({0.2f, 0.15f}, {0.18f, 0.14f}, {0.33f, 0.21f}, 0.09f, 0.1f,
                              Slot::Skin, Slot::Main, Slot::Skin, Slot::Skin, Slot::Main,
                              Slot::Dark);
            f.forearm = 1.05f;
            f.wrist = 0.85f;
            return f;
        }
        case Body::Small:
            return dressed({0.17f, 0.13f}, {0.16f, 0.13f}, {0.2f, 0.14f}, 0.06f, 0.075f,
                           Slot::Main, Slot::Dark, Slot::Skin, Slot::Dark, Slot::Main,
                           Slot::Dark);
    }
    // Reached only by a value with no case above. It ends there because Warrior has a case, so the
    // call does not come round again.
    return frame_of(Body::Warrior);
}

// Stacks rings from the hips to the neck, each bound to its own bone. Neighbouring pieces of
// different bones overlap a little, because each moves rigidly and pieces that only touched would
// part as soon as the figure bends.
void torso(Figure& f, const Frame& fr) {
    auto& b = f.body;
    const int n = f.sides(5, 7, 10);
    const glm::vec3 hips = f.at(Bone::Hips), spine = f.at(Bone::Spine), chest = f.at(Bone::Chest),
                    neck = f.at(Bone::Neck);
    const float low = hips.y - 0.12f;
    f.on(Bone::Hips);
    // Runs from 0.12 below the hip joint to 0.04 above it, in the colour of the legs so that
    // trousers or robe reach the waist.
    b.frustum(fr.legs, {0, low, hips.z}, fr.pelvis * 0.9f, fr.pelvis, hips.y - low + 0.04f, n);
    f.on(Bone::Spine);
    if (fr.belly_ball) {
        // The ball stands 0.06 above the spine joint with a half height of 0.26, so it spans from
        // 0.2 below the joint to 0.32 above and fills the space between pelvis and chest by
        // itself.
        b.ball(fr.belly, spine + glm::vec3(0, 0.06f, fr.waist.y * 0.25f),
               {fr.waist.x * 1.05f, 0.26f, fr.waist.y * 1.05f}, f.sides(3, 4, 6),
               f.sides(6, 8, 12));
    } else {
        // Starts 0.02 above the hips, inside the pelvis ring, and ends 0.04 above the spine joint.
        // The chest starts 0.02 above that joint, so both seams are covered.
        b.frustum(fr.belly, {0, hips.y + 0.02f, spine.z}, fr.pelvis * 0.95f, fr.waist,
                  spine.y - hips.y + 0.02f, n);
    }
    f.on(Bone::Chest);
    const float chest_low = spine.y + 0.02f;
    const float chest_mid = chest.y + 0.06f;
    // Widens from waist to chest and needs no caps: its lower end is hidden in the belly, and its
    // upper ring is the very ring the next frustum starts from, with the same widths and facet
    // count.
    b.frustum(fr.torso, {0, chest_low, chest.z}, fr.waist, fr.chest, chest_mid - chest_low, n,
              false);
    b.frustum(fr.torso, {0, chest_mid, chest.z}, fr.chest, fr.chest * glm::vec2(0.8f, 0.8f),
              neck.y - chest_mid, n);
    // The neck.
    f.on(Bone::Neck);
    // Sunk 0.04 past the joint at both ends, into the chest and the head.
    b.tube(Slot::Skin, neck - glm::vec3(0, 0.04f, 0), f.at(Bone::Head) + glm::vec3(0, 0.04f, 0),
           0.06f, 0.055f, f.sides(4, 6, 8));
    // A belt between hips and belly for the dressed builds.
    if (!fr.belly_ball && f.look.body != Body::Wyvern) {
        // The bone has to be set again, since the neck was the last one chosen and the belt would
        // otherwise follow it. The belt is 2 to 4 per cent wider than the pelvis ring, which keeps
        // the two surfaces apart.
        f.on(Bone::Hips);
        f.ink.frustum(Slot::Dark, {0, hips.y, hips.z}, fr.pelvis * 1.04f, fr.pelvis * 1.02f, 0.05f,
                      n, false);
        // The buckle sits at half the belt's height of 0.05 and is left off at the lowest detail.
        if (f.detail() > 0)
            f.ink.box(Slot::Glow, {0, hips.y + 0.025f, hips.z + fr.pelvis.y * 1.05f},
                      {0.06f, 0.05f, 0.02f});
    }
}

// The hand and the joint ball are sized from the upper arm's radius, so one number scales the
// whole arm; the forearm factors change only the tube between elbow and wrist.
void arm(Figure& f, const Frame& fr, bool right) {
    auto& b = f.body;
    const int n = f.sides(4, 6, 8);
    const Bone upper = right ? Bone::ArmR : Bone::ArmL,
               lower = right ? Bone::ForearmR : Bone::ForearmL,
               hand = right ? Bone::HandR : Bone::HandL;
    const glm::vec3 s = f.at(upper), e = f.at(lower), w = f.at(hand);
    f.on(upper);
    // Two rings make two pointed fans set base to base, the cheapest closed ball. Being 15 per
    // cent wider than the arm, it hides the open top of the upper tube.
    b.ball(fr.arms, s, glm::vec3(fr.arm_r * 1.15f), 2, n);
    b.tube(fr.arms, s, e, fr.arm_r, fr.arm_r * 0.85f, n, false);
    f.on(lower);
    // Starts 0.03 above the elbow, so it covers the open end of the upper arm, and the joint stays
    // closed when it bends a little.
    b.tube(fr.arms, e + glm::vec3(0, 0.03f, 0), w, fr.arm_r * fr.forearm,
           fr.arm_r * fr.wrist, n);
    f.on(hand);
    const float h = fr.arm_r * 1.6f;
    // Centred half its height below the wrist, so the palm hangs from the joint.
    b.box(fr.hands, w + glm::vec3(0, -h * 0.5f, 0.01f), {fr.arm_r * 1.5f, h, fr.arm_r * 1.6f});
    if (f.detail() > 1) {
        // Fingers and a thumb on the finest cut.
        for (const float dx : {-0.45f, 0.0f, 0.45f})
            b.box(fr.hands, w + glm::vec3(dx * fr.arm_r, -h * 1.05f, 0.02f),
                  {fr.arm_r * 0.4f, h * 0.35f, fr.arm_r * 0.9f});
        // The thumb spans 0.75 to 1.25 arm radii forward while the palm's front is at about 0.8,
        // so it is rooted in the palm and sticks out ahead of it.
        b.box(fr.hands, w + glm::vec3(0, -h * 0.45f, fr.arm_r * 1.0f),
              {fr.arm_r * 0.6f, h * 0.5f, fr.arm_r * 0.5f});
    }
}

void leg(Figure& f, const Frame& fr, bool right) {
    auto& b = f.body;
    const int n = f.sides(4, 6, 8);
    const Bone thigh = right ? Bone::LegR : Bone::LegL, shin = right ? Bone::ShinR : Bone::ShinL;
    const glm::vec3 h = f.at(thigh), k = f.at(shin);
    // The foot stands straight under the knee, so the shin is upright wherever the hip lies.
    const glm::vec3 ground(k.x, 0.0f, k.z);
    f.on(thigh);
    // Begins 0.05 above the hip joint, inside the pelvis, and is left open because the pelvis and
    // the shin cover its ends.
    b.tube(fr.legs, h + glm::vec3(0, 0.05f, 0), k, fr.leg_r, fr.leg_r * 0.85f, n, false);
    f.on(shin);
    // Stops at 0.08, just inside the foot, whose top is at 0.09. It starts 0.03 above the knee to
    // close the joint, with the same radius the thigh ends in.
    b.tube(fr.boots, k + glm::vec3(0, 0.03f, 0), ground + glm::vec3(0, 0.08f, 0), fr.leg_r * 0.85f,
           fr.leg_r * 0.75f, n);
    // A boot cuff from 0.12 to 0.06 below the knee, wider than the shin so that it stands out.
    // Only the highest detail has it.
    if (f.detail() > 1)
        b.frustum(fr.boots, k + glm::vec3(0, -0.12f, 0), {fr.leg_r, fr.leg_r},
                  {fr.leg_r * 1.05f, fr.leg_r * 1.05f}, 0.06f, n);
    // The foot, toes forward.
    const float len = fr.claws_feet ? fr.leg_r * 3.2f : fr.leg_r * 2.6f;
    // Centred 0.3 of its length forward, so the foot reaches 0.2 of it behind the ankle and 0.8
    // ahead. Its half height of 0.045 puts the sole exactly on the ground.
    b.box(fr.boots, ground + glm::vec3(0, 0.045f, len * 0.3f), {fr.leg_r * 1.6f, 0.09f, len});
    if (fr.claws_feet && f.detail() > 0) {
        for (const float dx : {-0.5f, 0.0f, 0.5f}) {
            // The claws start at the front edge of the foot. With a leg radius of 0.12 the foot is
            // 0.384 long and they begin 0.307 ahead of the ankle; their tips dip from 0.02 to
            // 0.005 and stay above the ground.
            const glm::vec3 at = ground + glm::vec3(dx * fr.leg_r, 0.02f, len * 0.8f);
            f.body.spike(Slot::Metal, at, at + glm::vec3(0, -0.015f, 0.06f), 0.018f, 3);
        }
    }
}

void robe(Figure& f, const Frame& fr) {
    // A robe from the waist to the ground, widening to a hem; it moves with the hips.
    auto& b = f.body;
    const int n = f.sides(6, 9, 14);
    const glm::vec3 hips = f.at(Bone::Hips);
    f.on(Bone::Hips);
    const float hem = 0.02f;
    const glm::vec2 r = fr.hem.x > 0.0f ? fr.hem : glm::vec2(0.36f, 0.3f);
    // The hem clears the ground by 0.02. The top ends level with the pelvis ring and is 5 per cent
    // wider, so that ring stays inside the robe.
    b.frustum(fr.legs, {0, hem, 0.0f}, r, fr.pelvis * 1.05f, hips.y + 0.04f - hem, n);
    const bool wide = fr.hem.x <= 0.0f;
    // A dark band from just below the hem up to 0.085. It is 0.01 wider than the hem at the bottom
    // and draws in toward the top, following the slope of the robe. The fixed numbers are the
    // default hem of 0.36 by 0.3 with the same offsets.
    f.ink.frustum(Slot::Dark, {0, hem - 0.005f, 0.0f},
                  wide ? glm::vec2(0.37f, 0.31f) : r + glm::vec2(0.01f),
                  wide ? glm::vec2(0.355f, 0.295f) : r - glm::vec2(0.005f), 0.07f, n, false);
    if (f.detail() > 0) {
        // A front panel in the second colour.
        const float front = wide ? 0.305f : r.y + 0.005f;
        b.quad(Slot::Second, {-0.08f, hem + 0.01f, front}, {0.08f, hem + 0.01f, front},
               {0.06f, hips.y, fr.pelvis.y * 1.1f}, {-0.06f, hips.y, fr.pelvis.y * 1.1f});
    }
}

void skirt(Figure& f, const Frame& fr) {
    // Tassets, a tabard, a tunic or a hakama: a flare from the belt down over the legs, moving
    // with the hips; its dark hem shows where it ends.
    auto& b = f.body;
    const int n = f.sides(6, 8, 12);
    const glm::vec3 hips = f.at(Bone::Hips);
    f.on(Bone::Hips);
    const float top = hips.y + 0.04f;
    // The height is what remains between hem and belt, so `skirt` must stay below the hips. At the
    // top the factor of 1.08 clears the belt's 1.04.
    b.frustum(fr.skirt_slot, {0, fr.skirt, hips.z}, fr.hem, fr.pelvis * 1.08f, top - fr.skirt, n);
    // The trim begins 0.005 under the hem and 0.008 outside it. A hem of 0.27 gets a band from
    // 0.278 at its foot to about 0.262 at its upper edge, 0.05 higher.
    f.ink.frustum(Slot::Dark, {0, fr.skirt - 0.005f, hips.z}, fr.hem + glm::vec2(0.008f),
                  fr.hem * 0.97f, 0.05f, n, false);
}

}  // namespace

// Each case sets only what differs, and the other fields keep the defaults of Proportions. The
// widths are not here but in `frame_of`, so a build is tuned in both places.
Proportions proportions_of(Body body) {
    Proportions p;
    switch (body) {
        case Body::Knight:
            p.hip_height = 0.84f;
            p.chest = 0.32f;
            p.neck = 0.18f;
            p.head = 0.12f;
            p.hip_spread = 0.15f;
            p.shoulder_rise = 0.14f;
            break;
        case Body::Warrior:
            p.hip_height = 1.0f;
            p.chest = 0.32f;
            p.head = 0.12f;
            p.hip_spread = 0.11f;
            break;
        case Body::Lithe:
            p.hip_height = 1.0f;
            p.spine = 0.2f;
            p.chest = 0.28f;
            p.head = 0.12f;
            p.hip_spread = 0.1f;
            p.upper_arm = 0.29f;
            p.forearm = 0.27f;
            break;
        case Body::Robed:
            p.hip_height = 0.98f;
            p.spine = 0.2f;
            p.chest = 0.29f;
            p.head = 0.12f;
            p.hip_spread = 0.1f;
            break;
        // Pairs low hips with long arms and a wide hip spread, to match the thick legs of its
        // frame: each has a radius of 0.12 and stands 0.17 off the middle, so the two do not meet.
        case Body::Brute:
            p.hip_height = 0.78f;
            p.spine = 0.25f;
            p.chest = 0.32f;
            p.hunch = 0.1f;
            p.head = 0.12f;
            p.upper_arm = 0.33f;
            p.forearm = 0.31f;
            p.hip_spread = 0.17f;
            p.shoulder_rise = 0.12f;
            break;
        case Body::Bear:
            p.hip_height = 0.78f;
            p.spine = 0.26f;
            p.chest = 0.32f;
            p.hunch = 0.16f;
            p.head = 0.15f;
            p.upper_arm = 0.32f;
            p.forearm = 0.32f;
            p.hip_spread = 0.17f;
            p.neck = 0.18f;
            break;
        case Body::Wyvern:
            p.hip_height = 0.86f;
            p.hunch = 0.2f;
            p.head = 0.12f;
            p.neck = 0.3f;
            p.upper_arm = 0.26f;
            p.forearm = 0.24f;
            break;
        // The lowest hips of all the builds, 0.4. Torso and limbs are shortened along with them,
        // while the head stays large.
        case Body::Spiny:
            p.hip_height = 0.4f;
            p.spine = 0.2f;
            p.chest = 0.2f;
            p.neck = 0.12f;
            p.upper_arm = 0.17f;
            p.forearm = 0.15f;
            p.head = 0.15f;
            p.hip_spread = 0.13f;
            p.hunch = 0.05f;
            p.shoulder_rise = 0.08f;
            break;
        case Body::Imp:
            p.hip_height = 0.55f;
            p.spine = 0.16f;
            p.chest = 0.22f;
            p.neck = 0.14f;
            p.upper_arm = 0.22f;
            p.forearm = 0.2f;
            p.head = 0.14f;
            p.hunch = 0.07f;
            p.hip_spread = 0.1f;
            p.shoulder_rise = 0.1f;
            break;
        case Body::Fiend:
            p.hip_height = 1.0f;
            p.spine = 0.24f;
            p.chest = 0.32f;
            p.neck = 0.2f;
            p.upper_arm = 0.36f;
            p.forearm = 0.34f;
            p.hunch = 0.12f;
            p.head = 0.12f;
            p.hip_spread = 0.11f;
            break;
        case Body::Rogue:
            p.hip_height = 0.84f;
            p.hunch = 0.14f;
            p.head = 0.12f;
            p.hip_spread = 0.12f;
            p.upper_arm = 0.33f;
            p.forearm = 0.31f;
            break;
        case Body::Titan:
            p.hip_height = 0.7f;
            p.spine = 0.24f;
            p.chest = 0.36f;
            p.neck = 0.15f;
            p.head = 0.115f;
            p.upper_arm = 0.34f;
            p.forearm = 0.32f;
            p.hip_spread = 0.17f;
            p.shoulder_rise = 0.16f;
            p.hunch = 0.04f;
            break;
        case Body::Captain:
            p.hip_height = 1.0f;
            p.spine = 0.22f;
            p.chest = 0.31f;
            p.head = 0.12f;
            p.hip_spread = 0.11f;
            p.upper_arm = 0.31f;
            p.forearm = 0.29f;
            break;
        // The arms measure 0.36 + 0.34 = 0.7 against a hip height of 0.58, which is what brings
        // the hands so low.
        case Body::Squat:
            p.hip_height = 0.58f;
            p.spine = 0.2f;
            p.chest = 0.34f;
            p.neck = 0.14f;
            p.hunch = 0.15f;
            p.head = 0.15f;
            p.upper_arm = 0.36f;
            p.forearm = 0.34f;
            p.hip_spread = 0.15f;
            p.shoulder_rise = 0.16f;
            break;
        // The wide hip spread keeps the legs apart under the hakama, whose hem is 0.37 to each
        // side.
        case Body::Samurai:
            p.hip_height = 0.86f;
            p.chest = 0.3f;
            p.head = 0.125f;
            p.hip_spread = 0.16f;
            break;
        // The highest hips and the smallest head of all the builds, which together make it look
        // tall.
        case Body::Archer:
            p.hip_height = 1.12f;
            p.spine = 0.19f;
            p.chest = 0.26f;
            p.neck = 0.2f;
            p.head = 0.11f;
            p.hip_spread = 0.09f;
            p.upper_arm = 0.31f;
            p.forearm = 0.29f;
            break;
        case Body::Ranger:
            p.hip_height = 1.02f;
            p.spine = 0.2f;
            p.chest = 0.27f;
            p.head = 0.12f;
            p.hip_spread = 0.1f;
            break;
        case Body::Dancer:
            p.hip_height = 1.1f;
            p.spine = 0.17f;
            p.chest = 0.24f;
            p.neck = 0.19f;
            p.head = 0.135f;
            p.hip_spread = 0.09f;
            p.upper_arm = 0.27f;
            p.forearm = 0.26f;
            p.hunch = 0.06f;
            break;
        case Body::Gown:
            p.hip_height = 0.92f;
            p.spine = 0.2f;
            p.chest = 0.27f;
            p.head = 0.125f;
            p.hip_spread = 0.09f;
            break;
        case Body::Gaunt:
            p.hip_height = 1.04f;
            p.spine = 0.22f;
            p.chest = 0.3f;
            p.neck = 0.18f;
            p.hunch = 0.13f;
            p.head = 0.115f;
            p.upper_arm = 0.35f;
            p.forearm = 0.33f;
            p.hip_spread = 0.1f;
            break;
        // Upper arm and forearm add up to 0.74, longer than on any other build, with hips at 0.8.
        case Body::Savage:
            p.hip_height = 0.8f;
            p.spine = 0.2f;
            p.chest = 0.34f;
            p.neck = 0.14f;
            p.hunch = 0.17f;
            p.head = 0.12f;
            p.upper_arm = 0.38f;
            p.forearm = 0.36f;
            p.hip_spread = 0.15f;
            break;
        // The largest head of all the builds, 0.165, over hips at 0.6.
        case Body::Small:
            p.hip_height = 0.6f;
            p.spine = 0.16f;
            p.chest = 0.22f;
            p.neck = 0.14f;
            p.head = 0.165f;
            p.upper_arm = 0.22f;
            p.forearm = 0.2f;
            p.hip_spread = 0.1f;
            p.hunch = 0.08f;
            p.shoulder_rise = 0.11f;
            break;
    }
    // The arms hang just outside the chest, whatever the build.
    const Frame fr = frame_of(body);
    // Worked out after the switch, so a shoulder width set in a case would be lost. A chest of
    // 0.44 and an arm radius of 0.125 give 0.509. The arm's inner side then lies 0.45 of its
    // radius inside the chest's half width, which leaves no gap at the shoulder.
    p.shoulder = fr.chest.x + fr.arm_r * 0.55f;
    return p;
}

// Each part chooses its bone before adding anything, so the order of the calls does not affect the
// result. The last bone chosen stays set afterwards, so whatever is added next must choose its
// own.
void build_body(Figure& f) {
    const Frame fr = frame_of(f.look.body);
    torso(f, fr);
    arm(f, fr, true);
    arm(f, fr, false);
    // A robe replaces the legs, feet included, while a skirt is laid over them.
    if (fr.robe) {
        robe(f, fr);
    } else {
        leg(f, fr, true);
        leg(f, fr, false);
        if (fr.skirt > 0.0f) skirt(f, fr);
    }
}
