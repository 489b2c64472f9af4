#include "core/string_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <unordered_map>

namespace {

// Ids of every length up to a few words, so the short path, whole words and the overlapping
// last word are all hashed.
std::vector<std::string> ids_of_every_length() {
    std::vector<std::string> ids;
    const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t n = 0; n <= letters.size(); ++n) ids.push_back(letters.substr(0, n));
    return ids;
}

TEST(StringHash, ViewsFindTheKeysOfEveryLength) {
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> map;
    const auto ids = ids_of_every_length();
    for (std::size_t i = 0; i < ids.size(); ++i) map.emplace(ids[i], static_cast<int>(i));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string_view view = ids[i];
        ASSERT_TRUE(map.contains(view)) << ids[i];
        EXPECT_EQ(map.find(view)->second, static_cast<int>(i));
        EXPECT_EQ(StringHash{}(view), StringHash{}(ids[i]));
        EXPECT_EQ(StringHash{}(ids[i].c_str()), StringHash{}(ids[i]));
    }
    EXPECT_FALSE(map.contains(std::string_view("abcdefghijklmnopq_")));
}

TEST(StringHash, NeighbouringIdsHashApart) {
    // Ids that differ in one letter, in the overlapped part or only by a trailing zero byte.
    const std::vector<std::string> ids = {"damage",       "damagf",       "fury_tempo",
                                          "fury_tempp",   "abcdefghijk",  "abcdefghijl",
                                          std::string("ab\0", 3), "ab",  std::string(1, '\0'),
                                          ""};
    std::set<std::size_t> hashes;
    for (const auto& id : ids) hashes.insert(StringHash{}(id));
    EXPECT_EQ(hashes.size(), ids.size());
}

}  // namespace
