// The menu's citadel: a fortress of the arena on a crag at dusk, with lit windows, banners,
// a low moon and mist in the valley. The lobby's feature card crops its middle, the season
// page's banner a band across the walls, so the keep stands at the centre of the picture.
#include <sstream>

#include "hero_art_parts.h"

namespace hero_art {
namespace {

// W and H only scale the random star positions. The SVG markup repeats 1200 and 560 as literals,
// so a new picture size has to be changed in both places.
constexpr double W = 1200;
constexpr double H = 560;

// A tower: a shaft from (x, top) down to the wall line, a cone roof and a banner pole.
std::string tower(double x, double top, double width, double roof, double base) {
    std::ostringstream s;
    // SVG y grows downward, so subtracting raises a point. For tower(600, 150, 56, 70, 200) the
    // shaft spans x 572 to 628, the eaves overhang to 566 and 634, the roof tip is at y 80 and the
    // pole ends at y 54.
    const double l = x - width / 2, r = x + width / 2;
    // The stone gradient is defined in the document that citadel_svg opens, so this fragment draws
    // properly only inside it. The gradient stretches over each shaft's own box, light at the top
    // and dark at the foot whatever its height.
    s << R"~( <path d="M)~" << num(l) << " " << num(base) << " V" << num(top) << " H" << num(r)
      << " V" << num(base)
      << R"~( Z" fill="url(#stone)"/>)~"
         "\n"
      << R"~( <path d="M)~" << num(l - 6) << " " << num(top) << " L" << num(x) << " "
      << num(top - roof) << " L" << num(r + 6) << " " << num(top)
      << R"~( Z" fill="#1b2230" stroke="#3a4760" stroke-width="1.5"/>)~"
         "\n"
      << R"~( <path d="M)~" << num(x) << " " << num(top - roof) << " V" << num(top - roof - 26)
      << R"~(" stroke="#6f7a8c" stroke-width="2"/>)~"
         "\n"
      << R"~( <path d="M)~" << num(x) << " " << num(top - roof - 26) << " L" << num(x + 22) << " "
      << num(top - roof - 21) << " L" << num(x) << " " << num(top - roof - 15)
      << R"~( Z" fill="#a8342a"/>)~"
         "\n";
    return s.str();
}

}  // namespace

