#pragma once
// A fresh folder for one test, removed afterwards, and a fixture that points the game's user
// folder (and optionally its resource root) at it with every catalogue reset.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Resets the process-wide services and points the user folder at a temporary folder.
class UserDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TempDir user_;
};
