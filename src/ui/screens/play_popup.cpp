// The play drawer's frame, accordion, details, launches and its slide in and out. The lobby
// settings and room overlays are built in play_popup_overlays.cpp.
#include "ui/screens/play_popup.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <array>

#include "app_core/game_audio.h"
#include "app_core/profile_store.h"
#include "core/paths.h"
#include "data/game_config.h"
#include "net/steam_party.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/tween.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/kit/menu_stage.h"
#include "ui/screens/play_popup_parts.h"

namespace {

// The menu stage in full bleed with its set-up run at once; the drawer builds under it.
class BleedStage : public MenuStage {
  public:
    explicit BleedStage(QGraphicsItem* parent) : MenuStage(parent) {
        // The flag is set before setup() so that the set-up already sees it. Running setup() in
        // the constructor lets PlayPopup::_build use stage() straight away.
        full_bleed = true;
        setup();
    }
};

// One accordion row. The key is what category_ holds and what _select and launch_text compare;
// name is just the object name, and launch is the text the shared launch button takes while the
// row is open.
struct Category {
    const char* key;
    const char* title;
    const char* name;
    // Height reserved under the open row. _place_accordion takes 4 off it and the area clips, so
    // the content must end within details - 4. The bots page uses it fully: its last line ends at
    // 230 + 20 = 250 = 254 - 4.
    double details;
    const char* launch;
};
// The array order is the order of the rows from top to bottom, and open_row_ and rows_ use the
// same index.
constexpr std::array<Category, 4> CATEGORIES{{
    {"Лобби", "ЛОББИ", "Mode_lobby", 200, "СОЗДАТЬ ЛОББИ"},
    {"Тренировка", "ИГРА ПРОТИВ БОТОВ", "Mode_bots", 254, "НАЧАТЬ ТРЕНИРОВКУ"},
    {"Рейтинг", "РЕЙТИНГОВАЯ ИГРА", "Mode_ranked", 252, "НАЙТИ ИГРУ"},
    {"Обычная", "ОБЫЧНАЯ ИГРА", "Mode_casual", 250, "НАЙТИ ИГРУ"},
}};

// An unknown or empty key gives -1, which the accordion takes as "no row open" and launch_text
// answers with its general text. Check for it before indexing CATEGORIES.
int category_index(const QString& key) {
    for (size_t i = 0; i < CATEGORIES.size(); ++i)
        if (key == QString::fromUtf8(CATEGORIES[i].key)) return int(i);
    return -1;
}

// Also the colour the art strip fades into, so the picture ends without a visible edge. Changing
// it changes both.
constexpr QColor PANEL_FILL{0x0a, 0x15, 0x1c};
constexpr double ART_H = 520.0;
// Distance from the drawer's lower edge to the accordion's. The server line and the launch button
// share that space: with height h the line spans h - 142 to h - 102 and the button h - 72 to h -
// 14.
constexpr double ACCORDION_BOTTOM = 150.0;
constexpr double LAUNCH_FROM_BOTTOM = 72.0;
constexpr int KEY_ORDER = 20;

}  // namespace

PlayPopup::PlayPopup(QGraphicsItem* parent) : PlayPopupSeam(parent) {
    setObjectName("mode");
    set_size(MenuSkin::BASE);
    set_full_rect();
    set_z_index(Z_ORDER);
    set_mouse_filter(MouseFilter::Stop);
    // Set before _build(), because building the accordion with the lobby row open already reads
    // the name.
    lobby_name = _default_lobby_name();
    _build();
    UnhandledKeys::add(this, KEY_ORDER, [this](const QKeyEvent& event) {
        // A hidden drawer returns false and leaves Escape to other handlers. A visible one uses
        // the key up even when request_close merely closes an overlay or finds the slide-out
        // already running.
        if (event.key() != Qt::Key_Escape || !isVisible()) return false;
        request_close();
        return true;
    });
}

QString PlayPopup::_default_lobby_name() const {
    return "Лобби " + QString::fromStdString(ProfileStore::display_name);
}

QString PlayPopup::launch_text(const QString& category) {
    const int index = category_index(category);
    return index < 0 ? QString("НАЙТИ ИГРУ") : QString::fromUtf8(CATEGORIES[index].launch);
}

