// The contents of the settings window's tabs: key bindings, volumes, graphics and the
// development tools. Each builder fills the body's content control at 996 units wide.
#include <QImage>
#include <cmath>

#include "app_core/game_audio.h"
#include "app_core/game_settings.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/key_names.h"
#include "ui/controls/label.h"
#include "ui/controls/slider_field.h"
#include "ui/kit/assets.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/screens/settings_screen.h"

namespace {

// Must agree with the width _build_tab gives the content control.
constexpr double WIDTH = 996.0;
constexpr QColor ROW{0x10, 0x20, 0x2a};
constexpr QColor ROW_EDGE{0x24, 0x37, 0x42};
constexpr QColor KEY_FACE{0x1a, 0x2c, 0x37};

// The tab's heading in capitals with its explaining line; returns the y below them.
double heading(Control* into, const QString& title, const QString& line) {
    MenuSkin::label(into, title.toUpper(), QRectF(4, 4, WIDTH - 8, 34), 22, MenuSkin::GOLD, true);
    MenuSkin::label(into, line, QRectF(4, 42, WIDTH - 8, 24), 15, MenuSkin::MUTED);
    MenuSkin::line(into, QRectF(4, 78, WIDTH - 8, 1), MenuSkin::EDGE);
    // The rule sits at 78, so this leaves a gap of 19 below it. The quick-buy block in
    // _build_controls repeats the 98 as a literal and has to move with it.
    return 98.0;
}

// The caption is the key bound at the moment of building. A later change shows up through a
// rebuild or through _capture writing to the button.
MenuButton* key_button(Control* parent, const std::string& action, const QRectF& rect, int px,
                       std::function<void()> pressed) {
    MenuButton* button = MenuSkin::button(parent, KeyNames::name(GameSettings::keybind(action)), rect,
                                          std::move(pressed), true);
    TextStyle style = button->text_style();
    style.pixel_size = px;
    button->set_text_style(style);
    return button;
}

// Rounds instead of truncating: 0.29 * 100 comes out slightly below 29 in floating point, and a
// plain cast would show 28%.
QString percent(double value) { return QString("%1%").arg(static_cast<int>(std::lround(value))); }

}  // namespace

const QString& SettingsScreen::slider_sheet() {
    // The handle is 14 px wide plus two 2 px borders, 18 in all, so a radius of 9 rounds its ends
    // fully. The negative margin lets it stand out above and below the 6 px groove.
    static const QString sheet =
        "QSlider { background: transparent; }"
        "QSlider::groove:horizontal { height: 6px; background: #203540; border-radius: 3px; }"
        "QSlider::sub-page:horizontal { height: 6px; background: #a68d55; border-radius: 3px; }"
        "QSlider::handle:horizontal { background: #e3cf9c; border: 2px solid #6d5a32; width: 14px;"
        " margin: -7px 0; border-radius: 9px; }"
        "QSlider::handle:horizontal:disabled { background: #7d7356; }";
    return sheet;
}

