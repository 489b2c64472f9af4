// Ability emblems and card art: the motifs of what an ability or a card is and does, on a
// plate in its hero's colour or a tile in its style's colour.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "hero_art_parts.h"

namespace hero_art {
namespace {

constexpr double PI = 3.14159265358979323846;

std::string head(const std::string& defs) {
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 64 64">)~"
           "\n <defs>\n" +
           defs + " </defs>\n";
}

std::string radial(const std::string& id, const std::string& colour, double opacity,
                   double r = 30) {
    return R"~(  <radialGradient id=")~" + id + R"~(" cx="32" cy="32" r=")~" + num(r) +
           R"~(" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color=")~" + colour +
           R"~(" stop-opacity=")~" + num(opacity) + R"~("/><stop offset="1" stop-color=")~" +
           colour +
           R"~(" stop-opacity="0"/></radialGradient>)~"
           "\n";
}

// A motif's group, drawn in the 64 x 64 frame, scaled about the centre and moved to (cx, cy).
std::string motif_group(const std::string& name, const std::string& colour, double scale,
                        double cx, double cy, double opacity = 1, double fill = 0.18) {
    std::ostringstream s;
    s << R"~( <g transform="translate()~" << num(cx) << " " << num(cy) << ") scale(" << num(scale)
      << R"~() translate(-32 -32)" fill=")~" << colour << R"~(" fill-opacity=")~" << num(fill)
      << R"~(" stroke=")~"
      << colour << R"~(" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round")~";
    if (opacity < 1) s << R"~( opacity=")~" << num(opacity) << '"';
    s << ">" << motif(name) << "</g>\n";
    return s.str();
}

// A field colour lifted until its brightest channel is at least `floor`, so the hue of a
// near-black field still shows on a plate the size of a thumbnail.
Rgb lifted(const Rgb& c, double floor) {
    const double top = std::max({c.r, c.g, c.b, 1.0});
    return top >= floor ? c : c.scaled(floor / top);
}

}  // namespace

std::string ability_svg(const std::string& key, const std::string& field_hex,
                        const std::string& effect, const std::string& glow,
                        const std::string& back, bool ultimate) {
    const Rgb white = Rgb::parse("#ffffff");
    const Rgb field = lifted(Rgb::parse(field_hex), 150);
    // The plate's light is the colour of what the ability does, so two heroes of one field
    // colour whose abilities differ read apart by more than a small motif.
    const Rgb light = Rgb::parse(glow);
    Seeded seed(key);
    std::ostringstream s;
    if (!ultimate) {
        // A round plate in the hero's colour: its weapon faint behind, what it does in front.
        s << head(radial("g", glow, 0.55) +
                  R"~(  <radialGradient id="p" cx="32" cy="24" r="34" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color=")~" +
                  field.mixed(light, 0.45).hex() + R"~("/><stop offset="1" stop-color=")~" +
                  field.scaled(0.7).hex() +
                  R"~("/></radialGradient>)~"
                  "\n");
        s << R"~( <circle cx="32" cy="32" r="31" fill="url(#g)"/>)~"
             "\n"
          << R"~( <circle cx="32" cy="32" r="27" fill="url(#p)" stroke="#dcc18b" stroke-width="2.2"/>)~"
             "\n"
          << R"~( <circle cx="32" cy="32" r="23" fill="none" stroke=")~"
          << field.mixed(white, 0.5).hex()
          << R"~(" stroke-opacity="0.5" stroke-width="1"/>)~"
             "\n";
        if (!back.empty() && back != effect)
            s << motif_group(back, field.mixed(white, 0.6).hex(), 0.8, 32, 32, 0.4);
        s << motif_group(effect, glow, 0.74, 32, 32, 1, 0.8);
    } else {
        // A gold-rimmed shield in the hero's colour over a burst of rays in the effect's colour.
        s << head(
            radial("g", glow, 0.7) +
            R"~(  <linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f2c46d"/><stop offset="1" stop-color="#7a4a1c"/></linearGradient>)~"
            "\n"
            R"~(  <linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color=")~" +
            field.mixed(light, 0.4).hex() + R"~("/><stop offset="1" stop-color=")~" +
            field.scaled(0.7).hex() +
            R"~("/></linearGradient>)~"
            "\n");
        s << R"~( <circle cx="32" cy="32" r="31" fill="url(#g)"/>)~"
             "\n";
        const int rays = 8 + static_cast<int>(seed.next() * 5);
        const double turn = seed.next() * PI;
        s << R"~( <path d=")~";
        for (int i = 0; i < rays; ++i) {
            const double a = turn + i * 2 * PI / rays;
            const double outer = 28 + seed.next() * 3.5;
            s << "M" << num(32 + 21 * std::cos(a)) << " " << num(32 + 21 * std::sin(a)) << " L"
              << num(32 + outer * std::cos(a)) << " " << num(32 + outer * std::sin(a)) << " ";
        }
        s << R"~(" stroke=")~" << glow
          << R"~(" stroke-opacity="0.8" stroke-width="1.8" stroke-linecap="round"/>)~"
             "\n"
          << R"~( <path d="M32 5 L53 13 V30 C53 44 43 52 32 59 C21 52 11 44 11 30 V13 Z" fill="url(#s)" stroke="#ffe2a0" stroke-width="1.3"/>)~"
             "\n"
          << R"~( <path d="M32 9 L49.5 15.5 V30 C49.5 42 41.5 49 32 55 C22.5 49 14.5 42 14.5 30 V15.5 Z" fill="url(#f)"/>)~"
             "\n";
        if (!back.empty() && back != effect)
            s << motif_group(back, field.mixed(white, 0.6).hex(), 0.6, 32, 31, 0.4);
        s << motif_group(effect, glow, 0.56, 32, 31, 1, 0.8);
    }
    s << "</svg>\n";
    return s.str();
}