Dict PlayPopup::bots_options(const QString& difficulty) {
    // Both difficulty entries carry the same id. Seven bots and the player make up the eight
    // places of a match.
    const std::string id = difficulty.toStdString();
    return Dict{{"mode", "training"}, {"training", true}, {"botCount", 7}, {"botDifficulty", id}, {"difficulty", id}};
}

Dict PlayPopup::_options() const {
    // The list stays empty unless all styles are switched on; the lobby page words that case as
    // eight random styles.
    Dict styles = Dict::array();
    if (all_styles)
        for (std::string_view id : GameConfig::STYLE_IDS) styles.push_back(std::string(id));
    const std::string id = difficulty.toStdString();
    return Dict{{"mode", "training"},
                {"training", true},
                {"format", format.toStdString()},
                {"turbo", format == "turbo"},
                {"botCount", fill_bots ? 7 : 0},
                {"difficulty", id},
                {"botDifficulty", id},
                {"startingGold", starting_gold},
                {"manualNext", manual_rounds},
                {"activeStyles", styles},
                {"freeReroll", free_reroll},
                {"infiniteGold", infinite_gold},
                {"lobbyName", lobby_name.toStdString()},
                {"fillBots", fill_bots}};
}

void PlayPopup::set_party(SteamParty* value) { party = value; }

void PlayPopup::refresh_party() {
    // Shows the room again only if it is already open, so a change in the party does not open it
    // by itself.
    if (room_) _show_room();
}

// --- frame -------------------------------------------------------------------------------------

