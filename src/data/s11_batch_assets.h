#pragma once
// S11BatchAssets: the two read-only files that add the batch heroes to the game:
// data/s11_batch15/manifest.json (per hero: models by quality, model height, attack clip
// timing, sounds by role) and data/s11_batch15/heroes.json (the raw hero definitions).
// A batch hero exists when its id is in both files; an id only in the manifest still answers
// the package queries. Both files are read once, on the first call of any operation, and
// kept for the process. The hero store seeds from heroes(), the roster appends ids(), and
// the presentation side asks for models, timing and sounds.
// A missing file is silent (there are simply no batch heroes); a file that is present but
// malformed gives one console warning.

#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"

class S11BatchAssets {
public:
    static constexpr std::string_view MANIFEST = "data/s11_batch15/manifest.json";
    static constexpr std::string_view DEFINITIONS = "data/s11_batch15/heroes.json";

    // True if the id is a key of both files.
    static bool has(const std::string& hero_id);
    // Manifest ids, in manifest order, that also have a definition.
    static std::vector<std::string> ids();
    // The manifest's package for the id, or an empty object.
    static const Dict& package(const std::string& hero_id);
    // For each of ids(): a deep copy of its definition with `model` set to the package's
    // high model ("" when it has none).
    static std::vector<Dict> heroes();
    // The one copy of heroes() for that id (a copy of the definition, or null for an id
    // without one).
    static Dict hero(const std::string& hero_id);
    // The package's high model, the one heroes() sets ("" when it has none).
    static std::string master_model(const std::string& hero_id);
    // The raw definition under that id, or an empty object.
    static const Dict& definition(const std::string& hero_id);
    // The package's model for quality when `original` is the hero's high model; otherwise
    // `original` unchanged.
    static std::string model_path(const std::string& hero_id, const std::string& original,
                                  const std::string& quality);
    // The package's height, else the fallback.
    static double source_height(const std::string& hero_id, double fallback);
    // True for a batch hero and a path that is one of its package's models.
    static bool owns_model(const std::string& hero_id, const std::string& path);
    // The package's attack clip timing, or an empty object.
    static const Dict& attack(const std::string& hero_id);
    // The package's sound paths for a role, or an empty list.
    static std::vector<std::string> audio(const std::string& hero_id, const std::string& role);

    // Forget both files; they are read again at the next call.
    static void reset_for_tests();
};
