/*
 * Checks that configuration data survives the trip from memory to text and back with types, order
 * and bytes intact, then repeats it through files in a temporary directory. The other cases feed
 * in damaged lines, mismatched types and unreadable files, and expect a warning with a counter, an
 * empty result or a status. ConsoleCapture collects the warnings, so the place where it is created
 * decides which calls are counted.
 */
#include "core/config_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace {

// Each value is a case that a careless writer would lose: a whole real that must not become an
// integer, a string with quotes, a backslash and a line break, a string that merely contains JSON,
// a dictionary whose keys are not alphabetical, and a section without keys.
ConfigFile sample() {
    ConfigFile cfg;
    cfg.set_value("audio", "master", 0.9);
    cfg.set_value("audio", "whole", 4.0);
    cfg.set_value("audio", "tiny", 1e-300);
    cfg.set_value("video", "msaa", 4);
    cfg.set_value("video", "negative", -2147483648LL);
    cfg.set_value("video", "fullscreen", false);
    cfg.set_value("video", "resolution", Dict::array({1920, 1080}));
    cfg.set_value("profile", "name", "Вархольт \"II\"\\\n\ttab");
    cfg.set_value("profile", "history", R"([{"place":1,"mode":"ranked"}])");
    cfg.set_value("profile", "dict", Dict{{"b", Dict::array({1.5, "x", true})}, {"a", nullptr}});
    cfg.set_value("profile", "nan", std::nan(""));
    cfg.set_value("profile", "inf", -INFINITY);
    cfg.add_section("empty");
    return cfg;
}

}  // namespace

TEST(ConfigFile, RoundTripKeepsTypesValuesOrderAndBytes) {
    const ConfigFile cfg = sample();
    const std::string text = cfg.text();
    EXPECT_NE(text.find("[audio]\nmaster=0.9\nwhole=4.0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("resolution=[1920, 1080]\n"), std::string::npos);
    EXPECT_NE(text.find("\n\n[video]\n"), std::string::npos);

    ConsoleCapture capture;
    ConfigFile back;
    back.parse(text, "sample.cfg");
    EXPECT_EQ(back.broken_lines(), 0);
    EXPECT_TRUE(capture.warnings().empty());
    // Comparing text also covers the NaN entry, which as a value never equals itself.
    EXPECT_EQ(back.text(), text);  // same data, same bytes
    EXPECT_EQ(back.sections(), (std::vector<std::string>{"audio", "video", "profile", "empty"}));
    EXPECT_EQ(back.keys("audio"), (std::vector<std::string>{"master", "whole", "tiny"}));

    EXPECT_TRUE(back.value("audio", "whole")->is_number_float());
    EXPECT_EQ(*back.get_real("audio", "tiny"), 1e-300);
    EXPECT_TRUE(back.value("video", "msaa")->is_number_integer());
    EXPECT_EQ(*back.get_integer("video", "negative"), -2147483648LL);
    EXPECT_EQ(*back.get_bool("video", "fullscreen"), false);
    EXPECT_EQ(*back.value("video", "resolution"), Dict::array({1920, 1080}));
    EXPECT_EQ(*back.get_string("profile", "name"), "Вархольт \"II\"\\\n\ttab");
    EXPECT_EQ(*back.get_string("profile", "history"), R"([{"place":1,"mode":"ranked"}])");
    // The dump pins member order too: b was inserted before a and stays first.
    EXPECT_EQ(back.value("profile", "dict")->dump(), R"({"b":[1.5,"x",true],"a":null})");
    EXPECT_TRUE(std::isnan(*back.get_real("profile", "nan")));
    EXPECT_EQ(*back.get_real("profile", "inf"), -INFINITY);

    TempDir dir;
    ASSERT_TRUE(cfg.save(dir.file("a.cfg")));
    EXPECT_EQ(dir.read("a.cfg"), text);
    ConfigFile loaded;
    EXPECT_EQ(loaded.load(dir.file("a.cfg")), ConfigFile::LoadStatus::Ok);
    ASSERT_TRUE(loaded.save(dir.file("b.cfg")));
    EXPECT_EQ(dir.read("b.cfg"), text);
}

TEST(ConfigFile, BrokenLinesAreSkippedWithAWarningAndTheRestIsRead) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"no equals sign", "not a key=value line"},
        {"=5", "unreadable key"},
        {"bad key=5", "unreadable key"},
        {"broken=\"unterminated", "unreadable value"},
        {"broken=0.5.5", "unreadable value"},
        {"broken=", "unreadable value"},
        {"broken=yes", "unreadable value"},
        {"broken=[1, 2", "unreadable value"},
        {"broken=\"a\" trailing", "unreadable value"},
    };
    for (const auto& c : cases) {
        ConsoleCapture capture;
        ConfigFile cfg;
        // The row's line is the fourth, after the comment, [s] and before=1, hence x.cfg:4 below.
        // The carriage return after before=1 must not spoil its value, and after=2 shows that
        // parsing goes on.
        cfg.parse(std::string("; comment\n[s]\nbefore=1\r\n") + c.line + "\n# note\nafter=2\n",
                  "x.cfg");
        EXPECT_EQ(cfg.broken_lines(), 1) << c.line;
        EXPECT_EQ(capture.count_problems(c.why), 1) << c.line;
        EXPECT_EQ(capture.count_problems("x.cfg:4"), 1) << c.line;
        EXPECT_EQ(cfg.get_integer("s", "before"), 1) << c.line;
        EXPECT_EQ(cfg.get_integer("s", "after"), 2) << c.line;
        EXPECT_FALSE(cfg.has_key("s", "broken")) << c.line;
    }
}

