#include "core/user_file_store.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "core/console.h"

namespace fs = std::filesystem;

namespace {

std::string timestamp() {
    // The wall clock only names the moved-aside file; no rule depends on it.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

bool write_all(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

constexpr const char* kTempMark = ".tmp-";

UserFileStore::FolderSync& folder_sync() {
    static UserFileStore::FolderSync sync = ::fsync;
    return sync;
}

// 0 once the folder's entries are on the disk, else the reason (an errno value).
int sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int failure = folder_sync()(fd) == 0 ? 0 : errno;
    ::close(fd);
    // A file system that cannot sync folders at all (it says EINVAL) gives no more durability
    // than it has; every save on it failing would help no one.
    return failure == EINVAL ? 0 : failure;
}

// The process that wrote "<name>.tmp-<pid>", or 0 when the name is not of that form.
pid_t temp_file_writer(const std::string& name) {
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string digits = name.substr(mark + std::strlen(kTempMark));
    if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
    }
    return static_cast<pid_t>(std::stol(digits));
}

// A process we may not signal still runs; only "no such process" means it is gone.
bool process_runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::optional<std::string> UserFileStore::read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

UserFileStore::JsonRead UserFileStore::read_json(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    auto text = read_text(path);
    if (text) {
        Dict parsed = dict::parse_untrusted(*text, MAX_DEPTH);
        if (!parsed.is_discarded() && !text->empty()) return {ReadStatus::Ok, std::move(parsed)};
    }
    move_aside(path);
    return {ReadStatus::MovedAside, Dict()};
}

std::string UserFileStore::pretty_json(const Dict& value) {
    // Text from editors may hold invalid UTF-8; it is replaced rather than thrown on.
    return dict::sorted_keys(value).dump(2, ' ', false, Dict::error_handler_t::replace) + "\n";
}

bool UserFileStore::write_json(const fs::path& path, const Dict& value) {
    return write_text(path, pretty_json(value));
}

bool UserFileStore::write_text(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + kTempMark + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        console::error("Cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        console::error("Cannot write " + path.string() + ": " + std::strerror(failure));
        fs::remove(tmp, ec);
        return false;
    }
    // The rename is an entry of the folder: until the folder itself reaches the disk, a power
    // cut may undo it (or leave the entry without its file), so an unsynced folder is no save.
    // The file then holds the new text, whole; the next save tries again.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    failure = sync_folder(folder);
    if (failure == 0) return true;
    console::error("Cannot write " + path.string() + ": its folder could not be synced: " +
                   std::strerror(failure));
    return false;
}

void UserFileStore::set_folder_sync_for_tests(FolderSync sync) { folder_sync() = sync ? sync : ::fsync; }

int UserFileStore::remove_stale_temp_files(const fs::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t writer = temp_file_writer(it->path().filename().string());
        if (writer <= 0 || !fs::is_regular_file(it->symlink_status(ec)) || process_runs(writer)) continue;
        std::error_code removing;
        removed += fs::remove(it->path(), removing) ? 1 : 0;
    }
    if (removed > 0) {
        console::info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
                      " of interrupted saves from " + folder.string());
    }
    return removed;
}

fs::path UserFileStore::move_aside(const fs::path& path) {
    const std::string base = path.string() + ".corrupt-" + timestamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        console::error("Cannot move damaged file " + path.string() + " aside: " + ec.message());
        return {};
    }
    console::warn("Damaged file " + path.string() + " was moved aside to " + target.string());
    return target;
}