std::string card_svg(const std::string& card_id, const std::string& style_id,
                     const std::vector<std::string>& secondary, const std::string& subject,
                     const std::string& effect) {
    const Rgb white = Rgb::parse("#ffffff");
    // The tile takes the colour of what the card does, tinted by its style, so two blades
    // that do different things read apart at a glance.
    const std::string main = subject.empty() ? effect : subject;
    const bool both = !effect.empty() && effect != main;
    const Rgb style = style_colour(style_id);
    const Rgb colour = both ? Rgb::parse(effect_colour(effect)).mixed(style, 0.35) : style;
    const std::string bright = style.mixed(white, 0.3).hex();
    const std::string ring =
        secondary.empty() ? bright : style_colour(secondary.front()).mixed(white, 0.3).hex();
    Seeded seed(card_id);
    std::ostringstream s;
    s << head(
        R"~(  <linearGradient id="bg" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color=")~" +
        colour.scaled(0.5).hex() + R"~("/><stop offset="1" stop-color=")~" +
        colour.scaled(0.14).hex() +
        R"~("/></linearGradient>)~"
        "\n" +
        radial("glow", bright, 0.24, 26));
    s << R"~( <rect width="64" height="64" rx="6" fill="url(#bg)"/>)~"
         "\n"
      << R"~( <circle cx="32" cy="32" r="26" fill="url(#glow)"/>)~"
         "\n"
      << R"~( <circle cx="32" cy="32" r="25" fill="none" stroke=")~" << ring
      << R"~(" stroke-opacity="0.3" stroke-width="1"/>)~"
         "\n"
      << R"~( <rect x="1.5" y="1.5" width="61" height="61" rx="5" fill="none" stroke="#dcc18b" stroke-opacity="0.45" stroke-width="1"/>)~"
         "\n";
    // The subject fills the tile; what it does sits in a lower corner, on the side the seed
    // picks, as the hand-made pictures set their drop beside the blade.
    const bool left = seed.next() < 0.5 && main != "sword";
    s << motif_group(main, bright, both ? 0.8 : 0.86, both ? (left ? 35 : 29) : 32,
                     both ? 29 : 32);
    if (both) {
        const double x = left ? 17 : 47;
        s << R"~( <circle cx=")~" << num(x)
          << R"~(" cy="46" r="13" fill="#0b0d10" fill-opacity="0.75"/>)~"
             "\n"
          << motif_group(effect, effect_colour(effect), 0.44, x, 46);
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace hero_art
