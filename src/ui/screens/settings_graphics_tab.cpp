// The graphics tab of the settings window: the display block, whose choices wait for
// "ПРИМЕНИТЬ", and the processing block, whose changes are applied and saved at once. Round
// boxes act as groups: each press stores its choice and rebuilds the tab from the settings.
#include <QCheckBox>
#include <QSlider>
#include <cmath>

#include "app_core/display_backend.h"
#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/slider_field.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/screens/settings_screen.h"

namespace {

constexpr double WIDTH = 996.0;
constexpr double DISPLAY_OFFSET = 118.0;
constexpr double PROCESSING_OFFSET = 672.0;
constexpr int FADED = 97;  // 38 % of 255
constexpr QColor BOX{0x0f, 0x1d, 0x26};
constexpr QColor BOX_EDGE{0x24, 0x37, 0x42};

const char* const DISPLAY_MODES[] = {"В окне", "В окне без рамки", "Полный экран"};
const char* const MODE_NAMES[] = {"windowed", "borderless", "fullscreen"};

void apply_and_save() {
    GameSettings::apply_video();
    GameSettings::save_settings();
}

QString size_text(QSize size) { return QString("%1 × %2").arg(size.width()).arg(size.height()); }

QString check_sheet(bool round) {
    const QString radius = round ? "9px" : "3px";
    const QString checked = round ? "qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #ccb57e, "
                                    "stop:0.42 #ccb57e, stop:0.52 #0a1720, stop:1 #0a1720)"
                                  : "#ccb57e";
    return QString("QCheckBox { color: #d5dedc; spacing: 10px; background: transparent; }"
                   "QCheckBox:disabled { color: #8fa5af; }"
                   "QCheckBox::indicator { width: 16px; height: 16px; border: 1px solid #56707c; "
                   "border-radius: %1; background: #0a1720; }"
                   "QCheckBox::indicator:checked { border: 1px solid #ccb57e; background: %2; }")
        .arg(radius, checked);
}

CheckField* check(Control* parent, const QString& text, const QRectF& rect, bool checked, bool round,
                  std::function<void(bool)> action) {
    auto* field = new CheckField(text);
    field->set_style_sheet(check_sheet(round));
    field->check_box()->setFont(MenuSkin::at_px(MenuSkin::font(), 15));
    field->set_checked(checked);
    parent->add_child(field);
    field->set_rect(rect);
    if (action) QObject::connect(field, &CheckField::toggled, field, std::move(action));
    return field;
}

Label* caption(Control* parent, const QString& text, const QRectF& rect, int px = 14,
               const QColor& colour = MenuSkin::MUTED) {
    Label* label = MenuSkin::label(parent, text, rect, px, colour);
    label->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

SliderField* slider(Control* parent, const QRectF& rect, double min, double max, double step, double value) {
    auto* field = new SliderField;
    field->set_style_sheet(SettingsScreen::slider_sheet());
    field->set_range(min, max, step);
    field->set_value(value);
    parent->add_child(field);
    field->set_rect(rect);
    return field;
}

QString preset_label(int index) {
    const auto& text = GraphicsQuality::LABELS[std::clamp(index, 0, int(GraphicsQuality::LABELS.size()) - 1)];
    return QString::fromUtf8(text.data(), text.size());
}

QString percent(double fraction) { return QString("%1%").arg(static_cast<int>(std::lround(fraction * 100.0))); }

// A plain control holding a group of controls, faded while they do not count.
Control* block(Control* parent, const QRectF& rect, bool active) {
    auto* group = new Control;
    group->set_mouse_filter(Control::MouseFilter::Pass);
    parent->add_child(group);
    group->set_rect(rect);
    group->set_modulate(QColor(255, 255, 255, active ? 255 : FADED));
    return group;
}

}  // namespace

const std::array<SettingsScreen::Aspect, 4>& SettingsScreen::aspects() {
    static const std::array<Aspect, 4> table{{
        {"4:3", "Классика", 4.0 / 3.0, {{1024, 768}, {1280, 960}, {1600, 1200}}},
        {"16:10", "Ноутбук", 16.0 / 10.0, {{1280, 800}, {1680, 1050}, {1920, 1200}, {2560, 1600}}},
        {"16:9", "Широкий экран", 16.0 / 9.0, {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}},
        {"21:9", "Ультраширокий", 21.0 / 9.0, {{2560, 1080}, {3440, 1440}, {5120, 2160}}},
    }};
    return table;
}

int SettingsScreen::nearest_aspect(QSize size) {
    const double ratio = double(size.width()) / std::max(1, size.height());
    int pick = 2;
    for (int i = 0; i < int(aspects().size()); ++i) {
        if (std::abs(aspects()[i].ratio - ratio) < std::abs(aspects()[pick].ratio - ratio)) pick = i;
    }
    return pick;
}

QString SettingsScreen::profile_note() {
    if (GameSettings::graphics_advanced) return "Параметры задаются отдельно.";
    const GraphicsProfile profile = GraphicsQuality::profile();
    const int samples = GraphicsQuality::samples_from_msaa(profile.msaa);
    const QString prefix = GraphicsQuality::validated(GameSettings::graphics_quality) == "auto"
                               ? QString("Авто: среднее качество на ПК. ")
                               : QString();
    return prefix + QString("Разрешение 3D — %1%. %2 %3")
                        .arg(static_cast<int>(std::lround(profile.scale * 100.0)))
                        .arg(profile.shadows ? "Динамические тени." : "Без динамических теней.")
                        .arg(samples > 0 ? QString("Сглаживание %1×.").arg(samples) : QString("Без сглаживания."));
}

void SettingsScreen::_apply_display() {
    GameSettings::custom_resolution = _display_custom;
    GameSettings::window_resolution = _resolution;
    const bool known = _display_mode >= 0 && _display_mode < 3;
    GameSettings::window_mode = known ? MODE_NAMES[_display_mode] : "windowed";
    GameSettings::fullscreen = _display_mode == 2;
    GameSettings::screen_index = _screen;
    apply_and_save();
}

void SettingsScreen::_build_graphics(Control* into) {
    MenuSkin::label(into, "ГРАФИКА", QRectF(4, 4, 500, 34), 22, MenuSkin::GOLD, true);
    MenuButton* reset = MenuSkin::button(into, "СБРОСИТЬ НАСТРОЙКИ", QRectF(WIDTH - 4 - 250, 0, 250, 42), [this] {
        GameSettings::reset_graphics();
        apply_and_save();
        _build_tab(true);
    });
    reset->setObjectName("ResetGraphics");

    MenuButton* to_display = MenuSkin::button(into, "ОТОБРАЖЕНИЕ", QRectF(0, 52, 150, 34),
                                              [this] { body_->set_scroll_v(DISPLAY_OFFSET); }, false, true);
    to_display->setObjectName("DisplayLink");
    MenuSkin::label(into, "|", QRectF(150, 52, 16, 34), 16, MenuSkin::EDGE)->set_alignment(Qt::AlignCenter);
    MenuButton* to_processing = MenuSkin::button(into, "ОБРАБОТКА", QRectF(166, 52, 140, 34),
                                                 [this] { body_->set_scroll_v(PROCESSING_OFFSET); }, false, true);
    to_processing->setObjectName("ProcessingLink");
    for (MenuButton* link : {to_display, to_processing}) {
        TextStyle style = link->text_style();
        style.pixel_size = 14;
        link->set_text_style(style);
        link->set_text_colour(Button::State::Normal, MenuSkin::MUTED);
    }
    MenuSkin::line(into, QRectF(4, 96, WIDTH - 8, 1), MenuSkin::EDGE);

    _build_display(into, DISPLAY_OFFSET + 6);
    _build_processing(into, PROCESSING_OFFSET + 6);
}

double SettingsScreen::_build_display(Control* into, double y) {
    MenuSkin::label(into, "ОТОБРАЖЕНИЕ", QRectF(4, y, 400, 32), 18, MenuSkin::TEXT);
    CheckField* stats = check(into, "Показывать FPS и пинг", QRectF(WIDTH - 4 - 240, y, 240, 32),
                              GameSettings::show_performance_stats, false, [](bool on) {
                                  GameSettings::show_performance_stats = on;
                                  GameSettings::save_settings();
                              });
    stats->setObjectName("ShowPerformanceStats");
    stats->set_tooltip_text(
        "Компактная строка в правом верхнем углу. В матче — время ответа хоста, в меню — задержка соединения с "
        "сервером. Без соединения — прочерк.");
    y += 44;

    auto* box = MenuSkin::panel(into, QRectF(4, y, WIDTH - 8, 470), BOX, BOX_EDGE);
    box->setObjectName("DisplaySettings");
    box->set_mouse_filter(MouseFilter::Pass);
    const double inner = WIDTH - 8 - 48;

    // Screen.
    DisplayBackend* display = DisplayBackend::installed();
    const bool live = display && !display->is_headless();
    const int screens = live ? std::max(1, display->screen_count()) : 1;
    caption(box, "ЭКРАН", QRectF(24, 18, 200, 40), 14, MenuSkin::GOLD);
    QStringList names;
    for (int i = 1; i <= screens; ++i) names << QString("Экран %1").arg(i);
    ComboField* screen = MenuSkin::option(box, names, QRectF(240, 18, 320, 40), std::min(_screen, screens - 1),
                                          [this](int index) { _screen = index; });
    screen->setObjectName("GraphicsScreen");

    // Resolution: the screen's own size or a chosen one.
    caption(box, "РАЗРЕШЕНИЕ", QRectF(24, 76, 200, 32), 14, MenuSkin::GOLD);
    QSize current = _resolution;
    if (live && display->screen_count() > 0)
        current = display->screen_size(std::clamp(_screen, 0, display->screen_count() - 1));
    CheckField* own = check(box, "Текущее разрешение экрана", QRectF(240, 76, 300, 32), !_display_custom, true,
                            [this](bool) {
                                _display_custom = false;
                                _build_tab(true);
                            });
    own->setObjectName("CurrentResolution");
    caption(box, size_text(current), QRectF(550, 76, 200, 32), 14, MenuSkin::TEXT)->setObjectName("CurrentSize");
    CheckField* custom = check(box, "Расширенные настройки", QRectF(240, 112, 300, 32), _display_custom, true,
                               [this](bool) {
                                   _display_custom = true;
                                   _build_tab(true);
                               });
    custom->setObjectName("CustomResolution");

    Control* advanced = block(box, QRectF(24, 158, inner, 230), _display_custom);
    caption(advanced, "Соотношение сторон", QRectF(0, 0, 200, 56));
    const double aw = (inner - 216 - 3 * 10) / 4.0;
    for (int i = 0; i < 4; ++i) {
        const Aspect& aspect = aspects()[i];
        MenuButton* button = MenuSkin::button(advanced, "", QRectF(216 + i * (aw + 10), 0, aw, 56), [this, i] {
            _aspect = i;
            _resolution = aspects()[i].sizes[2];
            _build_tab(true);
        }, i == _aspect);
        button->setObjectName(QString("Aspect_%1").arg(i));
        button->set_disabled(!_display_custom);
        MenuSkin::label(button, aspect.caption, QRectF(0, 6, aw, 24), 17, i == _aspect ? MenuSkin::GOLD : MenuSkin::TEXT)
            ->set_alignment(Qt::AlignHCenter | Qt::AlignVCenter);
        MenuSkin::label(button, aspect.hint, QRectF(0, 30, aw, 20), 12, MenuSkin::MUTED)
            ->set_alignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }

    caption(advanced, "Размер", QRectF(0, 80, 200, 40));
    std::vector<QSize> sizes = aspects()[_aspect].sizes;
    if (std::find(sizes.begin(), sizes.end(), _resolution) == sizes.end()) sizes.push_back(_resolution);
    QStringList size_names;
    int selected = 0;
    for (int i = 0; i < int(sizes.size()); ++i) {
        size_names << size_text(sizes[i]);
        if (sizes[i] == _resolution) selected = i;
    }
    ComboField* size_list = MenuSkin::option(advanced, size_names, QRectF(216, 80, 320, 40), selected,
                                             [this, sizes](int index) {
                                                 if (index >= 0 && index < int(sizes.size())) _resolution = sizes[index];
                                             });
    size_list->setObjectName("GraphicsResolution");
    size_list->set_disabled(!_display_custom);

    caption(advanced, "Режим отображения", QRectF(0, 140, 200, 40));
    ComboField* mode = MenuSkin::option(advanced, {DISPLAY_MODES[0], DISPLAY_MODES[1], DISPLAY_MODES[2]},
                                        QRectF(216, 140, 320, 40), _display_mode,
                                        [this](int index) { _display_mode = index; });
    mode->setObjectName("GraphicsWindowMode");
    mode->set_disabled(!_display_custom);

    MenuButton* apply = MenuSkin::button(box, "ПРИМЕНИТЬ", QRectF(WIDTH - 8 - 24 - 200, 470 - 24 - 46, 200, 46),
                                         [this] { _apply_display(); }, true);
    apply->setObjectName("ApplyDisplay");
    return y + 470;
}

double SettingsScreen::_build_processing(Control* into, double y) {
    MenuSkin::label(into, "ОБРАБОТКА", QRectF(4, y, 400, 32), 18, MenuSkin::TEXT);
    y += 44;
    const bool advanced_mode = GameSettings::graphics_advanced;
    auto* box = MenuSkin::panel(into, QRectF(4, y, WIDTH - 8, 640), BOX, BOX_EDGE);
    box->setObjectName("ProcessingSettings");
    box->set_mouse_filter(MouseFilter::Pass);
    const double inner = WIDTH - 8 - 48;

    CheckField* simple = check(box, "Простые настройки", QRectF(24, 18, 300, 32), !advanced_mode, true, [this](bool) {
        GameSettings::graphics_advanced = false;
        GameSettings::use_preset(GameSettings::graphics_quality);
        apply_and_save();
        _build_tab(true);
    });
    simple->setObjectName("SimpleGraphics");
    const std::string mode = GraphicsQuality::validated(GameSettings::graphics_quality);
    int preset = 0;
    for (int i = 0; i < int(GraphicsQuality::MODES.size()); ++i)
        if (GraphicsQuality::MODES[i] == mode) preset = i;
    Label* name = MenuSkin::label(box, advanced_mode ? QString("Вручную") : preset_label(preset),
                                  QRectF(24 + inner - 300, 18, 300, 32), 16, MenuSkin::GOLD);
    name->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    name->setObjectName("GraphicsPresetName");

    Control* presets = block(box, QRectF(24, 62, inner, 60), !advanced_mode);
    SliderField* preset_slider = slider(presets, QRectF(0, 0, inner, 30), 0, 3, 1, preset);
    preset_slider->setObjectName("GraphicsPreset");
    preset_slider->set_disabled(advanced_mode);
    for (int i = 0; i < 4; ++i) {
        Label* label = MenuSkin::label(presets, preset_label(i), QRectF(i * (inner - 120) / 3.0, 32, 120, 22), 13,
                                       MenuSkin::MUTED);
        label->set_alignment((i == 0 ? Qt::AlignLeft : i == 3 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    Label* note = MenuSkin::paragraph(box, profile_note(), QRectF(24, 134, inner, 40), 14, MenuSkin::MUTED);
    note->setObjectName("ProfileNote");
    // Every step applies its preset. A rebuild would take the slider from under a drag, so
    // while it is held only the name and the note follow, and the tab is rebuilt once the
    // slider is let go on another preset.
    connect(preset_slider, &SliderField::value_changed, this, [this, preset_slider, name, note](double value) {
        const int index = std::clamp(static_cast<int>(std::lround(value)), 0, 3);
        GameSettings::use_preset(GraphicsQuality::MODES[index]);
        apply_and_save();
        if (!preset_slider->slider()->isSliderDown()) {
            _build_tab(true);
            return;
        }
        name->set_text(preset_label(index));
        note->set_text(profile_note());
    });
    connect(preset_slider->slider(), &QSlider::sliderReleased, this, [this, preset_slider, preset] {
        if (std::lround(preset_slider->value()) != preset) _build_tab(true);
    });

    CheckField* manual = check(box, "Расширенные настройки", QRectF(24, 184, 300, 32), advanced_mode, true, [this](bool) {
        GameSettings::graphics_advanced = true;
        apply_and_save();
        _build_tab(true);
    });
    manual->setObjectName("AdvancedGraphics");

    Control* detail = block(box, QRectF(24, 232, inner, 360), advanced_mode);
    struct Flag {
        const char* name;
        const char* text;
        bool* field;
    };
    const Flag flags[] = {
        {"AnimatedHeroes", "Анимированные герои", &GameSettings::animated_menu_heroes},
        {"DynamicShadows", "Динамические тени", &GameSettings::graphics_shadows},
        {"Glow", "Свечение", &GameSettings::graphics_glow},
        {"DimMenu", "Затемнение сцены меню", &GameSettings::dim_menu},
    };
    for (int i = 0; i < 4; ++i) {
        bool* field = flags[i].field;
        CheckField* box_field = check(detail, flags[i].text, QRectF((i / 2) * (inner / 2), (i % 2) * 36, inner / 2 - 20, 32),
                                      *field, false, [field](bool on) {
                                          *field = on;
                                          apply_and_save();
                                      });
        box_field->setObjectName(flags[i].name);
        box_field->set_disabled(!advanced_mode);
    }

    struct Option {
        const char* text;
        const char* mark;
        int value;
    };
    struct OptionRow {
        const char* name;
        const char* caption;
        std::array<Option, 3> options;
    };
    const OptionRow rows[] = {
        {"ModelQuality", "Модели и текстуры", {{{"Низкое", "1K", 0}, {"Среднее", "2K", 1}, {"Высокое", "4K", 2}}}},
        {"Msaa", "Сглаживание", {{{"Выкл.", "", 0}, {"2× MSAA", "", 2}, {"4× MSAA", "", 4}}}},
        {"ShadowQuality", "Качество теней", {{{"Низкое", "", 1024}, {"Среднее", "", 2048}, {"Высокое", "", 4096}}}},
    };
    static const char* const MODELS[] = {"low", "medium", "high"};
    for (int r = 0; r < 3; ++r) {
        const double ry = 86 + r * 46;
        caption(detail, rows[r].caption, QRectF(0, ry, 220, 32), 14, MenuSkin::TEXT);
        for (int o = 0; o < 3; ++o) {
            const Option& option = rows[r].options[o];
            bool on = false;
            if (r == 0) on = GameSettings::graphics_model_quality == MODELS[option.value];
            if (r == 1) on = GameSettings::graphics_msaa == option.value;
            if (r == 2) on = GameSettings::graphics_shadow_size == option.value;
            const double ox = 240 + o * 200;
            CheckField* field = check(detail, option.text, QRectF(ox, ry, 150, 32), on, true, [this, r, option](bool) {
                if (r == 0) GameSettings::graphics_model_quality = MODELS[option.value];
                if (r == 1) GameSettings::graphics_msaa = option.value;
                if (r == 2) GameSettings::graphics_shadow_size = option.value;
                apply_and_save();
                _build_tab(true);
            });
            field->setObjectName(QString("%1_%2").arg(rows[r].name).arg(o));
            field->set_disabled(!advanced_mode);
            if (*option.mark) caption(detail, option.mark, QRectF(ox + 150, ry, 40, 32), 11, MenuSkin::GOLD);
        }
    }

    struct Range {
        const char* name;
        const char* caption;
        double* field;
        double min;
    };
    const Range ranges[] = {
        {"RenderScale", "Качество обработки экрана", &GameSettings::graphics_scale, 0.5},
        {"WeatherDensity", "Плотность погодных эффектов", &GameSettings::graphics_weather, 0.0},
    };
    for (int i = 0; i < 2; ++i) {
        const double ry = 238 + i * 56;
        caption(detail, ranges[i].caption, QRectF(0, ry, 230, 36), 14, MenuSkin::TEXT);
        Label* readout = MenuSkin::label(detail, percent(*ranges[i].field), QRectF(inner - 80, ry, 80, 36), 16, MenuSkin::GOLD);
        readout->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        readout->setObjectName(QString(ranges[i].name) + "Readout");
        SliderField* field = slider(detail, QRectF(240, ry + 2, inner - 240 - 100, 32), ranges[i].min, 1.0, 0.05,
                                    *ranges[i].field);
        field->setObjectName(ranges[i].name);
        field->set_disabled(!advanced_mode);
        double* target = ranges[i].field;
        connect(field, &SliderField::value_changed, readout, [readout, target](double value) {
            // Whole hundredths: the steps of 0.05 are kept free of float dust.
            *target = std::round(value * 100.0) / 100.0;
            readout->set_text(percent(value));
            apply_and_save();
        });
    }

    MenuSkin::label(box, "Параметры применяются сразу и сохраняются автоматически.", QRectF(24, 640 - 44, inner, 28), 13,
                    MenuSkin::MUTED);
    return y + 640;
}
