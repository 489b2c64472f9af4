// Ability emblems and card art: the style glyphs of the icon set on plates of their own, with
// a few seeded ornaments so that two abilities of one style still differ at a glance.
#include <cmath>
#include <sstream>

#include "hero_art_parts.h"

namespace hero_art {
namespace {

constexpr double PI = 3.14159265358979323846;

// The glyph group, drawn in the 64 x 64 icon frame, scaled about the centre and moved to (cx, cy).
std::string glyph_group(const std::string& style_id, const std::string& colour, double scale,
                        double cx, double cy, double fill_opacity = 0.18) {
    std::ostringstream s;
    s << R"~( <g transform="translate()~" << num(cx) << " " << num(cy) << ") scale(" << num(scale)
      << R"~() translate(-32 -32)" fill=")~" << colour << R"~(" fill-opacity=")~"
      << num(fill_opacity) << R"~(" stroke=")~" << colour
      << R"~(" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round">)~"
      << style_glyph(style_id) << "</g>\n";
    return s.str();
}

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

// A four-pointed spark of size r at (x, y).
std::string spark(double x, double y, double r) {
    const double w = r * 0.28;
    std::ostringstream s;
    s << "M" << num(x) << " " << num(y - r) << " L" << num(x + w) << " " << num(y - w) << " L"
      << num(x + r) << " " << num(y) << " L" << num(x + w) << " " << num(y + w) << " L" << num(x)
      << " " << num(y + r) << " L" << num(x - w) << " " << num(y + w) << " L" << num(x - r) << " "
      << num(y) << " L" << num(x - w) << " " << num(y - w) << " Z ";
    return s.str();
}

}  // namespace

std::string ability_svg(const std::string& key, const std::string& hero_style,
                        const std::string& ability_style, bool ultimate) {
    const Rgb white = Rgb::parse("#ffffff");
    const Rgb hero = style_colour(hero_style);
    const Rgb ability = style_colour(ability_style);
    const std::string bright = ability.mixed(white, 0.35).hex();
    Seeded seed(key);
    std::ostringstream s;
    if (!ultimate) {
        // A round plate with a ring of beads around the glyph.
        s << head(
            radial("g", hero.hex(), 0.5) +
            R"~(  <radialGradient id="p" cx="32" cy="26" r="30" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color=")~" +
            hero.scaled(0.34).hex() +
            R"~("/><stop offset="1" stop-color="#0b0d10"/></radialGradient>)~"
            "\n");
        s << R"~( <circle cx="32" cy="32" r="31" fill="url(#g)"/>)~"
             "\n"
          << R"~( <circle cx="32" cy="32" r="26" fill="url(#p)" stroke=")~"
          << ability.mixed(white, 0.15).hex()
          << R"~(" stroke-width="2.2"/>)~"
             "\n"
          << R"~( <circle cx="32" cy="32" r="21.5" fill="none" stroke=")~" << ability.hex()
          << R"~(" stroke-opacity="0.32" stroke-width="1"/>)~"
             "\n";
        const int beads = 3 + static_cast<int>(seed.next() * 4);
        const double turn = seed.next() * 2 * PI;
        s << R"~( <g fill=")~" << bright << R"~(">)~";
        for (int i = 0; i < beads; ++i) {
            const double a = turn + i * 2 * PI / beads;
            s << R"~(<circle cx=")~" << num(32 + 23.8 * std::cos(a)) << R"~(" cy=")~"
              << num(32 + 23.8 * std::sin(a)) << R"~(" r="1.3"/>)~";
        }
        s << "</g>\n" << glyph_group(ability_style, bright, 0.66, 32, 32);
    } else {
        // A gold shield over a burst of rays.
        s << head(
            radial("g", hero.hex(), 0.55) +
            R"~(  <linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f2c46d"/><stop offset="1" stop-color="#7a4a1c"/></linearGradient>)~"
            "\n");
        s << R"~( <circle cx="32" cy="32" r="31" fill="url(#g)"/>)~"
             "\n";
        const int rays = 8 + static_cast<int>(seed.next() * 5);
        const double turn = seed.next() * PI;
        s << R"~( <path d=")~";
        for (int i = 0; i < rays; ++i) {
            const double a = turn + i * 2 * PI / rays;
            const double outer = 27 + seed.next() * 4;
            s << "M" << num(32 + 21 * std::cos(a)) << " " << num(32 + 21 * std::sin(a)) << " L"
              << num(32 + outer * std::cos(a)) << " " << num(32 + outer * std::sin(a)) << " ";
        }
        s << R"~(" stroke=")~" << hero.mixed(white, 0.45).hex()
          << R"~(" stroke-opacity="0.7" stroke-width="1.4" stroke-linecap="round"/>)~"
             "\n"
          << R"~( <path d="M32 6 L52 14 V30 C52 44 42 52 32 58 C22 52 12 44 12 30 V14 Z" fill="url(#s)" stroke="#ffe2a0" stroke-width="1.3"/>)~"
             "\n"
          << R"~( <path d="M32 13 L45 18.5 V30 C45 40 39 46 32 50.5 C25 46 19 40 19 30 V18.5 Z" fill=")~"
          << ability.scaled(0.16).hex()
          << R"~(" opacity="0.92"/>)~"
             "\n"
          << glyph_group(ability_style, bright, 0.5, 32, 31, 0.25);
    }
    s << "</svg>\n";
    return s.str();
}

