/*
 * Owns the mixer and its voices, loads or synthesizes streams, and starts every sound of the game.
 * setup creates the buses, a pool of voices for effects and two fixed voices for music and the
 * drawer's whoosh; until then _play drops what it is given. Effects pass through _play, which
 * looks for a free pool voice, while the music and the whoosh drive their own voices directly.
 * Hero sounds are forwarded to CombatSoundCues, which comes back to _clip and _play. The audio
 * clock set up here drives the timed wind-ups.
 */
#include "app_core/game_audio.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "app_core/audio_output.h"
#include "app_core/combat_sound_cues.h"
#include "core/console.h"
#include "core/paths.h"

namespace {

// `send` names the bus that this one feeds into, and `release` is the limiter's release time in
// seconds, used only when `limiter` is set.
struct BusSpec {
    const char* name;
    const char* send;
    bool limiter;
    double release;
};

// Created in this order after "Master"; the hero buses keep their own peaks in check and
// follow the "SFX" volume through their send.
constexpr BusSpec BUSES[] = {
    {"Music", "Master", false, 0.0},  {"SFX", "Master", false, 0.0},
    {"S11Heroes", "SFX", true, 0.06}, {"Ursa", "SFX", true, 0.06},
    {"Butcher", "SFX", true, 0.07},
};
constexpr double HERO_BUS_CEILING_DB = -1.0;

// `pool`, `music` and `whoosh` hold voice ids of `mixer`, so they are valid only for that mixer;
// -1 means that the voice does not exist yet.
struct State {
    AudioMixer mixer;
    bool set_up = false;
    std::vector<int> pool;
    int music = -1;
    int whoosh = -1;
    // Loaded or synthesized streams by key; nullptr remembers a file that failed to load.
    std::map<std::string, AudioStreamPtr> cache;
    // Bed files that loaded, with their loop set; kept so a bed that plays is recognised.
    std::map<std::string, AudioStreamPtr> beds;
    // The parent given to setup owns these two objects. QPointer turns null when the parent
    // deletes them, so reset_for_tests cannot delete them a second time.
    QPointer<AudioOutput> output;
    QPointer<QTimer> clock;
    QElapsedTimer elapsed;
};

State& state() {
    static State s;
    return s;
}

// Runs `make` only on the first request for a key; later ones get the same object. That identity
// matters for the music, since set_music_bed compares pointers to see what is playing.
AudioStreamPtr cached(const std::string& key, std::vector<int16_t> (*make)(), bool loop = false) {
    auto& cache = state().cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto stream = AudioStream::from_pcm16(make(), GameAudio::RATE);
    if (loop) {
        stream->loop = true;
        stream->loop_begin = 0;
        stream->loop_end = stream->frames();
    }
    cache[key] = stream;
    return stream;
}

// The result is not const, so bed can still set the loop points before the stream is shared.
std::shared_ptr<AudioStream> load_resource(const std::string& path) {
    return AudioStream::load_file(Paths::resource(path).string());
}

// A bed file, loaded on the first request that finds it, looping as a whole; the synthesized
// loop (with a warning on every such request) while the file cannot be loaded.
AudioStreamPtr bed(const std::string& path) {
    State& s = state();
    auto it = s.beds.find(path);
    if (it != s.beds.end()) return it->second;
    auto stream = load_resource(path);
    // A failure is not stored in `beds`, unlike in _clip, so the next request tries the file
    // again.
    if (!stream) {
        console::warn("GameAudio: не удалось загрузить " + path + ", играет синтез.");
        return GameAudio::music_loop();
    }
    if (stream->format == AudioStream::Format::Compressed) {
        stream->loop = true;
        stream->loop_begin = 0;
        stream->loop_end = stream->frames();
    } else {
        const auto end = static_cast<int64_t>(stream->length_seconds() * stream->sample_rate);
        // A file that comes out at 0 or 1 frames is not looped.
        stream->loop = end > 1;
        stream->loop_begin = 0;
        stream->loop_end = end;
    }
    s.beds[path] = stream;
    return stream;
}

void play_synth(const AudioStreamPtr& stream) {
    GameAudio::_play(stream, 0.0, -6.0, 1.0, "SFX", "generic");
}

}  // namespace