void PlayPopup::_build() {
    stage_ = new BleedStage(this);
    stage_->setObjectName("PlayStage");
    Control* stage = stage_->stage();

    // Covers the whole stage, and a press on it counts as a wish to close. It is added before the
    // panel, so the panel lies above it.
    auto* shade = new play_popup::PressArea([this] { request_close(); });
    shade->setObjectName("PlayShade");
    shade->set_painter([](QPainter& painter, const Control& control) {
        painter.fillRect(control.local_rect(), QColor(2, 6, 9, 115));  // 45 % opaque
    });
    stage->add_child(shade);
    shade_ = shade;

    auto* panel = MenuSkin::panel(stage, QRectF(0, 0, PANEL_W, MenuSkin::BASE.height()), PANEL_FILL,
                                  QColor(0x2b, 0x3d, 0x47));
    panel->setObjectName("PlayPanel");
    // Stops presses on the panel's empty parts from reaching the shade behind, which would close
    // the drawer.
    panel->set_mouse_filter(MouseFilter::Stop);
    panel_ = panel;

    // The art strip: the arena picture, darkened, clear at the top and sinking into the panel.
    auto* art = new Control;
    art->setObjectName("PlayArt");
    art->set_mouse_filter(MouseFilter::Ignore);
    art->set_painter([](QPainter& painter, const Control& control) {
        const QRectF area = control.local_rect();
        const QImage image = play_popup::art_image();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!image.isNull()) {
            // The larger ratio makes the picture cover the strip, and the excess is cropped. For a
            // 400x520 area and a 1600x900 picture the ratios are 0.25 and 0.578; 0.578 wins, about
            // 692x900 of the picture is used, and its left edge is (1600 - 692) * 0.62, or about
            // 563.
            const double scale = std::max(area.width() / image.width(), area.height() / image.height());
            const QSizeF shown(area.width() / scale, area.height() / scale);
            // Crop toward the right third, where the arena's towers stand.
            const QRectF source((image.width() - shown.width()) * 0.62, (image.height() - shown.height()) * 0.3,
                                shown.width(), shown.height());
            painter.drawImage(area, image, source);
        } else {
            // Stands in when there is no picture, so the strip still has a base for the darkening
            // and the fade.
            QLinearGradient base(area.topLeft(), area.bottomRight());
            base.setColorAt(0.0, QColor(0x2a, 0x3c, 0x44));
            base.setColorAt(1.0, QColor(0x0c, 0x14, 0x19));
            painter.fillRect(area, base);
        }
        painter.fillRect(area, QColor(0, 0, 0, 102));  // about 60 % brightness
        QLinearGradient fade(area.topLeft(), area.bottomLeft());
        QColor clear = PANEL_FILL;
        // The fade runs from none of the panel colour to all of it. With a strip 520 high the
        // first 78 units stay clear, and the last row equals the panel.
        clear.setAlpha(0);
        fade.setColorAt(0.0, clear);
        fade.setColorAt(0.15, clear);
        fade.setColorAt(1.0, PANEL_FILL);
        painter.fillRect(area, fade);
    });
    panel->add_child(art);
    // The inset of 1 leaves the panel's edge uncovered at the left, the top and the right.
    art->set_rect(QRectF(1, 1, PANEL_W - 2, ART_H));

    // Header.
    MenuSkin::label(panel, "ВЫБОР РЕЖИМА", QRectF(34, 44, 300, 20), 14, MenuSkin::GOLD)->setObjectName("PlayKicker");
    MenuSkin::label(panel, "ИГРАТЬ", QRectF(32, 66, 340, 60), 48, MenuSkin::TEXT, true)->setObjectName("PlayTitle");
    MenuSkin::line(panel, QRectF(34, 132, 56, 2), MenuSkin::GOLD);
    MenuButton* close = MenuSkin::button(panel, "×", QRectF(PANEL_W - 68, 32, 44, 44), [this] { request_close(); },
                                         false, true);
    close->setObjectName("PlayClose");
    TextStyle cross = close->text_style();
    cross.pixel_size = 30;
    close->set_text_style(cross);

    accordion_ = new Control;
    accordion_->setObjectName("PlayAccordion");
    accordion_->set_mouse_filter(MouseFilter::Pass);
    panel->add_child(accordion_);

    // Server line and its small panel.
    server_ = MenuSkin::button(panel, "● Россия · сервер игры  ⌄", QRectF(16, 0, ACCORDION_W, 40),
                               [this] { server_panel_->setVisible(!server_panel_->isVisible()); }, false, true);
    server_->setObjectName("ServerSelect");
    {
        TextStyle style = server_->text_style();
        style.pixel_size = 15;
        style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        server_->set_text_style(style);
        server_->set_text_colour(Button::State::Normal, MenuSkin::MUTED);
    }
    server_panel_ = MenuSkin::panel(panel, QRectF(16, 0, ACCORDION_W, 92), QColor(0x0f, 0x1f, 0x29));
    server_panel_->setObjectName("ServerPanel");
    // The opened panel reaches from h - 238 to h - 146 and so overlaps the lower end of the
    // accordion; the z index draws it on top.
    server_panel_->set_z_index(5);
    MenuSkin::label(server_panel_, "БЛИЖАЙШИЙ СЕРВЕР", QRectF(16, 12, 300, 18), 12, MenuSkin::GOLD);
    MenuSkin::label(server_panel_, "Россия", QRectF(16, 34, 300, 24), 18);
    MenuSkin::label(server_panel_, QString::fromUtf8(GameConfig::MATCH_SERVER.data(), int(GameConfig::MATCH_SERVER.size())),
                    QRectF(16, 60, 380, 20), 14, MenuSkin::MUTED)
        ->setObjectName("ServerAddress");
    server_panel_->setVisible(false);

    launch_ = MenuSkin::button(panel, "", QRectF(16, 0, ACCORDION_W, 58), [this] { _launch_pressed(); });
    launch_->setObjectName("LaunchMatch");
    play_popup::paint_launch(launch_);

    // From here on _select may rebuild the accordion and itemChange may start the slide. Set
    // earlier, it would let them reach controls that do not exist yet.
    built_ = true;
    _build_accordion(false);
    connect(stage_, &MenuStage::stage_fitted, this, [this](QSizeF size) { _layout_full_bleed(size); });
    // The connection reports later fits only, so the first layout is done by hand. It also
    // corrects the accordion, which was placed above while logical_ was not yet set.
    _layout_full_bleed(stage->size());
}

