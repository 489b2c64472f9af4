/*
 * Builds the keyframes of a hero's clips and hands each finished clip to the glTF writer.
 * write_clips fills one Clip per animation with Euler turns for the bones and offsets for the
 * hips, then calls its write, which turns the angles into quaternions and the offsets into scaled
 * positions. The attack clips go through attack, which sets six key times around the contact
 * moment and picks the arm and chest keys by swing. Each Clip lives in its own scope, so no keys
 * carry over to the next. Angles are radians, with +y up, +z ahead and the hero's right side at
 * -x.
 */
#include "hero_clips.h"

#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "hero_parts.h"

namespace {

using glm::vec3;

// A quarter turn. Its negative, taken about x, swings an arm that hangs along -y up to +z,
// straight ahead.
constexpr float HALF_PI = 1.5707963f;

// Keys of one bone as Euler turns (x, y, z), composed y · x · z.
struct Keys {
    // Seconds from the start of the clip, in rising order, with one entry in values for each.
    std::vector<float> times;
    std::vector<vec3> values;
};

// The rightmost factor acts first: the bone rolls about z, then pitches about x, then yaws about
// y. So a z turn spreads a hanging arm sideways before the x turn lifts it, and changing the order
// would bend each pose that uses more than one axis.
glm::vec4 quat_of(const vec3& e) {
    const glm::quat q = glm::angleAxis(e.y, vec3(0, 1, 0)) * glm::angleAxis(e.x, vec3(1, 0, 0)) *
                        glm::angleAxis(e.z, vec3(0, 0, 1));
    // glTF stores a quaternion as x, y, z, w, while glm's own constructor takes w first, so the
    // parts are listed by name.
    return {q.x, q.y, q.z, q.w};
}

// Collects the keys of one animation and writes them as glTF channels. Bones without keys get no
// channel here. The rig is held by reference and must outlive the clip.
class Clip {
  public:
    Clip(const HeroRig& rig, float scale) : rig_(rig), scale_(scale) {}

    // Keys one bone for the whole clip. A second call for the same bone replaces the first instead
    // of adding to it, so a shared pose applied later would wipe out a special one.
    void turn(Bone b, std::vector<float> times, std::vector<vec3> values) {
        turns_[b] = {std::move(times), std::move(values)};
    }
    // The hips moved by `delta` from rest at each key.
    void move_hips(std::vector<float> times, std::vector<vec3> deltas) {
        // Kept in the rig's own units; write adds the rest position and the scale.
        hips_ = {std::move(times), std::move(deltas)};
    }
    // The jaw is kept apart from the other turns because its channel is written with a different
    // flag, so that it snaps between keys instead of easing. Keying the jaw through turn as well
    // would give its node two rotation channels in one clip, which glTF does not allow.
    void step_jaw(std::vector<float> times, std::vector<vec3> values) {
        jaw_ = {std::move(times), std::move(values)};
    }

    void write(GltfWriter& w, const std::string& name) const {
        std::vector<GltfWriterChannel> channels;
        // The map is ordered by bone, so the channels come out in the same order on every run,
        // whatever order the turns were added in.
        for (const auto& [bone, keys] : turns_) {
            GltfWriterChannel c{
                rig_.node[static_cast<size_t>(bone)], "rotation", false, keys.times, {}};
            for (const auto& e : keys.values) c.values.push_back(quat_of(e));
            channels.push_back(std::move(c));
        }
        if (!jaw_.times.empty()) {
            GltfWriterChannel c{
                rig_.node[static_cast<size_t>(Bone::Jaw)], "rotation", true, jaw_.times, {}};
            for (const auto& e : jaw_.values) c.values.push_back(quat_of(e));
            channels.push_back(std::move(c));
        }
        // The hips can have both a rotation, from the turns above, and this translation. They
        // drive different properties of the node, so they don't clash.
        if (!hips_.times.empty()) {
            GltfWriterChannel c{
                rig_.node[static_cast<size_t>(Bone::Hips)], "translation", false, hips_.times, {}};
            // An animated translation replaces the node's own one, so the rest offset has to be
            // part of each key; the bare delta would drop the hips to their parent's origin.
            const vec3 rest = rig_.offset[static_cast<size_t>(Bone::Hips)];
            // The scale covers rest and delta together: with a rest height of 1.0, a delta of
            // -0.06 and a scale of 2, the key is 1.88. The fourth component only fills the vec4
            // that rotations need.
            for (const auto& d : hips_.values) c.values.emplace_back((rest + d) * scale_, 0.0f);
            channels.push_back(std::move(c));
        }
        w.add_clip(name, channels);
    }

