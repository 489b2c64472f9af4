#pragma once
// The clips of a hero model: idle, attack, attack_alt (heroes that alternate), cast, hit, death
// and victory. An attack lasts the hero's attack length and lands its blow at the contact
// time: the striking hand reaches furthest forward exactly then, and the wrist turns the weapon
// level with the target.

#include <optional>

#include "gltf_writer.h"
#include "hero_looks.h"
#include "hero_rig.h"

struct ClipTiming {
    double length = 1.0;
    double contact = 0.5;
    std::optional<double> alt_length;  // the alternate attack, when the hero alternates
    std::optional<double> alt_contact;
};

struct ClipLengths {
    float idle = 2.0f;
    float cast = 1.2f;
    float hit = 0.4f;
    float death = 1.2f;
    float victory = 1.6f;
};

ClipLengths clip_lengths(const HeroLook& look);

// Adds every clip; `scale` is the figure's final scale (for the hips' moves).
void write_clips(GltfWriter& writer, const HeroRig& rig, const HeroLook& look,
                 const Proportions& shape, const ClipTiming& timing, float scale);
