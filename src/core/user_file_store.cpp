#include "core/user_file_store.h"

#include <cerrno>
#include <chrono>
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
    const fs::path tmp = path.string() + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        console::error("Cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    const int saved_errno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
    console::error("Cannot write " + path.string() + ": " +
                   std::strerror(saved_errno ? saved_errno : errno));
    fs::remove(tmp, ec);
    return false;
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
