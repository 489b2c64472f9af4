/*
 * Keeps one process-wide State behind static functions: the current binding, the start-up flags,
 * the development name and the profile hooks. Work that needs Steam goes through ensure, which
 * calls init at most once per installed binding; run_callbacks and end_ticket just test the ready
 * flag, so they do not start Steam. Verdicts from the binding are passed on through a separate
 * signal with the player id as text, so listeners stay connected when set_binding swaps the
 * binding.
 */
#include "net/steam_identity.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QString>
#include <QSysInfo>
#include <algorithm>

#include "core/console.h"
#include "net/offline_steam.h"

namespace {

// The binding can become null through set_binding, which is why ensure and link_verdicts test it.
// tried without ready means that start-up failed and is not to be repeated; verdict_link is the
// connection to cut before the binding is replaced.
struct State {
    std::shared_ptr<SteamApi> binding = std::make_shared<OfflineSteam>();
    Signal<SteamId, int>::Connection verdict_link = 0;
    bool tried = false;
    bool ready = false;
    bool identity_printed = false;
    std::string dev_name;
    std::function<std::string()> read_name;
    std::function<void(const std::string&)> save_name;
};

Signal<const std::string&, bool>& verdict_signal() {
    static Signal<const std::string&, bool> signal;
    return signal;
}

// State comes in as a parameter because state() calls this while still initialising its own
// statics; calling state() from here would re-enter that initialisation.
void link_verdicts(State& s) {
    if (!s.binding) return;
    s.verdict_link = s.binding->auth_session_verdict.connect([](SteamId user, int verdict) {
        verdict_signal().emit("steam_" + std::to_string(user),
                              verdict == SteamApi::AUTH_VERDICT_OK);
    });
}

State& state() {
    static State s;
    // A static initialiser runs once, so the first call of state() links the default binding and
    // later calls add no second link. The comma expression just supplies a value to store.
    static const bool linked = (link_verdicts(s), true);
    (void)linked;
    return s;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

bool starts_with(const std::string& text, std::string_view prefix) {
    // A text shorter than the prefix compares unequal, so no length check is needed first.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_ascii_alnum(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The decimal Steam id after "steam_"; 0 when the text is not one.
SteamId steam_number(const std::string& digits) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits.
    if (digits.empty() || digits.size() > 20) return 0;
    if (!std::all_of(digits.begin(), digits.end(), is_digit)) return 0;
    SteamId value = 0;
    for (char c : digits) {
        const SteamId d = SteamId(c - '0');
        // Tests before multiplying, since unsigned overflow would wrap silently. With value
        // 1844674407370955161, a next digit of 5 still fits, while 6 lowers the bound to
        // 1844674407370955160 and gives 0.
        if (value > (UINT64_MAX - d) / 10) return 0;  // beyond 64 bits
        value = value * 10 + d;
    }
    return value;
}

bool dev_name_ok(const std::string& name) {
    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (text.isEmpty() || text.size() > SteamIdentity::MAX_DEV_NAME) return false;
    // fromUtf8 puts replacement characters in place of malformed bytes, so converting back gives
    // different bytes when the input was not valid UTF-8.
    if (text.toUtf8() != QByteArray(name.data(), qsizetype(name.size())))
        return false;  // bad UTF-8
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool latin = u < 128 && is_ascii_alnum(char(u));
        // The range covers А to я; Ё and ё lie outside it in Unicode and are listed separately.
        const bool cyrillic = (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
        if (!latin && !cyrillic && u != '_' && u != '-' && u != '.') return false;
    }
    return true;
}

bool local_rest_ok(const std::string& rest) {
    const auto sep = rest.rfind('_');
    // Splits at the last underscore and needs text on both sides. "ab12_4711" gives machine "ab12"
    // and process id "4711"; "a_b_1" fails below because its machine part keeps an underscore.
    if (sep == std::string::npos || sep == 0 || sep + 1 >= rest.size()) return false;
    const std::string machine = rest.substr(0, sep);
    const std::string pid = rest.substr(sep + 1);
    return machine.size() <= 64 && std::all_of(machine.begin(), machine.end(), is_ascii_alnum) &&
           pid.size() <= 10 && std::all_of(pid.begin(), pid.end(), is_digit);
}

// Either letter case is read, and "7f" becomes 7 * 16 + 15 = 127. Empty text is refused, so a
// Steam player without a ticket fails here. After a false result out may hold a partial decode and
// must not be used.
bool hex_decode(const std::string& hex, SteamBytes& out) {
    if (hex.empty() || hex.size() % 2 != 0) return false;
    auto nibble = [](char c) -> int {
        if (is_digit(c)) return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]);
        const int lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(std::uint8_t(hi * 16 + lo));
    }
    return true;
}

