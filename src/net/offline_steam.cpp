/*
 * Start-up fails with a non-zero result whatever app id is passed.
 */
#include "net/offline_steam.h"

SteamInitResult OfflineSteam::init(std::uint32_t) {
    return {INIT_NO_CLIENT, "the Steam client is not running"};
}
