// The simulated search: no server is asked. The count of found players rises from 1 to 8 on a
// random cumulative schedule, one join per frame at most, and 1.6 s after it is full the
// search launches a local match of its mode against seven bots.

#include "app_core/game_audio.h"
#include "app_core/profile_store.h"
#include "data/game_config.h"
#include "main/shell.h"
#include "net/steam_party.h"

void Shell::_start_queue(const std::string& mode) {
    if (_in_party()) {
        if (_parts.party->is_leader()) {
            _parts.party->begin_match(mode);
        } else {
            _party_notice("Матч запускает лидер группы.");
        }
        return;
    }
    if (ProfileStore::banned_now()) {
        _stop_queue();
        _show_screen("queue");
        _queue->set_state(QueueScreenSeam::State::Banned, QString::fromStdString(mode));
        _queue->set_ban(ProfileStore::ban_remaining());
        return;
    }
    _queue_mode = _last_mode = mode;
    _queue_count = 1;
    _queue_found = false;
    _queue_running = true;
    _queue_started_at = _monotonic();
    _next_join_in = _random(FIRST_JOIN_MIN_MS, FIRST_JOIN_MAX_MS);
    _show_screen("lobby");
    _lobby->set_searching(true, QString::fromStdString(mode), 0.0, 1);
}

void Shell::_step_queue() {
    if (!_queue_running) return;
    const double now = _monotonic();
    if (_queue_found) {
        if (now < _found_at) return;
        _stop_queue();
        _launch_match(Dict{{"mode", _queue_mode}});
        return;
    }
    // Joins are due on a schedule counted from the start, not from the last frame: a late
    // frame delays the rest by one frame each, it never lets several join at once.
    if (_queue_count < QUEUE_FULL && now >= _queue_started_at + _next_join_in / 1000.0) {
        ++_queue_count;
        _next_join_in += _random(NEXT_JOIN_MIN_MS, NEXT_JOIN_MAX_MS);
    }
    _lobby->set_searching(true, QString::fromStdString(_queue_mode), now - _queue_started_at,
                          _queue_count);
    if (_queue_count >= QUEUE_FULL) {
        _queue_found = true;
        _found_at = now + FOUND_LAUNCH_SECONDS;
    }
}

void Shell::_stop_queue() {
    const bool was_running = _queue_running;
    _queue_running = false;
    _queue_found = false;
    if (was_running) _lobby->set_searching(false);
}

void Shell::_on_queue_cancel() {
    if (!(_queue_running && _queue_found)) {
        _abort_queue();
        return;
    }
    ProfileStore::ban_search(GameConfig::CANCEL_MATCH_BAN_SECONDS);
    _stop_queue();
    _show_screen("queue");
    _queue->set_state(QueueScreenSeam::State::Banned, QString::fromStdString(_queue_mode));
    _queue->set_ban(ProfileStore::ban_remaining());
    _lobby->refresh_profile_header();
}

void Shell::_abort_queue() {
    _stop_queue();
    _show_screen("lobby");
    _lobby->set_searching(false);
    _lobby->refresh_profile_header();
}
