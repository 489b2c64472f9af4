/*
 * Resolves where the game reads its resources and keeps its user files. A test override wins in
 * both cases; otherwise the resource root is searched for once and remembered, while the user
 * folder is worked out from the environment on every call. Asking for the user folder also creates
 * it and, the first time, clears old temporary files, so user_file has those effects too.
 */
#include "core/paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <unistd.h>

#include "core/user_file_store.h"

namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& resource_override() {
    static std::optional<fs::path> value;
    return value;
}

std::optional<fs::path>& user_override() {
    static std::optional<fs::path> value;
    return value;
}

std::optional<fs::path>& found_root() {
    static std::optional<fs::path> value;
    return value;
}

// The user folders this process has opened and cleared of killed writes' leftovers.
struct OpenedFolders {
    std::mutex lock;
    std::set<fs::path> folders;
};

OpenedFolders& opened_folders() {
    static OpenedFolders value;
    return value;
}

bool is_resource_root(const fs::path& dir) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable folder into false instead of an
    // exception.
    return fs::is_directory(dir / "data", ec);
}

fs::path executable_dir() {
    std::error_code ec;
    // This link is how Linux names the running program; if it can't be read, the search starts
    // from the working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path find_resource_root() {
    // Beside the executable or a few folders up (a build folder inside the source tree).
    fs::path dir = executable_dir();
    // Tries the executable's folder and up to three parents: from /a/b/c/d that is d, c, b and a.
    for (int depth = 0; depth < 4 && !dir.empty(); ++depth) {
        if (is_resource_root(dir)) return dir;
        // The filesystem root is its own parent, so climbing ends here.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return fs::path(VARNHOLT_SOURCE_ROOT);
}

}  // namespace

fs::path Paths::resource_root() {
    if (resource_override()) return *resource_override();
    // An override returns before this line, so it never ends up in the remembered root.
    if (!found_root()) found_root() = find_resource_root();
    return *found_root();
}

fs::path Paths::resource(const std::string& relative) { return resource_root() / relative; }

fs::path Paths::built_resource(const std::string& relative) {
    std::error_code ec;
    const fs::path beside = executable_dir() / relative;
    // Only the copy beside the executable is checked; the fallback path is returned whether or not
    // it exists.
    if (fs::is_regular_file(beside, ec)) return beside;
    return resource(relative);
}

fs::path Paths::user_dir() {
    fs::path dir;
    if (user_override()) {
        dir = *user_override();
    } else {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable set to an empty string counts as unset.
        if (xdg && *xdg) {
            dir = fs::path(xdg) / "varnholt";
        } else if (home && *home) {
            dir = fs::path(home) / ".local" / "share" / "varnholt";
        } else {
            dir = fs::temp_directory_path() / "varnholt";
        }
    }
    std::error_code ec;
    // A failure to create the folder is not reported here; the path is returned all the same.
    fs::create_directories(dir, ec);
    // Once per folder and process, on first use, which is the start of every program that
    // has a user folder: a save killed midway left its temporary file here.
    OpenedFolders& opened = opened_folders();
    const std::lock_guard hold(opened.lock);
    // insert reports true only for a path not seen before. The lock is held through the clean-up,
    // so another thread asking for the folder waits until it is done.
    if (opened.folders.insert(dir).second) UserFileStore::remove_stale_temp_files(dir);
    return dir;
}

fs::path Paths::user_file(const std::string& name) { return user_dir() / name; }

void Paths::set_resource_root_for_tests(const fs::path& root) { resource_override() = root; }

void Paths::set_user_dir_for_tests(const fs::path& dir) { user_override() = dir; }

void Paths::reset_for_tests() {
    resource_override().reset();
    user_override().reset();
    found_root().reset();
    const std::lock_guard hold(opened_folders().lock);
    // Forgetting the folders makes the next user_dir call clear temporary files again.
    opened_folders().folders.clear();
}
