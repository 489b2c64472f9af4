#pragma once
// Material: how a surface is drawn — the render state every material shares (culling, depth
// test and write, depth pre-pass, blending, draw priority, billboarding, shading on or off).
// `StandardMaterial` and `ShaderMaterial` add what they shade with. Shared between meshes and
// instances through std::shared_ptr; a change shows in the next frame.

#include <string>

class Material {
public:
    enum class Cull { Back, Front, Disabled };
    enum class Blend { Mix, Add };
    // Billboards turn to face the camera: Enabled fully, FixedY about the world's y axis only.
    enum class Billboard { Disabled, Enabled, FixedY };

    virtual ~Material() = default;

    std::string name;  // an imported material keeps its file's name here
    Cull cull = Cull::Back;
    bool depth_test = true;
    bool depth_write = true;
    // Transparent surfaces write depth in a pass of their own first, so they hide their own
    // back parts.
    bool depth_prepass = false;
    // Drawn blended after every opaque surface, far to near.
    bool transparent = false;
    Blend blend = Blend::Mix;
    // Lower draws first within the same pass (opaque or transparent).
    int render_priority = 0;
    Billboard billboard = Billboard::Disabled;
    // No lights, shadows or fog: the colour shows as it is.
    bool unshaded = false;
    bool casts_shadow = true;

protected:
    Material() = default;
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
};
