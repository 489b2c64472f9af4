#pragma once
// GameSettings: the process-wide store of the player's settings (three volumes, display and
// graphics options, two options of the main menu, the performance overlay switch and the seven
// match hotkeys). No instances: the values below are read and written directly, and live from
// start-up to exit. The shell loads them once, hands over the command line (`--safe-start`)
// and applies them; the settings screen changes a value, applies it and saves at once.
// Nothing saves at exit.
//
// The file is settings.cfg in the user folder, sections "audio", "video" and "input"; a run
// started with `--safe-start` saves to recovery_settings.cfg instead, which no run reads, so
// the player's own file stays untouched.

#include <QPointF>
#include <QSize>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ConfigFile;

class GameSettings {
  public:
    static constexpr std::string_view PATH = "settings.cfg";
    static constexpr std::string_view RECOVERY_PATH = "recovery_settings.cfg";
    static constexpr std::array<std::string_view, 7> BIND_ACTIONS{
        "buy1", "buy2", "buy3", "reroll", "shop", "talent", "build"};
    // Key codes of the upper-case letters Q, W, E, R, S, T, I.
    static constexpr std::array<std::pair<std::string_view, int>, 7> DEFAULT_BINDS{{{"buy1", 81},
                                                                                    {"buy2", 87},
                                                                                    {"buy3", 69},
                                                                                    {"reroll", 82},
                                                                                    {"shop", 83},
                                                                                    {"talent", 84},
                                                                                    {"build", 73}}};
    // The frame-rate cap of every screen in a safe-start run and of the menus otherwise.
    static constexpr int MENU_FPS_LIMIT = 60;

    // Linear gains of the buses "Master", "Music" and "SFX", 0..1.
    inline static double master = 0.9;
    inline static double music = 0.7;
    inline static double sfx = 0.85;
    // This flag, not window_mode, decides fullscreen.
    inline static bool fullscreen = false;
    inline static bool dim_menu = true;
    inline static bool show_performance_stats = false;
    inline static std::string graphics_quality = "auto";
    inline static bool graphics_advanced = false;
    // The individual values below count only in advanced mode; in simple mode they hold what
    // the last preset copied into them.
    inline static std::string graphics_model_quality = "medium";
    inline static double graphics_scale = 0.85;
    inline static int graphics_msaa = 2;  // samples: 0 (off), 2 or 4
    inline static bool graphics_shadows = true;
    inline static int graphics_shadow_size = 2048;
    inline static bool graphics_glow = false;
    inline static double graphics_weather = 0.65;
    inline static bool animated_menu_heroes = true;
    inline static std::string window_mode = "windowed";  // "windowed", "borderless", "fullscreen"
    inline static bool custom_resolution = false;
    inline static QSize window_resolution{1920, 1080};
    inline static int screen_index = 0;

    // The file that loading and saving use; empty means settings.cfg in the user folder.
    inline static std::filesystem::path save_path;
    // Counts the display changes of apply_video; a newer one cancels an older cursor restore.
    inline static int _display_revision = 0;

    // Reads the file at save_path; a missing file leaves every value at its default. A
    // damaged one (not text, unreadable lines or values) is moved aside as
    // "<name>.corrupt-<date-time>" first; when that fails, nothing saves over it this run.
    static void load_settings();
    // `args`: the program's own arguments; only "--safe-start" is looked for. The shell
    // installs its DisplayBackend first: a safe start caps its frame rate at 60.
    static void apply_launch_options(const std::vector<std::string>& args);
    // Writes every value to save_path atomically; false, with a console error, when it failed
    // (the values in memory stay in force).
    static bool save_settings();
    // The text save_settings writes.
    static std::string settings_text();
    static std::filesystem::path current_path();

    static void apply();
    static void apply_audio();
    static void apply_video();

    static int frame_limit_for_screen(std::string_view screen, int gameplay_limit);

    // The binding of one of the seven actions (0 for an unknown action).
    static int keybind(std::string_view action);
    // Stores a binding without saving; unknown actions are ignored.
    static void set_bind(std::string_view action, int key);
    static void reset_binds();

    static void reset_graphics();
    static void use_preset(std::string_view mode);

    static void reset_for_tests();

  private:
    // Reads every key of a parsed file; true when a line or a value could not be read.
    static bool read_values(const ConfigFile& cfg);
    static void _restore_window_cursor(QPointF relative_mouse, int revision);
    // The damaged file could not be moved aside: saving would overwrite it.
    inline static bool _save_blocked = false;
    static constexpr std::array<int, 7> default_keys() {
        std::array<int, 7> keys{};
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = DEFAULT_BINDS[i].second;
        return keys;
    }
    inline static std::array<int, 7> _binds = default_keys();
};
