#pragma once
// SteamIdentity is the process-wide service that starts the Steam client once, says who the
// local player is (`PlayerIdentity` {id, name, ticket}), makes the profile's display name
// follow the Steam persona, decides whether a joining player may use the id it claims, lists
// the Steam friends (`FriendRow` {id, name, status}) and asks for avatars. It owns the
// process's SteamApi binding (OfflineSteam unless the shell or a test installs another);
// the shell runs the binding's callbacks every frame. Without Steam everything falls back to
// a local identity and empty lists.
//
// Player ids it knows: "steam_" + the Steam id in decimal, "dev_" + a development name
// (from --identity), "local_" + the machine id + "_" + the process id.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dict.h"
#include "core/signal.h"
#include "net/steam_api.h"

class SteamIdentity {
  public:
    static constexpr std::uint32_t APP_ID = 480;
    // Longest development name, in characters.
    static constexpr int MAX_DEV_NAME = 32;

    static bool ensure();
    static Dict describe();
    static void apply_persona();
    // The login check of the match host. Also refuses ids of no joinable form.
    static bool accept_ticket(const std::string& player_id, const std::string& ticket_hex);
    // Ends the authentication session of a Steam player who left, so that the player can
    // come back with a new ticket; nothing for other ids.
    static void end_ticket(const std::string& player_id);
    static Dict list_friends();
    // Delivers the binding's queued callbacks; the shell calls it once a frame.
    static void run_callbacks();
    static void request_avatar(std::int64_t steam_id, int size = SteamApi::AVATAR_MEDIUM);

    // True for the id forms a remote player may join under: "steam_" with a non-zero 64-bit
    // decimal id, "dev_" with 1 to MAX_DEV_NAME letters (Latin or Cyrillic), digits, "_",
    // "-" or ".", and "local_" with a machine id of letters and digits, "_" and a process
    // id. Bot, ghost, creep and the offline "player" ids are none of these.
    static bool is_joinable_id(const std::string& player_id);

    // The value of --identity among the user arguments ("" when none).
    static std::string identity_option(const std::vector<std::string>& user_args);
    // Takes the launch's user arguments; a --identity name of no joinable form is refused
    // with a warning, and the player keeps the Steam or local identity.
    static void set_user_arguments(const std::vector<std::string>& user_args);

    // The profile's display name, read and written through the shell (the profile store
    // lives above this layer). Without hooks the name is "Игрок" and nothing is saved.
    static void set_profile_hooks(std::function<std::string()> read_name,
                                  std::function<void(const std::string&)> save_name);

    // The binding; never null after reset. Installing one makes start-up run again.
    static SteamApi* binding();
    static void set_binding(std::shared_ptr<SteamApi> binding);

    // The verdict of a Steam player's ticket, which arrives after accept_ticket admitted it:
    // (player id "steam_...", valid). A host drops a player whose verdict is not valid.
    static Signal<const std::string&, bool>& ticket_verdict();

    static void reset_for_tests();

  private:
    static std::string _local_id();
};
