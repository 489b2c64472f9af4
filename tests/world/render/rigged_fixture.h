#pragma once
// The rigged test body, written once per test program into the build folder.

#include <filesystem>
#include <unistd.h>
#include <string>

#include "rigged_body.h"

inline const std::string& rigged_body_path() {
    static const std::string path = [] {
        const auto dir = std::filesystem::path(VARNHOLT_BINARY_DIR) / "test-fixtures";
        std::filesystem::create_directories(dir);
        const auto file = (dir / "rigged_body.glb").string();
        // Test cases run as parallel processes: each writes its own copy and renames it into
        // place, so no reader ever sees a half-written file.
        const auto temp = (dir / ("rigged_body.tmp-" + std::to_string(::getpid()) + ".glb")).string();
        if (rigged_body::write(temp)) std::filesystem::rename(temp, file);
        return file;
    }();
    return path;
}
