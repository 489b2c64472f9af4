// Which picture goes where: the list of files hero_art writes, built from the shipped content
// (the built-in heroes, the batch heroes, the built-in cards and the patch notes) and from the
// few names the arena HUD's tables give.
#include "hero_art.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/dict.h"
#include "data/card_db.h"
#include "data/hero_db.h"
#include "data/s11_batch_assets.h"
#include "hero_art_parts.h"

namespace hero_art {
namespace {

std::string text_of(const Dict& record, const char* key, const std::string& fallback = {}) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() && !it->get<std::string>().empty()
               ? it->get<std::string>()
               : fallback;
}

struct Hero {
    std::string id, style, passive_style, ultimate_style;
    std::vector<std::string> passive_logics, ultimate_logics;
};

// The names of the logic entries of a record's "logics" list.
std::vector<std::string> logic_names(const Dict& record) {
    std::vector<std::string> out;
    if (!record.is_object()) return out;
    const auto logics = record.find("logics");
    if (logics == record.end() || !logics->is_array()) return out;
    for (const Dict& entry : *logics)
        if (entry.is_object()) out.push_back(text_of(entry, "logic"));
    return out;
}

// The motif of the weapon or element a hero's portrait carries behind it, "" for none.
std::string weapon_of(const std::string& hero_id) {
    static const std::map<std::string, std::string> weapons{
        {"sword_back", "sword"},   {"blades_back", "sword"}, {"axe_back", "axe"},
        {"cleaver_back", "axe"},   {"bow_back", "bow"},      {"staff_back", "orb"},
        {"spears_back", "banner"}, {"hammer_back", "hammer"}, {"banner_back", "banner"},
        {"bolts_back", "bolt"},    {"shards_back", "crystal"}, {"flames_back", "flame"},
        {"smoke_back", "cloud"},   {"waves_back", "wind"},   {"rings_back", "hourglass"},
        {"wings_back", "wind"},
    };
    const Face* face = face_of(hero_id);
    if (!face) return {};
    std::istringstream parts(face->parts);
    for (std::string part; parts >> part;) {
        const auto it = weapons.find(part);
        if (it != weapons.end()) return it->second;
    }
    return {};
}

// The hero's own field colour, or its style's colour for a hero without a face.
std::string field_of(const std::string& hero_id, const std::string& style) {
    const Face* face = face_of(hero_id);
    return face ? face->field : style_colour(style).hex();
}


Hero hero_of(const Dict& def) {
    Hero h;
    h.id = text_of(def, "id");
    const auto styles = def.find("styles");
    h.style =
        styles != def.end() && styles->is_array() && !styles->empty() && (*styles)[0].is_string()
            ? (*styles)[0].get<std::string>()
            : "sect_attack";
    h.passive_style = text_of(def, "passive_icon", h.style);
    h.ultimate_style = text_of(def, "ultimate_icon", h.style);
    if (def.contains("passive")) h.passive_logics = logic_names(def["passive"]);
    if (def.contains("ultimate")) h.ultimate_logics = logic_names(def["ultimate"]);
    return h;
}

// The built-in heroes, then the batch heroes in manifest order.
std::vector<Hero> heroes() {
    std::vector<Hero> out;
    for (const Dict& def : HeroDB::BASIC_HEROES()) out.push_back(hero_of(def));
    for (const std::string& id : S11BatchAssets::ids())
        out.push_back(hero_of(S11BatchAssets::definition(id)));
    return out;
}

struct Card {
    std::string id, style;
    std::vector<std::string> secondary, logics;
};

// The built-in table, then the entries of data/builtin_cards.json the table lacks (the
// catalogue's own rule), each normalised as the catalogue does.
std::vector<Card> cards() {
    std::vector<Card> out;
    std::set<std::string> seen;
    auto add = [&](const Dict& input) {
        const Dict card = CardDB::normalize_custom_card(input);
        const std::string id = text_of(card, "id");
        if (id.empty() || !seen.insert(id).second) return;
        Card c{id, text_of(card, "sect", "sect_attack"), {}, logic_names(card)};
        const auto extra = card.find("secondarySects");
        if (extra != card.end() && extra->is_array())
            for (const Dict& s : *extra)
                if (s.is_string() && s.get<std::string>() != c.style)
                    c.secondary.push_back(s.get<std::string>());
        out.push_back(std::move(c));
    };
    for (const Dict& input : CardDB::BUILTIN_CARDS()) add(input);
    const Dict file = dict::parse(read_resource("data/builtin_cards.json"));
    if (file.is_array())
        for (const Dict& input : file)
            if (input.is_object()) add(input);
    return out;
}

// Where a face is kept: the roster's under the icon root (spinyback's under the name of the
// portrait alias the resolver gives it), the arena HUD's own named heroes in its folder.
std::string portrait_path(const std::string& hero_id) {
    if (hero_id == "spinyback") return "assets/icons/portraits/bristleback.svg";
    if (hero_id == "bonelord") return "assets/hud/portraits/bonelord.svg";
    if (hero_id == "ashenlord" || hero_id == "tidecaller")
        return "assets/hud/portraits/npc_hero_" + hero_id + "_png.svg";
    return "assets/icons/portraits/" + hero_id + ".svg";
}

// The arena HUD's faces of roster heroes (its second portrait folder, under the names its
// tables and the library use): file name -> the hero whose face it shows.
const std::map<std::string, std::string> HUD_FACES{
    {"npc_hero_axe_png", "axe"},
    {"npc_hero_bristleback_png", "spinyback"},
    {"npc_hero_crystal_maiden_png", "crystal_maiden"},
    {"npc_hero_drow_ranger_png", "drow_ranger"},
    {"npc_hero_juggernaut_png", "jugg"},
    {"npc_hero_legion_commander_png", "legion_commander"},
    {"npc_hero_nevermore_png", "nevermore"},
    {"npc_hero_omniknight_png", "omni_knight"},
    {"npc_hero_phantom_assassin_png", "phantom_assassin"},
    {"npc_hero_ursa_png", "ursa"},
    {"npc_hero_viper_png", "viper"},
    {"npc_hero_zuus_png", "zuus"},
    {"butcher_original", "butcher"},
};

struct NamedArt {
    const char* name;
    const char* hero_style;
    const char* style;
    bool ultimate;
};

// The arena HUD's fallback ability art (abilities/<name>.png) that had no picture.
const NamedArt HUD_ABILITIES[] = {
    {"dragon_knight_black_dragon", "sect_health", "sect_fury", true},
    {"holy_boom", "sect_regen", "sect_regen", true},
    {"jianji_ulti", "sect_injury", "sect_attack", true},
    {"leshrac_interact_active", "sect_ulti", "sect_ulti", false},
    {"magnataur_blanching", "sect_poison", "sect_injury", false},
    {"magnataur_pan_frying", "sect_injury", "sect_injury", false},
    {"sect_shield_ulti", "sect_shield", "sect_shield", true},
    {"sxy_ult", "sect_crit", "sect_ulti", true},
    {"treasure_ability", "sect_crit", "sect_crit", false},
    {"troll_warlord_fervor_active", "sect_attack", "sect_fury", false},
    {"wasteland_active", "sect_health", "sect_health", false},
    {"zen_talent", "sect_regen", "sect_regen", false},
    {"zen_ulti", "sect_poison", "sect_regen", true},
};

// What a hero's passive or ultimate does: its logic entries' motif, else its style's; an
// ultimate that would repeat the passive shows its own style's motif, else a burst.
std::string ability_motif(const Hero& h, bool ultimate) {
    auto own = [&](bool ult) {
        const std::string m = effect_of(ult ? h.ultimate_logics : h.passive_logics);
        return m.empty() ? style_motif(ult ? h.ultimate_style : h.passive_style) : m;
    };
    const std::string passive = own(false);
    if (!ultimate) return passive;
    const std::string motif = own(true);
    if (motif != passive) return motif;
    const std::string style = style_motif(h.ultimate_style);
    return style != passive ? style : "burst";
}

// The motif of a named picture: what its name says, else its style's.
std::string subject_or(const std::string& name, const std::string& style) {
    const std::string subject = subject_of(name);
    return subject.empty() ? style_motif(style) : subject;
}

// What the patch notes' sections name: the heroes of "abilities" sections and the styles of
// "cards" sections.
void patch_note_names(std::set<std::string>& ability_heroes, std::set<std::string>& card_styles) {
    const Dict notes = dict::parse(read_resource("assets/menu/data/updates.json"));
    if (!notes.is_array()) return;
    for (const Dict& entry : notes) {
        if (!entry.is_object() || !entry.contains("sections") || !entry["sections"].is_array())
            continue;
        for (const Dict& section : entry["sections"]) {
            if (!section.is_object()) continue;
            const std::string type = text_of(section, "type");
            if (type == "abilities")
                ability_heroes.insert(text_of(section, "hero", "crystal_maiden"));
            if (type == "cards" && section.contains("styles") && section["styles"].is_array())
                for (const Dict& s : section["styles"])
                    if (s.is_string()) card_styles.insert(s.get<std::string>());
        }
    }
}

// The pictures and, for each picture that repeats another, the path of the one it repeats.
struct Built {
    std::vector<ArtFile> files;
    std::vector<std::pair<std::string, std::string>> copies;