void SettingsScreen::_build_controls(Control* into) {
    double y = heading(into, "Горячие клавиши", "Нажми на клавишу, затем назначь новую. Escape отменяет ввод.");
    const double list_width = 580.0;
    // The rows follow BIND_ACTIONS, the list _bind also searches for clashes, so an action added
    // there gets its row here without further work.
    for (std::string_view view : GameSettings::BIND_ACTIONS) {
        const std::string action(view);
        auto* row = MenuSkin::panel(into, QRectF(4, y, list_width, 52), ROW, ROW_EDGE);
        row->set_mouse_filter(MouseFilter::Pass);
        MenuSkin::label(row, key_label(action), QRectF(18, 0, 380, 52), 16, MenuSkin::TEXT)
            ->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The key ends 14 units before the row's right edge, at 470 to 566 of 580, and 8 + 36 + 8
        // fills the row's height of 52.
        MenuButton* key = key_button(row, action, QRectF(list_width - 14 - 96, 8, 96, 36), 17,
                                     [this, action] { _capture(action); });
        key->setObjectName(QString::fromStdString("Key_" + action));
        // Registered so that _capture can find the button by action and change its text.
        // _build_tab empties the map before these buttons go.
        key_buttons_[action] = key;
        // 52 for the row and 8 for the gap.
        y += 60;
    }
    MenuButton* reset = MenuSkin::button(into, "Сбросить клавиши", QRectF(4, y + 10, 240, 44), [this] { _reset_binds(); });
    reset->setObjectName("ResetKeys");

    // The quick-buy block beside the list: the three shop slots and the reroll, large.
    const double bx = 4 + list_width + 24;
    // bx is 4 + 580 + 24 = 608, which leaves 996 - 4 - 608 = 384 for the block.
    const double bw = WIDTH - 4 - bx;
    auto* block = MenuSkin::panel(into, QRectF(bx, 98, bw, 312), QColor(0x0f, 0x1d, 0x26), ROW_EDGE);
    block->set_mouse_filter(MouseFilter::Pass);
    MenuSkin::glyph(block, "bolt", QRectF(22, 22, 20, 20), MenuSkin::GOLD);
    MenuSkin::label(block, "БЫСТРАЯ ПОКУПКА", QRectF(52, 16, bw - 70, 32), 16, MenuSkin::GOLD);
    const char* quick[] = {"buy1", "buy2", "buy3", "reroll"};
    // Four squares share what remains after two margins of 22 and three gaps of 12: (384 - 44 -
    // 36) / 4 = 76. The gap of 12 appears again in the positions below and must match.
    const double size = (bw - 44 - 3 * 12) / 4.0;
    for (int i = 0; i < 4; ++i) {
        const std::string action = quick[i];
        // These start the same capture as the list rows but are not entered in key_buttons_, which
        // holds one button per action. Their left edges are 22, 110, 198 and 286, and the last
        // ends at 362, 22 short of the block's edge.
        MenuButton* big = key_button(block, action, QRectF(22 + i * (size + 12), 68, size, size), 30,
                                     [this, action] { _capture(action); });
        big->setObjectName(QString::fromStdString("QuickKey_" + action));
        MenuSkin::label(block, i < 3 ? QString("Слот %1").arg(i + 1) : QString("Реролл"),
                        QRectF(22 + i * (size + 12), 74 + size, size, 20), 13, MenuSkin::MUTED)
            ->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Starts with a general line; _capture replaces it with the prompt for a key, and the rebuild
    // that ends a capture brings this text back.
    capture_hint_ = MenuSkin::paragraph(block, "Три слота магазина и реролл — под одной рукой.",
                                        QRectF(22, 118 + size, bw - 44, 60), 14, MenuSkin::MUTED);
    capture_hint_->setObjectName("CaptureHint");
}

void SettingsScreen::_build_sound(Control* into) {
    double y = heading(into, "Звук", "Настрой громкость игры, музыки и эффектов.");
    struct Row {
        const char* name;
        const char* caption;
        const char* hint;
        // Points straight at the volume in GameSettings, which is a fraction, while the slider and
        // the readout work in percent.
        double* setting;
    };
    const Row rows[] = {
        {"MasterVolume", "Общая громкость", "Все звуки игры", &GameSettings::master},
        {"MusicVolume", "Музыка", "Главное меню и арена", &GameSettings::music},
        {"EffectsVolume", "Звуки", "Способности, бой и интерфейс", &GameSettings::sfx},
    };
    for (const Row& r : rows) {
        auto* row = MenuSkin::panel(into, QRectF(4, y, WIDTH - 8, 84), ROW, ROW_EDGE);
        row->set_mouse_filter(MouseFilter::Pass);
        MenuSkin::label(row, r.caption, QRectF(22, 16, 300, 26), 17, MenuSkin::TEXT);
        MenuSkin::label(row, r.hint, QRectF(22, 44, 300, 22), 14, MenuSkin::MUTED);
        Label* readout = MenuSkin::label(row, percent(*r.setting * 100.0), QRectF(WIDTH - 8 - 22 - 80, 0, 80, 84), 18,
                                         MenuSkin::GOLD);
        readout->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        readout->setObjectName(QString(r.name) + "Readout");
        auto* slider = new SliderField;
        slider->setObjectName(r.name);
        slider->set_style_sheet(slider_sheet());
        slider->set_range(0, 100, 1);
        // Set before the signal is connected, so filling in the stored value does not run the
        // handler and save the settings again.
        slider->set_value(*r.setting * 100.0);
        row->add_child(slider);
        // The slider runs from 340 to 858 of the row's 988, which leaves 28 units before the
        // readout starts at 886.
        slider->set_rect(QRectF(340, 26, WIDTH - 8 - 340 - 130, 32));
        // The handler captures a copy of this pointer, because the rows array ends with this
        // function while the slider lives on.
        double* setting = r.setting;
        // The readout is the context object, so Qt drops the connection when the label is
        // destroyed and the handler cannot write to a label that is gone. Moving to 75 shows 75%,
        // stores 0.75, then applies and saves it.
        connect(slider, &SliderField::value_changed, readout, [readout, setting](double value) {
            readout->set_text(percent(value));
            *setting = value / 100.0;
            GameSettings::apply_audio();
            GameSettings::save_settings();
        });
        // 84 for the row and 12 for the gap.
        y += 96;
    }
    MenuButton* test = MenuSkin::button(into, "Проверить эффекты", QRectF(4, y + 10, 240, 44), [] { GameAudio::play_ui(); });
    test->setObjectName("TestEffects");
}

void SettingsScreen::_build_development(Control* into) {
    double y = heading(into, "Инструменты разработки", "Редактирование игрового контента.");
    struct Tool {
        const char* name;
        QImage icon;
        const char* title;
        const char* subtitle;
        // A pointer to the signal lets one loop wire both buttons, each emitting its own request
        // from this screen.
        void (SettingsScreen::*signal)();
    };
    const Tool tools[] = {
        {"CardEditorButton", Assets::card_icon("natural_healing", "sect_regen"), "Редактор карт",
         "Способности, цены и стили", &SettingsScreen::editor_requested},
        {"HeroEditorButton", Assets::portrait("zuus"), "Редактор героев", "Характеристики, умения и таланты",
         &SettingsScreen::hero_editor_requested},
    };
    // Two buttons with a gap of 20 inside margins of 4: (996 - 8 - 20) / 2 = 484, so they start at
    // 4 and 508 and the second ends at 992.
    const double w = (WIDTH - 8 - 20) / 2.0;
    for (int i = 0; i < 2; ++i) {
        const Tool& tool = tools[i];
        // Copied out of the table because the press handler outlives the local tools array.
        auto signal = tool.signal;
        MenuButton* button = MenuSkin::button(into, "", QRectF(4 + i * (w + 20), y, w, 150),
                                              [this, signal] { emit (this->*signal)(); });
        button->setObjectName(tool.name);
        auto* frame = MenuSkin::panel(button, QRectF(22, 27, 96, 96), QColor(0x08, 0x12, 0x18), MenuSkin::EDGE);
        // The frame lies over the button, so it ignores the mouse to let a press on the picture
        // reach the button.
        frame->set_mouse_filter(MouseFilter::Ignore);
        ImageRect* icon = MenuSkin::image(frame, "", QRectF(4, 4, 88, 88));
        // The picture comes from the table as a ready QImage, so it is handed over here and not
        // looked up by name.
        icon->set_image(tool.icon);
        MenuSkin::label(button, tool.title, QRectF(140, 42, w - 200, 32), 21, MenuSkin::TEXT, true);
        MenuSkin::label(button, tool.subtitle, QRectF(140, 80, w - 160, 24), 14, MenuSkin::MUTED);
        MenuSkin::label(button, "↗", QRectF(w - 50, 16, 32, 32), 22, MenuSkin::GOLD)
            ->set_alignment(Qt::AlignCenter);
    }
}
