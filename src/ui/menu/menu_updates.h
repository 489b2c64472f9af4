#pragma once
// MenuUpdates: the menu's patch-notes page over the read-only assets/menu/data/updates.json:
// one tab per shown article (only the rating season's), and the open article as a long
// scrolling paper with its cover, a table of contents that stays in view and the typed
// sections (style changes, cards, a hero's abilities, heroes, ranks, text, a grant, a call to
// action). Entries lead into the library; calls to action to other views or the profile.
// Built once by the menu client; the file is read once, when the page is built.

#include <QPointer>
#include <QString>
#include <vector>

#include "core/dict.h"
#include "ui/menu/menu_page.h"

class MenuButton;
class ScrollContainer;

class MenuUpdates : public MenuPage {
    Q_OBJECT
  public:
    static constexpr double PAPER_WIDTH = 1850.0;
    static constexpr double SECTION_WIDTH = 1500.0;
    static constexpr double SECTION_X = 330.0;
    static constexpr double FIRST_SECTION = 202.0;
    static constexpr double COVER_HEIGHT = 172.0;

    // Reads the articles from `path` (the game's own file when empty).
    explicit MenuUpdates(const QString& path = {}, QGraphicsItem* parent = nullptr);

    std::vector<Dict> articles;
    int article_index = 0;
    ScrollContainer* _scroll = nullptr;

    void open_article(int index);
    // Scrolls the view so that section `index` stands 20 px below its top; nothing for a
    // section that does not exist.
    void scroll_to_section(int index);

    // The articles of a file as the page shows them: the "ascension" ones of a top-level array.
    static std::vector<Dict> read_articles(const QString& path);
    // Draws one section into `body` and returns its height.
    double _draw_section(Control* body, const Dict& section);

    Control* paper() const { return paper_; }
    Control* contents() const { return contents_; }
    const std::vector<MenuButton*>& tabs() const { return tabs_; }

  private:
    double _paragraph(Control* parent, const QString& text, double y);
    double _entry(Control* parent, double y, const QString& title, const QString& text,
                  const QString& icon, const QString& tab, const QString& id,
                  const QImage& fallback = {});
    void _follow_scroll();

    Control* paper_ = nullptr;
    QPointer<Control> contents_;
    std::vector<MenuButton*> tabs_;
    std::vector<double> section_tops_;
};