  private:
    const HeroRig& rig_;
    float scale_;
    std::map<Bone, Keys> turns_;
    // Empty times mean that the clip has no such channel, and write skips it.
    Keys hips_, jaw_;
};

// The bones that work together when one hand strikes. The arm and the leg are on opposite sides,
// as in a natural step.
struct Side {
    Bone arm, forearm, hand, leg, shin;  // the leg and shin of the other side, which steps in
    float m;  // mirrors turns about y and z: 1 for the right side, -1 for the left
};

// Calling this with the opposite flag yields the leg on the striking side, which is how attack
// finds the leg that pushes.
Side side_of(bool left) {
    return left ? Side{Bone::ArmL, Bone::ForearmL, Bone::HandL, Bone::LegR, Bone::ShinR, -1.0f}
                : Side{Bone::ArmR, Bone::ForearmR, Bone::HandR, Bone::LegL, Bone::ShinL, 1.0f};
}

// The arm's turn that holds it level ahead while the chest leans forward by `lean`.
float level(float lean) {
    // The chest's lean adds to the arm's own pitch, so it is taken off here: for a lean of 0.25
    // the arm turns by -1.8208, and with the chest's 0.25 that makes -1.5708. Pass the same lean
    // that the chest is keyed with at that moment, or the arm points above or below level.
    return -HALF_PI - lean;
}

Weapon weapon_in(const HeroLook& look, bool left) {
    return left ? look.off : look.main;
}

// One attack: rest, wind-up, mid-swing, contact, follow-through, rest. At contact the arm points
// straight ahead with the forearm extended, the furthest the hand reaches; the chest's lean and
// twist hold from contact through the follow-through, so nothing carries the hand further after.
void attack(Clip& clip, const HeroLook& look, Swing swing, bool left, float length, float contact) {
    const Side s = side_of(left);
    const float m = s.m;
    // The wind-up and mid-swing are fractions of the contact time, and the follow-through lies 0.4
    // of the way from contact to the end. With length 1.0 and contact 0.5 the keys fall at 0,
    // 0.225, 0.39, 0.5, 0.7 and 1.0. The contact must lie above zero and below the length, since
    // glTF wants strictly rising times.
    const float tw = contact * 0.45f, tm = contact * 0.78f, tc = contact,
                tf = contact + (length - contact) * 0.4f;
    const std::vector<float> t{0.0f, tw, tm, tc, tf, length};
    const Weapon w = weapon_in(look, left);
    // How far the hand must turn to bring the weapon level at contact: the more the weapon already
    // tilts, the less is left, so a tilt of 0.3 leaves about 1.27. An empty hand stays straight.
    const float wrist = w == Weapon::None ? 0.0f : HALF_PI - weapon_tilt(w);
    const vec3 zero(0.0f);
    switch (swing) {
        // The arm goes up behind the body to 2.7, then to -2.4. The numbers are 5.1 apart, but
        // glTF blends rotations along the shorter way, about 1.18, so the arm passes over the head
        // and comes down in front.
        case Swing::Chop:
            clip.turn(
                s.arm, t,
                {zero, {2.7f, 0, 0}, {-2.4f, 0, 0}, {level(0.25f), 0, 0}, {-0.7f, 0, 0}, zero});
            clip.turn(s.forearm, t,
                      {zero, {-1.0f, 0, 0}, {-0.5f, 0, 0}, zero, {-0.2f, 0, 0}, zero});
            clip.turn(s.hand, t,
                      {zero, {-0.3f, 0, 0}, zero, {wrist, 0, 0}, {wrist * 0.5f, 0, 0}, zero});
            // A negative turn times m draws the striking shoulder back, and a positive one brings
            // it forward. The fourth and fifth keys are equal so that the chest stays still after
            // contact; its lean there must match the value given to level.
            clip.turn(Bone::Chest, t,
                      {zero,
                       {-0.2f, -0.25f * m, 0},
                       {0.05f, 0, 0},
                       {0.25f, 0.15f * m, 0},
                       {0.25f, 0.15f * m, 0},
                       zero});
            break;
        // The z turn holds the arm out to its own side in the wind-up, reaches zero at contact so
        // that the arm points dead ahead, and then carries it across the body. Multiplying by m
        // keeps outward outward for the left arm too.
        case Swing::Slash:
            clip.turn(s.arm, t,
                      {zero,
                       {-0.9f, 0, -1.3f * m},
                       {-1.3f, 0, -0.7f * m},
                       {level(0.2f), 0, 0},
                       {-1.1f, 0, 0.7f * m},
                       zero});
            clip.turn(s.forearm, t,
                      {zero, {-0.6f, 0, 0}, {-0.3f, 0, 0}, zero, {-0.3f, 0, 0}, zero});
            clip.turn(
                s.hand, t,
                {zero, zero, {wrist * 0.4f, 0, 0}, {wrist, 0, 0}, {wrist * 0.6f, 0, 0}, zero});
            clip.turn(Bone::Chest, t,
                      {zero,
                       {-0.05f, -0.45f * m, 0},
                       {0.1f, -0.15f * m, 0},
                       {0.2f, 0.1f * m, 0},
                       {0.2f, 0.1f * m, 0},
                       zero});
            break;
        // The elbow does most of the work: the forearm folds to -1.6 while the upper arm draws
        // back, then straightens to zero at contact. The wrist stays fully turned through the
        // follow-through, so the weapon keeps its line as the arm drops.
        case Swing::Thrust:
            clip.turn(
                s.arm, t,
                {zero, {0.5f, 0, 0}, {-0.6f, 0, 0}, {level(0.25f), 0, 0}, {-1.2f, 0, 0}, zero});
            clip.turn(s.forearm, t,
                      {zero, {-1.6f, 0, 0}, {-1.0f, 0, 0}, zero, {-0.4f, 0, 0}, zero});
            clip.turn(
                s.hand, t,
                {zero, {0.4f, 0, 0}, {wrist * 0.5f, 0, 0}, {wrist, 0, 0}, {wrist, 0, 0}, zero});
            clip.turn(Bone::Chest, t,
                      {zero,
                       {-0.1f, -0.3f * m, 0},
                       {0.05f, -0.1f * m, 0},
                       {0.25f, 0.15f * m, 0},
                       {0.25f, 0.15f * m, 0},
                       zero});
            break;
        // No hand keys here, so the hand keeps its rest turn on the forearm. The arm comes from
        // behind by way of 0.2, close to hanging, and so swings forward from below, not over the
        // head.
        case Swing::Throw:
            clip.turn(s.arm, t,
                      {zero, {1.8f, 0, 0}, {0.2f, 0, 0}, {level(0.2f), 0, 0}, {-1.3f, 0, 0}, zero});
            clip.turn(s.forearm, t,
                      {zero, {-1.2f, 0, 0}, {-0.6f, 0, 0}, zero, {-0.2f, 0, 0}, zero});
            clip.turn(Bone::Chest, t,
                      {zero,
                       {-0.15f, -0.3f * m, 0},
                       {0.0f, -0.1f * m, 0},
                       {0.2f, 0.15f * m, 0},
                       {0.2f, 0.15f * m, 0},
                       zero});
            break;
        // Claws, not a weapon, set the pose of the hand: its turn is a fixed 0.6 and doesn't use
        // the wrist angle. As in the chop, the way from 2.2 to -2.6 runs over the top.
        case Swing::Swipe:
            clip.turn(s.arm, t,
                      {zero,
                       {2.2f, 0, -0.6f * m},
                       {-2.6f, 0, -0.3f * m},
                       {level(0.35f), 0, 0},
                       {-0.6f, 0, 0.4f * m},
                       zero});
            clip.turn(s.forearm, t,
                      {zero, {-0.8f, 0, 0}, {-0.4f, 0, 0}, zero, {-0.3f, 0, 0}, zero});
            clip.turn(s.hand, t, {zero, {-0.4f, 0, 0}, zero, {0.6f, 0, 0}, {0.3f, 0, 0}, zero});
            clip.turn(Bone::Chest, t,
                      {zero,
                       {-0.25f, -0.2f * m, 0},
                       {0.1f, 0, 0},
                       {0.35f, 0.1f * m, 0},
                       {0.35f, 0.1f * m, 0},
                       zero});
            break;
        case Swing::Shoot: {
            // The archer turns its bow shoulder to the target; the bow arm turns back against the
            // chest's twist to aim straight at it, the other hand nocks at the string and draws it
            // to the side of the face, and lets go at contact as the archer leans into the shot.
            const Side bow = side_of(true);
            const Side draw = side_of(false);
            const float aim = 0.5f;  // undoes the chest's twist
            // The leans given to level, 0, 0.05 and 0.15, are those of the chest's keys below at
            // the same times. Change them as pairs.
            clip.turn(bow.arm, t,
                      {zero,
                       {level(0.0f), aim, 0},
                       {level(0.05f), aim, 0},
                       {level(0.15f), aim, 0},
                       {-1.35f, aim, 0},
                       zero});
            // The arm's keys at mid-swing and contact are the same, as are the forearm's, so the
            // string is held at full draw until the arrow leaves and the hand moves only after it.
            clip.turn(draw.arm, t,
                      {zero,
                       {-1.4f, 0.3f, 0.2f},
                       {-1.2f, 0.7f, 0.25f},
                       {-1.2f, 0.7f, 0.25f},
                       {-1.0f, 0.8f, 0.4f},
                       zero});
            clip.turn(draw.forearm, t,
                      {zero, {-1.2f, 0, 0}, {-2.35f, 0, 0}, {-2.35f, 0, 0}, {-2.5f, 0, 0}, zero});
            // Feet apart, side-on to the shot.
            clip.turn(Bone::LegL, t,
                      {zero, {-0.2f, 0, 0.1f}, {-0.2f, 0, 0.1f}, {-0.25f, 0, 0.1f},
                       {-0.25f, 0, 0.1f}, zero});
            clip.turn(Bone::LegR, t,
                      {zero, {0.15f, 0, -0.1f}, {0.15f, 0, -0.1f}, {0.2f, 0, -0.1f},
                       {0.2f, 0, -0.1f}, zero});
            clip.turn(Bone::Chest, t,
                      {zero,
                       {0.0f, -0.5f, 0},
                       {0.05f, -0.5f, 0},
                       {0.15f, -0.5f, 0},
                       {0.15f, -0.5f, 0},
                       zero});
            // Turns the face back toward the target, undoing all but 0.05 of the chest's twist of
            // 0.5.
            clip.turn(Bone::Head, t,
                      {zero, {0, 0.45f, 0}, {0, 0.45f, 0}, {0, 0.45f, 0}, {0, 0.45f, 0}, zero});
            // Leaves before the shared body keys below. They would replace the two legs' stance
            // set above and add a lunge to the shot.
            return;
        }
    }
    // The whole body throws the blow: the hips wind away and turn the striking shoulder in, the
    // other foot steps forward on a bending knee while the back leg pushes, and the hips drop and
    // carry forward into the blow. Everything holds from contact through the follow-through, so
    // the hand reaches furthest exactly at contact.
    const Side back = side_of(!left);
    clip.turn(Bone::Hips, t,
              {zero, {0, -0.3f * m, 0}, {0, -0.1f * m, 0}, {0, 0.3f * m, 0}, {0, 0.3f * m, 0},
               zero});
    clip.turn(Bone::Spine, t,
              {zero, {-0.05f, -0.15f * m, 0}, {0, 0, 0}, {0.1f, 0.15f * m, 0},
               {0.1f, 0.15f * m, 0}, zero});
    // Down is negative y and ahead is positive z: the hips first shift back by 0.05, then end 0.15
    // ahead and 0.06 lower at contact.
    clip.move_hips(t, {zero,
                       {0, -0.02f, -0.05f},
                       {0, -0.03f, 0.05f},
                       {0, -0.06f, 0.15f},
                       {0, -0.06f, 0.15f},
                       zero});
    // A negative turn swings the stepping leg forward and a positive one on the shin bends its
    // knee; the pushing leg gets a positive turn, so it trails behind.
    clip.turn(s.leg, t, {zero, {0.1f, 0, 0}, {-0.35f, 0, 0}, {-0.6f, 0, 0}, {-0.6f, 0, 0}, zero});
    clip.turn(s.shin, t, {zero, {0.1f, 0, 0}, {0.3f, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}, zero});
    clip.turn(back.leg, t, {zero, {-0.1f, 0, 0}, {0.15f, 0, 0}, {0.4f, 0, 0}, {0.4f, 0, 0}, zero});
    clip.turn(back.shin, t, {zero, {0.2f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.3f, 0, 0}, zero});
}

}  // namespace