std::string hex_encode(const SteamBytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::string profile_name() {
    // An unset hook and an empty stored name both end in the default, so the local identity has a
    // non-empty name.
    const State& s = state();
    const std::string name = s.read_name ? s.read_name() : "";
    return name.empty() ? "Игрок" : name;
}

}  // namespace

bool SteamIdentity::ensure() {
    State& s = state();
    if (s.ready) return true;
    if (s.tried) return false;
    // Set before the attempt, so a failure is remembered as well: later calls return false without
    // a new init or a repeated warning until set_binding clears the flag.
    s.tried = true;
    if (!s.binding) {
        console::warn("Плагин Steam не загрузился");
        return false;
    }
    const SteamInitResult result = s.binding->init(APP_ID);
    s.ready = result.result == SteamApi::INIT_OK;
    if (!s.ready) {
        console::warn("Steam init: " +
                      Dict{{"result", result.result}, {"message", result.message}}.dump());
        console::warn(
            "Steam не инициализировался. В друзьях игра не появится, вход будет локальным.");
    }
    return s.ready;
}

Dict SteamIdentity::describe() {
    State& s = state();
    // A development name wins even where Steam is running, and this path returns before ensure, so
    // it does not start the client.
    if (!s.dev_name.empty())
        return Dict{{"id", "dev_" + s.dev_name}, {"name", s.dev_name}, {"ticket", ""}};
    if (ensure()) {
        const std::string id = std::to_string(s.binding->get_steam_id());
        std::string name = s.binding->get_persona_name();
        if (name.empty()) name = "Steam " + id;
        // describe can be called repeatedly; the flag keeps the log to one such line per binding.
        if (!s.identity_printed) {
            s.identity_printed = true;
            console::info("Steam: " + name + " (" + id +
                          "). В друзьях это Spacewar, пока нет своего App ID.");
        }
        return Dict{{"id", "steam_" + id},
                    {"name", name},
                    {"ticket", hex_encode(s.binding->get_auth_session_ticket())}};
    }
    return Dict{{"id", _local_id()}, {"name", profile_name()}, {"ticket", ""}};
}

void SteamIdentity::apply_persona() {
    const Dict identity = describe();
    if (!starts_with(dict::get_string(identity, "id"), "steam_")) return;
    const std::string name = dict::get_string(identity, "name");
    State& s = state();
    // An unchanged name is not written again. Without a read hook there is nothing to compare
    // with, so the name is saved on each call.
    if (!s.save_name || (s.read_name && s.read_name() == name)) return;
    s.save_name(name);
}

bool SteamIdentity::accept_ticket(const std::string& player_id, const std::string& ticket_hex) {
    // This check also guarantees that steam_number below yields a non-zero id.
    if (!is_joinable_id(player_id)) return false;
    if (!starts_with(player_id, "steam_"))
        return true;  // development and local ids carry no ticket
    SteamBytes ticket;
    if (!hex_decode(ticket_hex, ticket)) return false;
    if (!ensure()) return false;
    const SteamId user = steam_number(player_id.substr(6));
    // True means that checking has begun, not that the ticket is valid. Any other answer refuses
    // the player, including AUTH_BEGIN_DUPLICATE for a session still open, hence end_ticket when a
    // player leaves.
    return state().binding->begin_auth_session(ticket, user) == SteamApi::AUTH_BEGIN_OK;
}

void SteamIdentity::end_ticket(const std::string& player_id) {
    // Tests ready instead of calling ensure: a session is opened only after a successful start-up,
    // so there is no reason to start Steam here.
    if (!starts_with(player_id, "steam_") || !state().ready) return;
    const SteamId user = steam_number(player_id.substr(6));
    if (user != 0) state().binding->end_auth_session(user);
}

Dict SteamIdentity::list_friends() {
    Dict rows = Dict::array();
    if (!ensure()) return rows;
    SteamApi& steam = *state().binding;
    const int count = steam.get_friend_count(SteamApi::FRIEND_FLAG_IMMEDIATE);
    for (int i = 0; i < count; ++i) {
        const SteamId id = steam.get_friend_by_index(i, SteamApi::FRIEND_FLAG_IMMEDIATE);
        // Rows carry the id as a signed 64-bit number, and a larger one would turn negative.
        if (id == 0 || id > SteamId(INT64_MAX)) continue;
        // The name may arrive after this call; until then the row shows the id's digits, and a
        // later listing picks up the real name.
        steam.request_user_information(id, true);
        std::string name = trim(steam.get_friend_persona_name(id));
        if (name.empty() || name == "[unknown]") name = std::to_string(id);
        std::string status;
        switch (steam.get_friend_persona_state(id)) {
            case 6:
                status = "search";
                break;
            case 3:
            case 4:
                status = "away";
                break;
            case 1:
            case 2:
            case 5:
                status = "online";
                break;
            default:
                status = "offline";
        }
        // A running game replaces the persona state: an away friend in APP_ID is listed as
        // "ingame", while state 6 with no game stays "search".
        if (status != "offline") {
            const std::uint32_t game = steam.get_friend_game_played(id);
            if (game > 0) status = game == APP_ID ? "ingame" : "other";
        }
        rows.push_back(Dict{{"id", std::int64_t(id)}, {"name", name}, {"status", status}});
    }
    return rows;
}

