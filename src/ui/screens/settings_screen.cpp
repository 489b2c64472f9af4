// The settings window's frame and behaviour: stage, backdrop, window, tabs, search, key
// capture and the leave confirmation. The tabs' contents are built in settings_screen_tabs.cpp.
#include "ui/screens/settings_screen.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "app_core/game_audio.h"
#include "app_core/game_settings.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/key_names.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/kit/menu_stage.h"

namespace {

// The menu stage with its set-up run at once; the screen builds under its stage.
class LetterboxStage : public MenuStage {
  public:
    explicit LetterboxStage(QGraphicsItem* parent) : MenuStage(parent) {
        // The flag is set before setup() runs. Running setup() in the constructor lets
        // _build_frame ask for stage() and add window layers as soon as the object exists.
        full_bleed = false;
        setup();
    }
};

struct TabRow {
    const char* caption;
    const char* icon;
};
// The position in this table is the tab index used throughout: keywords() has one row per tab in
// the same order, and _build_tab picks a builder by that number. Moving a row means moving it in
// those places too, and in search_tab, which returns 2 for the performance words.
constexpr std::array<TabRow, SettingsScreen::TAB_COUNT> TABS{{
    {"УПРАВЛЕНИЕ", "keyboard"},
    {"ЗВУК", "sound"},
    {"ГРАФИКА", "monitor"},
    {"РАЗРАБОТКА", "code"},
}};

// Tried in this order; the first keyword that holds the text, or that the text holds, wins.
const std::array<QStringList, SettingsScreen::TAB_COUNT>& keywords() {
    // Entries are lower case stems because search_tab lower-cases the query before comparing. A
    // stem catches several endings: "громкость" contains "громк" and leads to tab 1.
    static const std::array<QStringList, SettingsScreen::TAB_COUNT> table{{
        {"клав", "управ", "покуп", "магазин"},
        {"звук", "музык", "громк", "эффект"},
        {"граф", "экран", "разреш", "тен", "тени", "сглаж", "качеств", "погод", "модел"},
        {"редактор", "разработ"},
    }};
    return table;
}

// search_tab tries these before the keyword table, and a hit also asks for the top of the graphics
// tab.
const QStringList& performance_words() {
    static const QStringList words{"fps", "ping", "фпс", "пинг"};
    return words;
}

constexpr QSizeF PANEL_SIZE{1280.0, 820.0};
constexpr QColor BACKDROP{4, 9, 13, 189};  // 74 % opaque
constexpr QColor INACTIVE_TAB{0x8f, 0xa5, 0xaf};
constexpr int KEY_ORDER = 300;

}  // namespace

SettingsScreen::SettingsScreen(QGraphicsItem* parent) : SettingsScreenSeam(parent) {
    setObjectName("settings");
    set_size(MenuSkin::BASE);
    set_full_rect();
    set_z_index(Z_ORDER);
    set_mouse_filter(MouseFilter::Ignore);
    _display_custom = GameSettings::custom_resolution;
    _resolution = GameSettings::window_resolution;
    static const QStringList modes{"windowed", "borderless", "fullscreen"};
    // The position in modes is the value kept in _display_mode. The fullscreen flag wins over
    // window_mode, and an unknown mode name gives -1 from indexOf, which max turns into 0,
    // "windowed".
    _display_mode = GameSettings::fullscreen ? 2 : std::max(0, int(modes.indexOf(QString::fromStdString(GameSettings::window_mode))));
    _screen = GameSettings::screen_index;
    _aspect = nearest_aspect(_resolution);
    _build_frame();
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& event) { return _handle_key(event); });
    // This must follow _build_frame, since select_tab reads content_. shown_tab_ is still -1 here,
    // so the early return is not taken and the first tab gets built.
    select_tab(0);
}

QString SettingsScreen::key_label(const std::string& action) {
    static const std::map<std::string, QString> labels{
        {"buy1", "Покупка скилла 1"}, {"buy2", "Покупка скилла 2"}, {"buy3", "Покупка скилла 3"},
        {"reroll", "Реролл магазина"}, {"shop", "Открыть магазин"},  {"talent", "Выбор таланта"},
        {"build", "Карта способностей"},
    };
    const auto it = labels.find(action);
    // An action without an entry is shown under its own identifier, so a newly added one still
    // gets a readable row.
    return it == labels.end() ? QString::fromStdString(action) : it->second;
}

