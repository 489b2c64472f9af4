/*
 * Exercises reading and writing of user files on a real file system, with each test working in a
 * temporary folder. Writes must leave whole, sorted JSON and no temporary file; unreadable JSON is
 * renamed aside and reported as a status, not thrown. A replaceable folder sync lets the tests
 * fail the last step of a save, and the four stores built on UserFileStore must all pass that
 * failure on. The last test covers the cleanup that the first use of the user folder runs on
 * leftovers of writers that are gone.
 */
#include "core/user_file_store.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "core/paths.h"
#include "data/card_db.h"
#include "data/hero_db.h"
#include "support/console_capture.h"
#include "support/reset_app_services.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

int count_entries(const fs::path& dir, const std::string& fragment) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The comparison adds 0 or 1, and the fragment may stand anywhere in the name.
        n += entry.path().filename().string().find(fragment) != std::string::npos;
    }
    return n;
}

// A folder sync that fails the way a dying disk does.
int failing_sync(int) {
    errno = EIO;
    return -1;
}

// A pid that no process has: a child that has already exited and been reaped.
pid_t gone_pid() {
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers or flushing the stream buffers it
    // copied from the test program.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The pid is free only after waitpid: an exited child that has not been reaped still holds its
    // process entry.
    return child;
}

}  // namespace

TEST(UserFileStore, WritesSortedPrettyJsonAtomically) {
    TempDir dir;
    Dict d = Dict::object();
    d["zeta"] = 1;
    d["alpha"] = Dict{{"b", 2}, {"a", "я"}};
    ASSERT_TRUE(UserFileStore::write_json(dir.file("cards.json"), d));
    // The keys were inserted as zeta, alpha and b, a, so this text also shows sorting at both
    // levels, two-space indents, unescaped Cyrillic and a closing newline.
    EXPECT_EQ(dir.read("cards.json"),
              "{\n  \"alpha\": {\n    \"a\": \"я\",\n    \"b\": 2\n  },\n  \"zeta\": 1\n}\n");
    EXPECT_EQ(count_entries(dir.path(), ".tmp"), 0);  // no temporary file left behind

    const auto read = UserFileStore::read_json(dir.file("cards.json"));
    EXPECT_EQ(read.status, UserFileStore::ReadStatus::Ok);
    EXPECT_EQ(read.value["alpha"]["b"], 2);
}

