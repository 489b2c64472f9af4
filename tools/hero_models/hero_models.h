#pragma once
// The hero model files: every file the game can ask for, written from code. The roster's heroes
// get their master files and, where the graphics quality names them, low and medium variants;
// the content batch's heroes get the three files of their package (paths, height and attack
// timing read from the package manifest). All tiers of a hero share bones, clips and height and
// differ only in how finely they are cut. The same code always writes the same bytes.

#include <string>
#include <vector>

#include "hero_clips.h"

namespace hero_models {

struct HeroFile {
    std::string hero;
    std::string path;  // relative to the resource root
    int detail = 2;    // 0 low, 1 medium, 2 high
    double height = 2.0;
    ClipTiming timing;
};

// Every file, roster first and then the batch by id; `manifest` is the batch's
// package manifest (a missing or unreadable one gives only the roster's files).
std::vector<HeroFile> files(const std::string& manifest);

// Writes one file under `root`; false when it cannot be written.
bool write(const HeroFile& file, const std::string& root);

// Writes every file under `root`, reading the manifest at `manifest`; false at the first failure.
bool write_all(const std::string& manifest, const std::string& root);

}  // namespace hero_models
