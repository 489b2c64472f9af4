#pragma once
// MenuLibrary: the menu's reference page, a browser of the roster heroes and of every ability
// card. Two tabs: heroes (portrait strip with a name search, the selected hero on a turning
// stand, its identity column with styles, abilities, talents, stats and the way to a practice
// match, and the equipment sheet) and cards (style rail, style and rarity filters, the passing
// cards grouped by main style in three columns, the selected card's sheet). Built once by the
// menu client, which reloads its list on every entry; it only reads the catalogues.

#include <QImage>
#include <QPointer>
#include <QString>
#include <map>
#include <vector>

#include "core/dict.h"
#include "ui/menu/menu_page.h"

class ComboField;
class ImageRect;
class Label;
class LineEditField;
class MenuButton;
class MenuHero;
class MenuPanel;
class ScrollContainer;
class WorldRenderer;

class MenuLibrary : public MenuPage {
    Q_OBJECT
  public:
    static constexpr double BASE_HEIGHT = 890.0;
    static constexpr double BASE_WIDTH = 1860.0;
    static constexpr double HIDE_DELAY = 0.18;
    static constexpr double TALENTS_WIDTH = 680.0;
    static constexpr double ABILITY_WIDTH = 420.0;

    // The renderer draws the turning hero; without one the stand stays empty.
    explicit MenuLibrary(WorldRenderer* renderer = nullptr, QGraphicsItem* parent = nullptr);

    QString tab = "heroes";
    QString selected = "crystal_maiden";

    void set_tab(const QString& value);
    void refresh_catalog();
    void select_entry(const QString& id);
    void fit_height(double extra_height);

    // Filters as the drop-downs, the rail and the card sheet set them.
    void set_search(const QString& text);
    void set_style_filter(const QString& style_id);
    void set_rarity_filter(const QString& rarity);

    // The style's emblem among the menu art.
    static QImage style_icon(const QString& style_id);
    // A whole number without decimals, anything else in its shortest decimal form.
    static QString number_text(double value);
    // The popup of an ability button: "talents", "passive", "ultimate" or "shard".
    void open_popup(const QString& kind);
    void hide_popup();
    void schedule_hide(bool from_popup);
    Control* popup() const { return popup_; }

    // For tests and the client: the count line, the tab captions and the groups per column.
    QString count_text() const;
    QString tab_caption(const QString& key) const;
    const std::vector<std::vector<QString>>& column_styles() const { return column_styles_; }
    MenuHero* stand() const { return stand_; }

  private:
    void _build();
    void _style_tabs();
    void _refresh_heroes();
    void _refresh_cards();
    void _highlight();
    void _redraw_detail();
    void _hero_detail();
    void _equipment_sheet(const Dict& hero);
    void _card_detail();
    void _fit_ability_popup(Control* popup, double estimate);
    QPointF _anchor() const;
    MenuButton* _ability_button(const QString& kind) const;

    bool built_ = false;
    double extra_ = 0.0;
    QString search_;
    QString style_filter_;
    QString rarity_filter_;
    QPointer<Control> popup_;
    QString popup_kind_;
    std::map<QString, MenuButton*> hero_buttons_;
    std::map<QString, MenuButton*> card_buttons_;
    std::map<QString, MenuButton*> tab_buttons_;
    std::map<QString, Control*> tab_underlines_;
    std::map<QString, MenuButton*> ability_buttons_;
    std::vector<std::vector<QString>> column_styles_;
    int hero_total_ = 0;
    int card_total_ = 0;

    LineEditField* search_field_ = nullptr;
    Label* count_ = nullptr;
    ComboField* style_option_ = nullptr;
    ComboField* rarity_option_ = nullptr;
    ScrollContainer* strip_ = nullptr;
    Control* strip_row_ = nullptr;
    WorldRenderer* renderer_ = nullptr;
    MenuHero* stand_ = nullptr;
    Label* gesture_ = nullptr;
    Control* identity_ = nullptr;
    Control* sheet_ = nullptr;
    Control* slot_detail_ = nullptr;
    Control* rail_ = nullptr;
    ScrollContainer* catalogue_ = nullptr;
    Control* columns_ = nullptr;
    Control* card_sheet_ = nullptr;
};