void PlayPopup::_layout_full_bleed(QSizeF logical_size) {
    // Kept because _place_accordion, _open and request_close work from the last fitted size
    // between layouts.
    logical_ = logical_size;
    const double w = logical_size.width();
    const double h = logical_size.height();
    shade_->set_rect(QRectF(0, 0, w, h));
    // A slide under way moves the panel itself; only its height and resting place change here.
    const bool sliding = slide_ && slide_->is_running();
    panel_->set_size(QSizeF(PANEL_W, h));
    // Rest is either fully open, at w - PANEL_W, or just past the right edge, at w, once closing
    // has begun.
    if (!sliding) panel_->set_position(QPointF(closing_ ? w : w - PANEL_W, 0));
    launch_->set_position(QPointF(16, h - LAUNCH_FROM_BOTTOM));
    server_->set_position(QPointF(16, h - ACCORDION_BOTTOM + 8));
    server_panel_->set_position(QPointF(16, h - ACCORDION_BOTTOM - 92 + 4));
    // While the details are still unfolding, -1 keeps the share reached so far; a plain 1 would
    // make them jump open on a resize.
    _place_accordion(details_tween_ && details_tween_->is_running() ? -1.0 : 1.0);
    for (Control* overlay : {settings_, room_}) {
        // Either overlay may be closed and then null. An open one covers the stage, with its inner
        // panel centred.
        if (!overlay) continue;
        overlay->set_rect(QRectF(0, 0, w, h));
        Control* inner = overlay == settings_ ? settings_panel_ : room_panel_;
        inner->set_position(QPointF((w - inner->size().width()) / 2.0, (h - inner->size().height()) / 2.0));
    }
}

// --- accordion ---------------------------------------------------------------------------------

void PlayPopup::_select(const QString& category) {
    // "Боты" is accepted as a second name for the training row, so category_ holds a key that
    // CATEGORIES knows.
    const QString key = category == "Боты" ? QString("Тренировка") : category;
    // Choosing a format or difficulty selects the same category again: the page is rebuilt to move
    // the chosen mark, but it does not unfold anew.
    const bool changed = key != category_;
    category_ = key;
    // Before the controls exist the choice is only recorded, and the first build picks it up.
    if (built_) _build_accordion(changed);
}

void PlayPopup::_build_accordion(bool animate) {
    // The tween must stop first: its steps move the rows and fade details_, which the next lines
    // discard. rows_ and details_ are then emptied so that no pointer to an old control is left.
    if (details_tween_) details_tween_->kill();
    MenuSkin::clear(accordion_);
    rows_.clear();
    details_ = nullptr;
    open_row_ = category_index(category_);
    details_height_ = open_row_ < 0 ? 0.0 : CATEGORIES[open_row_].details;

    for (size_t i = 0; i < CATEGORIES.size(); ++i) {
        const Category& row = CATEGORIES[i];
        const bool open = int(i) == open_row_;
        const QString key = QString::fromUtf8(row.key);
        // A press on the open row does nothing, so a row can be swapped for another but not folded
        // away. The captured flag stays right because a new selection builds new buttons.
        MenuButton* button = MenuSkin::button(accordion_, "", QRectF(0, 0, ACCORDION_W, ROW_H), [this, key, open] {
            if (!open) _select(key);
        }, false, true);
        button->setObjectName(row.name);
        play_popup::paint_row(button, open);
        Label* title = MenuSkin::label(button, row.title, QRectF(24, 0, ACCORDION_W - 70, ROW_H), 17,
                                       open ? QColor(0xf1, 0xf4, 0xf2) : MenuSkin::MUTED);
        title->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
        Label* chevron = MenuSkin::label(button, open ? "⌃" : "⌄", QRectF(ACCORDION_W - 44, 0, 28, ROW_H), 18,
                                         open ? MenuSkin::GOLD : MenuSkin::MUTED);
        chevron->set_alignment(Qt::AlignCenter);
        if (open) MenuSkin::line(button, QRectF(0, 0, 4, ROW_H), MenuSkin::GOLD);
        rows_.push_back(button);
    }
    if (open_row_ >= 0) {
        details_ = new Control;
        details_->setObjectName("PlayDetails");
        details_->set_mouse_filter(MouseFilter::Pass);
        // While the area is still growing, its content has full height already; clipping keeps it
        // from spilling over the rows below.
        details_->set_clip_contents(true);
        accordion_->add_child(details_);
        details_->set_size(QSizeF(ACCORDION_W, details_height_));
        _build_details(details_, category_);
    }
    launch_->set_text(launch_text(category_));

    if (animate && details_) {
        // The start state is set before the tween's first step, so the page does not flash up
        // fully open for a frame.
        _place_accordion(0.0);
        details_->set_modulate(QColor(255, 255, 255, 0));
        details_tween_ = FrameClock::create_tween(this);
        details_tween_->method([this](const QVariant& share) { _place_accordion(share.toDouble()); }, 0.0, 1.0,
                               DETAILS_SECONDS, QEasingCurve::OutCubic);
        // Makes the fade run alongside the unfolding instead of after it.
        details_tween_->parallel();
        details_tween_->property(details_, "modulate", QColor(255, 255, 255, 255), DETAILS_FADE_SECONDS,
                                 QEasingCurve::OutCubic);
    } else {
        _place_accordion(1.0);
    }
}