TEST(UserFileStore, WriteIntoMissingFolderIsReported) {
    TempDir dir;
    // A plain file in the place of the parent folder makes the write fail whatever permissions the
    // test runs with.
    dir.write("blocker", "a file where a folder should be");
    ConsoleCapture capture;
    EXPECT_FALSE(UserFileStore::write_text(dir.file("blocker/x.json"), "{}"));
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST(UserFileStore, DamagedFilesAreMovedAsideNotOverwritten) {
    // The enclosing object adds one level to the MAX_DEPTH arrays, so this well-formed text is
    // just one level too deep.
    const std::string too_deep = "{\"a\":" + std::string(UserFileStore::MAX_DEPTH, '[') +
                                 std::string(UserFileStore::MAX_DEPTH, ']') + "}";
    const std::string damaged[] = {"", "{not json", "\x01\x02", too_deep};
    for (const std::string& text : damaged) {
        // A fresh folder for each text keeps the counts of moved files at exactly 1 and then 2.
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
    // The byte 0xFF never occurs in UTF-8, yet the save must succeed and leave a file that parses
    // again.
    Dict d = Dict{{"name", std::string("bad \xff text")}};
    EXPECT_TRUE(UserFileStore::write_json(dir.file("cards.json"), d));
    EXPECT_EQ(UserFileStore::read_json(dir.file("cards.json")).status,
              UserFileStore::ReadStatus::Ok);
}

// One store: saving version `v` and telling whether that save was reported as failed, and
// the file it writes.
struct StoreCase {
    const char* name;
    std::function<bool(int)> save_failed;
    std::function<fs::path()> file;
};

class UnsyncedFolder : public AppUserDirTest {
  protected:
    void TearDown() override {
        // The sync hook is shared by the whole process, so it is restored even when a test stops
        // early on an ASSERT; otherwise later saves would keep failing.
        UserFileStore::set_folder_sync_for_tests(nullptr);
        AppUserDirTest::TearDown();
    }
};

TEST_F(UnsyncedFolder, SaveIsReportedFailedAndTheFileStaysWhole) {
    // Each save writes the version number into its own data, so the texts of versions 1 and 2
    // differ and the rename can be seen in the file.
    const StoreCase stores[] = {
        {"cards",
         [](int v) {
             CardDB::upsert_custom(Dict{{"id", "marker"}, {"name", std::to_string(v)}});
             return CardDB::last_save_failed();
         },
         [] { return Paths::user_file("cards.json"); }},
        {"heroes",
         [](int v) {
             HeroDB::upsert(Dict{{"id", "marker"}, {"name", std::to_string(v)}, {"styles", {"sect_evade"}}});
             return HeroDB::last_save_failed();
         },
         [] { return HeroDB::save_path(); }},
        {"profile",
         [](int v) {
             ProfileStore::rating = v;
             // Either signal counts as a failure, so the healthy saves below pass only when the
             // return value and the flag both report success.
             return !ProfileStore::save_profile() || !ProfileStore::last_save_ok;
         },
         [] { return ProfileStore::current_path(); }},
        {"settings",
         [](int v) {
             GameSettings::screen_index = v;
             return !GameSettings::save_settings();
         },
         [] { return GameSettings::current_path(); }},
    };
    for (const StoreCase& store : stores) {
        SCOPED_TRACE(store.name);
        UserFileStore::set_folder_sync_for_tests(nullptr);
        // This healthy save provides the old text to compare with, and shows that the store does
        // not report failure all the time.
        ASSERT_FALSE(store.save_failed(1));
        const std::string old_text = *UserFileStore::read_text(store.file());

        UserFileStore::set_folder_sync_for_tests(failing_sync);
        // A new capture for each store, so a message from the store before it cannot satisfy the
        // count.
        ConsoleCapture capture;
        EXPECT_TRUE(store.save_failed(2)) << "an unsynced rename counted as a save";
        EXPECT_GE(capture.count_problems("could not be synced"), 1);
        // The rename went through: the file holds the new text, whole, and nothing is left over.
        const std::string text = *UserFileStore::read_text(store.file());
        EXPECT_NE(text, old_text);
        EXPECT_NE(text.find('2'), std::string::npos);
        EXPECT_EQ(count_entries(user_.path(), ".tmp-"), 0);

        // A later save on a healthy disk clears the failure.
        UserFileStore::set_folder_sync_for_tests(nullptr);
        EXPECT_FALSE(store.save_failed(3));
    }
}

// The files of killed writes go at start; everything else in the folder stays, the files of
// writers still running included.
TEST(StaleTempFiles, OnlyLeftoversOfGoneWritersAreRemovedAtStart) {
    TempDir dir;
    const std::string gone = std::to_string(gone_pid());
    const std::string running = std::to_string(::getpid());
    // Near misses of the pattern name.tmp-pid: no dash, no number, no name before the suffix, a
    // letter after the digits, leading zeros that a printed pid does not have, and a file that was
    // moved aside.
    const char* kept[] = {"cards.json", "notes.tmp", "cards.json.tmp-", ".tmp-" "1", "cards.json.tmp-12x",
                          "cards.json.tmp-007", "cards.json.corrupt-20260101-000000"};
    dir.write("heroes_v2.json.tmp-" + gone, "{\"half");
    dir.write("settings.cfg.tmp-" + gone, "");
    dir.write("cards.json.tmp-" + running, "{}");
    // A folder with a matching name and a gone pid stays, contents included, as only files are
    // removed.
    dir.write("folder.tmp-" + gone + "/inside", "x");
    for (const char* name : kept) dir.write(name, "mine");

    Paths::set_user_dir_for_tests(dir.path());
    ConsoleCapture capture;
    Paths::user_dir();
    Paths::user_dir();  // once per start, not per use
    // Lets go of the temporary folder before the checks, so a failing ASSERT below cannot leave it
    // set for later tests.
    Paths::reset_for_tests();

    EXPECT_FALSE(fs::exists(dir.file("heroes_v2.json.tmp-" + gone)));
    EXPECT_FALSE(fs::exists(dir.file("settings.cfg.tmp-" + gone)));
    EXPECT_TRUE(fs::exists(dir.file("cards.json.tmp-" + running)));
    EXPECT_TRUE(fs::exists(dir.file("folder.tmp-" + gone + "/inside")));
    for (const char* name : kept) EXPECT_EQ(dir.read(name), "mine") << name;
    // One message for two calls of user_dir() shows that the cleanup ran once; its 2 counts the
    // two files of the gone writer.
    ASSERT_EQ(capture.infos().size(), 1u);
    EXPECT_NE(capture.infos()[0].find("Removed 2 temporary files"), std::string::npos) << capture.infos()[0];
}