std::string card_svg(const std::string& card_id, const std::string& style_id,
                     const std::vector<std::string>& secondary) {
    const Rgb white = Rgb::parse("#ffffff");
    const Rgb colour = style_colour(style_id);
    const std::string bright = colour.mixed(white, 0.3).hex();
    Seeded seed(card_id);
    std::ostringstream s;
    s << head(
        R"~(  <linearGradient id="bg" x1="0" y1="0" x2="0.4" y2="1"><stop offset="0" stop-color=")~" +
        colour.scaled(0.36).hex() + R"~("/><stop offset="1" stop-color=")~" +
        colour.scaled(0.1).hex() +
        R"~("/></linearGradient>)~"
        "\n" +
        radial("glow", bright, 0.24, 26));
    s << R"~( <rect width="64" height="64" rx="6" fill="url(#bg)"/>)~"
         "\n"
      << R"~( <circle cx="32" cy="32" r="26" fill="url(#glow)"/>)~"
         "\n"
      << R"~( <circle cx="32" cy="32" r="25" fill="none" stroke=")~" << bright
      << R"~(" stroke-opacity="0.18" stroke-width="1"/>)~"
         "\n";
    // Sparks in the corners, away from the glyph.
    s << R"~( <path d=")~";
    const int sparks = 2 + static_cast<int>(seed.next() * 3);
    for (int i = 0; i < sparks; ++i) {
        const double a = seed.next() * 2 * PI;
        const double r = 25 + seed.next() * 3;
        s << spark(32 + r * std::cos(a), 32 + r * std::sin(a), 1.6 + seed.next() * 1.6);
    }
    s << R"~(" fill=")~" << bright
      << R"~(" fill-opacity="0.55"/>)~"
         "\n"
      << R"~( <rect x="1.5" y="1.5" width="61" height="61" rx="5" fill="none" stroke="#dcc18b" stroke-opacity="0.45" stroke-width="1"/>)~"
         "\n"
      << glyph_group(style_id, bright, 0.74 + seed.next() * 0.08, 32, 32, 0.15);
    double x = 52;
    for (const std::string& extra : secondary) {
        const Rgb tint = style_colour(extra);
        s << R"~( <circle cx=")~" << num(x) << R"~(" cy="52" r="7.5" fill="#0d1013" stroke=")~"
          << tint.hex()
          << R"~(" stroke-width="1.2"/>)~"
             "\n"
          << glyph_group(extra, tint.mixed(white, 0.3).hex(), 0.2, x, 52, 0.2);
        x -= 16;
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace hero_art
