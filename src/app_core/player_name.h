#pragma once
// PlayerName: the one limit on a player's display name and the cut that keeps a name within
// it. The match host cuts the name of every hello and the profile cuts the name it loads, so
// the name the player keeps is the name the others see, and no screen lays out more.

#include <string>

class PlayerName {
  public:
    // In characters as the interface counts them (UTF-16 code units).
    static constexpr int MAX_CHARS = 32;

    // The name itself when it is within the limit; else its first `limit` characters, never
    // cutting a character in two, without the blanks the cut left at its end.
    static std::string bounded(const std::string& name, int limit = MAX_CHARS);
};
