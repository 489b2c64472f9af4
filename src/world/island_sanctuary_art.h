#pragma once
// IslandSanctuaryArt: dresses one of the seven sanctuary islands (every territory but the
// sunken temple) — materials of ours by imported material name and biome, mist in the biome's
// fog, ambient motes, torches (crystal auras on the amethyst rift), wisps on the green, amethyst
// and observatory islands, and a few biome touches. Its colour profiles also tint the world's
// island skies. Placed under the island's root by the island art, with `biome` set first.

#include <array>
#include <optional>

#include "world/mire_temple_art.h"

class IslandSanctuaryArt : public MireTempleArt {
public:
    // One biome's colours: glowing parts, sky horizon and zenith, fog, ambient motes and their
    // vertical pull, torch flames.
    struct Profile {
        int biome;
        const char* accent;
        const char* horizon;
        const char* zenith;
        const char* fog;
        const char* particle;
        float rise;
        const char* flame;
    };
    static const std::array<Profile, 7> PROFILES;
    // The profile of a biome; none for the temple (4) and anything outside 0..7.
    static std::optional<Profile> profile(int biome);
    static constexpr const char* SKY_SHADER = "sanctuary_sky";

    explicit IslandSanctuaryArt(std::string name = "SanctuaryEffects") : MireTempleArt(std::move(name)) {}

    void build(Node* mesh_root) override;

    int biome = 0;

protected:
    std::shared_ptr<Material> _make_material(const std::string& name) const override;

private:
    void _build_sanctuary_effects(const Profile& p, double quality_weather);
};