// Builds the document back to front, because a later SVG shape covers the earlier ones: moving a
// block changes what hides what.
std::string citadel_svg() {
    // One generator serves the stars and then the windows. The stars take 70 x 4 = 280 draws, so
    // changing their number also changes which windows are lit.
    Seeded seed("menu-citadel");
    std::ostringstream s;
    s << R"~(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="560" viewBox="0 0 1200 560">)~"
         "\n"
      << " <defs>\n"
      << R"~(  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#0a1220"/><stop offset="0.45" stop-color="#1d2a40"/><stop offset="0.72" stop-color="#4a3a3c"/><stop offset="1" stop-color="#7a4e34"/></linearGradient>)~"
         "\n"
      << R"~(  <radialGradient id="moon" cx="915" cy="118" r="120" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#f1e6c8" stop-opacity="0.5"/><stop offset="1" stop-color="#f1e6c8" stop-opacity="0"/></radialGradient>)~"
         "\n"
      << R"~(  <linearGradient id="stone" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2c3544"/><stop offset="1" stop-color="#141a24"/></linearGradient>)~"
         "\n"
      << R"~(  <linearGradient id="mist" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9fb2c8" stop-opacity="0"/><stop offset="0.6" stop-color="#9fb2c8" stop-opacity="0.28"/><stop offset="1" stop-color="#9fb2c8" stop-opacity="0"/></linearGradient>)~"
         "\n"
      << R"~(  <radialGradient id="fire" cx="600" cy="330" r="260" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ffb25a" stop-opacity="0.22"/><stop offset="1" stop-color="#ffb25a" stop-opacity="0"/></radialGradient>)~"
         "\n"
      << " </defs>\n"
      << R"~( <rect width="1200" height="560" fill="url(#sky)"/>)~"
         "\n"
      << R"~( <circle cx="915" cy="118" r="120" fill="url(#moon)"/>)~"
         "\n"
      << R"~( <circle cx="915" cy="118" r="34" fill="#efe4c6" opacity="0.9"/>)~"
         "\n"
      << R"~( <g fill="#dfe8f5">)~";
    for (int i = 0; i < 70; ++i) {
        // With draws from 0 to 1, y stays within 560 x 0.42 = 235.2, above the highest far ridge
        // at 244.
        const double x = seed.next() * W, y = seed.next() * H * 0.42;
        s << R"~(<circle cx=")~" << num(x) << R"~(" cy=")~" << num(y) << R"~(" r=")~"
          << num(0.6 + seed.next() * 1.2) << R"~(" opacity=")~" << num(0.3 + seed.next() * 0.6)
          << R"~("/>)~";
    }
    // The star group opened in the header string closes here. The fire glow further down comes
    // after the ridges and before the crag, so it warms the land behind and leaves the crag dark.
    s << "</g>\n"
      // Far ridges, then the crag the citadel stands on.
      << R"~( <path d="M0 330 L90 282 L170 310 L260 250 L350 300 L430 268 L500 296 L700 290 L790 244 L880 292 L960 262 L1060 300 L1130 270 L1200 296 V560 H0 Z" fill="#1a2332"/>)~"
         "\n"
      << R"~( <path d="M0 380 L120 352 L240 372 L360 344 L420 360 H780 L860 340 L980 366 L1100 348 L1200 364 V560 H0 Z" fill="#131a26"/>)~"
         "\n"
      << R"~( <rect width="1200" height="560" fill="url(#fire)"/>)~"
         "\n"
      << R"~( <path d="M380 560 L430 420 L470 392 L520 380 H680 L730 392 L770 420 L820 560 Z" fill="#0f141d"/>)~"
         "\n"
      // The curtain wall with its battlements.
      << R"~( <path d="M410 400 V318 H790 V400 Z" fill="url(#stone)" stroke="#3a4760" stroke-width="1.5"/>)~"
         "\n"
      << R"~( <path d=")~";
    // Merlons 12 wide with gaps of 12, all in one path: x runs from 412 to 772, and the last ends
    // at 784, inside the wall's right edge at 790.
    for (double x = 412; x < 788; x += 24)
        s << "M" << num(x) << " 318 V306 H" << num(x + 12) << " V318 ";
    // Each tower's base is the top or foot of what carries it: 200 is the keep's roof, 318 the
    // wall's top, 400 the wall's foot.
    s << R"~(" fill="#2c3544" stroke="#3a4760" stroke-width="1.2"/>)~"
         "\n"
      // The gate, lit from within.
      << R"~( <path d="M574 400 V362 A26 26 0 0 1 626 362 V400 Z" fill="#ffb25a" opacity="0.85"/>)~"
         "\n"
      << R"~( <path d="M574 400 V362 A26 26 0 0 1 626 362 V400 M587 400 V352 M600 400 V346 M613 400 V352" fill="none" stroke="#2a1a10" stroke-width="3"/>)~"
         "\n"
      // The keep and its towers.
      << R"~( <path d="M540 318 V200 H660 V318 Z" fill="url(#stone)" stroke="#3a4760" stroke-width="1.5"/>)~"
         "\n"
      << tower(600, 150, 56, 70, 200) << tower(440, 250, 48, 56, 400)
      << tower(760, 250, 48, 56, 400) << tower(520, 228, 34, 44, 318)
      << tower(680, 228, 34, 44, 318);
    // Windows: a few lit, most dark.
    s << R"~( <g>)~";
    // Each row is the first window's x, its y and the window count. Four windows from 560 at a
    // step of 22 end at 634, within the keep's 540 to 660.
    const double rows[][3] = {{560, 226, 4}, {560, 262, 4}, {426, 282, 1},
                              {746, 282, 1}, {430, 332, 1}, {750, 332, 1},
                              {506, 250, 1}, {666, 250, 1}, {588, 170, 1}};
    for (const auto& row : rows) {
        for (int i = 0; i < static_cast<int>(row[2]); ++i) {
            // A draw below 0.7 lights the window. Each window takes one draw, so a row inserted in
            // the table shifts the lighting of the rows after it.
            const bool lit = seed.next() < 0.7;
            s << R"~(<rect x=")~" << num(row[0] + i * 22) << R"~(" y=")~" << num(row[1])
              << R"~(" width="8" height="14" rx="4" fill=")~" << (lit ? "#ffc46a" : "#0b0f16")
              << R"~("/>)~";
        }
    }
    // Drawn after the windows so that it veils the wall's foot. It is clear at both edges and
    // densest at y 438; the opaque foreground then covers its lower part.
    s << "</g>\n"
      << R"~( <rect x="0" y="360" width="1200" height="130" fill="url(#mist)"/>)~"
         "\n"
      << R"~( <path d="M0 560 V470 C140 450 260 486 380 476 C520 464 600 500 720 488 C860 474 1000 452 1200 472 V560 Z" fill="#090c12"/>)~"
         "\n"
      << "</svg>\n";
    return s.str();
}

}  // namespace hero_art
