#pragma once
// The world's scenery as glTF files of our own: the eight current islands (the sunken temple
// among them), their earlier plainer versions, the lobby nexus and the menu's arena floor, all
// built from seeded low-poly geometry with the material and node names the world's island art
// dresses (Rev… and Mire… surfaces, the Ground/Cliff/Foliage/Water/Waterfall/Glow/Lava
// categories, Orbit… and DriftingRelics… nodes). The same code always writes the same bytes.

#include <string>
#include <vector>

namespace island_scenes {

// Every scene's path relative to the resource root ("assets/archipelago/…").
std::vector<std::string> relative_paths();

// Writes every scene under `root` (creating folders); false at the first file it cannot write.
bool write_all(const std::string& root);

}  // namespace island_scenes
