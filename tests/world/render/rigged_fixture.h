#pragma once
// The rigged test body, written once per test program into the build folder.

#include <filesystem>
#include <string>

#include "rigged_body.h"

inline const std::string& rigged_body_path() {
    static const std::string path = [] {
        const auto dir = std::filesystem::path(VARNHOLT_BINARY_DIR) / "test-fixtures";
        std::filesystem::create_directories(dir);
        const auto file = (dir / "rigged_body.glb").string();
        rigged_body::write(file);
        return file;
    }();
    return path;
}
