/*
 * Turns the stored graphics settings into a tier name, then into concrete render values, and hands
 * those to the display backend. The tier comes first: advanced mode takes it from the model
 * quality setting, otherwise it is the chosen mode or the platform's answer for "auto". profile()
 * starts from that tier's preset and lets advanced mode override it, while hero_path needs only
 * the tier. Changed settings reach the running views when apply() is called: shadow map first,
 * then viewports, then followers.
 */
#include "app_core/graphics_quality.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app_core/game_settings.h"
#include "data/s11_batch_assets.h"

namespace {

using Msaa = RenderViewport::Msaa;

// Two hero ids may share one master and base, as both maiden rows do, so the id alone does not
// name the files.
struct HeroVariants {
    std::string_view hero_id;
    std::string_view master;
    std::string_view base;  // assets/heroes/quality/<base>_<tier>.glb
};

constexpr HeroVariants HERO_VARIANTS[] = {
    {"viper", "assets/heroes/viper_volume.glb", "viper"},
    {"nevermore", "assets/heroes/nevermore_volume.glb", "nevermore"},
    {"crystal_maiden", "assets/heroes/maiden_volume.glb", "maiden"},
    {"s11_crystal_maiden", "assets/heroes/maiden_volume.glb", "maiden"},
    {"zuus", "assets/heroes/zuus_volume.glb", "zuus"},
    {"ursa", "assets/heroes/ursa_volume.glb", "ursa"},
};

// Indexed by the value of Group, so the array size must match that enum. Being a function-local
// static, it is built on first use, which lets a node join even during static initialisation. The
// pointers are not owned.
std::array<std::vector<GraphicsFollower*>, 3>& followers() {
    static std::array<std::vector<GraphicsFollower*>, 3> groups;
    return groups;
}

bool is_tier(std::string_view t) {
    return t == "low" || t == "medium" || t == "high";
}

}  // namespace

// The medium row must stay second, because preset() falls back to index 1. Each distance equals
// what shadow_distance_for gives for the row's map size, so advanced mode with the same size keeps
// the same reach.
const std::array<GraphicsPreset, 3> GraphicsQuality::PROFILES{{
    {"low", {0.7, Msaa::Off, false, 1024, 55.0, false, 0.35}},
    {"medium", {0.85, Msaa::X2, true, 2048, 90.0, false, 0.65}},
    {"high", {1.0, Msaa::X4, true, 4096, 160.0, true, 1.0}},
}};

std::string GraphicsQuality::validated(std::string_view mode) {
    for (auto m : MODES) {
        if (m == mode) return std::string(mode);
    }
    return "auto";
}

// In advanced mode a model quality that is not a tier, "auto" included, gives "medium" on each
// platform.
std::string GraphicsQuality::resolved() {
    if (GameSettings::graphics_advanced) {
        return is_tier(GameSettings::graphics_model_quality) ? GameSettings::graphics_model_quality
                                                             : "medium";
    }
    const std::string mode = validated(GameSettings::graphics_quality);
    if (mode != "auto") return mode;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return "low";
#else
    // A desktop always gets the middle tier for "auto", never the top one.
    return "medium";
#endif
}

GraphicsProfile GraphicsQuality::preset(std::string_view tier) {
    for (const auto& row : PROFILES) {
        if (row.tier == tier) return row.profile;
    }
    return PROFILES[1].profile;
}

// Sizes between the two bounds share the middle reach: 2048 and 3000 both give 90.
double GraphicsQuality::shadow_distance_for(int shadow_size) {
    if (shadow_size <= 1024) return 55.0;
    if (shadow_size >= 4096) return 160.0;
    return 90.0;
}

// Rounds down to a supported mode: 3 samples give X2, 8 give X4, and 1 or a negative number gives
// Off.
RenderViewport::Msaa GraphicsQuality::msaa_from_samples(int samples) {
    if (samples >= 4) return Msaa::X4;
    if (samples >= 2) return Msaa::X2;
    return Msaa::Off;
}

int GraphicsQuality::samples_from_msaa(RenderViewport::Msaa msaa) {
    switch (msaa) {
        case Msaa::Off:
            return 0;
        case Msaa::X2:
            return 2;
        case Msaa::X4:
            return 4;
    }
    return 0;
}

GraphicsProfile GraphicsQuality::profile() {
    GraphicsProfile p = preset(resolved());
    if (!GameSettings::graphics_advanced) return p;
    // NaN marks a value the player has not set, so the preset's stays. It must be replaced before
    // the clamp, which would let NaN through.
    const double scale =
        std::isnan(GameSettings::graphics_scale) ? p.scale : GameSettings::graphics_scale;
    const double weather =
        std::isnan(GameSettings::graphics_weather) ? p.weather : GameSettings::graphics_weather;
    p.scale = std::clamp(scale, 0.5, 1.0);
    p.msaa = msaa_from_samples(GameSettings::graphics_msaa);
    p.shadows = GameSettings::graphics_shadows;
    p.shadow_size = GameSettings::graphics_shadow_size;
    p.shadow_distance = shadow_distance_for(p.shadow_size);
    p.glow = GameSettings::graphics_glow;
    p.weather = std::clamp(weather, 0.0, 1.0);
    return p;
}

std::string GraphicsQuality::hero_path(const std::string& hero_id, const std::string& full_path) {
    const std::string tier = resolved();
    // The extra heroes of the content batch name their own file for every tier.
    if (S11BatchAssets::has(hero_id)) return S11BatchAssets::model_path(hero_id, full_path, tier);
    if (tier == "high") return full_path;
    for (const auto& v : HERO_VARIANTS) {
        // Only the exact master file has variants: a record naming another file keeps it.
        if (v.hero_id == hero_id && v.master == full_path) {
            // For example "viper" with its master file at tier "low" gives
            // "assets/heroes/quality/viper_low.glb".
            return "assets/heroes/quality/" + std::string(v.base) + "_" + tier + ".glb";
        }
    }
    return full_path;
}

void GraphicsQuality::configure_viewport(RenderViewport* viewport) {
    if (!viewport || !viewport->renders_3d()) return;
    const GraphicsProfile p = profile();
    viewport->set_render_scale(p.scale);
    viewport->set_msaa(p.msaa);
}

void GraphicsQuality::apply() {
    DisplayBackend* display = DisplayBackend::installed();
    // Without a display the followers are not refreshed either.
    if (!display) return;
    const GraphicsProfile p = profile();
    // The map size is set even with shadows off; turning them off is the followers' part.
    display->set_directional_shadow_size(p.shadow_size, true);
    for (RenderViewport* viewport : display->viewports()) configure_viewport(viewport);
    for (auto& group : followers()) {
        // A copy: a follower may join or leave a group while it refreshes.
        const std::vector<GraphicsFollower*> members = group;
        for (GraphicsFollower* f : members) f->_apply_graphics_quality();
    }
}

void GraphicsQuality::follow(Group group, GraphicsFollower* follower) {
    if (!follower) return;
    auto& list = followers()[static_cast<std::size_t>(group)];
    // Joining the same group twice keeps one entry, so apply() refreshes the node once for that
    // group.
    if (std::find(list.begin(), list.end(), follower) == list.end()) list.push_back(follower);
}

void GraphicsQuality::unfollow(GraphicsFollower* follower) {
    for (auto& list : followers()) std::erase(list, follower);
}

void GraphicsQuality::reset_for_tests() {
    for (auto& list : followers()) list.clear();
}
