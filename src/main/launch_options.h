#pragma once
// The program's launch options, for the one warning that names any other argument: a mistyped
// option would otherwise start the game as if nothing had been said.

#include <string>
#include <vector>

namespace launch_options {

// The arguments of `args` (the program's own, after those Qt took for itself) that are none of
// its options, in their order. The value after an option that takes one is no option itself.
std::vector<std::string> unknown(const std::vector<std::string>& args);

// One console warning naming the unknown arguments; nothing when there are none.
void warn_unknown(const std::vector<std::string>& args);

}  // namespace launch_options
