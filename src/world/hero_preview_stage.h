#pragma once
// HeroPreviewStage: the 3D set of a hero preview (the lobby's hero, the library's turntable,
// the draft's backdrop and turntable, the old catalogue's stand). Each preview draws in a
// sub-viewport of its own; the stage puts into that viewport's scene what they all need: the
// environment, the lights and the camera of a preset, and showcase hero models drawn for that
// viewport. What stands around the hero (a pedestal, scenery, an island) stays the preview's.
// `measure` and `stand` are the one way every preview sizes a hero.
// The stage's nodes belong to the viewport's scene; the stage itself only points at them.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/render/aabb.h"
#include "world/render/environment.h"

class Camera;
class DirectionalLight;
class HeroModel;
class Node;
class SubViewport;

class HeroPreviewStage {
public:
    // A directional light placed at `from` and looking at `at`, or, with `euler_degrees`, only
    // turned by those angles.
    struct Light {
        std::string name;
        glm::vec3 color{1.0f};
        float energy = 1.0f;
        glm::vec3 from{0.0f};
        glm::vec3 at{0.0f};
        std::optional<glm::vec3> euler_degrees;
    };
    struct CameraFit {
        std::string name = "PreviewCamera";
        bool orthographic = false;
        float fov_or_size = 38.0f;  // degrees of a perspective view, the height of an orthographic one
        float near_plane = 0.05f;
        float far_plane = 100.0f;
        glm::vec3 position{0.0f};
        glm::vec3 target{0.0f};
    };
    struct Preset {
        Environment environment;
        bool transparent = true;  // the view's background shows through where nothing is drawn
        std::vector<Light> lights;
        CameraFit camera;
    };

    // Builds the preset into the viewport's scene. Call once.
    void build(SubViewport& viewport, const Preset& preset);
    // A showcase hero model under `parent`, drawn for this stage's viewport; nothing built yet.
    HeroModel* add_model(Node& parent, const std::string& name) const;

    SubViewport* viewport = nullptr;
    std::shared_ptr<Environment> environment;
    std::vector<DirectionalLight*> lights;  // in the preset's order; the first is the key light
    Camera* camera = nullptr;

    // The box of a model's visible meshes in its own frame (its own transform left out), empty
    // when it has none; rig effects and what hangs under them count only with `with_rig_effects`.
    static Aabb measure(const Node& model, bool with_rig_effects = false);
    // Scales a model to `height` and stands it centred with its lowest point at `feet_y`;
    // returns its size as it now stands. A model that measures 0.01 or less in height stays at
    // scale 1 at the origin and gives nothing.
    static std::optional<glm::vec3> stand(Node& model, float height, float feet_y, bool with_rig_effects = false);
};