// Runs once, from the constructor, and makes the parts that outlive a tab change. The controls
// inside content_ are made and removed by _build_tab.
void SettingsScreen::_build_frame() {
    stage_ = new LetterboxStage(this);
    stage_->setObjectName("SettingsStage");

    // The frame behind, blurred, under the dark tone; without a display the tone alone.
    backdrop_picture_ = new ImageRect;
    backdrop_picture_->setObjectName("SettingsBackdropPicture");
    backdrop_picture_->set_stretch(ImageRect::Stretch::Scale);
    backdrop_picture_->set_ignore_image_size(true);
    backdrop_picture_->set_mouse_filter(MouseFilter::Ignore);
    backdrop_picture_->setVisible(false);
    // Added before the dark tone, so that the tone lies over the picture.
    stage_->add_window_layer(backdrop_picture_);
    auto* backdrop = new ColorRect(BACKDROP);
    backdrop->setObjectName("SettingsBackdrop");
    backdrop->set_mouse_filter(MouseFilter::Stop);
    stage_->add_window_layer(backdrop);

    Control* stage = stage_->stage();
    const QPointF at((MenuSkin::BASE.width() - PANEL_SIZE.width()) / 2.0,
                     (MenuSkin::BASE.height() - PANEL_SIZE.height()) / 2.0);

    // A soft shadow a little below the window.
    auto* shadow = new Control;
    shadow->set_mouse_filter(MouseFilter::Ignore);
    shadow->set_painter([](QPainter& painter, const Control& control) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The control is 36 units larger than the window on each side, so insetting by 36 gives
        // back the window's own rectangle, here moved 14 down. Twelve faint rectangles are then
        // painted over each other, growing by 0 to 33 units. They overlap most near the window and
        // least at the rim, which makes the soft edge.
        const QRectF inner = control.local_rect().adjusted(36, 36, -36, -36).translated(0, 14);
        for (int ring = 0; ring < 12; ++ring) {
            painter.setBrush(QColor(0, 0, 0, 14));
            const double grow = 3.0 * ring;
            painter.drawRoundedRect(inner.adjusted(-grow, -grow, grow, grow), 6 + grow, 6 + grow);
        }
    });
    stage->add_child(shadow);
    shadow->set_rect(QRectF(at - QPointF(36, 36), PANEL_SIZE + QSizeF(72, 72)));

    auto* panel = MenuSkin::panel(stage, QRectF(at, PANEL_SIZE), QColor(0x0c, 0x19, 0x22), QColor(0x33, 0x47, 0x52));
    panel->setObjectName("SettingsPanel");
    panel->set_mouse_filter(MouseFilter::Stop);
    panel_ = panel;

    // Header: a faint gradient band, the title, a gold stroke and the close cross.
    MenuSkin::gradient(panel, QRectF(1, 1, PANEL_SIZE.width() - 2, 88),
                       {QColor(0x16, 0x2a, 0x36), QColor(0x0c, 0x19, 0x22)});
    MenuSkin::glyph(panel, "settings", QRectF(34, 28, 32, 32), MenuSkin::GOLD);
    Label* title = MenuSkin::label(panel, "НАСТРОЙКИ", QRectF(80, 22, 600, 44), 30, MenuSkin::TEXT, true);
    title->setObjectName("SettingsTitle");
    MenuSkin::line(panel, QRectF(80, 66, 56, 2), MenuSkin::GOLD);
    // The cross emits closed() and does not hide the screen itself; that is left to whoever
    // receives the signal.
    MenuButton* close = MenuSkin::button(panel, "×", QRectF(PANEL_SIZE.width() - 72, 22, 44, 44),
                                         [this] { emit closed(); }, false, true);
    close->setObjectName("SettingsClose");
    TextStyle cross = close->text_style();
    cross.pixel_size = 30;
    close->set_text_style(cross);
    MenuSkin::line(panel, QRectF(0, 88, PANEL_SIZE.width(), 1), MenuSkin::EDGE);

    // Left column: search and the four tabs.
    auto* column = MenuSkin::panel(panel, QRectF(1, 89, 259, PANEL_SIZE.height() - 89 - 81),
                                   QColor(0x09, 0x14, 0x1b), Qt::transparent);
    column->set_mouse_filter(MouseFilter::Pass);
    // The header ends at 89 and the footer takes 81, so the column and this divider are 820 - 89 -
    // 81 = 650 tall.
    MenuSkin::line(panel, QRectF(260, 89, 1, PANEL_SIZE.height() - 89 - 81), MenuSkin::EDGE);
    search_ = MenuSkin::search(column, "Найти настройку", QRectF(20, 22, 219, 44),
                               [this](const QString& text) { _find_setting(text); });
    search_->setObjectName("SettingsSearch");
    // Room at the right for the magnifier.
    search_->set_style_sheet(QString("QLineEdit { background: #0a1720; border: 1px solid %1; color: %2; "
                                     "padding: 0px 36px 0px 12px; }"
                                     "QLineEdit:focus { background: #10222e; border: 1px solid %3; }")
                                 .arg(MenuSkin::EDGE.name(), MenuSkin::TEXT.name(), MenuSkin::GOLD.name()));
    // The field spans 20 to 239, so the glyph starts at 207 and ends at 227, inside the 36 px of
    // right padding. Twelve units above and below centre it in the 44 high field.
    MenuSkin::glyph(column, "search", QRectF(20 + 219 - 32, 22 + 12, 20, 20), MenuSkin::MUTED);
    // Gives tops of 92, 154, 216 and 278: each button is 54 high with a gap of 8.
    for (int i = 0; i < TAB_COUNT; ++i) _build_tab_button(i, column, 92 + i * 62);

    // Body.
    body_ = MenuSkin::scroll(panel, QRectF(276, 104, 1000, PANEL_SIZE.height() - 104 - 96));
    body_->setObjectName("SettingsBody");
    content_ = new Control;
    content_->setObjectName("SettingsContent");
    content_->set_mouse_filter(MouseFilter::Pass);
    // 996 is the width the tab builders lay out against. _build_tab sets this size again for each
    // tab, with a greater height for graphics.
    content_->set_custom_minimum_size(QSizeF(996, 600));
    body_->add_child(content_);

    // Footer.
    const double foot = PANEL_SIZE.height() - 81;
    MenuSkin::line(panel, QRectF(0, foot, PANEL_SIZE.width(), 1), MenuSkin::EDGE);
    // Emits the same signal as the cross and writes no settings.
    MenuButton* done = MenuSkin::button(panel, "Готово", QRectF(PANEL_SIZE.width() - 28 - 170, foot + 18, 170, 46),
                                        [this] { emit closed(); }, true);
    done->setObjectName("SettingsDone");
    // The left edge is 1280 - 28 - 170 - 16 - 220 = 846, so the button ends at 1066, 16 units
    // before the done button. It stays hidden until set_in_match(true).
    leave_ = MenuSkin::button(panel, "Выйти из матча", QRectF(PANEL_SIZE.width() - 28 - 170 - 16 - 220, foot + 18, 220, 46),
                              [this] { _leave_pressed(); });
    leave_->setObjectName("SettingsLeave");
    leave_->set_text_colour(Button::State::Normal, QColor(0xe0, 0x8a, 0x7c));
    leave_->setVisible(false);
}