void GameAudio::ensure_buses() {
    AudioMixer& m = state().mixer;
    for (const BusSpec& wanted : BUSES) {
        // A bus that exists is left as it is, which lets both setup and apply_volumes call this in
        // either order without undoing volumes already set.
        if (m.has_bus(wanted.name)) continue;
        m.add_bus(wanted.name, wanted.send);
        if (wanted.limiter) {
            AudioMixer::Bus* b = m.bus(wanted.name);
            b->limiter.enabled = true;
            b->limiter.ceiling_db = HERO_BUS_CEILING_DB;
            b->limiter.release_seconds = wanted.release;
        }
    }
}

void GameAudio::apply_volumes(const AudioVolumes& volumes) {
    ensure_buses();
    AudioMixer& m = state().mixer;
    // The hero buses are absent here because they feed into "SFX" and follow its volume.
    const std::pair<const char*, double> pairs[] = {
        {"Master", volumes.master}, {"Music", volumes.music}, {"SFX", volumes.sfx}};
    for (const auto& [name, value] : pairs) {
        if (!m.has_bus(name)) continue;
        // The mute makes the bottom of the slider silent, and the floor of 0.0001 keeps log10 away
        // from zero. A value of 0.5 gives about -6 dB, and 0 gives -80 dB plus the mute.
        m.set_bus_mute(name, value <= 0.001);
        m.set_bus_volume_db(name, 20.0 * std::log10(std::max(value, 0.0001)));
    }
}

void GameAudio::setup(QObject* parent) {
    State& s = state();
    if (s.set_up) return;  // the players exist once per process
    ensure_buses();
    CombatSoundCues::reset_cues(static_cast<int64_t>(std::random_device{}()));
    // Bus and volume are only starting values, since _play sets both for each sound.
    for (int i = 0; i < POOL_START; ++i) s.pool.push_back(s.mixer.add_voice("SFX", -6.0));
    // The music player holds the menu bed but stays silent until a bed is set.
    s.music = s.mixer.add_voice("Music", MENU_VOLUME_DB);
    s.whoosh = s.mixer.add_voice("SFX", 0.0);
    s.set_up = true;
    // Only the stream is assigned, without a play call, which is why set_music_bed must also check
    // whether the voice is playing.
    s.mixer.voice(s.music).stream = bed(MENU_TRACK);

    // Without a parent there is neither an output nor a clock, and the caller has to drive advance
    // itself.
    if (parent != nullptr) {
        s.output = new AudioOutput(s.mixer, parent);
        s.output->start();
        s.clock = new QTimer(parent);
        s.clock->setInterval(10);
        s.elapsed.start();
        QObject::connect(s.clock, &QTimer::timeout, [] {
            State& st = state();
            // The step is the time really elapsed, not the nominal 10 ms, so a late tick loses
            // nothing: after 25 ms the wind-ups move on by 0.025 s.
            advance(static_cast<double>(st.elapsed.restart()) / 1000.0);
        });
        s.clock->start();
    }
}

bool GameAudio::is_set_up() {
    return state().set_up;
}

void GameAudio::advance(double seconds) {
    CombatSoundCues::advance(seconds);
}

// Starts a stream on the first free pool voice and returns the voice id, or -1 when the stream is
// null, setup has not run, or the pool is full and busy. A sounding voice is not cut off for a new
// one; the new sound is dropped instead.
int GameAudio::_play(const AudioStreamPtr& stream, double from_position, double volume,
                     double pitch, const std::string& bus_name, const std::string& role) {
    State& s = state();
    if (!stream || !s.set_up) return -1;
    int chosen = -1;
    for (int id : s.pool) {
        if (s.mixer.voice(id).is_free()) {
            chosen = id;
            break;
        }
    }
    // The pool grows one voice at a time up to POOL_MAX, and added voices stay for reuse.
    if (chosen < 0 && static_cast<int>(s.pool.size()) < POOL_MAX && s.music >= 0) {
        chosen = s.mixer.add_voice("SFX", -6.0);
        s.pool.push_back(chosen);
    }
    if (chosen < 0) return -1;
    AudioMixer::Voice& v = s.mixer.voice(chosen);
    // A reused voice still carries the settings of its last sound, so bus, volume, pitch and role
    // are all written again.
    v.bus = bus_name;
    v.volume_db = volume;
    v.pitch_scale = pitch;
    v.role = role;
    v.stream = stream;
    s.mixer.play(chosen, from_position);
    // Set either way: a combat sound started during the pause waits for its end, and any other
    // sound is explicitly unpaused.
    s.mixer.set_paused(chosen, CombatSoundCues::combat_audio_paused() &&
                                   CombatSoundCues::pauses_with_combat(bus_name, role));
    return chosen;
}

