#pragma once
// The drawing pieces shared by the files of hero_art: colours, the style glyphs, a seeded
// sequence for ornaments, the faces and motifs, and the kinds of picture.

#include <cstdint>
#include <string>
#include <vector>

namespace hero_art {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255

    static Rgb parse(const std::string& hex);
    std::string hex() const;
    Rgb scaled(double factor) const;
    // Towards other by t (0 keeps this colour, 1 gives other).
    Rgb mixed(const Rgb& other, double t) const;
};

// The colour of a style ("#da5846" for sect_attack); a grey for an unknown style.
Rgb style_colour(const std::string& style_id);
// The drawing inside the style's icon (its glyph group's children, in the icon's 64 x 64
// frame), read from the style icon under assets/icons/sects/; "" when the file is missing.
std::string style_glyph(const std::string& style_id);
// A text file below the resource root, or "" when it cannot be read.
std::string read_resource(const std::string& relative);

// Numbers in [0, 1) from a key, the same on every platform.
class Seeded {
  public:
    explicit Seeded(const std::string& key);
    double next();
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    uint64_t state_;
};

// A number as SVG text: at most two decimals, no trailing zeros.
std::string num(double value);

// A hero's face: its colours ("#rrggbb") and its parts, back to front (names of face_part).
struct Face {
    std::string id, field, skin, hair, cloth, metal, eye, accent, horn, parts;
};
// Every hero's face, the roster's and the arena HUD's named heroes'.
const std::vector<Face>& faces();
// The face of a hero, or null.
const Face* face_of(const std::string& hero_id);
// The SVG of a named part of a face in the portrait's frame, "" for an unknown name.
const std::string& face_part(const std::string& name);
// A hero's bust on its own field (64 x 80 frame, 256 x 320 pixels).
std::string portrait_svg(const Face& face);

// The motif of what a card or ability is, from the words of its id ("" for none).
std::string subject_of(const std::string& id);
// The motif of what it does, from the names of its logic entries ("" for none).
std::string effect_of(const std::vector<std::string>& logics);
// The motif that stands for a style.
std::string style_motif(const std::string& style_id);
// The colour a motif's effect is drawn in.
std::string effect_colour(const std::string& motif);
// What an ability shows: its motif and the colour of what it does.
struct AbilityLook {
    std::string motif, colour;
};
// The look of a hero's ability ("ursa/passive") or of an arena HUD ability art name, or null.
const AbilityLook* ability_look(const std::string& key);
// What a card shows when its words and logic alone would repeat another card: its subject and
// its effect ("" for none), both names of motif().
struct CardLook {
    std::string subject, effect;
};
// The look of a built-in card, or null.
const CardLook* card_look(const std::string& card_id);
// A motif's strokes in the 64 x 64 frame, "" for an unknown name.
const std::string& motif(const std::string& name);
// An ability emblem (64 x 64, 256 x 256): a round plate for a passive, a gold shield for an
// ultimate, in the hero's field colour, showing what it does in its colour over the hero's
// weapon.
std::string ability_svg(const std::string& key, const std::string& field_hex,
                        const std::string& effect, const std::string& colour,
                        const std::string& back, bool ultimate);
// A card's art (64 x 64, 256 x 256): what the card is on a tile of its style's colour, what it
// does in the corner.
std::string card_svg(const std::string& card_id, const std::string& style_id,
                     const std::vector<std::string>& secondary, const std::string& subject,
                     const std::string& effect);
// The menu's citadel at dusk (1200 x 560).
std::string citadel_svg();

}  // namespace hero_art
