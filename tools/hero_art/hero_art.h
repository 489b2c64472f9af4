#pragma once
// hero_art: the game's own pictures for the images the resolvers ask for and the repository
// lacked: busts of the generic heroes in the look of the roster portraits, an emblem for
// every hero's passive and ultimate and for every built-in card, the related faces and
// ability art the arena HUD's tables name, the patch notes' reference pictures and the menu's
// citadel. Everything is SVG text made from fixed shapes and seeded ornaments, so the same
// build writes the same bytes. The style glyphs and the roster faces are read from the
// resource root (assets/icons/), so new pictures share the existing icons' drawing.

#include <string>
#include <utility>
#include <vector>

namespace hero_art {

struct ArtFile {
    std::string
        path;  // relative to the repository root, e.g. "assets/icons/heroes/ursa_passive.svg"
    std::string text;
};

// Every picture, in a fixed order.
std::vector<ArtFile> files();
// The pictures files() writes as copies of another picture it writes, as (copy, original)
// paths: the arena HUD's faces of roster heroes and the patch notes' reference pictures.
std::vector<std::pair<std::string, std::string>> copies();
// Writes files() under root; false when a folder or a file cannot be written.
bool write_all(const std::string& root);

}  // namespace hero_art
