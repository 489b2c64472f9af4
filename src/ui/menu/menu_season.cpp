/*
 * Builds the season page: a banner with the player's medal, portrait and name, above a match
 * history table with a mode filter. The title bar is made once, while everything in the body is
 * cleared and rebuilt by refresh whenever the picture or the mode changes. The chosen mode and
 * picture are kept in the object, so they survive each rebuild.
 */
#include "ui/menu/menu_season.h"

#include <algorithm>

#include "ui/controls/combo_field.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_career.h"
#include "ui/kit/menu_skin.h"

namespace {
constexpr double BODY_TOP = 82.0;
const QStringList FILTER_KEYS{"all", "ranked", "casual"};
}  // namespace

MenuSeason::MenuSeason(QGraphicsItem* parent) : MenuPage(parent) {
    setObjectName("MenuSeason");
    // The size must be set before titlebar and refresh, which both compute their layout from it;
    // refresh also needs body_ to exist.
    set_size(QSizeF(1768, 830));
    titlebar("Сезон");
    body_ = new Control;
    body_->setObjectName("SeasonBody");
    body_->set_mouse_filter(MouseFilter::Pass);
    add_child(body_);
    refresh();
}

void MenuSeason::set_avatar(const QImage& texture) {
    avatar_ = texture;
    refresh();
}

void MenuSeason::set_mode(const QString& mode) {
    // An unknown mode becomes "all", so the filter and table get a known key from here.
    _mode = FILTER_KEYS.contains(mode) ? mode : QString("all");
    refresh();
}

void MenuSeason::refresh() {
    MenuSkin::clear(body_);
    // At 1768 by 830 the body is 748 high. The lower bound of 650 still leaves the table 650 - 270
    // = 380 units.
    const double w = std::max(size().width(), 1768.0), h = std::max(650.0, size().height() - BODY_TOP);
    body_->set_rect(QRectF(0, BODY_TOP, w, h));
    // Read anew at each refresh, so the name, medal and table are drawn from the same player data.
    const Dict player = MenuCareer::self_player();

    MenuSkin::gradient(body_, QRectF(0, 0, w, h), {QColor(8, 17, 23, 225), QColor(5, 11, 15, 200)});
    ImageRect* banner = MenuSkin::image(body_, "assets/ui/menu-citadel.png", QRectF(0, 0, w, 144), true);
    banner->set_self_modulate(QColor(89, 107, 122, 140));
    MenuSkin::gradient(body_, QRectF(0, 0, w, 144), {QColor(12, 26, 34, 200), QColor(5, 11, 15, 230)}, true);
    MenuSkin::line(body_, QRectF(0, 144, w, 1), QColor(0x3b, 0x50, 0x5b, 120));
    MenuSkin::label(body_, "СЕЗОН 1", QRectF(30, 30, 200, 14), 9, MenuSkin::GOLD);
    MenuSkin::label(body_, "Восхождение", QRectF(30, 48, 400, 48), 32, MenuSkin::TEXT, true)->setObjectName("SeasonTitle");

    MenuCareer::medal(body_, QRectF(470, 46, 44, 51), player);
    // With a picture set, the path is left empty and the image is put in directly afterwards.
    ImageRect* portrait = MenuSkin::image(body_, avatar_.isNull() ? "assets/avatars/player.jpg" : "", QRectF(540, 48, 48, 48), true);
    if (!avatar_.isNull()) portrait->set_image(avatar_);
    Label* name = MenuSkin::label(body_, QString::fromStdString(dict::get_string(player, "name")), QRectF(604, 50, 400, 24), 18);
    UiKit::elide(name);
    name->setObjectName("SeasonName");
    MenuSkin::label(body_, "Твоя история арены", QRectF(604, 76, 400, 18), 12, MenuSkin::MUTED);
    MenuButton* ranked = MenuSkin::button(body_, "На рейтинговую арену    →", QRectF(w - 330, 48, 300, 48),
                                          [this] { emit ranked_requested(); }, true);
    ranked->setObjectName("SeasonRankedAction");

    MenuSkin::label(body_, "История матчей", QRectF(30, 166, 400, 28), 20)->setObjectName("SeasonHistoryHeading");
    Control* filter = MenuCareer::filter(body_, QPointF(w - 30 - 163, 166), _mode, [this](const QString& mode) {
        _mode = mode;
        // Not inside the drop-down's own signal: the rebuild frees it.
        FrameClock::defer(this, [this] { refresh(); });
    });
    filter->setObjectName("SeasonFilter");
    // For a 748 high body the table spans y 211 to 689, clear of the note at 704.
    MenuCareer::table(body_, QRectF(30, 211, w - 60, h - 270), player, _mode);
    MenuSkin::label(body_, "Информация о лигах и текущем ранге — на медали игрока.", QRectF(30, h - 44, 700, 18), 12,
                    MenuSkin::MUTED);
}
