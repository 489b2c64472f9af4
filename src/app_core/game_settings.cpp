/*
 * Moves the player's settings between the static fields, the config file and the running program.
 * Loading passes file values through range or list checks before they reach the fields, saving
 * writes the fields back as text, and applying hands them to the audio mixer, the installed
 * display backend and the graphics quality code. The order is load, launch options, apply: a safe
 * start overrides what was loaded and redirects later saves by changing `save_path`. A damaged
 * file that cannot be moved aside blocks saving through a shared flag, and a shared revision
 * number ties each delayed cursor restore to the display change that asked for it.
 */
#include "app_core/game_settings.h"

#include <algorithm>
#include <cmath>

#include "app_core/display_backend.h"
#include "app_core/game_audio.h"
#include "app_core/graphics_quality.h"
#include "core/config_file.h"
#include "core/console.h"
#include "core/paths.h"
#include "core/user_file_store.h"

namespace {

// These defaults repeat the initial values of the header's fields, so a reset gives the same state
// as a fresh start only while both agree.
constexpr double DEFAULT_MASTER = 0.9;
constexpr double DEFAULT_MUSIC = 0.7;
constexpr double DEFAULT_SFX = 0.85;
constexpr double DEFAULT_SCALE = 0.85;
constexpr double DEFAULT_WEATHER = 0.65;
// The limits for a resolution read from the file; the minimum is also the floor for a custom
// window on a small screen.
constexpr QSize MIN_RESOLUTION{800, 600};
constexpr QSize MAX_RESOLUTION{7680, 4320};
// What a safe start shows: a small window that fits any screen.
constexpr QSize SAFE_RESOLUTION{1280, 720};
// A custom window stays clear of the screen edges and the title bar.
constexpr int WINDOW_MARGIN_X = 16;
constexpr int WINDOW_MARGIN_Y = 40;
// The cursor restore waits for the window manager to settle after a mode change.
constexpr int RESTORE_FRAMES = 3;
constexpr double RESTORE_SECONDS = 0.12;
// The mouse is brought back a little inside the window's edges.
constexpr double MOUSE_EDGE = 0.02;

// A real clamped to a range; NaN (never a valid setting) gives the fallback.
double clamped(std::optional<double> v, double lo, double hi, double fallback) {
    // The NaN test has to come first: every comparison with NaN is false, so std::clamp would hand
    // it back unchanged. Infinities need no test, as they clamp to the nearer bound.
    if (!v || std::isnan(*v)) return fallback;
    return std::clamp(*v, lo, hi);
}

// Saturates instead of wrapping: 4294967297 becomes 2147483647, where a plain cast would give 1.
int int_clamped(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The match is exact and case-sensitive, so "High" gives the fallback where "high" is allowed.
std::string one_of(std::optional<std::string> v, std::initializer_list<std::string_view> allowed,
                   const std::string& fallback) {
    if (!v) return fallback;
    for (auto a : allowed) {
        if (*v == a) return *v;
    }
    return fallback;
}

// An unlisted number is not rounded to the nearest choice: 8 samples with 0, 2 and 4 allowed gives
// the fallback 2, not 4.
int int_one_of(std::optional<int64_t> v, std::initializer_list<int> allowed, int fallback) {
    if (!v) return fallback;
    for (int a : allowed) {
        if (*v == a) return a;
    }
    return fallback;
}

// `damaged` is set when the key holds something else than a pair of integers.
std::optional<QSize> read_resolution(const ConfigFile& cfg, bool& damaged) {
    const Dict* v = cfg.value("video", "resolution");
    // An absent key is not damage; the caller keeps its current resolution.
    if (!v) return std::nullopt;
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        // Each side is clamped alone, so the proportions can change: 100 x 9000 becomes 800 x
        // 4320.
        const int w =
            std::clamp(dict::as_int((*v)[0]), MIN_RESOLUTION.width(), MAX_RESOLUTION.width());
        const int h =
            std::clamp(dict::as_int((*v)[1]), MIN_RESOLUTION.height(), MAX_RESOLUTION.height());
        return QSize(w, h);
    }
    console::warn("settings: [video] resolution is not a pair of integers; the default is kept");
    damaged = true;
    return std::nullopt;
}

// The position found here is also the index into `_binds`, so "reroll" gives 3; callers must check
// for -1 before indexing.
int bind_index(std::string_view action) {
    for (std::size_t i = 0; i < GameSettings::BIND_ACTIONS.size(); ++i) {
        if (GameSettings::BIND_ACTIONS[i] == action) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::filesystem::path GameSettings::current_path() {
    return save_path.empty() ? Paths::user_file(std::string(PATH)) : save_path;
}

void GameSettings::load_settings() {
    // Filling the path in here makes later saves go to the file that was read, until a safe start
    // replaces it.
    if (save_path.empty()) save_path = Paths::user_file(std::string(PATH));
    ConfigFile cfg;
    const auto status = cfg.load(save_path);
    if (status == ConfigFile::LoadStatus::Missing) return;
    // A file that is not text, or holds lines or values that cannot be read, would lose them at
    // the next save: it is kept beside as it was first, and what could be read stays in force.
    const bool damaged = status != ConfigFile::LoadStatus::Ok || read_values(cfg);
    // A status other than Ok short-circuits the test above: `read_values` is not run and the
    // fields keep the values they had.
    if (!damaged) return;
    // An empty result means that the file is still in place, so the flag makes `save_settings`
    // refuse. After a successful move the path is free and the next save writes a new file.
    if (UserFileStore::move_aside(save_path).empty()) {
        _save_blocked = true;
        console::error("The settings will not be saved over the damaged " + save_path.string());
    }
}

// Values that are merely out of range or not in a list are corrected silently; they do not count
// as damage, so such a file is not moved aside.
bool GameSettings::read_values(const ConfigFile& cfg) {
    bool damaged = cfg.broken_lines() > 0;

    // Volumes are gains: a hand-edited 100 would play at +40 dB, so they are held to 0..1.
    master = clamped(cfg.get_real("audio", "master"), 0.0, 1.0, master);
    music = clamped(cfg.get_real("audio", "music"), 0.0, 1.0, music);
    sfx = clamped(cfg.get_real("audio", "sfx"), 0.0, 1.0, sfx);

    // For the flags, a key that gives no value leaves the field as it was.
    fullscreen = cfg.get_bool("video", "fullscreen").value_or(fullscreen);
    dim_menu = cfg.get_bool("video", "dim_menu").value_or(dim_menu);
    show_performance_stats =
        cfg.get_bool("video", "show_performance_stats").value_or(show_performance_stats);
    if (auto q = cfg.get_string("video", "graphics_quality")) {
        graphics_quality = GraphicsQuality::validated(*q);
    }
    graphics_advanced = cfg.get_bool("video", "advanced").value_or(graphics_advanced);
    // Testing for the key separates two cases: an absent key leaves the field alone, while a
    // present but unusable value becomes the fixed default, whatever the field held before.
    if (cfg.has_key("video", "model_quality")) {
        graphics_model_quality =
            one_of(cfg.get_string("video", "model_quality"), {"low", "medium", "high"}, "medium");
    }
    if (cfg.has_key("video", "render_scale")) {
        // A scale of 0.3 is raised to 0.5, while NaN gives 0.85.
        graphics_scale = clamped(cfg.get_real("video", "render_scale"), 0.5, 1.0, DEFAULT_SCALE);
    }
    if (cfg.has_key("video", "msaa")) {
        graphics_msaa = int_one_of(cfg.get_integer("video", "msaa"), {0, 2, 4}, 2);
    }
    graphics_shadows = cfg.get_bool("video", "shadows").value_or(graphics_shadows);
    if (cfg.has_key("video", "shadow_size")) {
        graphics_shadow_size =
            int_one_of(cfg.get_integer("video", "shadow_size"), {1024, 2048, 4096}, 2048);
    }
    graphics_glow = cfg.get_bool("video", "glow").value_or(graphics_glow);
    if (cfg.has_key("video", "weather")) {
        graphics_weather = clamped(cfg.get_real("video", "weather"), 0.0, 1.0, DEFAULT_WEATHER);
    }
    animated_menu_heroes =
        cfg.get_bool("video", "animated_menu_heroes").value_or(animated_menu_heroes);
    // Read after fullscreen: an older file without the key takes its mode from that flag.
    const std::string mode_fallback = fullscreen ? "fullscreen" : "windowed";
    // The two keys are not reconciled: a file with fullscreen off and window_mode "fullscreen"
    // loads as written, and `apply_video` then makes a plain window because it follows the flag.
    if (cfg.has_key("video", "window_mode")) {
        window_mode = one_of(cfg.get_string("video", "window_mode"),
                             {"windowed", "borderless", "fullscreen"}, "windowed");
    } else {
        window_mode = mode_fallback;
    }
    custom_resolution = cfg.get_bool("video", "custom_resolution").value_or(custom_resolution);
    if (auto r = read_resolution(cfg, damaged)) window_resolution = *r;
    // Only the lower bound is enforced here; the upper one depends on the screens connected and is
    // applied in `apply_video`.
    if (auto s = cfg.get_integer("video", "screen")) screen_index = std::max(0, int_clamped(*s));

    for (std::size_t i = 0; i < BIND_ACTIONS.size(); ++i) {
        if (auto key = cfg.get_integer("input", BIND_ACTIONS[i])) _binds[i] = int_clamped(*key);
    }
    // The count is asked for last so that it covers the typed reads above.
    return damaged || cfg.mistyped_reads() > 0;
}

// Has to run after `load_settings`, which would otherwise overwrite these values and read from the
// recovery path. Volumes and hotkeys stay as loaded, so a later save copies them into the recovery
// file.
void GameSettings::apply_launch_options(const std::vector<std::string>& args) {
    if (std::find(args.begin(), args.end(), "--safe-start") == args.end()) return;
    save_path = Paths::user_file(std::string(RECOVERY_PATH));
    fullscreen = false;
    window_mode = "windowed";
    // Without this, `apply_video` would leave the size of an already plain window alone and the
    // safe resolution would have no effect.
    custom_resolution = true;
    window_resolution = SAFE_RESOLUTION;
    use_preset("low");
    graphics_advanced = false;
    animated_menu_heroes = false;
    if (auto* display = DisplayBackend::installed()) display->set_max_fps(MENU_FPS_LIMIT);
    console::info("Safe start: low graphics in a 1280x720 window; settings are saved to " +
                  save_path.filename().string());
}

// The counterpart of `read_values`: a setting must appear in both under the same section and key,
// or it is lost on the next start.
std::string GameSettings::settings_text() {
    ConfigFile cfg;
    cfg.set_value("audio", "master", master);
    cfg.set_value("audio", "music", music);
    cfg.set_value("audio", "sfx", sfx);
    cfg.set_value("video", "fullscreen", fullscreen);
    cfg.set_value("video", "dim_menu", dim_menu);
    cfg.set_value("video", "show_performance_stats", show_performance_stats);
    // Validated again because the field is public and can be assigned any text between loading and
    // saving.
    cfg.set_value("video", "graphics_quality", GraphicsQuality::validated(graphics_quality));
    cfg.set_value("video", "advanced", graphics_advanced);
    cfg.set_value("video", "model_quality", graphics_model_quality);
    cfg.set_value("video", "render_scale", graphics_scale);
    cfg.set_value("video", "msaa", graphics_msaa);
    cfg.set_value("video", "shadows", graphics_shadows);
    cfg.set_value("video", "shadow_size", graphics_shadow_size);
    cfg.set_value("video", "glow", graphics_glow);
    cfg.set_value("video", "weather", graphics_weather);
    cfg.set_value("video", "animated_menu_heroes", animated_menu_heroes);
    cfg.set_value("video", "window_mode", window_mode);
    cfg.set_value("video", "custom_resolution", custom_resolution);
    cfg.set_value("video", "resolution",
                  Dict::array({window_resolution.width(), window_resolution.height()}));
    cfg.set_value("video", "screen", screen_index);
    for (std::size_t i = 0; i < BIND_ACTIONS.size(); ++i) {
        cfg.set_value("input", std::string(BIND_ACTIONS[i]), _binds[i]);
    }
    return cfg.text();
}

bool GameSettings::save_settings() {
    // Refusing here protects the damaged file, which may still hold settings that could be
    // recovered by hand.
    if (_save_blocked) {
        console::error("Settings not saved: " + current_path().string() +
                       " is damaged and could not be moved aside");
        return false;
    }
    // UserFileStore names the file and the reason on the console when the write fails.
    return UserFileStore::write_text(current_path(), settings_text());
}

void GameSettings::apply() {
    apply_audio();
    apply_video();
}

void GameSettings::apply_audio() {
    // Creates the buses when missing, mutes a volume of 0.001 or less, sets the others in dB.
    GameAudio::apply_volumes(AudioVolumes{master, music, sfx});
}

// Compares the window's present state with the wanted one and calls a setter only where they
// differ, so applying unchanged settings does not disturb the window. The graphics quality is
// applied even when there is no display or a headless one.
void GameSettings::apply_video() {
    DisplayBackend* display = DisplayBackend::installed();
    if (display && !display->is_headless()) {
        const int screens = display->screen_count();
        // With two screens an index of 3 gives screen 1, but the stored setting keeps 3 and counts
        // again once that screen is back. Zero screens are handled apart because std::clamp needs
        // an upper bound not below the lower one.
        const int target = screens > 0 ? std::clamp(screen_index, 0, screens - 1) : 0;
        const bool want_fullscreen = fullscreen;
        // Borderless is an ordinary windowed mode without a frame, stretched over the usable area
        // further down.
        const bool want_borderless = !fullscreen && window_mode == "borderless";
        const auto wanted_mode = want_fullscreen ? DisplayBackend::WindowMode::Fullscreen
                                                 : DisplayBackend::WindowMode::Windowed;

        // Size and mouse position are taken before anything changes; the minimum of 1 x 1 prevents
        // a division by zero. A mouse at 480, 270 in a 1920 x 1080 window is kept as 0.25, 0.25,
        // which still makes sense after a resize.
        const QSize visible = display->window_size().expandedTo(QSize(1, 1));
        const QPoint mouse = display->mouse_position();
        const QPointF relative_mouse(double(mouse.x()) / visible.width(),
                                     double(mouse.y()) / visible.height());
        const QRect area = display->usable_area(target);
        // Must be read before the setters below alter it; it tells later that the window is
        // leaving a full or borderless state and needs a normal size again.
        const bool was_full_or_borderless =
            display->window_mode() != DisplayBackend::WindowMode::Windowed || display->borderless();

        bool changed = false;
        // The screen comes first, since the sizes and positions below are computed from the target
        // screen's area.
        if (display->window_screen() != target) {
            display->set_window_screen(target);
            changed = true;
        }
        if (display->window_mode() != wanted_mode) {
            // A borderless window that the platform reports as exclusive fullscreen over exactly
            // the usable area is already what is wanted; switching would make it flicker.
            const bool borderless_already =
                want_borderless && display->borderless() &&
                display->window_mode() == DisplayBackend::WindowMode::ExclusiveFullscreen &&
                display->window_position() == area.topLeft() &&
                display->window_size() == area.size();
            if (!borderless_already) {
                display->set_window_mode(wanted_mode);
                changed = true;
            }
        }
        if (display->borderless() != want_borderless) {
            display->set_borderless(want_borderless);
            changed = true;
        }
        if (want_borderless) {
            if (display->window_size() != area.size()) {
                display->set_window_size(area.size());
                changed = true;
            }
            if (display->window_position() != area.topLeft()) {
                display->set_window_position(area.topLeft());
                changed = true;
            }
        } else if (!fullscreen && (custom_resolution || was_full_or_borderless)) {
            // A plain window that the player resized is left alone unless a custom resolution is
            // on. In a usable area of 1920 x 1040 the room is 1904 x 1000, so a stored 2560 x 1440
            // shrinks to that; the stored value itself does not change.
            const QSize room =
                (area.size() - QSize(WINDOW_MARGIN_X, WINDOW_MARGIN_Y)).expandedTo(MIN_RESOLUTION);
            const QSize size = window_resolution.boundedTo(room);
            // The window is centred only when its size changes, so one the player has moved stays
            // where it is.
            if (display->window_size() != size) {
                display->set_window_size(size);
                // A 1280 x 720 window in a 1920 x 1040 area leaves 640 x 320 and is offset by 320,
                // 160. The floor of zero matters when the 800 x 600 minimum exceeds the area: the
                // window then starts at its top-left corner.
                const QSize spare = (area.size() - size).expandedTo(QSize(0, 0));
                display->set_window_position(area.topLeft() +
                                             QPoint(spare.width() / 2, spare.height() / 2));
                changed = true;
            }
        }
        if (changed) {
            // The callback below holds this number by value, so after a second change the first
            // callback finds a mismatch and does nothing.
            const int revision = ++_display_revision;
            display->set_cursor_visible(true);
            display->grab_window_focus();
            display->after_frames_then(RESTORE_FRAMES, RESTORE_SECONDS, [relative_mouse, revision] {
                _restore_window_cursor(relative_mouse, revision);
            });
        }
    }
    GraphicsQuality::apply();
}

void GameSettings::_restore_window_cursor(QPointF relative_mouse, int revision) {
    DisplayBackend* display = DisplayBackend::installed();
    // A newer display change owns the cursor now.
    if (!display || revision != _display_revision) return;
    // `apply_video` has already made the cursor visible, so hiding it first turns the next call
    // into a real change of state.
    display->set_cursor_visible(false);
    display->set_cursor_visible(true);
    display->reset_arrow_cursor();
    // Without focus the player may be working in another program, so the pointer is not moved.
    if (!display->window_has_focus()) return;
    const QRect window(display->window_position(), display->window_size());
    // A pointer already inside the window is left where it is. Otherwise the saved fraction is
    // scaled to the new size: 0.25 of a width of 1280 gives 320, and a pointer that was past the
    // right edge at 1.1 is held to 0.98, giving 1254.
    if (!window.contains(display->global_mouse_position())) {
        const QSize size = display->window_size();
        const double x = std::clamp(relative_mouse.x(), MOUSE_EDGE, 1.0 - MOUSE_EDGE);
        const double y = std::clamp(relative_mouse.y(), MOUSE_EDGE, 1.0 - MOUSE_EDGE);
        display->warp_mouse(
            QPoint(static_cast<int>(x * size.width()), static_cast<int>(y * size.height())));
    }
    display->reset_arrow_cursor();
    display->set_cursor_visible(true);
}

// Outside "match" and "hero" a limit of 144 becomes 60, 30 stays 30, and zero or less becomes 60;
// those two screens get the given limit unchanged.
int GameSettings::frame_limit_for_screen(std::string_view screen, int gameplay_limit) {
    if (screen == "match" || screen == "hero") return gameplay_limit;
    return gameplay_limit > 0 ? std::min(gameplay_limit, MENU_FPS_LIMIT) : MENU_FPS_LIMIT;
}

int GameSettings::keybind(std::string_view action) {
    const int i = bind_index(action);
    return i < 0 ? 0 : _binds[i];
}

void GameSettings::set_bind(std::string_view action, int key) {
    const int i = bind_index(action);
    if (i >= 0) _binds[i] = key;
}

void GameSettings::reset_binds() {
    // Copies by position, so DEFAULT_BINDS has to list the actions in the order of BIND_ACTIONS,
    // by which the lookups index.
    for (std::size_t i = 0; i < DEFAULT_BINDS.size(); ++i) _binds[i] = DEFAULT_BINDS[i].second;
}

// Leaves the window mode, resolution, screen and fullscreen flag untouched, so a reset does not
// move or resize the window.
void GameSettings::reset_graphics() {
    graphics_quality = "auto";
    graphics_advanced = false;
    graphics_model_quality = "medium";
    graphics_scale = DEFAULT_SCALE;
    graphics_msaa = 2;
    graphics_shadows = true;
    graphics_shadow_size = 2048;
    graphics_glow = false;
    graphics_weather = DEFAULT_WEATHER;
    animated_menu_heroes = true;
    dim_menu = false;
}

// Fills the individual values from a preset row but does not switch advanced mode on or off;
// callers set that themselves.
void GameSettings::use_preset(std::string_view mode) {
    graphics_quality = GraphicsQuality::validated(mode);
    // "auto" copies the medium row whatever it resolves to on this device.
    const std::string row = graphics_quality == "auto" ? "medium" : graphics_quality;
    const GraphicsProfile p = GraphicsQuality::preset(row);
    // Stores the row and not the mode, because "auto" is not among the model qualities that
    // loading accepts.
    graphics_model_quality = row;
    graphics_scale = p.scale;
    // The profile's own msaa value is converted to a sample count, the form that the field and the
    // file use.
    graphics_msaa = GraphicsQuality::samples_from_msaa(p.msaa);
    graphics_shadows = p.shadows;
    graphics_shadow_size = p.shadow_size;
    graphics_glow = p.glow;
    graphics_weather = p.weather;
}

void GameSettings::reset_for_tests() {
    master = DEFAULT_MASTER;
    music = DEFAULT_MUSIC;
    sfx = DEFAULT_SFX;
    fullscreen = false;
    show_performance_stats = false;
    reset_graphics();
    dim_menu = true;  // the graphics reset turns dimming off; a fresh start has it on
    window_mode = "windowed";
    custom_resolution = false;
    window_resolution = QSize(1920, 1080);
    screen_index = 0;
    // An empty path sends the next load or save back to settings.cfg in the user folder, so a test
    // that uses its own file must set the path after this call.
    save_path.clear();
    _save_blocked = false;
    _display_revision = 0;
    reset_binds();
}