void SteamIdentity::run_callbacks() {
    if (state().ready) state().binding->run_callbacks();
}

void SteamIdentity::request_avatar(std::int64_t steam_id, int size) {
    // Refusing negative values matters because the cast below would turn them into huge unsigned
    // ids.
    if (steam_id <= 0 || !ensure()) return;
    state().binding->request_avatar(SteamId(steam_id), size);
}

bool SteamIdentity::is_joinable_id(const std::string& id) {
    if (starts_with(id, "steam_")) return steam_number(id.substr(6)) != 0;
    if (starts_with(id, "dev_")) return dev_name_ok(id.substr(4));
    if (starts_with(id, "local_")) return local_rest_ok(id.substr(6));
    return false;
}

// The first occurrence decides, even when its value is empty. Both "--identity dev1" and
// "--identity=dev1" give "dev1"; the 11 skipped characters are the option with its equals sign.
std::string SteamIdentity::identity_option(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--identity") {
            if (i + 1 < args.size()) return trim(args[i + 1]);
            return "";
        }
        if (starts_with(args[i], "--identity=")) return trim(args[i].substr(11));
    }
    return "";
}

void SteamIdentity::set_user_arguments(const std::vector<std::string>& args) {
    const std::string name = identity_option(args);
    // Cleared before any check, so a missing or refused name leaves no earlier one in force.
    state().dev_name.clear();
    if (name.empty()) return;
    // Uses the same rule that accept_ticket applies on the host, so a name taken here is not
    // refused there for its form.
    if (!is_joinable_id("dev_" + name)) {
        console::warn("--identity: имя «" + name +
                      "» не подходит: до 32 букв, цифр, «_», «-» или «.»");
        return;
    }
    state().dev_name = name;
}

void SteamIdentity::set_profile_hooks(std::function<std::string()> read_name,
                                      std::function<void(const std::string&)> save_name) {
    state().read_name = std::move(read_name);
    state().save_name = std::move(save_name);
}

SteamApi* SteamIdentity::binding() {
    // State keeps ownership, so the raw pointer should not be held across set_binding.
    return state().binding.get();
}

void SteamIdentity::set_binding(std::shared_ptr<SteamApi> binding) {
    State& s = state();
    // The old link must be cut before the binding is replaced, because the connection id belongs
    // to that binding's signal. Otherwise an old binding kept alive elsewhere would go on passing
    // verdicts on.
    if (s.binding) s.binding->auth_session_verdict.disconnect(s.verdict_link);
    s.binding = std::move(binding);
    s.tried = false;
    s.ready = false;
    s.identity_printed = false;
    link_verdicts(s);
}

Signal<const std::string&, bool>& SteamIdentity::ticket_verdict() {
    return verdict_signal();
}

void SteamIdentity::reset_for_tests() {
    set_binding(std::make_shared<OfflineSteam>());
    State& s = state();
    s.dev_name.clear();
    s.read_name = nullptr;
    s.save_name = nullptr;
    // This drops the outside listeners; the link from the new binding sits on the binding's own
    // signal and stays.
    verdict_signal().disconnect_all();
}

// The system's machine id must not travel over the network as it is, so the local id
// carries a keyed hash of it: stable for the machine, and telling nothing about it.
std::string SteamIdentity::_local_id() {
    QByteArray machine = QSysInfo::machineUniqueId();
    // Some systems report no machine id; the host name then stands in.
    if (machine.isEmpty()) machine = QSysInfo::machineHostName().toUtf8();
    const QByteArray digest = QMessageAuthenticationCode::hash(
        machine, QByteArrayLiteral("varnholt local player id"), QCryptographicHash::Sha256);
    // 16 hex digits are the first 8 bytes of the digest and meet the letters-and-digits rule of
    // local_rest_ok. The process id tells apart two copies of the game on one machine.
    return "local_" + digest.toHex().left(16).toStdString() + "_" +
           std::to_string(QCoreApplication::applicationPid());
}
