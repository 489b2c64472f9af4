// A hero's bust: a ground in the hero's own field colour lit behind the head, then the face's
// parts back to front, painted through colour classes made from the face's colours, and the
// roster's thin gold frame.
#include <sstream>

#include "hero_art_parts.h"

namespace hero_art {
namespace {

// The parts of a face, split at spaces.
std::vector<std::string> part_names(const std::string& parts) {
    std::vector<std::string> out;
    std::istringstream in(parts);
    // Extraction skips runs of white space, so doubled, leading or trailing spaces give no empty
    // names. An empty list of parts gives an empty vector, and the bust is then just ground, light
    // and frame.
    for (std::string name; in >> name;) out.push_back(name);
    return out;
}

}  // namespace

// The parts get their colours through the class names in the style block, so one drawn part can
// serve faces of different colours. The accent and horn colours go into that block exactly as the
// face gives them; the others pass through Rgb, where the shades are made.
std::string portrait_svg(const Face& face) {
    const Rgb white = Rgb::parse("#ffffff");
    const Rgb field = Rgb::parse(face.field);
    const Rgb skin = Rgb::parse(face.skin);
    const Rgb hair = Rgb::parse(face.hair);
    const Rgb cloth = Rgb::parse(face.cloth);
    const Rgb metal = Rgb::parse(face.metal);
    const Rgb eye = Rgb::parse(face.eye);
    // Ends in a semicolon and a space because it is spliced in as the last declarations of a rule,
    // straight before the closing brace.
    const std::string outline =
        "stroke: #0b0a0b; stroke-opacity: 0.45; stroke-width: 0.55; stroke-linejoin: round; ";
    std::ostringstream s;
    // The view box puts 64 by 80 units on 256 by 320 pixels, 4 pixels to a unit. The raw strings
    // need their ~ delimiter: a bracket followed by a quote, as after url(#ground), would end a
    // plain one. The light's gradient shares its centre and radius with the circle it fills and
    // fades to nothing at the rim, so no edge shows.
    s << R"~(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="320" viewBox="0 0 64 80">)~"
         "\n <defs>\n"
      << R"~(  <linearGradient id="ground" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color=")~"
      << field.mixed(white, 0.12).hex() << R"~("/><stop offset="0.75" stop-color=")~"
      << field.scaled(0.62).hex() << R"~("/><stop offset="1" stop-color=")~"
      << field.scaled(0.35).hex()
      << R"~("/></linearGradient>)~"
         "\n"
      << R"~(  <radialGradient id="light" cx="32" cy="33" r="27" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color=")~"
      << field.mixed(white, 0.45).hex()
      << R"~(" stop-opacity="0.7"/><stop offset="1" stop-color=")~" << field.hex()
      << R"~(" stop-opacity="0"/></radialGradient>)~"
         "\n"
      << "  <style>\n"
      << "   .skin { fill: " << skin.hex() << "; " << outline << "}\n"
      << "   .sk2 { fill: " << skin.scaled(0.78).hex() << "; }\n"
      << "   .muzzle { fill: " << skin.mixed(white, 0.38).hex() << "; " << outline << "}\n"
      << "   .line { fill: none; stroke: " << skin.scaled(0.45).hex()
      << "; stroke-width: 0.9; stroke-linecap: round; stroke-linejoin: round; }\n"
      << "   .hair { fill: " << hair.hex() << "; " << outline << "}\n"
      << "   .hr2 { fill: " << hair.scaled(0.7).hex() << "; " << outline << "}\n"
      << "   .brow { fill: none; stroke: " << hair.scaled(0.8).hex()
      << "; stroke-width: 1.5; stroke-linecap: round; }\n"
      << "   .cloth { fill: " << cloth.hex() << "; " << outline << "}\n"
      << "   .cl2 { fill: " << cloth.scaled(0.68).hex() << "; }\n"
      << "   .metal { fill: " << metal.hex() << "; " << outline << "}\n"
      << "   .mt2 { fill: " << metal.scaled(0.6).hex() << "; }\n"
      << "   .edge { fill: none; stroke: " << metal.mixed(white, 0.45).hex()
      << "; stroke-width: 0.8; stroke-linecap: round; }\n"
      << "   .eye { fill: " << eye.hex() << "; }\n"
      << "   .eyeline { stroke: " << eye.hex() << "; stroke-linecap: round; }\n"
      << "   .accent { fill: " << face.accent << "; " << outline << "}\n"
      << "   .bone { fill: #e9e0c8; " << outline << "}\n"
      << "   .horn { fill: " << face.horn << "; " << outline << "}\n"
      << "   .halo { stroke: " << face.horn << "; stroke-width: 1.8; }\n"
      << "   .ink { fill: #0d0b0c; }\n"
      << "  </style>\n"
      << " </defs>\n"
      << R"~( <rect width="64" height="80" fill="url(#ground)"/>)~"
         "\n"
      << R"~( <circle cx="32" cy="33" r="27" fill="url(#light)"/>)~"
         "\n";
    // SVG paints later elements over earlier ones, so the order of the names is the order of the
    // layers.
    for (const std::string& name : part_names(face.parts)) s << " " << face_part(name) << "\n";
    // Drawn last so that no part covers it. Inset by 0.5, the stroke of width 1 fills 0 to 1 on
    // the left and 63 to 64 on the right, and none of it is cut off.
    s << R"~( <rect x="0.5" y="0.5" width="63" height="79" fill="none" stroke="#dcc18b" stroke-opacity="0.45" stroke-width="1"/>)~"
         "\n"
      << "</svg>\n";
    return s.str();
}

}  // namespace hero_art
