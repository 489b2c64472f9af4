#pragma once
// GltfImporter: reads a glTF file (.gltf with its buffers, or .glb) through tinygltf into an
// ImportedScene. A missing or unreadable file prints one console warning naming the file and
// gives no scene; malformed parts of a readable file (an accessor out of range, a texture that
// does not decode) are left out rather than trusted.

#include <optional>
#include <string>

#include "world/render/imported_scene.h"

class GltfImporter {
public:
    static std::optional<ImportedScene> load(const std::string& path);
};
