// Bodies: proportions of each build and the torso, arms, hands, legs and robes around them.
#include <cmath>

#include "hero_parts.h"

namespace {

// How one build dresses its frame.
struct Frame {
    glm::vec2 pelvis, waist, chest;  // half widths (x, z) of the torso rings
    float arm_r, leg_r;              // limb radii at the shoulder and hip
    Slot torso, belly, arms, hands, legs, boots;
    bool robe = false;        // a robe to the ground instead of legs
    bool belly_ball = false;  // a round gut (brutes, bears, the hedgehog)
    bool claws_feet = false;
};

Frame frame_of(Body body) {
    switch (body) {
        case Body::Knight:
            return {{0.22f, 0.15f}, {0.21f, 0.14f}, {0.29f, 0.18f}, 0.085f,
                    0.1f,           Slot::Main,     Slot::Second,   Slot::Metal,
                    Slot::Metal,    Slot::Second,   Slot::Metal};
        case Body::Warrior:
            return {{0.2f, 0.13f}, {0.17f, 0.12f}, {0.25f, 0.15f}, 0.075f,
                    0.09f,         Slot::Skin,     Slot::Main,     Slot::Skin,
                    Slot::Dark,    Slot::Main,     Slot::Dark};
        case Body::Lithe:
            return {{0.17f, 0.12f}, {0.13f, 0.1f}, {0.2f, 0.12f}, 0.058f,     0.075f,    Slot::Main,
                    Slot::Second,   Slot::Skin,    Slot::Skin,    Slot::Main, Slot::Dark};
        case Body::Robed: {
            Frame f{{0.17f, 0.12f}, {0.14f, 0.11f}, {0.21f, 0.13f}, 0.062f,
                    0.07f,          Slot::Main,     Slot::Second,   Slot::Main,
                    Slot::Skin,     Slot::Main,     Slot::Dark};
            f.robe = true;
            return f;
        }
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
    }
    return frame_of(Body::Warrior);
}

void torso(Figure& f, const Frame& fr) {
    auto& b = f.body;
    const int n = f.sides(5, 7, 10);
    const glm::vec3 hips = f.at(Bone::Hips), spine = f.at(Bone::Spine), chest = f.at(Bone::Chest),
                    neck = f.at(Bone::Neck);
    const float low = hips.y - 0.12f;
    f.on(Bone::Hips);
    b.frustum(fr.legs, {0, low, hips.z}, fr.pelvis * 0.9f, fr.pelvis, hips.y - low + 0.04f, n);
    f.on(Bone::Spine);
    if (fr.belly_ball) {
        b.ball(fr.belly, spine + glm::vec3(0, 0.06f, fr.waist.y * 0.25f),
               {fr.waist.x * 1.05f, 0.26f, fr.waist.y * 1.05f}, f.sides(3, 4, 6),
               f.sides(6, 8, 12));
    } else {
        b.frustum(fr.belly, {0, hips.y + 0.02f, spine.z}, fr.pelvis * 0.95f, fr.waist,
                  spine.y - hips.y + 0.02f, n);
    }
    f.on(Bone::Chest);
    const float chest_low = spine.y + 0.02f;
    const float chest_mid = chest.y + 0.06f;
    b.frustum(fr.torso, {0, chest_low, chest.z}, fr.waist, fr.chest, chest_mid - chest_low, n,
              false);
    b.frustum(fr.torso, {0, chest_mid, chest.z}, fr.chest, fr.chest * glm::vec2(0.8f, 0.8f),
              neck.y - chest_mid, n);
    // The neck.
    f.on(Bone::Neck);
    b.tube(Slot::Skin, neck - glm::vec3(0, 0.04f, 0), f.at(Bone::Head) + glm::vec3(0, 0.04f, 0),
           0.06f, 0.055f, f.sides(4, 6, 8));
    // A belt between hips and belly for the dressed builds.
    if (!fr.belly_ball && f.look.body != Body::Wyvern) {
        f.on(Bone::Hips);
        f.ink.frustum(Slot::Dark, {0, hips.y, hips.z}, fr.pelvis * 1.04f, fr.pelvis * 1.02f, 0.05f,
                      n, false);
        if (f.detail() > 0)
            f.ink.box(Slot::Glow, {0, hips.y + 0.025f, hips.z + fr.pelvis.y * 1.05f},
                      {0.06f, 0.05f, 0.02f});
    }
}

void arm(Figure& f, const Frame& fr, bool right) {
    auto& b = f.body;
    const int n = f.sides(4, 6, 8);
    const Bone upper = right ? Bone::ArmR : Bone::ArmL,
               lower = right ? Bone::ForearmR : Bone::ForearmL,
               hand = right ? Bone::HandR : Bone::HandL;
    const glm::vec3 s = f.at(upper), e = f.at(lower), w = f.at(hand);
    f.on(upper);
    b.ball(fr.arms, s, glm::vec3(fr.arm_r * 1.15f), 2, n);
    b.tube(fr.arms, s, e, fr.arm_r, fr.arm_r * 0.85f, n, false);
    f.on(lower);
    b.tube(fr.arms, e + glm::vec3(0, 0.03f, 0), w, fr.arm_r * 0.85f, fr.arm_r * 0.7f, n);
    f.on(hand);
    const float h = fr.arm_r * 1.6f;
    b.box(fr.hands, w + glm::vec3(0, -h * 0.5f, 0.01f), {fr.arm_r * 1.5f, h, fr.arm_r * 1.6f});
    if (f.detail() > 1) {
        // Fingers and a thumb on the finest cut.
        for (const float dx : {-0.45f, 0.0f, 0.45f})
            b.box(fr.hands, w + glm::vec3(dx * fr.arm_r, -h * 1.05f, 0.02f),
                  {fr.arm_r * 0.4f, h * 0.35f, fr.arm_r * 0.9f});
        b.box(fr.hands, w + glm::vec3(0, -h * 0.45f, fr.arm_r * 1.0f),
              {fr.arm_r * 0.6f, h * 0.5f, fr.arm_r * 0.5f});
    }
}

void leg(Figure& f, const Frame& fr, bool right) {
    auto& b = f.body;
    const int n = f.sides(4, 6, 8);
    const Bone thigh = right ? Bone::LegR : Bone::LegL, shin = right ? Bone::ShinR : Bone::ShinL;
    const glm::vec3 h = f.at(thigh), k = f.at(shin);
    const glm::vec3 ground(k.x, 0.0f, k.z);
    f.on(thigh);
    b.tube(fr.legs, h + glm::vec3(0, 0.05f, 0), k, fr.leg_r, fr.leg_r * 0.85f, n, false);
    f.on(shin);
    b.tube(fr.boots, k + glm::vec3(0, 0.03f, 0), ground + glm::vec3(0, 0.08f, 0), fr.leg_r * 0.85f,
           fr.leg_r * 0.75f, n);
    if (f.detail() > 1)
        b.frustum(fr.boots, k + glm::vec3(0, -0.12f, 0), {fr.leg_r, fr.leg_r},
                  {fr.leg_r * 1.05f, fr.leg_r * 1.05f}, 0.06f, n);
    // The foot, toes forward.
    const float len = fr.claws_feet ? fr.leg_r * 3.2f : fr.leg_r * 2.6f;
    b.box(fr.boots, ground + glm::vec3(0, 0.045f, len * 0.3f), {fr.leg_r * 1.6f, 0.09f, len});
    if (fr.claws_feet && f.detail() > 0) {
        for (const float dx : {-0.5f, 0.0f, 0.5f}) {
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
    b.frustum(fr.legs, {0, hem, 0.0f}, {0.36f, 0.3f}, fr.pelvis * 1.05f, hips.y + 0.04f - hem, n);
    f.ink.frustum(Slot::Dark, {0, hem - 0.005f, 0.0f}, {0.37f, 0.31f}, {0.355f, 0.295f}, 0.07f, n,
                  false);
    if (f.detail() > 0) {
        // A front panel in the second colour.
        b.quad(Slot::Second, {-0.08f, hem + 0.01f, 0.305f}, {0.08f, hem + 0.01f, 0.305f},
               {0.06f, hips.y, fr.pelvis.y * 1.1f}, {-0.06f, hips.y, fr.pelvis.y * 1.1f});
    }
}

}  // namespace

Proportions proportions_of(Body body) {
    Proportions p;
    switch (body) {
        case Body::Knight:
            p.chest = 0.31f;
            p.head = 0.125f;
            break;
        case Body::Warrior:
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
            p.hunch = 0.09f;
            p.head = 0.12f;
            p.hip_spread = 0.12f;
            break;
    }
    // The arms hang just outside the chest, whatever the build.
    const Frame fr = frame_of(body);
    p.shoulder = fr.chest.x + fr.arm_r * 0.55f;
    return p;
}

void build_body(Figure& f) {
    const Frame fr = frame_of(f.look.body);
    torso(f, fr);
    arm(f, fr, true);
    arm(f, fr, false);
    if (fr.robe) {
        robe(f, fr);
    } else {
        leg(f, fr, true);
        leg(f, fr, false);
    }
}
