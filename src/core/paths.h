#pragma once
// Every file path of the game goes through Paths: the read-only resource root (the folder that
// holds data/ and assets/, found beside the executable or at the source root) and the per-user
// data folder ($XDG_DATA_HOME/varnholt, else ~/.local/share/varnholt, which is where Qt's
// AppDataLocation puts an application called "varnholt"). Tests point both elsewhere.

#include <filesystem>
#include <string>

class Paths {
public:
    static std::filesystem::path resource_root();
    // A path below the resource root, e.g. resource("data/s11/styles.json").
    static std::filesystem::path resource(const std::string& relative);
    // A file the build writes beside the program (never into the source tree), found there
    // first, else below the resource root.
    static std::filesystem::path built_resource(const std::string& relative);

    // The user data folder; created on first use, when the temporary files of saves killed
    // midway are also removed from it.
    static std::filesystem::path user_dir();
    static std::filesystem::path user_file(const std::string& name);

    static void set_resource_root_for_tests(const std::filesystem::path& root);
    static void set_user_dir_for_tests(const std::filesystem::path& dir);
    // Forget overrides and found folders (a folder opened again counts as a new start).
    static void reset_for_tests();
};