// Lays out the rows for a share from 0, folded, to 1, open. The outer rectangle already has its
// full height at share 0, so rows down to the open one stay still. For the bots page at 0.5, shown
// is 127: the rows below stand 127 lower than when folded, and the details are 123 high.
void PlayPopup::_place_accordion(double share) {
    // A negative share means "as it is now" and is used when only the stage size has changed.
    if (share < 0.0) share = details_share_;
    details_share_ = share;
    const double total = CATEGORIES.size() * ROW_H + (CATEGORIES.size() - 1) * ROW_GAP + details_height_;
    accordion_->set_rect(QRectF(16, logical_.height() - ACCORDION_BOTTOM - total, ACCORDION_W, total));
    const double shown = details_height_ * share;
    double y = 0.0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Rows below the open one start a whole details height higher and slide down.
        const bool below = open_row_ >= 0 && int(i) > open_row_;
        rows_[i]->set_position(QPointF(0, y + (below ? shown : 0.0)));
        y += ROW_H + ROW_GAP;
        // y has already moved on to the next row, so y - ROW_GAP is the open row's lower edge, and
        // the details begin 4 below it. At share 0 the height would be -4, hence the floor of 0.
        if (int(i) == open_row_ && details_) {
            details_->set_rect(QRectF(0, y - ROW_GAP + 4, ACCORDION_W, std::max(0.0, shown - 4)));
        }
    }
}

void PlayPopup::_build_details(Control* into, const QString& category) {
    // A category outside these four leaves the area empty.
    if (category == "Обычная") _build_casual(into);
    else if (category == "Рейтинг") _build_ranked(into);
    else if (category == "Тренировка") _build_bots(into);
    else if (category == "Лобби") _build_lobby(into);
}

void PlayPopup::_build_casual(Control* into) {
    struct Tile {
        const char* format;
        const char* title;
        const char* line;
        const char* glyph;
        QColor tint;
    };
    const std::array<Tile, 2> tiles{{
        {"casual", "ОБЫЧНАЯ", "Классический темп арены", "swords", QColor(0x8a, 0x4b, 0x1e, 120)},
        {"turbo", "TURBO", "Подготовка и магазин вдвое быстрее", "bolt", QColor(0x1e, 0x5a, 0x8a, 120)},
    }};
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        const QString id = tile.format;
        const bool chosen = format == id;
        MenuButton* button = MenuSkin::button(into, "", QRectF(0, 8 + i * 100, ACCORDION_W, 92), [this, id] {
            // format is one setting for the whole drawer: the lobby summary and _options read it
            // too, so a choice made here shows up there.
            format = id;
            _select("Обычная");
        }, false, true);
        button->setObjectName(QString("Format_%1").arg(id));
        play_popup::paint_tile(button, tile.tint, chosen);
        play_popup::radio(button, QRectF(18, 36, 20, 20), chosen);
        MenuSkin::label(button, tile.title, QRectF(54, 22, 260, 28), 22, chosen ? MenuSkin::GOLD : MenuSkin::TEXT);
        MenuSkin::label(button, tile.line, QRectF(54, 52, 300, 20), 14, MenuSkin::MUTED);
        MenuSkin::glyph(button, tile.glyph, QRectF(ACCORDION_W - 62, 26, 40, 40), chosen ? MenuSkin::GOLD : MenuSkin::MUTED);
    }
    MenuSkin::label(into, "Играй за победу. Рейтинг не меняется.", QRectF(4, 214, ACCORDION_W - 8, 22), 14,
                    MenuSkin::MUTED);
}

