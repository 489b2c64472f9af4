// The patch-notes page: the file, the tabs, the paper with its cover and contents.
#include "ui/menu/menu_updates.h"

#include <QFile>
#include <algorithm>

#include "core/paths.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_skin.h"

namespace {

constexpr double TAB_WIDTH = 460.0;
// Leaves 5 px between neighbouring tabs: 465 - 460.
constexpr double TAB_STEP = 465.0;
// The tabs end at 62 + 58 = 120, so the paper starts 9 px below them, and 129 + 761 fills the
// page's height of 890.
constexpr double SCROLL_TOP = 129.0;
constexpr double SECTION_GAP = 35.0;
// Nesting limit handed to the parser together with the file's text.
constexpr int MAX_FILE_DEPTH = 32;

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// A file that can't be opened, or whose top level is not an array, gives an empty list rather than
// an error. Matching articles keep their file order, which becomes the tab order.
std::vector<Dict> MenuUpdates::read_articles(const QString& path) {
    std::vector<Dict> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QByteArray bytes = file.readAll();
    const Dict parsed = dict::parse_untrusted(std::string_view(bytes.constData(), size_t(bytes.size())), MAX_FILE_DEPTH);
    if (!parsed.is_array()) return out;
    for (const Dict& article : parsed)
        if (dict::get_string(article, "id") == "ascension") out.push_back(article);
    return out;
}

// The order matters: the articles come before the tabs that show them, and the scroll view and
// paper must exist before open_article(0) uses them. With no articles the page keeps its title bar
// and an empty paper.
MenuUpdates::MenuUpdates(const QString& path, QGraphicsItem* parent) : MenuPage(parent) {
    setObjectName("MenuUpdates");
    set_size(QSizeF(1860, 890));
    titlebar("Обновления");
    articles = read_articles(path.isEmpty() ? QString::fromStdString(Paths::resource("assets/menu/data/updates.json").string()) : path);
    for (size_t i = 0; i < articles.size(); ++i) {
        // A copy for the press handler, which runs long after the loop variable is gone.
        const int index = int(i);
        MenuButton* tab = MenuSkin::button(this, "", QRectF(i * TAB_STEP, 62, TAB_WIDTH, 58), [this, index] { open_article(index); });
        tab->setObjectName(QString("UpdateTab_%1").arg(i));
        MenuSkin::label(tab, qs(dict::get_string(articles[i], "category")).toUpper(), QRectF(16, 10, TAB_WIDTH - 32, 14), 10, MenuSkin::MUTED);
        MenuSkin::label(tab, qs(dict::get_string(articles[i], "title")), QRectF(16, 26, TAB_WIDTH - 32, 24), 17);
        tabs_.push_back(tab);
    }
    _scroll = MenuSkin::scroll(this, QRectF(0, SCROLL_TOP, 1860, 761));
    _scroll->setObjectName("UpdatesScroll");
    paper_ = new Control;
    paper_->setObjectName("UpdatesPaper");
    paper_->set_mouse_filter(MouseFilter::Pass);
    _scroll->add_child(paper_);
    FrameClock::on_frame(this, [this](double) {
        if (is_visible_in_tree()) _follow_scroll();
    });
    open_article(0);
}

// Positions are in paper coordinates, so the contents list has to move down as the paper scrolls
// up. At scroll 100 it rests at 202, beside the first section; at scroll 500 it moves to 520,
// which is 20 px below the top of the view. contents_ is null until an article has been opened.
void MenuUpdates::_follow_scroll() {
    if (contents_) contents_->set_position(QPointF(contents_->position().x(), std::max(FIRST_SECTION, _scroll->scroll_v() + 20)));
}

// Uses the tops recorded by the last open_article(). A section at 437 scrolls the view to 417.
void MenuUpdates::scroll_to_section(int index) {
    if (index < 0 || index >= int(section_tops_.size())) return;
    _scroll->set_scroll_v(section_tops_[index] - 20);
}

void MenuUpdates::open_article(int index) {
    // Must come before the clamp: with no articles the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (articles.empty()) return;
    article_index = std::clamp(index, 0, int(articles.size()) - 1);
    // The old controls, section tops and scroll offset belong to the previous article and are
    // reset together, before the new one is laid out.
    MenuSkin::clear(paper_);
    section_tops_.clear();
    _scroll->set_scroll_v(0);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const bool on = int(i) == article_index;
        tabs_[i]->set_surface(Button::State::Normal, std::make_shared<const Surface>(
                                                        on ? MenuSkin::box(QColor(0x1d, 0x2c, 0x33), MenuSkin::GOLD)
                                                           : MenuSkin::box(QColor(0x0b, 0x15, 0x1b), Qt::transparent, 0)));
    }
    const Dict& article = articles[article_index];
    // Created first so that it lies behind the rest of the paper. The 400 height is provisional;
    // the real one is set at the end, once the sections have been measured.
    ImageRect* background = MenuSkin::gradient(paper_, QRectF(0, 0, PAPER_WIDTH, 400), {QColor(0x0a, 0x12, 0x17, 235), QColor(0x0a, 0x12, 0x17, 235)});
    background->setObjectName("UpdatesBackground");
    MenuSkin::line(paper_, QRectF(0, 0, PAPER_WIDTH, COVER_HEIGHT), QColor(0x04, 0x07, 0x09));
    MenuSkin::label(paper_, "VARNHOLT / " + qs(dict::get_string(article, "category")).toUpper(), QRectF(40, 30, 900, 16), 12, MenuSkin::GOLD)
        ->setObjectName("UpdatesKicker");
    Label* title = MenuSkin::label(paper_, qs(dict::get_string(article, "title")), QRectF(40, 52, 1300, 60), 46, MenuSkin::TEXT, true);
    title->setObjectName("UpdatesTitle");
    MenuSkin::label(paper_, qs(dict::get_string(article, "lead")), QRectF(40, 122, 1300, 20), 14, MenuSkin::MUTED)->setObjectName("UpdatesLead");
    std::vector<QString> decorations;
    // Takes the first three strings and skips entries of another type.
    for (const Dict& d : dict::get_array(article, "decorations"))
        if (d.is_string() && decorations.size() < 3) decorations.push_back(qs(d.get<std::string>()));
    const int n = int(decorations.size());
    for (int i = 0; i < n; ++i) {
        // Fills from the right, with the last picture at x 1770 whatever the count. Three pictures
        // stand at 1626, 1698 and 1770.
        ImageRect* picture = MenuSkin::image(paper_, decorations[i], QRectF(1770 - (n - 1 - i) * 72.0, 56, 59, 59));
        picture->setObjectName(QString("UpdatesDecoration_%1").arg(i));
    }

