#pragma once
// MenuStore: the menu's store page over the read-only catalogue assets/menu/data/store.json:
// the category sidebar, the showcase of category tiles, product grids with a title search, a
// product's detail panel and the wallet of the two currencies with its popover. Nothing can
// be bought; the one live action is claiming the free refresh coin through the profile. Built
// once by the menu client; the catalogue is read once, when the page is built.

#include <QColor>
#include <QPointer>
#include <QString>
#include <map>

#include "core/dict.h"
#include "ui/menu/menu_page.h"

class Label;
class LineEditField;
class MenuButton;

class MenuStore : public MenuPage {
    Q_OBJECT
  public:
    static constexpr double BASE_WIDTH = 1778.0;
    static constexpr double BASE_HEIGHT = 866.0;
    static constexpr double SIDEBAR_WIDTH = 260.0;
    static constexpr double CONTENT_X = 290.0;
    static constexpr double CONTENT_Y = 140.0;

    // The tinted double ring behind a showcase tile's symbol.
    class EmblemRing : public Control {
      public:
        explicit EmblemRing(QGraphicsItem* parent = nullptr);
        QColor tint;

      protected:
        void draw(QPainter& painter) override;
    };

    // Reads the catalogue from `path` (the game's own file when empty).
    explicit MenuStore(const QString& path = {}, QGraphicsItem* parent = nullptr);

    Dict catalog = Dict::object();

    void select_category(const QString& id);
    void close_wallet();
    // Toggles the popover of "crystals" or "refresh".
    void toggle_wallet(const QString& currency);
    void refresh_wallet();
    void set_query(const QString& text);

    // The catalogue file as the page reads it: an object, or an empty object for a missing,
    // unreadable or non-object file.
    static Dict read_catalog(const QString& path);
    // "m:ss" of a wait, rounded up to whole seconds.
    static QString wait_text(double seconds);

    const QString& selected_category() const { return selected_; }
    const QString& open_currency() const { return open_currency_; }
    Control* popover() const { return popover_; }
    Control* detail() const { return detail_; }
    Control* content() const { return content_; }
    Label* heading() const { return heading_; }
    Label* kicker() const { return kicker_; }
    MenuButton* claim_button() const { return claim_; }

  private:
    void _build_wallet();
    void _render();
    void _showcase();
    void _products(const std::vector<const Dict*>& products);
    void _open_detail(const Dict& product);

    QString selected_;
    QString query_;
    std::map<QString, MenuButton*> rows_;
    std::map<QString, MenuButton*> wallet_buttons_;
    std::map<QString, Label*> wallet_values_;
    Label* heading_ = nullptr;
    Label* kicker_ = nullptr;
    LineEditField* search_ = nullptr;
    Control* content_ = nullptr;
    QPointer<Control> popover_;
    QString open_currency_;
    QPointer<MenuButton> claim_;
    QPointer<Control> detail_;
};
