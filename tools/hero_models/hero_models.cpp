/*
 * Lists the hero model files to produce and generates each one as a skinned, animated glTF. The
 * list joins a built-in roster with the heroes of a JSON manifest, one entry per file and detail
 * tier. For each entry the hero's look picks the proportions, a rig is laid out, and the part
 * builders fill two meshes, body and ink. The finished figure is measured to find the scale that
 * gives it the listed height, and that scale is then used for rig, meshes and clips alike.
 */
#include "hero_models.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <filesystem>

#include "figure_builder.h"
#include "hero_parts.h"

namespace hero_models {

namespace {

// hero must have an entry in the looks table: unlike manifest heroes, roster rows are not checked
// when listed, and write() fails for an unknown id.
struct RosterRow {
    const char* hero;
    const char* master;
    double height;
    ClipTiming timing;
    const char* variants;  // base name of its quality variants, or null
};

// The roster's model files with the standing height the game scales them by and the attack
// timing its duels use.
const std::vector<RosterRow> ROSTER{
    {"viper", "assets/heroes/viper_volume.glb", 1.793523576925509, {1.0, 0.4, {}, {}}, "viper"},
    {"crystal_maiden",
     "assets/heroes/maiden_volume.glb",
     1.999028205871582,
     {1.1, 0.5, {}, {}},
     "maiden"},
    {"butcher", "assets/heroes/butcher_volume.glb", 2.0, {1.3, 0.5, 1.3, 0.67}, nullptr},
    {"zuus", "assets/heroes/zuus_volume.glb", 1.9997190237045288, {0.9, 0.4, {}, {}}, "zuus"},
    {"ursa", "assets/heroes/ursa_volume.glb", 2.0, {1.0, 0.3, 1.0, 0.3}, "ursa"},
    {"spinyback", "assets/heroes/spinyback.glb", 0.884, {0.5416667, 7.0 / 24.0, {}, {}}, nullptr},
    {"nevermore", "assets/heroes/nevermore_volume.glb", 2.1, {1.0, 0.4, 1.0, 0.4}, "nevermore"},
    {"creep", "assets/heroes/creep.glb", 1.105, {1.0833333, 12.0 / 24.0, {}, {}}, nullptr},
};

// The index is the detail tier. The names serve both as file name suffixes and as keys in the
// manifest.
constexpr const char* TIERS[] = {"low", "medium", "high"};

// The standard sRGB decoding, with its linear part near black. A value of 0.5 becomes about 0.214.
float to_linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Takes six hex digits with or without a leading '#'. "80" is 128 / 255 = 0.502, which decodes to
// about 0.216. Text that is not hex makes std::stoi throw. Alpha is fixed at 1.
glm::vec4 linear(const char* hex) {
    const std::string h = hex[0] == '#' ? hex + 1 : hex;
    const auto channel = [&](int i) {
        return to_linear(static_cast<float>(std::stoi(h.substr(i * 2, 2), nullptr, 16)) / 255.0f);
    };
    return {channel(0), channel(1), channel(2), 1.0f};
}

std::array<int, SLOT_COUNT> add_materials(GltfWriter& w, const Palette& p) {
    struct Named {
        const char* name;
        const char* color;
    };
    // Must be in the order of the Slot values, since the returned ids are indexed by slot.
    const Named named[SLOT_COUNT] = {{"Skin", p.skin},     {"Main", p.main}, {"Second", p.second},
                                     {"Metal", p.metal},   {"Dark", p.dark}, {"Hair", p.hair},
                                     {"Accent", p.accent}, {"Glow", p.glow}};
    std::array<int, SLOT_COUNT> ids{};
    for (int i = 0; i < SLOT_COUNT; ++i)
        ids[i] = w.add_material(named[i].name, linear(named[i].color));
    w.set_emission(ids[static_cast<int>(Slot::Glow)], glm::vec3(linear(p.glow)));
    return ids;
}

// Empty when the key is missing or holds something other than a number, including a number written
// as a string.
std::optional<double> number(const QJsonObject& o, const char* key) {
    const auto v = o.value(QString::fromLatin1(key));
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

}  // namespace

std::vector<HeroFile> files(const std::string& manifest) {
    std::vector<HeroFile> out;
    for (const auto& row : ROSTER) {
        out.push_back({row.hero, row.master, 2, row.height, row.timing});
        if (!row.variants) continue;
        // Only low and medium, because the master file above already serves as the high tier.
        for (int tier = 0; tier < 2; ++tier) {
            out.push_back(
                {row.hero,
                 std::string("assets/heroes/quality/") + row.variants + "_" + TIERS[tier] + ".glb",
                 tier, row.height, row.timing});
        }
    }
    QFile file(QString::fromStdString(manifest));
    // Without a readable manifest the roster alone is returned, and no error is reported.
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QJsonObject heroes =
        QJsonDocument::fromJson(file.readAll()).object().value("heroes").toObject();
    for (const QString& id : heroes.keys()) {
        const QJsonObject package = heroes.value(id).toObject();
        const QJsonObject models = package.value("models").toObject();
        const QJsonObject attack = package.value("attack").toObject();
        HeroFile f;
        f.hero = id.toStdString();
        f.height = number(package, "height").value_or(2.0);
        f.timing.length = number(attack, "length").value_or(1.0);
        // Halfway through the swing by default: a length of 1.2 gives contact at 0.6.
        f.timing.contact = number(attack, "contact").value_or(f.timing.length * 0.5);
        f.timing.alt_contact = number(attack, "alternate_contact");
        // An alternate length counts only when an alternate contact is given too.
        if (f.timing.alt_contact)
            f.timing.alt_length = number(attack, "alternate_length").value_or(f.timing.length);
        for (int tier = 0; tier < 3; ++tier) {
            const QString path = models.value(QString::fromLatin1(TIERS[tier])).toString();
            // Tiers without a path, and heroes without a look, are skipped here so that they do
            // not make write_all stop.
            if (path.isEmpty() || !find_look(f.hero)) continue;
            f.path = path.toStdString();
            f.detail = tier;
            out.push_back(f);
        }
    }
    return out;
}

bool write(const HeroFile& file, const std::string& root) {
    const HeroLook* look = find_look(file.hero);
    if (!look) return false;
    const Proportions shape = proportions_of(look->body);
    HeroRig rig = HeroRig::layout(shape);
    FigureBuilder body(file.detail), ink(file.detail);
    Figure figure{body, ink, rig, *look, shape};
    build_body(figure);
    build_head(figure);
    build_gear(figure);
    build_weapons(figure);
    // Starts inside out, so the first point replaces both bounds. All parts have to be added by
    // now, since tall hair or a raised weapon changes the top: a top at 1.6 with a height of 2.0
    // gives a scale of 1.25.
    glm::vec3 lo(1e9f), hi(-1e9f);
    body.extend(lo, hi);
    ink.extend(lo, hi);
    // The figure stands on its origin; its top lands exactly at the hero's height.
    const float scale = static_cast<float>(file.height) / std::max(hi.y, 0.01f);

    GltfWriter writer;
    writer.set_compact(true);
    // Rig, meshes and clips must share one scale, or the skin would no longer fit its bones.
    rig.write(writer, scale);
    const auto materials = add_materials(writer, look->palette);
    const std::string prefix = look->prefix;
    const int body_node = writer.add_node(prefix + "Body", rig.armature);
    body.write_to(writer, materials, body_node, rig.skin, prefix + "Body", scale);
    const int ink_node = writer.add_node(prefix + "Ink", rig.armature);
    ink.write_to(writer, materials, ink_node, rig.skin, prefix + "Ink", scale);
    write_clips(writer, rig, *look, shape, file.timing, scale);

    const std::filesystem::path path = std::filesystem::path(root) / file.path;
    // The error code is not examined; if the directory could not be made, the write below reports
    // the failure.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    return writer.write(path.string());
}

// Stops at the first file that fails. Files written before it stay on disk.
bool write_all(const std::string& manifest, const std::string& root) {
    for (const HeroFile& f : files(manifest)) {
        if (!write(f, root)) return false;
    }
    return true;
}

}  // namespace hero_models
