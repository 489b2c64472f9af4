// Shader files: an include line takes the shared file's text, and what cannot be read turns
// into code that fails to compile rather than a silently different shader.
#include <gtest/gtest.h>

#include <map>

#include "world/render/shader.h"

namespace {

Shader::IncludeReader reader(const std::map<std::string, std::string>& files) {
    return [files](const std::string& name, std::string& text) {
        const auto it = files.find(name);
        if (it == files.end()) return false;
        text = it->second;
        return true;
    };
}

}  // namespace

TEST(ShaderIncludes, ExpandInPlaceAndReportWhatIsMissing) {
    const auto read = reader({{"noise.glsl", "float n() { return 0.5; }"},
                              {"outer.glsl", "  #include \"noise.glsl\"\nfloat m() { return n(); }\n"},
                              {"loop.glsl", "#include \"loop.glsl\"\n"}});
    struct Case {
        const char* code;
        const char* expanded;
    };
    const Case cases[] = {
        {"uniform float a;\n#include \"noise.glsl\"\nvoid fragment() {}\n",
         "uniform float a;\nfloat n() { return 0.5; }\nvoid fragment() {}\n"},
        {"#include \"outer.glsl\"\n", "float n() { return 0.5; }\nfloat m() { return n(); }\n"},
        {"#include \"absent.glsl\"\nvoid fragment() {}\n", "#error missing shader include\nvoid fragment() {}\n"},
        {"// #include \"noise.glsl\" in a comment stays\n", "// #include \"noise.glsl\" in a comment stays\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shader::expand_includes(c.code, read), c.expanded) << c.code;
    // A file that includes itself ends in an error a few levels down instead of never.
    EXPECT_NE(Shader::expand_includes("#include \"loop.glsl\"\n", read).find("#error"), std::string::npos);
}

TEST(ShaderIncludes, TheSurfaceShadersShareTheNoiseFile) {
    for (const char* name : {"archipelago_ground", "mire_proposal_stone", "sanctuary_surface"}) {
        const std::string code = Shader::load(name)->code();
        EXPECT_NE(code.find("float noise3(vec3 p)"), std::string::npos) << name;
        EXPECT_EQ(code.find("#include"), std::string::npos) << name;
        EXPECT_EQ(code.find("#error"), std::string::npos) << name;
    }
}