AudioStreamPtr GameAudio::_clip(const std::string& path) {
    auto& cache = state().cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    AudioStreamPtr stream = load_resource(path);
    if (!stream) console::warn("GameAudio: не удалось загрузить " + path + ".");
    // A null result is stored too, so a missing file warns once and is not looked for again on
    // each hit.
    cache[path] = stream;
    return stream;
}

void GameAudio::set_music_bed(const std::string& which) {
    State& s = state();
    if (!s.set_up) return;
    AudioStreamPtr stream;
    double volume = 0.0;
    if (which == "menu") {
        stream = bed(MENU_TRACK);
        volume = MENU_VOLUME_DB;
    } else if (which == "match") {
        stream = bed(MATCH_TRACK);
        volume = MATCH_VOLUME_DB;
    }
    AudioMixer::Voice& player = s.mixer.voice(s.music);
    // Any name other than "menu" or "match" leaves the stream null and so stops the music.
    if (!stream) {
        if (player.active) s.mixer.stop(s.music);
        return;
    }
    // Asking again for the bed that is playing must not restart it. The pointer alone is not
    // enough: after setup the voice already holds the menu bed but is silent, and the first "menu"
    // request has to start it.
    if (player.stream == stream && player.is_playing()) return;
    s.mixer.stop(s.music);
    player.stream = stream;
    player.volume_db = volume;
    s.mixer.play(s.music, 0.0);
}

void GameAudio::play_ui() {
    play_synth(sfx_click());
}
void GameAudio::play_hit() {
    play_synth(sfx_hit());
}
void GameAudio::play_cast() {
    play_synth(sfx_cast());
}
void GameAudio::play_victory() {
    play_synth(sfx_victory());
}
void GameAudio::play_round_win() {
    play_synth(sfx_round_win());
}

namespace {

// The play drawer's whoosh, loaded once (a failed load warns once and is remembered).
AudioStreamPtr whoosh_clip() {
    State& s = state();
    auto it = s.cache.find("play_whoosh");
    if (it == s.cache.end()) {
        AudioStreamPtr loaded = load_resource(GameAudio::PLAY_WHOOSH);
        if (!loaded)
            console::warn(std::string("GameAudio: не удалось загрузить ") + GameAudio::PLAY_WHOOSH +
                          ".");
        it = s.cache.emplace("play_whoosh", loaded).first;
    }
    return it->second;
}

}  // namespace

// No menu click file ships: the synthesized interface click stands in for it.
void GameAudio::play_menu_click() {
    play_synth(sfx_click());
}

void GameAudio::play_play_open() {
    State& s = state();
    const AudioStreamPtr whoosh = whoosh_clip();
    // The whoosh has one voice of its own, so opening the drawer again restarts the sound instead
    // of layering it. The voice id is negative until setup has run.
    if (s.whoosh < 0 || !whoosh) return;
    s.mixer.stop(s.whoosh);
    s.mixer.voice(s.whoosh).stream = whoosh;
    s.mixer.play(s.whoosh, 0.0);
}