// The button itself has no text: caption, icon, rule and fill are separate children, kept in tabs_
// so that _refresh_tab_looks can recolour or hide each one later.
void SettingsScreen::_build_tab_button(int index, Control* column, double y) {
    TabParts& tab = tabs_[index];
    tab.button = MenuSkin::button(column, "", QRectF(12, y, 235, 54), [this, index] { select_tab(index); }, false, true);
    tab.button->setObjectName(QString("SettingsTab_%1").arg(index));
    tab.fill = new ColorRect(QColor(0x16, 0x2b, 0x37));
    tab.fill->set_mouse_filter(MouseFilter::Ignore);
    // The fill is added first so that the rule, icon and caption are drawn over it.
    tab.button->add_child(tab.fill);
    tab.fill->set_rect(QRectF(0, 0, 235, 54));
    tab.rule = MenuSkin::line(tab.button, QRectF(0, 0, 3, 54), MenuSkin::GOLD);
    tab.rule->setObjectName("ActiveRule");
    tab.icon = MenuSkin::glyph(tab.button, TABS[index].icon, QRectF(20, 16, 22, 22), INACTIVE_TAB);
    tab.caption = MenuSkin::label(tab.button, TABS[index].caption, QRectF(56, 0, 175, 54), 16, INACTIVE_TAB);
    tab.caption->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(tab.button, &Control::mouse_entered, this, [this, index] {
        tabs_[index].caption->set_colour(MenuSkin::GOLD);
        tabs_[index].icon->set_self_modulate(MenuSkin::GOLD);
    });
    // Leaving works the colours out again from active_tab instead of restoring a remembered one,
    // so the active tab stays gold and a tab clicked while hovered does not fall back to grey.
    connect(tab.button, &Control::mouse_exited, this, [this] { _refresh_tab_looks(); });
}

