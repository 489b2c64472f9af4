// Busts of the ten generic heroes, drawn on the roster portraits' frame: a dusk ground in the
// style's colour, a halo ring, shoulders, neck and head, the hero's headgear, glowing eyes and
// the style's seal on the chest. The headgear tells the archetype at a glance.
#include <map>
#include <sstream>

#include "hero_art_parts.h"

namespace hero_art {
namespace {

// Headgear in the portrait's 64 x 80 frame (head centred at 32, 34). Classes: piece (dark
// plate edged in the accent), cut (accent line), bolt (light accent line), gem (accent fill).
const std::map<std::string, std::string>& headgear() {
    static const std::map<std::string, std::string> pieces{
        // A warden's nasal helm.
        {"h_warden",
         R"~(<path d="M21 33 C20 21 25 15 32 15 C39 15 44 21 43 33 L40.5 31 C40 25 37 21.5 32 21.5 C27 21.5 24 25 23.5 31 Z" class="piece"/>)~"
         R"~(<path d="M30.8 20 H33.2 L33 39 L32 40.5 L31 39 Z" class="piece"/><path d="M24 24 C28 21 36 21 40 24" class="cut"/>)~"},
        // A plague doctor's hood and beaked mask.
        {"h_plague",
         R"~(<path d="M17 44 C14 26 21 11 32 10 C43 11 50 26 47 44 C45 33 40 24.5 32 24 C24 24.5 19 33 17 44 Z" class="piece"/>)~"
         R"~(<path d="M28.5 37 C29 41 30.5 46 32 50 C33.5 46 35 41 35.5 37 Z" class="piece"/><circle cx="27.8" cy="34.6" r="2.6" class="cut"/><circle cx="36.2" cy="34.6" r="2.6" class="cut"/>)~"},
        // A crown of ice spikes.
        {"h_frost",
         R"~(<path d="M21.5 26 L22.5 15 L26.5 21.5 L29 9 L32 19 L35 9 L37.5 21.5 L41.5 15 L42.5 26 C36 22.5 28 22.5 21.5 26 Z" class="piece"/>)~"
         R"~(<path d="M29 9 L32 19 L35 9 M22.5 15 L26.5 21.5 M41.5 15 L37.5 21.5" class="bolt"/><circle cx="32" cy="23.5" r="1.6" class="gem"/>)~"},
        // A closed great helm with a cross of bands.
        {"h_bulwark",
         R"~(<path d="M20.5 25 C20.5 16.5 25.5 12.5 32 12.5 C38.5 12.5 43.5 16.5 43.5 25 V43 C40 47 36 48.5 32 48.5 C28 48.5 24 47 20.5 43 Z" class="piece"/>)~"
         R"~(<path d="M32 13 V33 M32 38 V48 M23 32.6 H41 M23 36.4 H41" class="cut"/><circle cx="25" cy="42" r="0.9" class="gem"/><circle cx="39" cy="42" r="0.9" class="gem"/>)~"},
        // A healer's circlet under a halo.
        {"h_mender",
         R"~(<ellipse cx="32" cy="14.5" rx="11" ry="2.8" class="bolt"/><path d="M21.8 29 C26 25 38 25 42.2 29" class="cut"/>)~"
         R"~(<path d="M32 23.5 L34.2 26.5 L32 29.5 L29.8 26.5 Z" class="gem"/><path d="M22 30 C19 35 19.5 44 22 49 M42 30 C45 35 44.5 44 42 49" class="cut"/>)~"},
        // A deep hood with a face cloth.
        {"h_assassin",
         R"~(<path d="M17.5 46 C15 27 21 12 32 11 C43 12 49 27 46.5 46 C44.5 34 40 26.5 32 26 C24 26.5 19.5 34 17.5 46 Z" class="piece"/>)~"
         R"~(<path d="M21.8 38 C26 41 38 41 42.2 38 L42 44.5 C38 48.5 26 48.5 22 44.5 Z" class="piece"/><path d="M24 41.5 L40 41.5" class="cut"/>)~"},
        // A warlord's horned helm.
        {"h_warlord",
         R"~(<path d="M22.5 27 C16 25 12 17 14 8 C17 14.5 20.5 18 25 20 Z M41.5 27 C48 25 52 17 50 8 C47 14.5 43.5 18 39 20 Z" class="tusk"/>)~"
         R"~(<path d="M21.5 30 C21.5 20.5 26 16.5 32 16.5 C38 16.5 42.5 20.5 42.5 30 C38 26.5 26 26.5 21.5 30 Z" class="piece"/><path d="M26 20.5 L32 25.5 L38 20.5" class="cut"/>)~"},
        // An arcanist's tall hood with a star stone.
        {"h_arcanist",
         R"~(<path d="M19 33 C21 23 26 12 38 3.5 C35 12 38.5 19 45 33 C39 26 25 26 19 33 Z" class="piece"/>)~"
         R"~(<path d="M32 15.5 L33.3 19.4 L37.3 19.5 L34.1 21.9 L35.3 25.8 L32 23.4 L28.7 25.8 L29.9 21.9 L26.7 19.5 L30.7 19.4 Z" class="gem"/><path d="M38 3.5 C36 10 38 17 42 24" class="cut"/>)~"},
        // A hunter's cap with a long feather.
        {"h_hunter",
         R"~(<path d="M20.5 29 C20.5 20 25.5 16 32 16 C38.5 16 43.5 20 43.5 29 C38 25.5 26 25.5 20.5 29 Z" class="piece"/>)~"
         R"~(<path d="M40 24 C45 16 49.5 9 53 4 C52 11.5 48.5 18.5 42.5 25.5 Z" class="piece"/><path d="M41.5 24.5 C45.5 17 49.5 10 53 4" class="bolt"/><path d="M21 27.5 C27 24.5 37 24.5 43 27.5" class="cut"/>)~"},
        // A bucket helm with a slit visor, for the brute.
        {"h_juggernaut",
         R"~(<path d="M19.5 27 C19.5 17 25 12.5 32 12.5 C39 12.5 44.5 17 44.5 27 V41 C40 44.5 24 44.5 19.5 41 Z" class="piece"/>)~"
         R"~(<path d="M25 38.5 V42 M28.5 38.5 V43 M32 38.5 V43.5 M35.5 38.5 V43 M39 38.5 V42 M20 31 H44" class="cut"/>)~"},
    };
    return pieces;
}

}  // namespace

std::string portrait_svg(const std::string& hero_id, const std::string& style_id) {
    const Rgb accent = style_colour(style_id);
    const Rgb white = Rgb::parse("#ffffff");
    const std::string a = accent.hex();
    const std::string light = accent.mixed(white, 0.3).hex();
    const std::string eyes = accent.mixed(white, 0.4).hex();
    const auto piece = headgear().find(hero_id);
    std::ostringstream s;
    s << R"~(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="320" viewBox="0 0 64 80">)~"
         "\n"
      << " <defs>\n"
      << R"~(  <linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">)~"
         "\n"
      << R"~(   <stop offset="0" stop-color=")~" << accent.scaled(0.42).hex()
      << R"~("/><stop offset="0.7" stop-color=")~" << accent.scaled(0.14).hex()
      << R"~("/><stop offset="1" stop-color="#07090b"/>)~"
         "\n"
      << "  </linearGradient>\n"
      << R"~(  <radialGradient id="glow" cx="32" cy="32" r="26" gradientUnits="userSpaceOnUse">)~"
         "\n"
      << R"~(   <stop offset="0" stop-color=")~" << a
      << R"~(" stop-opacity="0.45"/><stop offset="1" stop-color=")~" << a
      << R"~(" stop-opacity="0"/>)~"
         "\n"
      << "  </radialGradient>\n"
      << R"~(  <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">)~"
         "\n"
      << R"~(   <stop offset="0" stop-color="#1c2126"/><stop offset="1" stop-color="#101317"/>)~"
         "\n"
      << "  </linearGradient>\n"
      << "  <style>\n"
      << "   .piece { fill: #161a1e; stroke: " << a
      << "; stroke-width: 0.9; stroke-opacity: 0.8; stroke-linejoin: round; }\n"
      << "   .cut { fill: none; stroke: " << a << "; stroke-width: 1.2; stroke-linecap: round; }\n"
      << "   .bolt { fill: none; stroke: " << light
      << "; stroke-width: 1.6; stroke-linecap: round; stroke-linejoin: round; }\n"
      << "   .tusk { fill: #e8e0cc; stroke: #7a715e; stroke-width: 0.5; }\n"
      << "   .gem { fill: " << a << "; }\n"
      << "  </style>\n"
      << " </defs>\n"
      << R"~( <rect width="64" height="80" fill="url(#ground)"/>)~"
         "\n"
      << R"~( <circle cx="32" cy="32" r="26" fill="url(#glow)"/>)~"
         "\n"
      << R"~( <circle cx="32" cy="32" r="21" fill="none" stroke=")~" << a
      << R"~(" stroke-opacity="0.25" stroke-width="0.6"/>)~"
         "\n"
      << R"~( <path d="M4 80 C6 63 18 56 32 56 C46 56 58 63 60 80 Z" fill="url(#body)" stroke=")~"
      << a
      << R"~(" stroke-opacity="0.55" stroke-width="0.9"/>)~"
         "\n"
      << R"~( <path d="M27 46 H37 V57 H27 Z" fill="#14181c"/>)~"
         "\n"
      << R"~( <ellipse cx="32" cy="34" rx="10.5" ry="13" fill="url(#body)" stroke=")~" << a
      << R"~(" stroke-opacity="0.6" stroke-width="0.8"/>)~"
         "\n";
    if (piece != headgear().end()) s << " " << piece->second << "\n";
    s << R"~( <path d="M25.5 34.5 L30 35.5 M38.5 34.5 L34 35.5" stroke=")~" << eyes
      << R"~(" stroke-width="1.6" stroke-linecap="round"/>)~"
         "\n"
      << R"~( <g transform="translate(24 60) scale(0.25)" fill=")~" << a
      << R"~(" fill-opacity="0.2" stroke=")~" << a
      << R"~(" stroke-width="4" stroke-linecap="round" stroke-linejoin="round">)~"
         "\n"
      << R"~(  <circle cx="32" cy="32" r="29" fill="#101317" fill-opacity="1"/>)~"
         "\n"
      << "  " << style_glyph(style_id) << "\n"
      << " </g>\n"
      << R"~( <rect x="0.5" y="0.5" width="63" height="79" fill="none" stroke="#dcc18b" stroke-opacity="0.35" stroke-width="1"/>)~"
         "\n"
      << "</svg>\n";
    return s.str();
}

}  // namespace hero_art
