#pragma once
// MenuPage: the base of the main menu's pages (library, season, store, news). A page asks the
// menu client for things through its four signals, which the client connects on every page,
// and may draw the common title bar. Pages are built once by the menu client, which owns,
// places and shows them.

#include <QString>

#include "ui/controls/control.h"

class MenuButton;

class MenuPage : public Control {
    Q_OBJECT
  public:
    static constexpr double MIN_TITLE_WIDTH = 1768.0;
    // A page's popup takes Esc before the menu client, whose Esc walks back home.
    static constexpr int POPUP_KEY_ORDER = 120;

    explicit MenuPage(QGraphicsItem* parent = nullptr);

    // The page itself lets the mouse through to its children; the title in capitals, a rule
    // 49 units down and the frameless return button "На арену ↗" at the bar's right end.
    void titlebar(const QString& title);

  signals:
    void view_requested(const QString& view);
    void profile_requested();
    void entry_requested(const QString& tab, const QString& id);
    void practice_requested(const QString& hero_id);
};