void SettingsScreen::_refresh_tab_looks() {
    for (int i = 0; i < TAB_COUNT; ++i) {
        const bool active = i == active_tab;
        TabParts& tab = tabs_[i];
        const QColor colour = active ? MenuSkin::GOLD : INACTIVE_TAB;
        tab.caption->set_colour(colour);
        tab.icon->set_self_modulate(colour);
        tab.rule->setVisible(active);
        tab.fill->setVisible(active);
    }
}

void SettingsScreen::select_tab(int index) {
    index = std::clamp(index, 0, TAB_COUNT - 1);
    // Choosing the shown tab again returns here, which keeps its scroll position and a key capture
    // under way. Empty content is built regardless of the index.
    if (index == shown_tab_ && !content_->children().empty()) return;
    shown_tab_ = index;
    active_tab = index;
    _build_tab(false);
}

// Replaces the content of the body with fresh controls for active_tab. Key binding, binding reset
// and capture cancelling also go through here, since the builders read the current settings and so
// show the new state.
void SettingsScreen::_build_tab(bool keep_scroll) {
    // The position has to be read before the old content is cleared.
    const double kept = keep_scroll ? body_->scroll_v() : 0.0;
    // Any rebuild ends a capture. The button map and the hint pointer refer to children of
    // content_, so they are dropped before clear() removes those children; otherwise _capture
    // could write to controls that are gone.
    capturing_.clear();
    key_buttons_.clear();
    capture_hint_ = nullptr;
    content_->clear();
    // The body is 820 - 104 - 96 = 620 high, so a 600 high tab fits without scrolling while the
    // 1380 of the graphics tab scrolls.
    content_->set_custom_minimum_size(QSizeF(996, active_tab == 2 ? 1380 : 600));
    _refresh_tab_looks();
    switch (active_tab) {
        case 0: _build_controls(content_); break;
        case 1: _build_sound(content_); break;
        case 2: _build_graphics(content_); break;
        default: _build_development(content_); break;
    }
    body_->set_scroll_v(kept);
    // The new content is laid out in the coming frame; the position is set once it has been.
    FrameClock::defer(this, [this, kept] { body_->set_scroll_v(kept); });
    // A fade still running from a quick tab change is stopped first, so that two tweens do not
    // drive the same modulate. fade_ is a QPointer and reads as null once its tween has been
    // deleted.
    if (fade_) fade_->kill();
    content_->set_modulate(QColor(255, 255, 255, 0));
    fade_ = FrameClock::create_tween(content_);
    fade_->property(content_, "modulate", QColor(255, 255, 255, 255), FADE_SECONDS, QEasingCurve::InOutSine);
}

void SettingsScreen::set_in_match(bool in_match) {
    in_match_ = in_match;
    leave_->setVisible(in_match);
    // Each call disarms the confirmation and restores the caption, even when the match state has
    // not changed.
    leave_armed_ = false;
    leave_->set_text("Выйти из матча");
}

// Leaving takes two presses: the first arms the button and changes its caption, the second emits
// the request.
void SettingsScreen::_leave_pressed() {
    if (!leave_armed_) {
        leave_armed_ = true;
        leave_->set_text("Подтвердить выход");
        return;
    }
    leave_armed_ = false;
    emit leave_match_requested();
}

int SettingsScreen::search_tab(const QString& query, bool* top) {
    // Cleared up front, so the caller's flag is defined on each return path, the empty query
    // included.
    if (top) *top = false;
    const QString text = query.trimmed().toLower();
    // An empty text counts as contained in any string, so without this return it would match the
    // first keyword and open tab 0.
    if (text.isEmpty()) return -1;
    for (const QString& word : performance_words()) {
        // This test goes one way: the query must hold the whole word. "FPS" gives tab 2 with top
        // set, while "fp" falls through to the table and finds nothing.
        if (text.contains(word)) {
            if (top) *top = true;
            return 2;
        }
    }
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        for (const QString& keyword : keywords()[tab]) {
            // Testing both ways lets a half-typed word match: "зв" lies inside "звук" and gives
            // tab 1. Very short texts go to the earliest hit, so "а" lands on "клав" and tab 0.
            if (text.contains(keyword) || keyword.contains(text)) return tab;
        }
    }
    return -1;
}