// Starts from the defaults in ClipLengths and changes only what a hero needs. Idle, hit and death
// keep their defaults for every hero, which matters because hit and death use fixed times inside
// the clip.
ClipLengths clip_lengths(const HeroLook& look) {
    ClipLengths l;
    const std::string id = look.id;
    // The thunder god's charges and the maiden's frost vortex play over longer clips.
    if (id == "zuus") {
        l.cast = 2.4f;
        l.victory = 3.0f;
    } else if (id == "crystal_maiden") {
        l.cast = 2.2f;
    }
    return l;
}

// Writes each clip in turn; only attack_alt depends on the timing. Cape, tail and wing bones are
// keyed whatever gear the hero wears, so the rig needs a node entry for each of them.
void write_clips(GltfWriter& w, const HeroRig& rig, const HeroLook& look, const Proportions& shape,
                 const ClipTiming& timing, float scale) {
    const ClipLengths l = clip_lengths(look);
    const vec3 zero(0.0f);
    const bool bow = look.off == Weapon::Bow;
    // A shield counts as a staff here, because the left arm carries both in the same raised, bent
    // pose.
    const bool staff =
        look.off == Weapon::IceStaff || look.off == Weapon::OrbStaff || look.off == Weapon::Shield;

    {
        Clip idle(rig, scale);
        // The first and last keys of each bone are equal, so the idle loops without a jump. With
        // the default length of 2.0 the breath peaks at 1.0.
        const float h = l.idle * 0.5f, e = l.idle;
        const std::vector<float> t{0.0f, h, e};
        idle.move_hips(t, {zero, {0, 0.015f, 0}, zero});
        idle.turn(Bone::Chest, t, {{0.02f, 0, 0}, {0.06f, 0, 0}, {0.02f, 0, 0}});
        idle.turn(Bone::Head, t, {{0, 0.05f, 0}, {-0.04f, -0.05f, 0}, {0, 0.05f, 0}});
        idle.turn(Bone::ArmR, t, {{0, 0, -0.05f}, {0, 0, -0.09f}, {0, 0, -0.05f}});
        idle.turn(Bone::ForearmR, t, {{-0.3f, 0, 0}, {-0.38f, 0, 0}, {-0.3f, 0, 0}});
        // A bow lifts the left arm most, a staff or shield a little, and otherwise it hangs. The
        // lift is the same in all three keys, so only the small sideways sway moves.
        const float lift = bow ? -0.5f : (staff ? -0.15f : 0.0f);
        idle.turn(Bone::ArmL, t, {{lift, 0, 0.05f}, {lift, 0, 0.09f}, {lift, 0, 0.05f}});
        idle.turn(Bone::ForearmL, t,
                  {{staff ? -0.5f : -0.3f, 0, 0},
                   {staff ? -0.55f : -0.38f, 0, 0},
                   {staff ? -0.5f : -0.3f, 0, 0}});
        idle.turn(Bone::Cape, t, {{0.04f, 0, 0}, {0.12f, 0, 0}, {0.04f, 0, 0}});
        idle.turn(Bone::Tail, t, {{0, -0.25f, 0}, {0.05f, 0.25f, 0}, {0, -0.25f, 0}});
        idle.turn(Bone::WingR, t, {{0, 0.1f, 0}, {0, 0.3f, -0.12f}, {0, 0.1f, 0}});
        idle.turn(Bone::WingL, t, {{0, -0.1f, 0}, {0, -0.3f, 0.12f}, {0, -0.1f, 0}});
        idle.write(w, "idle");
    }
    {
        Clip a(rig, scale);
        // A shooter passes true for the left hand, which holds the bow, though the Shoot case
        // picks its own sides and doesn't read the flag.
        attack(a, look, look.swing, look.swing == Swing::Shoot, static_cast<float>(timing.length),
               static_cast<float>(timing.contact));
        a.write(w, "attack");
    }
    // The alternate contact time alone decides whether this clip exists. An alternate length
    // without it has no effect, and a missing alternate length falls back to the main one.
    if (timing.alt_contact) {
        Clip a(rig, scale);
        attack(a, look, look.alt_swing, look.alt_left,
               static_cast<float>(timing.alt_length.value_or(timing.length)),
               static_cast<float>(*timing.alt_contact));
        a.write(w, "attack_alt");
    }
    {
        Clip c(rig, scale);
        const float e = l.cast;
        // The keys are fractions of the length, so a longer cast stretches evenly: the raised pose
        // spans 0.36 to 0.84 in a 1.2 clip and 0.72 to 1.68 in a 2.4 one.
        const std::vector<float> t{0.0f, 0.3f * e, 0.7f * e, e};
        c.turn(Bone::ArmR, t, {zero, {-2.5f, 0, -0.2f}, {-2.6f, 0, -0.3f}, zero});
        c.turn(Bone::ArmL, t, {zero, {-2.5f, 0, 0.2f}, {-2.6f, 0, 0.3f}, zero});
        c.turn(Bone::ForearmR, t, {zero, {-0.3f, 0, 0}, {-0.2f, 0, 0}, zero});
        c.turn(Bone::ForearmL, t, {zero, {-0.3f, 0, 0}, {-0.2f, 0, 0}, zero});
        c.turn(Bone::Chest, t, {zero, {-0.15f, 0, 0}, {-0.18f, 0, 0}, zero});
        c.turn(Bone::Head, t, {zero, {-0.3f, 0, 0}, {-0.3f, 0, 0}, zero});
        c.turn(Bone::Cape, t, {zero, {0.35f, 0, 0}, {0.3f, 0, 0}, zero});
        c.turn(Bone::WingR, t, {zero, {0, 0.5f, -0.4f}, {0, 0.4f, -0.3f}, zero});
        c.turn(Bone::WingL, t, {zero, {0, -0.5f, 0.4f}, {0, -0.4f, 0.3f}, zero});
        c.move_hips(t, {zero, {0, 0.05f, 0}, {0, 0.05f, 0}, zero});
        c.write(w, "cast");
    }
    {
        Clip c(rig, scale);
        const float e = l.hit;
        // A flinch: struck at once, the body snaps back and twists, arms flung out, knees give;
        // then it recovers.
        const std::vector<float> t{0.0f, 0.07f, 0.2f, e};
        c.turn(Bone::Chest, t, {zero, {-0.5f, 0.3f, 0.1f}, {-0.3f, 0.15f, 0.05f}, zero});
        c.turn(Bone::Spine, t, {zero, {-0.25f, 0.1f, 0}, {-0.15f, 0.05f, 0}, zero});
        c.turn(Bone::Head, t, {zero, {-0.5f, -0.25f, 0.15f}, {-0.3f, -0.1f, 0}, zero});
        c.turn(Bone::ArmR, t, {zero, {0.6f, 0, -0.7f}, {0.4f, 0, -0.4f}, zero});
        c.turn(Bone::ArmL, t, {zero, {0.6f, 0, 0.7f}, {0.4f, 0, 0.4f}, zero});
        c.turn(Bone::ForearmR, t, {zero, {-0.8f, 0, 0}, {-0.5f, 0, 0}, zero});
        c.turn(Bone::ForearmL, t, {zero, {-0.8f, 0, 0}, {-0.5f, 0, 0}, zero});
        c.turn(Bone::LegR, t, {zero, {-0.3f, 0, 0}, {-0.2f, 0, 0}, zero});
        c.turn(Bone::ShinR, t, {zero, {0.5f, 0, 0}, {0.3f, 0, 0}, zero});
        c.turn(Bone::LegL, t, {zero, {0.15f, 0, 0}, {0.1f, 0, 0}, zero});
        c.move_hips(t, {zero, {0, -0.06f, -0.16f}, {0, -0.04f, -0.1f}, zero});
        c.write(w, "hit");
    }
    {
        Clip c(rig, scale);
        const float e = l.death;
        // Fixed times again, so the length must stay above 0.9. The last two keys of each bone are
        // equal: the body lies still at the end and doesn't return to rest as in the other clips.
        const std::vector<float> t{0.0f, 0.2f, 0.9f, e};
        // A negative turn about x tips the upright body backward, and 1.45 is just short of a
        // quarter turn, so the hero ends up almost flat on its back.
        c.turn(Bone::Hips, t, {zero, {-0.3f, 0, 0}, {-1.45f, 0, 0}, {-1.45f, 0, 0}});
        // The drop follows the hero's build: hips at a height of 1.0 end at 0.18, which leaves
        // room for the body's thickness.
        c.move_hips(t, {zero,
                        {0, -0.05f, 0},
                        {0, -shape.hip_height * 0.82f, -0.1f},
                        {0, -shape.hip_height * 0.82f, -0.1f}});
        c.turn(Bone::ArmR, t, {zero, {-0.4f, 0, -0.3f}, {0.2f, 0, -1.1f}, {0.2f, 0, -1.1f}});
        c.turn(Bone::ArmL, t, {zero, {-0.4f, 0, 0.3f}, {0.2f, 0, 1.1f}, {0.2f, 0, 1.1f}});
        c.turn(Bone::Head, t, {zero, {0.3f, 0, 0}, {-0.4f, 0.3f, 0}, {-0.4f, 0.3f, 0}});
        c.turn(Bone::LegR, t, {zero, {-0.3f, 0, 0}, {-0.2f, 0, -0.15f}, {-0.2f, 0, -0.15f}});
        c.turn(Bone::LegL, t, {zero, {0.1f, 0, 0}, {-0.5f, 0, 0.2f}, {-0.5f, 0, 0.2f}});
        // The jaw drops at once halfway through the fall.
        c.step_jaw({0.0f, 0.6f, e}, {zero, {0.5f, 0, 0}, {0.5f, 0, 0}});
        c.write(w, "death");
    }
    {
        Clip c(rig, scale);
        const float e = l.victory;
        // Two hops of triumph: crouch, spring up with the weapon thrust high and the other fist
        // pumping, the chest swinging from side to side; the loop starts and ends crouched.
        const std::vector<float> t{0.0f, 0.25f * e, 0.5f * e, 0.75f * e, e};
        const vec3 high(-2.95f, 0, -0.2f), low(-2.1f, 0, -0.45f);
        c.turn(Bone::ArmR, t, {low, high, low, high, low});
        c.turn(Bone::ForearmR, t,
               {{-1.2f, 0, 0}, {-0.1f, 0, 0}, {-1.2f, 0, 0}, {-0.1f, 0, 0}, {-1.2f, 0, 0}});
        c.turn(Bone::ArmL, t,
               {{-0.6f, 0, 0.5f}, {-2.5f, 0, 0.3f}, {-0.6f, 0, 0.5f}, {-2.5f, 0, 0.3f},
                {-0.6f, 0, 0.5f}});
        c.turn(Bone::ForearmL, t,
               {{-1.8f, 0, 0}, {-0.6f, 0, 0}, {-1.8f, 0, 0}, {-0.6f, 0, 0}, {-1.8f, 0, 0}});
        c.turn(Bone::Chest, t,
               {{0.15f, 0.25f, 0}, {-0.2f, 0, 0}, {0.15f, -0.25f, 0}, {-0.2f, 0, 0},
                {0.15f, 0.25f, 0}});
        c.turn(Bone::Head, t,
               {{0.1f, 0, 0}, {-0.4f, 0, 0}, {0.1f, 0, 0}, {-0.4f, 0, 0}, {0.1f, 0, 0}});
        // Both legs share the same keys, as bending the thighs forward and the knees back needs no
        // mirroring between sides.
        for (const Bone leg : {Bone::LegR, Bone::LegL})
            c.turn(leg, t,
                   {{-0.45f, 0, 0}, {0, 0, 0}, {-0.45f, 0, 0}, {0, 0, 0}, {-0.45f, 0, 0}});
        for (const Bone shin : {Bone::ShinR, Bone::ShinL})
            c.turn(shin, t,
                   {{0.8f, 0, 0}, {0.1f, 0, 0}, {0.8f, 0, 0}, {0.1f, 0, 0}, {0.8f, 0, 0}});
        c.turn(Bone::Cape, t,
               {{0.1f, 0, 0}, {0.5f, 0, 0}, {0.1f, 0, 0}, {0.5f, 0, 0}, {0.1f, 0, 0}});
        c.turn(Bone::WingR, t,
               {{0, 0.6f, -0.5f}, {0, 0.2f, -0.2f}, {0, 0.6f, -0.5f}, {0, 0.2f, -0.2f},
                {0, 0.6f, -0.5f}});
        c.turn(Bone::WingL, t,
               {{0, -0.6f, 0.5f}, {0, -0.2f, 0.2f}, {0, -0.6f, 0.5f}, {0, -0.2f, 0.2f},
                {0, -0.6f, 0.5f}});
        // Both follow the hip height, so that short and tall heroes bend and jump in proportion:
        // at 1.0 the hips swing between -0.09 and 0.12 around rest.
        const float crouch = -shape.hip_height * 0.09f, hop = shape.hip_height * 0.12f;
        c.move_hips(t, {{0, crouch, 0}, {0, hop, 0}, {0, crouch, 0}, {0, hop, 0}, {0, crouch, 0}});
        c.write(w, "victory");
    }
}