void PlayPopup::_build_ranked(Control* into) {
    const QString tier = QString::fromStdString(ProfileStore::rank_tier());
    auto* emblem = new ImageRect(MenuSkin::rank_emblem(tier));
    // The emblem is fitted into the 96x96 square whatever the picture's own size, without
    // distortion.
    emblem->set_ignore_image_size(true);
    emblem->set_stretch(ImageRect::Stretch::KeepAspect);
    emblem->set_mouse_filter(MouseFilter::Ignore);
    into->add_child(emblem);
    emblem->set_rect(QRectF(12, 16, 96, 96));
    MenuSkin::label(into, "ТВОЯ ЛИГА", QRectF(128, 22, 260, 18), 13, MenuSkin::MUTED);
    MenuSkin::label(into, tier, QRectF(126, 42, 280, 42), 34, MenuSkin::GOLD, true)->setObjectName("RankTier");
    MenuSkin::label(into, QString("%1 рейтинга").arg(ProfileStore::rating), QRectF(128, 88, 260, 20), 15)
        ->setObjectName("RankRating");
    MenuSkin::rank_progress(into, QPointF(12, 130), ACCORDION_W - 24);
    MenuSkin::paragraph(into, "Первые четыре места повышают рейтинг. Пятое–восьмое снижают его.",
                        QRectF(12, 190, ACCORDION_W - 24, 44));
}

void PlayPopup::_build_bots(Control* into) {
    struct Choice {
        const char* id;
        const char* caption;
        const char* hint;
    };
    // The gold amounts are wording only. A launch passes just the id, so the texts must be kept in
    // step with the rules by hand.
    constexpr std::array<Choice, 3> choices{{
        {"easy", "Лёгкие", "Без дополнительного золота"},
        {"normal", "Обычные", "Боты получают +150 золота"},
        {"hard", "Сложные", "Боты получают +400 золота"},
    }};
    MenuSkin::label(into, "СЛОЖНОСТЬ БОТОВ", QRectF(4, 12, 300, 18), 13, MenuSkin::GOLD);
    for (size_t i = 0; i < choices.size(); ++i) {
        const Choice& choice = choices[i];
        const QString id = choice.id;
        const bool chosen = difficulty == id;
        // Tiles start at 40, 102 and 164 and are 56 high, so the last ends at 220, just above the
        // closing line at 230. A fourth choice would need a larger details height in CATEGORIES.
        MenuButton* button = MenuSkin::button(into, "", QRectF(0, 40 + i * 62, ACCORDION_W, 56), [this, id] {
            difficulty = id;
            _select("Тренировка");
        }, false, true);
        button->setObjectName(QString("Difficulty_%1").arg(id));
        play_popup::paint_tile(button, QColor(0, 0, 0, 0), chosen);
        play_popup::radio(button, QRectF(18, 18, 20, 20), chosen);
        MenuSkin::label(button, choice.caption, QRectF(54, 8, 200, 22), 17, chosen ? MenuSkin::GOLD : MenuSkin::TEXT);
        MenuSkin::label(button, choice.hint, QRectF(54, 31, 320, 18), 13, MenuSkin::MUTED);
    }
    MenuSkin::label(into, "Без очереди и без изменения рейтинга.", QRectF(4, 230, ACCORDION_W - 8, 20), 14,
                    MenuSkin::MUTED);
}