TEST(ConfigFile, KeysUnderABrokenHeaderOrNoHeaderAreNotMisfiled) {
    ConsoleCapture capture;
    ConfigFile cfg;
    cfg.parse("\xEF\xBB\xBForphan=1\n[audio]\nmaster=0.5\n[video\nmsaa=4\n[input]\nbuy1=81\n", "x");
    // The three are orphan=1, which has no header above it, the unclosed [video, and msaa=4 below
    // that. A broken header ends the previous section, so msaa is dropped instead of landing in
    // audio.
    EXPECT_EQ(cfg.broken_lines(), 3);
    EXPECT_EQ(cfg.sections(), (std::vector<std::string>{"audio", "input"}));
    EXPECT_FALSE(cfg.has_key("audio", "msaa"));
    EXPECT_EQ(cfg.get_real("audio", "master"), 0.5);
    EXPECT_EQ(cfg.get_integer("input", "buy1"), 81);
}

TEST(ConfigFile, TypedReadsRefuseOtherTypesWithAWarning) {
    ConfigFile cfg;
    cfg.parse("[s]\ntext=\"1\"\nint=3\nreal=2.0\nfrac=2.5\nflag=true\n", "x");
    ConsoleCapture capture;
    // Conversions that lose nothing are silent: integer 3 reads as 3.0 and real 2.0 as 2. A
    // missing key gives nullopt, also without a warning.
    EXPECT_EQ(cfg.get_real("s", "int"), 3.0);
    EXPECT_EQ(cfg.get_integer("s", "real"), 2);
    EXPECT_EQ(cfg.get_integer("s", "missing"), std::nullopt);
    EXPECT_TRUE(capture.warnings().empty());
    // From here each read is refused: 2.5 has a fraction, 3 is not a bool and the text "1" is not
    // turned into a number. Five refusals, five warnings.
    EXPECT_EQ(cfg.get_integer("s", "text"), std::nullopt);
    EXPECT_EQ(cfg.get_integer("s", "frac"), std::nullopt);
    EXPECT_EQ(cfg.get_bool("s", "int"), std::nullopt);
    EXPECT_EQ(cfg.get_string("s", "flag"), std::nullopt);
    EXPECT_EQ(cfg.get_real("s", "text"), std::nullopt);
    EXPECT_EQ(cfg.mistyped_reads(), 5);
    EXPECT_EQ(capture.warnings().size(), 5u);
}

TEST(ConfigFile, LoadTellsMissingFromUnreadable) {
    TempDir dir;
    ConfigFile cfg;
    EXPECT_EQ(cfg.load(dir.file("none.cfg")), ConfigFile::LoadStatus::Missing);
    ConsoleCapture capture;
    // The explicit length 10 keeps the two trailing NUL bytes, which construction from a plain C
    // string would cut off. The second text holds bytes that cannot occur in UTF-8.
    for (const std::string& bytes :
         {std::string("[s]\nk=1\n\0\0", 10), std::string("[s]\xff\xfe\n")}) {
        dir.write("bin.cfg", bytes);
        EXPECT_EQ(cfg.load(dir.file("bin.cfg")), ConfigFile::LoadStatus::Unreadable);
        // Both texts begin with a readable [s], yet a refused load must keep nothing of it.
        EXPECT_FALSE(cfg.has_section("s"));
    }
    EXPECT_EQ(capture.warnings().size(), 2u);
}
