#include "core/user_file_store.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

int count_entries(const fs::path& dir, const std::string& fragment) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        n += entry.path().filename().string().find(fragment) != std::string::npos;
    }
    return n;
}

}  // namespace

TEST(UserFileStore, WritesSortedPrettyJsonAtomically) {
    TempDir dir;
    Dict d = Dict::object();
    d["zeta"] = 1;
    d["alpha"] = Dict{{"b", 2}, {"a", "я"}};
    ASSERT_TRUE(UserFileStore::write_json(dir.file("cards.json"), d));
    EXPECT_EQ(dir.read("cards.json"),
              "{\n  \"alpha\": {\n    \"a\": \"я\",\n    \"b\": 2\n  },\n  \"zeta\": 1\n}\n");
    EXPECT_EQ(count_entries(dir.path(), ".tmp"), 0);  // no temporary file left behind

    const auto read = UserFileStore::read_json(dir.file("cards.json"));
    EXPECT_EQ(read.status, UserFileStore::ReadStatus::Ok);
    EXPECT_EQ(read.value["alpha"]["b"], 2);
}

TEST(UserFileStore, WriteIntoMissingFolderIsReported) {
    TempDir dir;
    dir.write("blocker", "a file where a folder should be");
    ConsoleCapture capture;
    EXPECT_FALSE(UserFileStore::write_text(dir.file("blocker/x.json"), "{}"));
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST(UserFileStore, DamagedFilesAreMovedAsideNotOverwritten) {
    const std::string too_deep = "{\"a\":" + std::string(UserFileStore::MAX_DEPTH, '[') +
                                 std::string(UserFileStore::MAX_DEPTH, ']') + "}";
    const std::string damaged[] = {"", "{not json", "\x01\x02", too_deep};
    for (const std::string& text : damaged) {
        TempDir dir;
        dir.write("heroes_v2.json", text);
        ConsoleCapture capture;
        const auto read = UserFileStore::read_json(dir.file("heroes_v2.json"));
        EXPECT_EQ(read.status, UserFileStore::ReadStatus::MovedAside);
        EXPECT_FALSE(fs::exists(dir.file("heroes_v2.json")));
        EXPECT_EQ(count_entries(dir.path(), "heroes_v2.json.corrupt-"), 1);
        EXPECT_EQ(capture.warnings().size(), 1u);
        // A second damaged file the same second gets its own name.
        dir.write("heroes_v2.json", text);
        UserFileStore::read_json(dir.file("heroes_v2.json"));
        EXPECT_EQ(count_entries(dir.path(), "heroes_v2.json.corrupt-"), 2);
    }
}

TEST(UserFileStore, MissingFileIsNotAnError) {
    TempDir dir;
    ConsoleCapture capture;
    EXPECT_EQ(UserFileStore::read_json(dir.file("none.json")).status,
              UserFileStore::ReadStatus::Missing);
    EXPECT_TRUE(capture.warnings().empty());
}

TEST(UserFileStore, InvalidUtf8TextIsWrittenNotThrown) {
    TempDir dir;
    Dict d = Dict{{"name", std::string("bad \xff text")}};
    EXPECT_TRUE(UserFileStore::write_json(dir.file("cards.json"), d));
    EXPECT_EQ(UserFileStore::read_json(dir.file("cards.json")).status,
              UserFileStore::ReadStatus::Ok);
}