    void add(const std::string& path, const std::string& text) { files.push_back({path, text}); }
    void copy(const std::string& path, const std::string& original) {
        for (const ArtFile& f : files)
            if (f.path == original) {
                files.push_back({path, f.text});
                copies.emplace_back(path, original);
                return;
            }
        files.push_back({path, {}});  // write_all refuses a picture without text
    }
};

Built build() {
    Built out;
    std::set<std::string> ability_heroes, card_styles;
    patch_note_names(ability_heroes, card_styles);

    for (const Face& face : faces()) out.add(portrait_path(face.id), portrait_svg(face));
    for (const auto& [name, hero] : HUD_FACES)
        out.copy("assets/hud/portraits/" + name + ".svg", portrait_path(hero));
    for (const Hero& h : heroes()) {
        for (const bool ultimate : {false, true}) {
            const std::string kind = ultimate ? "ultimate" : "passive";
            const std::string path = "assets/icons/heroes/" + h.id + "_" + kind + ".svg";
            const std::string key = h.id + "/" + kind;
            const AbilityLook* look = ability_look(key);
            const std::string motif = look ? look->motif : ability_motif(h, ultimate);
            out.add(path, ability_svg(key, field_of(h.id, h.style), motif,
                                      look ? look->colour : effect_colour(motif), weapon_of(h.id),
                                      ultimate));
            if (ability_heroes.count(h.id))
                out.copy("assets/menu/reference/abilities/" + h.id + "_" + kind + ".svg", path);
        }
    }
    for (const Card& c : cards()) {
        // A card with art of its own in the card-icon set keeps it; the abilities folder
        // would be looked at first and hide it.
        const std::string own_path = "assets/icons/cards/" + c.id + ".svg";
        const std::string own = read_resource(own_path);
        const std::string path = own.empty() ? "assets/icons/abilities/" + c.id + ".svg" : own_path;
        if (own.empty()) {
            const CardLook* look = card_look(c.id);
            std::string effect = look ? look->effect : effect_of(c.logics);
            if (effect.empty() && !look) effect = style_motif(c.style);
            out.add(path, card_svg(c.id, c.style, c.secondary,
                                   look ? look->subject : subject_of(c.id), effect));
        }
        bool named = card_styles.count(c.style) > 0;
        for (const std::string& s : c.secondary) named = named || card_styles.count(s) > 0;
        if (!named) continue;
        const std::string reference = "assets/menu/reference/cards/" + c.id + ".svg";
        if (own.empty())
            out.copy(reference, path);
        else {
            out.add(reference, own);
            out.copies.emplace_back(reference, own_path);
        }
    }
    for (const NamedArt& art : HUD_ABILITIES) {
        const AbilityLook* look = ability_look(art.name);
        const std::string motif = look ? look->motif : subject_or(art.name, art.style);
        out.add(std::string("assets/hud/abilities/") + art.name + ".svg",
                ability_svg(art.name, style_colour(art.hero_style).hex(), motif,
                            look ? look->colour : effect_colour(motif),
                            style_motif(art.hero_style), art.ultimate));
    }
    out.add("assets/menu/ui/menu-citadel.svg", citadel_svg());
    return out;
}

}  // namespace

std::vector<ArtFile> files() {
    return build().files;
}

std::vector<std::pair<std::string, std::string>> copies() {
    return build().copies;
}

bool write_all(const std::string& root) {
    for (const ArtFile& file : files()) {
        if (file.text.empty()) return false;  // a source picture could not be read
        const std::filesystem::path path = std::filesystem::path(root) / file.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out || !(out << file.text)) return false;
    }
    return true;
}

}  // namespace hero_art