void PlayPopup::_build_lobby(Control* into) {
    // These lines are text fixed at build time; a changed setting appears once the accordion is
    // built again.
    Label* name = MenuSkin::label(into, lobby_name, QRectF(4, 16, ACCORDION_W - 8, 30), 22, MenuSkin::TEXT, true);
    UiKit::elide(name);
    name->setObjectName("LobbyName");
    MenuSkin::label(into, QString("%1 · 8 мест · %2 золота").arg(format == "turbo" ? "Turbo" : "Обычная").arg(starting_gold),
                    QRectF(4, 56, ACCORDION_W - 8, 20), 15, MenuSkin::MUTED)
        ->setObjectName("LobbySummary");
    MenuSkin::label(into, QString("%1 · %2").arg(all_styles ? "13 стилей" : "8 случайных стилей",
                                                 fill_bots ? "С ботами" : "Без ботов"),
                    QRectF(4, 82, ACCORDION_W - 8, 20), 15, MenuSkin::MUTED)
        ->setObjectName("LobbyRules");
    MenuButton* settings = MenuSkin::button(into, "Настройки лобби   ↗", QRectF(0, 126, ACCORDION_W, 48),
                                            [this] { _open_lobby_settings(); });
    settings->setObjectName("LobbySettings");
}

// --- launches ----------------------------------------------------------------------------------

void PlayPopup::_launch_pressed() {
    // Ranked and casual leave as a mode name, with turbo as a mode of its own. Training sends
    // bots_options, so lobby settings such as the starting gold do not affect it. The lobby starts
    // no match here but opens the room; an unknown category does nothing.
    if (category_ == "Рейтинг") {
        emit mode_chosen("ranked");
    } else if (category_ == "Обычная") {
        emit mode_chosen(format == "turbo" ? "turbo" : "casual");
    } else if (category_ == "Тренировка") {
        emit local_match_requested(bots_options(difficulty));
    } else if (category_ == "Лобби") {
        // The party is optional: without one the room is still shown, just not configured.
        if (party) party->configure_room(lobby_name.toStdString(), access == 0);
        _show_room();
    }
}

// --- opening and closing -----------------------------------------------------------------------

QVariant PlayPopup::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Waits for built_, since a visibility change during construction would find no panel to
    // slide. Hiding drops the overlays, so the drawer does not come back with an old one open.
    if (change == ItemVisibleHasChanged && built_) {
        if (value.toBool()) _open();
        else _drop_overlays();
    }
    return PlayPopupSeam::itemChange(change, value);
}

void PlayPopup::_open() {
    if (slide_) slide_->kill();
    // request_close leaves the flag set once the slide-out is done. Without this reset the
    // reopened drawer would ignore requests to close.
    closing_ = false;
    const double w = logical_.width();
    // Starts from outside the right edge even when a slide-out was cut short, so opening looks the
    // same each time.
    panel_->set_position(QPointF(w, 0));
    shade_->setOpacity(0.0);
    slide_ = FrameClock::create_tween(this);
    slide_->property(panel_, "pos", QPointF(w - PANEL_W, 0), OPEN_SECONDS, QEasingCurve::OutCubic);
    slide_->parallel();
    slide_->property(shade_, "opacity", 1.0, OPEN_SECONDS, QEasingCurve::OutCubic);
}

void PlayPopup::request_close() {
    // Closes one layer per call: settings, then the room, then the drawer itself. Escape, the
    // shade and the close button come through here, so they share that order.
    if (settings_) {
        _close_settings();
        return;
    }
    if (room_) {
        _close_room();
        return;
    }
    // Further requests during the slide-out are dropped, so the sound plays once and back_pressed
    // is emitted once.
    if (closing_) return;
    closing_ = true;
    GameAudio::play_play_close();
    // Stops a slide-in that may still be running. The new slide names only its target, so the
    // panel turns back from where it stands.
    if (slide_) slide_->kill();
    slide_ = FrameClock::create_tween(this);
    slide_->property(panel_, "pos", QPointF(logical_.width(), 0), CLOSE_SECONDS, QEasingCurve::InCubic);
    slide_->parallel();
    slide_->property(shade_, "opacity", 0.0, CLOSE_SECONDS, QEasingCurve::InCubic);
    // The signal waits for the end of the slide. The drawer does not hide itself here, so whoever
    // receives back_pressed has to do it.
    slide_->callback([this] { emit back_pressed(); });
}
