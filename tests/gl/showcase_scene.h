#pragma once
// The renderer's showcase: primitives on a ground plane under a low sun with cascaded shadows,
// two coloured point-light pools, an evening sky with fog over the far ground, a glowing torus
// and the 240-star dome. Used by the screenshot test.

#include <memory>

#include "world/render/scene.h"

class MultiMeshInstance;

struct ShowcaseScene {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    MultiMeshInstance* stars = nullptr;
};

ShowcaseScene build_showcase_scene();
// The star dome of the world stage: 240 small spheres on a sphere of `radius` (320 on the
// stage), at least 6.9° above the horizon, placed by a GameRng seeded with 777; `star_scale`
// shrinks the spheres for a nearer dome.
MultiMeshInstance* add_star_dome(Node* parent, float radius = 320.0f, float star_scale = 1.0f);