void SettingsScreen::_find_setting(const QString& query) {
    bool top = false;
    const int tab = search_tab(query, &top);
    // A text that leads nowhere leaves the shown tab and its scroll position alone.
    if (tab < 0) return;
    select_tab(tab);
    if (top) {
        // select_tab returns early when the tab is already shown and leaves it scrolled, so the
        // move to the top is made here. It is repeated after layout for the case where the tab was
        // just built.
        body_->set_scroll_v(0.0);
        FrameClock::defer(this, [this] { body_->set_scroll_v(0.0); });
    }
}

void SettingsScreen::_capture(const std::string& action) {
    // Moving to another action in mid-capture puts the key name back on the row left behind, which
    // would otherwise keep its ellipsis.
    if (!capturing_.empty() && capturing_ != action) {
        const auto previous = key_buttons_.find(capturing_);
        if (previous != key_buttons_.end())
            previous->second->set_text(KeyNames::name(GameSettings::keybind(capturing_)));
    }
    capturing_ = action;
    // The map holds the buttons of the list, so a capture started from a quick-buy button marks
    // the matching list row.
    const auto row = key_buttons_.find(action);
    if (row != key_buttons_.end()) row->second->set_text("…");
    // The hint exists while the key bindings tab is built; _build_tab sets the pointer to null for
    // the others.
    if (capture_hint_) capture_hint_->set_text(QString("Нажми новую клавишу для «%1».").arg(key_label(action)));
}

bool SettingsScreen::_handle_key(const QKeyEvent& event) {
    // Auto-repeat is ignored so that a held key neither binds nor closes. The visibility test
    // matters because the handler stays registered while the screen is hidden, possibly with a
    // capture pending.
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat() || !is_visible_in_tree()) return false;
    if (capturing_.empty()) {
        if (event.key() != Qt::Key_Escape) return false;
        emit closed();
        return true;
    }
    // Tested before the key is decoded, so Escape cancels a capture and cannot be bound. The
    // rebuild clears capturing_ and restores the captions, keeping the scroll position.
    if (event.key() == Qt::Key_Escape) {
        _build_tab(true);
        return true;
    }
    const int key = KeyNames::code_of(event);
    // A modifier pressed alone names no key: the capture waits for the next one.
    if (key != 0) _bind(key);
    // During a capture each fresh press counts as used, a lone modifier included, so it is not
    // passed on as unhandled.
    return true;
}

// Expects a capture under way, as capturing_ names the action. A key already in use is swapped:
// with buy1 on Q and buy2 on W, pressing W for buy1 gives buy2 the Q and buy1 the W.
void SettingsScreen::_bind(int key) {
    const std::string action = capturing_;
    // Read before anything is written, because the other action inherits this key.
    const int previous = GameSettings::keybind(action);
    for (std::string_view other : GameSettings::BIND_ACTIONS) {
        if (other != action && GameSettings::keybind(other) == key) GameSettings::set_bind(other, previous);
    }
    GameSettings::set_bind(action, key);
    GameSettings::save_settings();
    // Ends the capture and redraws the captions, including that of an action that was swapped.
    _build_tab(true);
}

void SettingsScreen::_reset_binds() {
    GameSettings::reset_binds();
    GameSettings::save_settings();
    _build_tab(true);
}

// The function is stored here and called when the screen goes from hidden to visible.
void SettingsScreen::set_backdrop_source(std::function<QImage()> source) {
    backdrop_source_ = std::move(source);
}

QImage SettingsScreen::backdrop_image() const {
    return backdrop_picture_ && backdrop_picture_->isVisible() ? backdrop_picture_->image() : QImage();
}

QVariant SettingsScreen::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Read the frame as the screen appears: the last picture drawn is still the one behind it.
    if (change == ItemVisibleChange && value.toBool() && !isVisible()) _refresh_backdrop();
    return SettingsScreenSeam::itemChange(change, value);
}

void SettingsScreen::_refresh_backdrop() {
    const QImage frame = backdrop_source_ ? backdrop_source_() : QImage();
    // Without a source, or with a frame under 8 pixels either way, the picture is hidden, so an
    // older one does not linger behind the window.
    if (frame.isNull() || frame.width() < 8 || frame.height() < 8) {
        backdrop_picture_->setVisible(false);
        return;
    }
    // A soft blur for the price of two smooth scalings: down to a tenth, and back up.
    const QSize small(std::max(1, frame.width() / 10), std::max(1, frame.height() / 10));
    // A 1920 x 1080 frame goes down to 192 x 108 and back up. The small size is held to at least
    // 1, since an 8 pixel side divided by 10 would give 0 and an empty image.
    const QImage blurred = frame.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .scaled(frame.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    backdrop_picture_->set_image(blurred);
    backdrop_picture_->setVisible(true);
}
