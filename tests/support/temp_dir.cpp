/*
 * Gives each test a private folder that lives as long as its TempDir object, with helpers to write
 * and read files in it. The fixture holds one such folder as a member, so it exists before SetUp
 * points the user folder at it and is deleted only after TearDown has reset the services.
 */
#include "support/temp_dir.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/paths.h"
#include "support/reset_services.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates parallel test programs and the counter separates folders within
    // one: the second in process 812 is varnholt-test-812-2.
    path_ = fs::temp_directory_path() /
            ("varnholt-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Clears what a crashed run with the same process id may have left behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << text;
}

std::string TempDir::read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void UserDirTest::SetUp() {
    // The reset comes first because it also resets Paths and would undo the folder set below.
    reset_services_for_tests();
    Paths::set_user_dir_for_tests(user_.path());
}

void UserDirTest::TearDown() { reset_services_for_tests(); }
