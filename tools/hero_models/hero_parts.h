#pragma once
// The part builders of a hero figure. Each adds its pieces in skeleton space around the rest
// places of the bones they hang on: the body (torso, limbs, robes and the beasts' frames), the
// head, the gear on shoulders and back, and the weapons. Painted pieces go to `body`; dark
// details and glowing bits that keep their own material go to `ink`.

#include "figure_builder.h"
#include "hero_looks.h"
#include "hero_rig.h"

struct Figure {
    FigureBuilder& body;
    FigureBuilder& ink;
    const HeroRig& rig;
    const HeroLook& look;
    Proportions shape;

    int detail() const { return body.detail(); }
    int sides(int low, int medium, int high) const { return body.sides(low, medium, high); }
    void on(Bone b) {
        body.set_bone(HeroRig::joint(b));
        ink.set_bone(HeroRig::joint(b));
    }
    glm::vec3 at(Bone b) const { return rig.at(b); }
    // Top of the head (before hats and hair), for the parts that sit on it.
    glm::vec3 crown() const { return at(Bone::Head) + glm::vec3(0.0f, shape.head * 2.0f, 0.0f); }
    glm::vec3 head_centre() const { return at(Bone::Head) + glm::vec3(0.0f, shape.head, 0.01f); }
};

Proportions proportions_of(Body body);

void build_body(Figure& f);
void build_head(Figure& f);
void build_gear(Figure& f);
void build_weapons(Figure& f);
// How far a weapon held in the hand points forward from straight down at rest, in radians.
float weapon_tilt(Weapon w);