    const Dict& sections = dict::get_array(article, "sections");
    auto* contents = new Control;
    contents->setObjectName("UpdatesContents");
    contents->set_mouse_filter(MouseFilter::Pass);
    contents->set_z_index(5);
    paper_->add_child(contents);
    // 48 px per row plus 60 for the heading and margin. Three sections give 204, and the last row
    // ends at 28 + 96 + 40 = 164.
    contents->set_rect(QRectF(40, FIRST_SECTION, 270, 60 + 48.0 * sections.size()));
    contents_ = contents;
    MenuSkin::label(contents, "В ЭТОМ ОБНОВЛЕНИИ", QRectF(0, 0, 270, 14), 10, MenuSkin::GOLD);
    int number = 0;
    for (const Dict& section : sections) {
        // The button keeps the index, not a position: the sections are drawn further down, so
        // their tops are not known yet and are looked up on press.
        const int index = number++;
        MenuButton* b = MenuSkin::button(contents, QString("0%1   %2").arg(index + 1).arg(qs(dict::get_string(section, "title"))),
                                         QRectF(0, 28 + 48.0 * index, 270, 40), [this, index] { scroll_to_section(index); }, false, true);
        b->setObjectName(QString("UpdatesContents_%1").arg(index));
        TextStyle style = b->text_style();
        style.pixel_size = 14;
        style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        b->set_text_style(style);
        MenuSkin::button_insets(b, 0, 0);
    }

    // Stacks the sections from the top down. With a first section 200 high, its top is 202 and the
    // next one's 202 + 200 + 35 = 437.
    double y = FIRST_SECTION;
    int drawn = 0;
    for (const Dict& section : sections) {
        auto* body = new Control;
        body->setObjectName(QString("section_%1").arg(drawn++));
        body->set_mouse_filter(MouseFilter::Pass);
        paper_->add_child(body);
        body->set_position(QPointF(SECTION_X, y));
        // The height depends on the content, so the body gets its size only after it has been
        // drawn.
        const double height = _draw_section(body, section);
        body->set_size(QSizeF(SECTION_WIDTH, height));
        section_tops_.push_back(y);
        y += height + SECTION_GAP;
    }
    // Takes off the gap added after the last section and leaves a 60 px margin. One section 200
    // high ends the paper at 437 - 35 + 60 = 462; an article without sections ends it at 262.
    const double end = (sections.empty() ? FIRST_SECTION : y - SECTION_GAP) + 60;
    background->set_size(QSizeF(PAPER_WIDTH, end));
    paper_->set_custom_minimum_size(QSizeF(PAPER_WIDTH, end));
    paper_->set_size(QSizeF(PAPER_WIDTH, end));
}
