#pragma once
// Reading and writing the player's own files. A write goes to a temporary file in the same
// folder and is renamed into place, so a crash leaves either the old or the new file, never a
// half-written one; the folder is synced after the rename, so a power cut does not undo it. A file that exists but cannot be read or parsed is moved aside (renamed
// with a ".corrupt-<timestamp>" suffix, one console warning) before anything may overwrite it,
// so the player's data is never silently replaced by defaults.

#include <filesystem>
#include <optional>
#include <string>

#include "core/dict.h"

class UserFileStore {
public:
    enum class ReadStatus { Missing, Ok, MovedAside };
    struct JsonRead {
        ReadStatus status = ReadStatus::Missing;
        Dict value;  // the parsed file when status is Ok
    };

    // Deeper nesting than any file of the game has; a file beyond it counts as damaged (a
    // record that deep would exhaust the stack of whoever copies or writes it).
    static constexpr int MAX_DEPTH = 256;

    // Reads a JSON file; an empty, unreadable or unparsable file is moved aside.
    static JsonRead read_json(const std::filesystem::path& path);
    // The whole text of a file, or nothing when it is missing or unreadable.
    static std::optional<std::string> read_text(const std::filesystem::path& path);

    // Pretty JSON: members of every object in ascending key order, two-space indent.
    static std::string pretty_json(const Dict& value);

    // Atomic and durable writes: the file and then its folder are synced to the disk. False
    // (with a console error) when the file could not be written or its folder not synced.
    static bool write_json(const std::filesystem::path& path, const Dict& value);
    static bool write_text(const std::filesystem::path& path, const std::string& text);

    // Renames a damaged file out of the way; returns the new path, or empty on failure.
    static std::filesystem::path move_aside(const std::filesystem::path& path);

    // Removes the temporary files "<name>.tmp-<pid>" that writes killed midway left in the
    // folder, of processes that no longer run (a running one may be writing it now), and says
    // how many on the console. Returns how many were removed.
    static int remove_stale_temp_files(const std::filesystem::path& folder);

    // How a folder is synced after a rename (fsync of its descriptor, 0 or -1 with errno);
    // tests put in one that fails. Null puts fsync back.
    using FolderSync = int (*)(int fd);
    static void set_folder_sync_for_tests(FolderSync sync);
};