void GameAudio::play_play_close() {
    State& s = state();
    const AudioStreamPtr whoosh = whoosh_clip();
    if (s.whoosh < 0 || !whoosh) return;
    auto rev = s.cache.find("play_whoosh_reverse");
    if (rev == s.cache.end()) {
        // 8- and 16-bit PCM plays backwards; another uncompressed format (or an empty one)
        // plays forwards, and a whoosh decoded from a compressed file has no copy to play.
        AudioStreamPtr copy = AudioStream::reversed_pcm(*whoosh);
        if (!copy && whoosh->format != AudioStream::Format::Compressed) copy = whoosh;
        // A null copy is stored as well, so later closes return early without trying the reversal
        // again.
        rev = s.cache.emplace("play_whoosh_reverse", copy).first;
    }
    const AudioStreamPtr reversed = rev->second;
    if (!reversed) return;
    // A drawer closed while its opening whoosh still sounds takes back only what was heard:
    // the reversed copy's last `heard` frames are those frames backwards.
    AudioMixer::Voice& player = s.mixer.voice(s.whoosh);
    // With 22050 frames at 22050 Hz and 4410 of them heard, the reversed copy starts at (22050 -
    // 4410) / 22050 = 0.8 s and plays the last 0.2 s. If the opening whoosh has ended, or the copy
    // is the forward stream itself, it plays from 0.
    double from = 0.0;
    if (reversed != whoosh && player.stream == whoosh && player.is_playing() &&
        whoosh->sample_rate > 0) {
        const double heard =
            std::clamp(player.position, 0.0, static_cast<double>(whoosh->frames()));
        from = (static_cast<double>(reversed->frames()) - heard) / whoosh->sample_rate;
    }
    // The position had to be read before this point, because the voice now stops and takes another
    // stream.
    s.mixer.stop(s.whoosh);
    player.stream = reversed;
    s.mixer.play(s.whoosh, from);
}

AudioStreamPtr GameAudio::sfx_click() {
    return cached("click", synth::click);
}
AudioStreamPtr GameAudio::sfx_hit() {
    return cached("hit", synth::hit);
}
AudioStreamPtr GameAudio::sfx_cast() {
    return cached("cast", synth::cast);
}
AudioStreamPtr GameAudio::sfx_victory() {
    return cached("victory", synth::victory);
}
AudioStreamPtr GameAudio::sfx_round_win() {
    return cached("round_win", synth::round_win);
}
AudioStreamPtr GameAudio::music_loop() {
    // Made as a loop because it stands in for a bed whose file cannot be loaded.
    return cached("music", synth::music_loop, true);
}

void GameAudio::play_attack_impact(const std::string& hero_id, double attack_duration,
                                   const std::string& cue_id) {
    CombatSoundCues::play_attack_impact(hero_id, attack_duration, cue_id);
}
void GameAudio::play_s11_sound(const std::string& hero_id, const std::string& role,
                               double seconds_until_contact) {
    CombatSoundCues::play_s11_sound(hero_id, role, seconds_until_contact);
}
void GameAudio::play_ursa_pre_attack(double windup) {
    CombatSoundCues::play_ursa_pre_attack(windup);
}
void GameAudio::play_butcher_pre_attack(double windup, const std::string& cue_id,
                                        std::function<bool()> audible) {
    CombatSoundCues::play_butcher_pre_attack(windup, cue_id, std::move(audible));
}
void GameAudio::cancel_butcher_pre(const std::string& cue_id) {
    CombatSoundCues::cancel_butcher_pre(cue_id);
}
void GameAudio::cancel_butcher_pre_attacks() {
    CombatSoundCues::cancel_butcher_pre_attacks();
}
void GameAudio::set_combat_audio_paused(bool value) {
    CombatSoundCues::set_combat_audio_paused(value);
}
void GameAudio::play_viper_ult() {
    CombatSoundCues::play_viper_ult();
}
void GameAudio::play_maiden_ult() {
    CombatSoundCues::play_maiden_ult();
}
void GameAudio::play_ursa_ult() {
    CombatSoundCues::play_ursa_ult();
}
void GameAudio::play_zuus_ult() {
    CombatSoundCues::play_zuus_ult();
}
void GameAudio::play_zuus_arc() {
    CombatSoundCues::play_zuus_arc();
}

AudioMixer& GameAudio::mixer() {
    return state().mixer;
}
const std::vector<int>& GameAudio::pool() {
    return state().pool;
}
int GameAudio::music_player() {
    return state().music;
}
int GameAudio::whoosh_player() {
    return state().whoosh;
}

void GameAudio::reset_for_tests() {
    State& s = state();
    // The output was built on this mixer and the clock's callback advances the cues, so both go
    // before the state they use is replaced. Deleting a null pointer does nothing, which covers a
    // setup without a parent.
    delete s.output.data();
    delete s.clock.data();
    s.mixer = AudioMixer();
    // Clearing the flag lets setup run again; the old voice ids mean nothing in the new mixer and
    // are dropped with it.
    s.set_up = false;
    s.pool.clear();
    s.music = -1;
    s.whoosh = -1;
    s.cache.clear();
    s.beds.clear();
    CombatSoundCues::reset_for_tests();
}
