// Every hero's face: its own field colour, the colours of its skin or fur, hair, clothes, metal,
// eyes and one accent, and the parts it is drawn from, back to front. A face is told from the
// others at a glance by its silhouette (beard, hood, helm, horns, muzzle, mane) and its colours,
// so no two heroes share a field or a head.
#include "hero_art_parts.h"

namespace hero_art {

const std::vector<Face>& faces() {
    static const std::vector<Face> all{
        // The venom wyvern: a scaled wedge of a head, frills, slit eyes and folded wings.
        {"viper", "#1f5a4a", "#6faa3e", "#2f6a2a", "#2d3b22", "#8a9a5a", "#f3d23a", "#9bd84a", "#2f6a2a",
         "wings_back body neck fins head_wedge eyes_slit nostrils fangs crest_fins"},
        // The frost princess: white hair, an ice crown, shards of ice behind her.
        {"crystal_maiden", "#4a82c0", "#f1d9cc", "#eef5ff", "#2f5fa0", "#c9dcf0", "#4aa8e8", "#2a5a9a", "#9ad8ff",
         "shards_back hair_long body neck head_fine eyes brows nose mouth hair_fringe crown_ice"},
        // The butcher: a bald, stitched, pallid brute with an apron and a cleaver.
        {"butcher", "#7a3a22", "#b9a89a", "#5b4a3a", "#4a3a30", "#a8acb0", "#e8c84a", "#d8ccb0", "#3a302a",
         "cleaver_back body_broad apron neck_thick head_broad eyes_beast brows_heavy nose_big mouth_snarl stitches shine"},
        // The stormforger: an old smith of thunder, a long white beard, bolts behind him.
        {"zuus", "#3a2f7a", "#e2bd9a", "#f4f1ea", "#3b4fa0", "#d9c27a", "#a9e8ff", "#ffe27a", "#d9c27a",
         "bolts_back robe neck head eyes_glow brows_heavy nose beard_long moustache shine"},
        // The bear: brown fur, round ears, a pale muzzle and a clawed scar.
        {"ursa", "#4a3a5a", "#7a4e2c", "#3e2612", "#3a2a1e", "#9a8a70", "#ffb43a", "#c0392b", "#3e2612",
         "body_broad fur_collar ears_round head_beast eyes_beast muzzle scar"},
        // The boar: a crown of quills, tusks and a snout.
        {"spinyback", "#a8782e", "#8a5a3a", "#3d2a1e", "#5a4632", "#8a8e92", "#e8542a", "#d0b060", "#3d2a1e",
         "quills body_broad neck_thick ears_boar head_beast eyes_beast brows_fierce snout tusks"},
        // The ashen chorister: a gaunt ash-dark face, spire horns and ember eyes before flames.
        {"nevermore", "#3a0e10", "#3a3034", "#141012", "#1e1618", "#5a4a48", "#ff6a2a", "#ff8a3a", "#201a1a",
         "flames_back body neck cowl_spikes head_gaunt horns_spire eyes_glow mouth_snarl"},
        // The warden: a nasal helm, a short beard and a sword at his back.
        {"h_warden", "#4a5a6e", "#d6a988", "#6a4a30", "#3a4a5c", "#a9b3bd", "#5a7a9a", "#c0a060", "#6a4a30",
         "sword_back body pauldrons neck head eyes brows nose mouth_grim beard_short helm_nasal"},
        // The plague doctor: a hood over a long beaked mask with glass eyes.
        {"h_plague", "#6a6a1e", "#9a9a80", "#222222", "#2a2a22", "#d8ccaa", "#c8f03a", "#5a6a2a", "#222222",
         "robe hood_back neck head mask_beak hood_front"},
        // The frost mage: frost-blue skin, a beard rimed with ice, a crest of icicles.
        {"h_frost", "#2a8a9a", "#a9c8dc", "#e8f4ff", "#1e4a66", "#cde8f4", "#bff4ff", "#6ac8e8", "#cde8f4",
         "robe neck head eyes_glow brows_heavy nose beard_full frost_beard_tips crest_ice"},
        // The bulwark: a closed bronze great helm on broad shoulders.
        {"h_bulwark", "#6a4424", "#d0a080", "#3a2a20", "#5a3a2a", "#c8a050", "#ffd27a", "#8a2a1e", "#3a2a20",
         "body_broad pauldrons neck_thick helm_great"},
        // The mender: a young healer with braided hair, a leaf circlet and a halo.
        {"h_mender", "#c8b478", "#e8c0a0", "#7a4a22", "#e8e2d0", "#d8c27a", "#3a8a4a", "#4aa84a", "#fff4b0",
         "hair_long robe neck head_fine eyes brows nose mouth hair_fringe circlet_leaf halo"},
        // The assassin: a deep hood, a cloth over the face, only the eyes showing.
        {"h_assassin", "#3a1e4a", "#c89a7a", "#1a1a1a", "#2a2230", "#6a6a74", "#e8e0ff", "#7a3a9a", "#1a1a1a",
         "blades_back body neck head eyes brows_fierce mask_cloth hood_deep"},
        // The warlord: a red beard, a scar and a horned helm.
        {"h_warlord", "#8a1e1e", "#c89070", "#b8481e", "#3a2a22", "#70767c", "#5a3a1a", "#c0a060", "#e8dcc0",
         "axe_back body spiked_pauldrons neck head eyes brows_fierce nose mouth_grim beard_full scar horns_bull helm_open"},
        // The arcanist: a young face in a tall hood, glowing eyes and runes.
        {"h_arcanist", "#24348a", "#d8b090", "#2a1a10", "#4a2a7a", "#d8c07a", "#8ae8ff", "#ffd24a", "#2a1a10",
         "staff_back robe hood_back neck head eyes_glow brows nose mouth runes hood_front"},
        // The hunter: a fur collar, a feathered cap of green, a bow on his back.
        {"h_hunter", "#2e6a3a", "#c08a62", "#4a3018", "#4a5a2a", "#8a7a50", "#3a5a2a", "#d8c080", "#4a3018",
         "bow_back body fur_collar neck head eyes brows nose mouth moustache beard_short hair_short headband"},
        // The juggernaut: a horned bucket helm with a glowing slit.
        {"h_juggernaut", "#8a4a1a", "#c89070", "#2a2a2a", "#3a2e28", "#5a5e64", "#ff9a3a", "#c08040", "#d8ccb0",
         "hammer_back body_broad spiked_pauldrons neck_thick helm_bucket"},
        // The axe herald: a bald giant with a braided black beard and a great axe.
        {"axe", "#b04a2a", "#c8805a", "#1e1a1a", "#4a2a22", "#a0a4a8", "#f0e0a0", "#c0a060", "#1e1a1a",
         "axe_back body_broad pauldrons neck_thick head_broad eyes brows_heavy nose beard_full braids shine"},
        // The whirlwind swordsman: a topknot, a headband and a blade.
        {"jugg", "#8a2a5a", "#d8a880", "#1a1410", "#7a5a2a", "#c8ccd0", "#3a2a1a", "#e8c040", "#1a1410",
         "sword_back body neck head eyes brows_fierce nose mouth_grim topknot headband moustache"},
        // The spell breaker: a shaved head with runes, a blindfold and twin blades.
        {"antimage", "#6a4aa8", "#d8b090", "#2a1a10", "#2e2a4a", "#b0c0d8", "#6ae0ff", "#2a2a3a", "#2a1a10",
         "blades_back body neck ears_pointed head eyes_glow tattoo runes blindfold shine"},
        // The ice archer: ash-grey skin, white hair, a hood and a bow.
        {"drow_ranger", "#5a7a8a", "#8a9aaa", "#f0f4f8", "#3a4a5a", "#a0b0c0", "#bfeaff", "#2a3a4a", "#f0f4f8",
         "bow_back hair_long body neck ears_pointed head_fine eyes_glow brows nose mouth hair_fringe hood_front"},
        // The phantom reaper: a pale brow above a veil, a jewelled headdress.
        {"phantom_assassin", "#a86a7a", "#e8d8d0", "#2a2a36", "#3a2e3a", "#c8c0d0", "#8a4aa8", "#2a2030", "#2a2a36",
         "blades_back hair_long body neck head_fine eyes brows veil tiara"},
        // The daughter of the winds: red hair streaming, a leaf circlet, a bow.
        {"windrunner", "#6aa84a", "#f0c8a8", "#d8502a", "#3a6a2a", "#c8a86a", "#2a7a4a", "#4a8a2a", "#d8502a",
         "bow_back hair_mane body neck head_fine eyes brows nose lips hair_fringe circlet_leaf"},
        // The flame herald: hair of fire, bright eyes.
        {"lina", "#e07a2a", "#f0c8a0", "#d8281e", "#8a1e1e", "#e8c060", "#ffd24a", "#ffd25a", "#d8281e",
         "hair_long body neck head_fine eyes_glow brows nose lips hair_fire"},
        // The frost deathless: a blue skull under an ice crown.
        {"lich", "#16244a", "#b8d4e8", "#e8f4ff", "#24345a", "#7a94b4", "#6ad8ff", "#4a6a9a", "#e8f4ff",
         "shards_back robe neck skull sockets crown_ice"},
        // The knight of cleansing: an open gold helm, a white beard and a hammer.
        {"omni_knight", "#d8b040", "#e0b090", "#f4f0e8", "#e8e0cc", "#d8c27a", "#4a6aa8", "#8a5a1e", "#fff4b0",
         "hammer_back body pauldrons neck head eyes brows nose beard_full moustache helm_open halo"},
        // The blood priest: a red mohawk, war paint, spears at his back.
        {"huskar", "#7a2a3a", "#a86a4a", "#d83a1e", "#5a3a22", "#c8a870", "#ffd27a", "#e8d0a0", "#d83a1e",
         "spears_back body neck head eyes brows_fierce nose mouth_grim warpaint mohawk"},
        // The timeless guardian: a void where a face should be, ringed by time.
        {"faceless_void", "#2a1a5a", "#7a5aa8", "#3a2a6a", "#3a2e5a", "#a090c8", "#c8a0ff", "#5a4a8a", "#3a2a6a",
         "rings_back body neck head_beast void_face eyes_glow horns_curl"},
        // The troll warlord: green skin, long ears, a big nose, tusks and a white mohawk.
        {"troll_warlord", "#1e4a5a", "#6a9a6a", "#e8e0d0", "#5a3a22", "#a0a4a8", "#ff5a2a", "#c06a2a", "#e8e0d0",
         "axe_back body neck ears_long head eyes_beast brows_fierce nose_big tusks mohawk"},
        // The blood hound: a crimson hound's muzzle, fangs and swept ears.
        {"bloodseeker", "#5a0a1e", "#8a2420", "#3a0a0c", "#3a1e1e", "#8a7a6a", "#ffe04a", "#ff4a3a", "#4a0e10",
         "blades_back body fur_collar neck ears_pointed head_beast eyes_slit brows_fierce muzzle fangs"},
        // The legion commander: a woman in a red-plumed helm before her banner.
        {"legion_commander", "#c8c0b0", "#e0b090", "#6a3a1e", "#8a1e1e", "#b0b4b8", "#3a4a6a", "#c8281e", "#6a3a1e",
         "banner_back body pauldrons neck head_fine eyes brows nose lips helm_open plume"},
        // The smoke rogue: violet skin, long ears, a low hood and smoke.
        {"riki", "#5a4a6a", "#9a7ab8", "#2a1a3a", "#2a2a30", "#8a8a90", "#ffe04a", "#c8c0d8", "#2a1a3a",
         "smoke_back body neck ears_long head eyes_beast brows_fierce mouth_grim hood_front"},
        // The bone sovereign: a skull under a crown of bone.
        {"bonelord", "#6a7a5a", "#e0d8c0", "#2a2a20", "#3a3a2a", "#8a8068", "#9aff6a", "#5a6a3a", "#2a2a20",
         "sword_back spiked_pauldrons body neck skull sockets bone_crown"},
        // The ashen executioner: a black executioner's hood with ember eye holes.
        {"ashenlord", "#2a2a2e", "#8a5a40", "#111111", "#18181a", "#6a6a70", "#ff7a2a", "#ff6a1a", "#111111",
         "flames_back body_broad spiked_pauldrons neck_thick head_broad mouth_grim hood_deep eyes_glow"},
        // The tidecaller: a sea-green face with fins and a beard of tentacles.
        {"tidecaller", "#1a6a8a", "#4a9a8a", "#2a6a5a", "#1e3a4a", "#c8b070", "#ffe08a", "#8ae0e8", "#2a6a5a",
         "waves_back body neck fins head_broad eyes_beast brows_heavy nose_big tentacles crest_fins"},
    };
    return all;
}

const Face* face_of(const std::string& hero_id) {
    for (const Face& f : faces())
        if (f.id == hero_id) return &f;
    return nullptr;
}

}  // namespace hero_art
