#include "main/launch_options.h"

#include <algorithm>
#include <string_view>

#include "core/console.h"

namespace launch_options {

namespace {

struct Option {
    std::string_view name;
    bool takes_value;
};

// Every option some part of the program reads. Steam starts the game with "+connect_lobby ID";
// "-platform" reaches here only on the dedicated host, whose core application leaves it.
constexpr Option OPTIONS[] = {
    {"--server", false},
    {"--port", true},
    {"--safe-start", false},
    {"--identity", true},
    {"--connect-lobby", true},
    {"+connect_lobby", true},
    {"--ui", true},
    {"--startup-checks", false},
    {"--skip-checks", false},
    {"--screenshot", true},
    {"-platform", true},
    {"--platform", true},
};

// "--identity=NAME" carries its value in the same argument.
constexpr std::string_view JOINED_IDENTITY = "--identity=";

}  // namespace

std::vector<std::string> unknown(const std::vector<std::string>& args) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind(JOINED_IDENTITY, 0) == 0) continue;
        const auto option = std::find_if(std::begin(OPTIONS), std::end(OPTIONS),
                                         [&arg](const Option& o) { return o.name == arg; });
        if (option == std::end(OPTIONS)) {
            found.push_back(arg);
        } else if (option->takes_value) {
            ++i;
        }
    }
    return found;
}

void warn_unknown(const std::vector<std::string>& args) {
    const std::vector<std::string> found = unknown(args);
    if (found.empty()) return;
    std::string names;
    for (const std::string& arg : found) names += (names.empty() ? "" : ", ") + arg;
    console::warn((found.size() == 1 ? "Unknown launch option ignored: "
                                     : "Unknown launch options ignored: ") +
                  names);
}

}  // namespace launch_options
