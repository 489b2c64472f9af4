#pragma once
// GraphicsQuality turns the graphics values of GameSettings into what the 3D views run with:
// the tier in force ("low", "medium", "high"), the current GraphicsProfile, the lower-detail
// model file of a hero below the top tier, and the push of all of it to the renderer, the
// viewports and every node that follows the quality. It computes every answer from the
// settings at the moment of the call; its only process-wide state is the list of followers
// (the node groups), which nodes join when they are built and leave when they are freed.

#include <array>
#include <string>
#include <string_view>

#include "app_core/display_backend.h"

// The values the 3D views use; every call of `GraphicsQuality::profile()` gives a fresh copy.
struct GraphicsProfile {
    double scale = 0.85;  // fraction of the output resolution the 3D views render at
    RenderViewport::Msaa msaa = RenderViewport::Msaa::X2;
    bool shadows = true;
    int shadow_size = 2048;         // texels of the directional shadow map
    double shadow_distance = 90.0;  // world units
    bool glow = false;
    double weather = 0.65;  // factor on weather and ambient particles, 0..1

    bool operator==(const GraphicsProfile&) const = default;
};

struct GraphicsPreset {
    std::string_view tier;
    GraphicsProfile profile;
};

// A node that reconfigures itself when the graphics quality changes.
class GraphicsFollower {
  public:
    virtual ~GraphicsFollower() = default;
    // Reads `GraphicsQuality::profile()` or `resolved()` again and reconfigures itself.
    virtual void _apply_graphics_quality() = 0;
};

class GraphicsQuality {
  public:
    // The node groups, refreshed by `apply` in this order.
    enum class Group { Worlds, Showcases, Heroes };
    static constexpr std::array<std::string_view, 3> GROUP_NAMES{
        "graphics_quality_worlds", "graphics_quality_showcases", "graphics_quality_heroes"};

    static constexpr std::array<std::string_view, 4> MODES{"auto", "low", "medium", "high"};
    static constexpr std::array<std::string_view, 4> LABELS{"Авто", "Низкое", "Среднее", "Высокое"};
    static const std::array<GraphicsPreset, 3> PROFILES;

    // `mode` when it is one of MODES, else "auto".
    static std::string validated(std::string_view mode);
    // The tier in force now.
    static std::string resolved();
    static GraphicsProfile profile();
    // The preset row of a tier; the medium row for anything else.
    static GraphicsProfile preset(std::string_view tier);
    // The directional shadow reach that belongs to a shadow map size.
    static double shadow_distance_for(int shadow_size);
    static RenderViewport::Msaa msaa_from_samples(int samples);
    static int samples_from_msaa(RenderViewport::Msaa msaa);

    // The model file to load for a hero whose full-detail file is `full_path`.
    static std::string hero_path(const std::string& hero_id, const std::string& full_path);

    static void configure_viewport(RenderViewport* viewport);
    // Pushes the profile to the renderer, every viewport and every follower.
    static void apply();

    static void follow(Group group, GraphicsFollower* follower);
    static void unfollow(GraphicsFollower* follower);

    static void reset_for_tests();
};
