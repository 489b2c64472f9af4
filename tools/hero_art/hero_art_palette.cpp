// Colours, glyphs, numbers and the seeded sequence of the generated pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/fnv1a.h"
#include "core/paths.h"
#include "data/game_config.h"
#include "hero_art_parts.h"

namespace hero_art {

// Anything but "#" and six hex digits gives black, the default of Rgb. The length test is needed
// because sscanf ignores whatever follows the third pair.
Rgb Rgb::parse(const std::string& hex) {
    Rgb c;
    unsigned r = 0, g = 0, b = 0;
    if (hex.size() == 7 && std::sscanf(hex.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3)
        c = {double(r), double(g), double(b)};
    return c;
}

std::string Rgb::hex() const {
    auto byte = [](double v) {
        // Limits the channel to two hex digits, so 300 becomes ff and -4 becomes 00. The text is
        // then seven characters and fits the buffer with its terminator.
        return static_cast<unsigned>(std::clamp(std::lround(v), 0L, 255L));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    return text;
}

// Does not clamp, so a factor above 1 may leave 0..255 until hex() limits it.
Rgb Rgb::scaled(double factor) const {
    return {r * factor, g * factor, b * factor};
}

Rgb Rgb::mixed(const Rgb& other, double t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
}

Rgb style_colour(const std::string& style_id) {
    for (const auto& visual : GameConfig::STYLE_VISUALS)
        if (visual.id == style_id) return Rgb::parse(std::string(visual.color));
    return Rgb::parse("#a9aeb3");
}

std::string read_resource(const std::string& relative) {
    std::ifstream in(Paths::resource(relative), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string style_glyph(const std::string& style_id) {
    std::string asset = "skill_warrior";
    for (const auto& visual : GameConfig::STYLE_VISUALS)
        if (visual.id == style_id) asset = std::string(visual.asset);
    const std::string icon = read_resource("assets/icons/sects/" + asset + "_png.svg");
    // The glyph is the one group of the icon: everything between its opening tag and </g>.
    const auto open = icon.find("<g ");
    if (open == std::string::npos) return {};
    const auto body = icon.find('>', open);
    // If the tag's end was not found, this search starts at npos and fails as well, so one test
    // below covers both.
    const auto close = icon.find("</g>", body);
    if (body == std::string::npos || close == std::string::npos) return {};
    std::string glyph = icon.substr(body + 1, close - body - 1);
    // One line of shapes, without the icon's indentation.
    std::string out;
    // Starting as true drops leading blanks; later runs shrink to one space.
    bool blank = true;
    for (char c : glyph) {
        if (c == '\n' || c == '\r' || c == ' ') {
            if (!blank) out += ' ';
            blank = true;
            continue;
        }
        out += c;
        blank = false;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

Seeded::Seeded(const std::string& key) {
    Fnv1a hash;
    hash.add(key);
    state_ = hash.value;
}

double Seeded::next() {
    // xorshift64*: small, fixed and the same everywhere.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The product wraps modulo 2^64 and is not stored back, so the state follows the plain shifts.
    const uint64_t out = state_ * 2685821657736338717ull;
    // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    return static_cast<double>(out >> 11) / 9007199254740992.0;
}

std::string num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100.0) / 100.0);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Zeros go first, then the point: "12.50" becomes "12.5" and "100.00" becomes "100", its own
    // zeros shielded by the point.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 rounds to "-0.00" and arrives here as "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace hero_art
