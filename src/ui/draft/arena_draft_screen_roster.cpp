// The draft screen's arena roster: the seats of the match, who has picked, the readiness bar.

#include <QLinearGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "data/gladiator_db.h"
#include "ui/controls/box_container.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/draft/arena_draft_screen.h"
#include "ui/draft/draft_client_chrome.h"
#include "ui/kit/assets.h"
#include "ui/kit/menu_skin.h"

namespace {

// Inner width shared by the counter, the readiness bar, the list and the row contents. These start
// 16 units inside the panel.
constexpr double ROSTER_INNER = 278.0;
// Fixed height of a row's contents. Rows stretch with the panel, but the offsets used inside a row
// refer to this height, and _fit_roster centres the block.
constexpr double ROW_CONTENT = 40.0;
constexpr double ROW_GAP = 3.0;

QString q(const std::string& text) { return QString::fromStdString(text); }

// The fallback covers a missing key and a value that is not a string. An empty string that is
// present comes back empty, without the fallback.
QString string_field(const Dict& record, const char* key, const QString& fallback = {}) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? q(it->get<std::string>()) : fallback;
}

// Strictly typed: a missing key, a number or a string counts as false, so a 1 in the record does
// not mean true.
bool bool_field(const Dict& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

// Text too long for the rectangle is shortened with an ellipsis, so a long player name cannot run
// into the status mark. The parent takes the label as its child.
Label* row_label(Control* parent, const QString& text, const QFont& face, int px, const QColor& colour,
                 const QRectF& rect) {
    auto* label = new Label(text);
    TextStyle style = MenuSkin::text_style(face, px, colour);
    style.ellipsis = true;
    label->set_style(style);
    label->set_rect(rect);
    parent->add_child(label);
    return label;
}

}  // namespace

// Creates the fixed shell once and stores pointers to its parts. _rebuild_players later fills the
// list and the bar, and _fit_roster sets their final heights. The stage must exist before this
// runs.
void ArenaDraftScreen::_build_roster() {
    auto* panel = new Control;
    panel->setObjectName(QStringLiteral("RosterPanel"));
    // The panel takes mouse events itself, so they do not fall through to what lies behind it.
    panel->set_mouse_filter(MouseFilter::Stop);
    panel->set_painter([](QPainter& painter, const Control& self) {
        QLinearGradient fill(0, 0, 0, self.size().height());
        fill.setColorAt(0.0, QColor(0x0c, 0x16, 0x1d, 215));
        fill.setColorAt(1.0, QColor(0x07, 0x0d, 0x12, 200));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(RULE, 1));
        painter.setBrush(fill);
        // The half-unit inset centres the one-unit outline on whole units. Without it the border
        // would be blurred and cut at the panel's edge.
        painter.drawRoundedRect(self.local_rect().adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    });
    _stage->add_child(panel);
    _roster = panel;

    Label* title = row_label(panel, QStringLiteral("Состав арены"), MenuSkin::serif_bold(), 19, PAPER,
                             QRectF(16, 14, 200, 26));
    title->setObjectName(QStringLiteral("RosterTitle"));
    auto* count = new Label(QStringLiteral("0 / 0"));
    count->setObjectName(QStringLiteral("ReadyCount"));
    count->set_style(MenuSkin::text_style(MenuSkin::font_weight(700), 14, GOLD));
    count->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shares the title's line. Right alignment ends the counter at 16 + 278 = 294, level with the
    // end of the bar and the list.
    count->set_rect(QRectF(16, 14, ROSTER_INNER, 26));
    panel->add_child(count);
    _ready_count = count;

    auto* bar = new BoxContainer(Qt::Horizontal, 3);
    bar->setObjectName(QStringLiteral("ReadyBar"));
    bar->set_mouse_filter(MouseFilter::Ignore);
    bar->set_rect(QRectF(16, 52, ROSTER_INNER, 2));
    panel->add_child(bar);
    _ready_bar = bar;

    // The height of 200 holds until _fit_roster replaces it with one taken from the panel.
    auto* scroll = MenuSkin::scroll(panel, QRectF(16, 72, ROSTER_INNER, 200));
    scroll->setObjectName(QStringLiteral("RosterScroll"));
    scroll->set_scroll_enabled(false, true);
    _roster_scroll = scroll;
    auto* list = new BoxContainer(Qt::Vertical, ROW_GAP);
    list->setObjectName(QStringLiteral("RosterList"));
    list->set_mouse_filter(MouseFilter::Ignore);
    list->set_h_expand(true);
    scroll->add_child(list);
    _roster_list = list;
}

// Rebuilds all rows and bar segments from _players, mixing in the local pick. It needs the shell
// from _build_roster and returns when that is absent. No row survives a call, so pointers to rows
// must not be kept across it.
void ArenaDraftScreen::_rebuild_players() {
    if (!_roster || !_roster_list || !_ready_bar) return;
    MenuSkin::clear(_roster_list);
    MenuSkin::clear(_ready_bar);

    const int total = static_cast<int>(_players.size());
    int ready = 0;
    for (int k = 0; k < total; ++k) {
        // An entry that is not an object still gets a numbered row, with the fallback name. The
        // conditional yields a temporary, and binding it to a const reference keeps it alive for
        // this pass of the loop.
        const Dict& player = _players[k].is_object() ? _players[k] : Dict::object();
        // The test for an empty _human_id matters: a record without an id also reads as empty, and
        // the two would otherwise match and mark a stranger's row as the player's own.
        const bool human = string_field(player, "id") == _human_id && !_human_id.isEmpty();
        // The local lock counts at once, even while the player's record does not yet carry the
        // flag. The next line likewise takes the hero from _selected_id, so the row does not lag
        // behind the player's own pick.
        const bool chosen = bool_field(player, "hasSelectedGladiator") || (human && _is_locked());
        const QString hero = human && _is_locked() ? _selected_id : string_field(player, "gladiatorId");
        if (chosen) ++ready;

        auto* row = new Control;
        row->setObjectName(QStringLiteral("RosterRow%1").arg(k));
        row->set_mouse_filter(MouseFilter::Ignore);
        row->set_h_expand(true);
        row->set_meta(QStringLiteral("human"), human);
        // The flag is captured by value because the painter runs after the loop variable is gone.
        row->set_painter([human](QPainter& painter, const Control& self) {
            const QRectF r = self.local_rect();
            if (human) {
                QLinearGradient warm(0, 0, r.width(), 0);
                warm.setColorAt(0.0, QColor(0xb4, 0x9c, 0x6c, 60));
                warm.setColorAt(1.0, QColor(0xb4, 0x9c, 0x6c, 8));
                painter.fillRect(r, warm);
                painter.fillRect(QRectF(0, 0, 2, r.height()), GOLD);
            }
            painter.fillRect(QRectF(0, r.height() - 1, r.width(), 1), RULE);
        });

        auto* content = new Control;
        content->setObjectName(QStringLiteral("RowContent"));
        content->set_mouse_filter(MouseFilter::Ignore);
        content->set_size(QSizeF(ROSTER_INNER, ROW_CONTENT));
        row->add_child(content);

        row_label(content, QString::number(k + 1), MenuSkin::font_weight(700), 12, MUTED,
                  QRectF(8, 12, 18, 16));
        // Fetched once per rebuild and captured by the painter below, so repainting does not look
        // it up again.
        const QImage portrait = chosen ? Assets::portrait_square(hero.toStdString()) : QImage();
        auto* face = new Control;
        face->setObjectName(QStringLiteral("Portrait"));
        face->set_mouse_filter(MouseFilter::Ignore);
        face->set_rect(QRectF(28, 2, 36, 36));
        face->set_painter([chosen, portrait](QPainter& painter, const Control& self) {
            const QRectF r = self.local_rect();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setRenderHint(QPainter::Antialiasing);
            // A chosen hero without a portrait leaves the square blank. The question mark is kept
            // for players who have not chosen.
            if (chosen) {
                if (!portrait.isNull()) painter.drawImage(r, portrait);
                return;
            }
            painter.setPen(QPen(QColor(0x71, 0x81, 0x8c, 80), 1));
            painter.setBrush(QColor(0x10, 0x1a, 0x21, 160));
            painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
            painter.setPen(MUTED);
            painter.setFont(MenuSkin::at_px(MenuSkin::font_weight(700), 15));
            painter.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
        });
        content->add_child(face);

        const QString name = human ? QStringLiteral("Ты") : string_field(player, "name", QStringLiteral("Игрок"));
        // The room for the name is 278 - 74 - 30 = 174 units. The 30 at the right belong to the
        // status mark.
        const double name_left = 74, name_room = ROSTER_INNER - name_left - 30;
        Label* name_label = row_label(content, name, MenuSkin::font_weight(700), 14, PAPER,
                                      QRectF(name_left, 2, name_room, 18));
        name_label->setObjectName(QStringLiteral("PlayerName"));
        if (human) {
            constexpr double tag_width = 52;
            // The own name is measured so that the tag can follow it directly; the extra 2 units
            // keep rounding from shortening the name. A measured width of 20 puts the tag at 74 +
            // 20 + 8 = 102, and the cap of 174 - 52 - 6 = 116 limits how far it can be pushed.
            const double measured = QFontMetricsF(name_label->style().font()).horizontalAdvance(name) + 2;
            const double shown = std::min(measured, name_room - tag_width - 6);
            name_label->set_size(QSizeF(std::max(0.0, shown), 18));
            Label* tag = row_label(content, QStringLiteral("ЭТО ТЫ"), MenuSkin::font_weight(700, 0.8), 10,
                                   GOLD, QRectF(name_left + shown + 8, 5, tag_width, 14));
            tag->setObjectName(QStringLiteral("YouTag"));
        }
        QString detail;
        QColor detail_colour = MUTED;
        // Tested before the human case, so after locking in the own row shows the hero's name and
        // no longer the prompt to choose.
        if (chosen) {
            const Dict& record = GladiatorDB::get_gladiator(hero.toStdString());
            detail = string_field(record, "name");
        } else if (human) {
            detail = QStringLiteral("Выбираешь героя");
            detail_colour = GOLD;
        } else {
            detail = QStringLiteral("Выбирает героя…");
        }
        Label* detail_label = row_label(content, detail, MenuSkin::font_weight(500), 12, detail_colour,
                                        QRectF(name_left, 21, name_room, 16));
        detail_label->setObjectName(QStringLiteral("PlayerDetail"));
        auto* mark = new Label(chosen ? QStringLiteral("✓") : QStringLiteral("◌"));
        mark->setObjectName(QStringLiteral("StatusMark"));
        mark->set_style(MenuSkin::text_style(MenuSkin::font_weight(700), 16, chosen ? GREEN : GOLD));
        mark->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
        mark->set_rect(QRectF(ROSTER_INNER - 30, 10, 22, 20));
        content->add_child(mark);

        _roster_list->add_child(row);
    }

    // An empty match still draws one grey segment, since ready is 0 then. The counter uses the
    // true total and reads "0 / 0".
    const int segments = std::max(total, 1);
    for (int i = 0; i < segments; ++i) {
        // Green segments are gathered at the left: with 3 of 8 ready, segments 0 to 2 are green
        // whichever players those are. A segment's index does not point to a player's row.
        auto* segment = new ColorRect(i < ready ? GREEN : QColor(0x24, 0x30, 0x38));
        segment->setObjectName(QStringLiteral("ReadySegment%1").arg(i));
        segment->set_mouse_filter(MouseFilter::Ignore);
        segment->set_h_expand(true);
        _ready_bar->add_child(segment);
    }

    _ready_count->set_text(QStringLiteral("%1 / %2").arg(ready).arg(total));
    // The cast relies on _subtitle holding a Label; a null pointer skips the update.
    if (auto* subtitle = static_cast<Label*>(_subtitle.data()))
        subtitle->set_text(_ban_mode ? QStringLiteral("РЕЙТИНГОВЫЙ ДРАФТ")
                                     : QStringLiteral("НАЧАЛО МАТЧА · %1 ГЛАДИАТОРОВ").arg(total));
    if (chrome_) {
        // Ban mode outranks the lock state in the title, whereas the copy below depends on the
        // lock alone and is emptied when the player has not locked in.
        chrome_->footer_title->set_text(_ban_mode       ? QStringLiteral("Бан героев")
                                        : _is_locked() ? QStringLiteral("Арена ждёт остальных")
                                                       : QStringLiteral("Ожидание твоего выбора"));
        chrome_->footer_copy->set_text(_is_locked()
                                           ? QStringLiteral("%1 из %2 гладиаторов готовы").arg(ready).arg(total)
                                           : QString());
    }
    // Rows get their height before the frame's layout places them: states can arrive every
    // frame, and a fit left to after the layout would leave every new row 0 tall on screen.
    _fit_roster();
    // The second fit repeats the work with the panel height and scale that hold by then.
    FrameClock::defer(this, [this] { _fit_roster(); });
}

// Shares the panel's height evenly among the rows. It can be repeated freely, because it computes
// sizes from the panel and the row count and not from earlier results.
void ArenaDraftScreen::_fit_roster() {
    if (!_roster || !_roster_scroll || !_roster_list || !_ready_bar) return;
    const double h = _roster->size().height();
    // Keeps the bar 2 physical pixels thick at any usual scale: at 0.5 it is 4 units high. The
    // lower limit of 0.01 prevents division by zero.
    const double bar = 2.0 / std::max(0.01, _ui_scale);
    _ready_bar->set_size(QSizeF(ROSTER_INNER, bar));
    for (Control* segment : _ready_bar->child_controls()) segment->set_custom_minimum_size(QSizeF(0, bar));
    // The 88 units are the 72 above the list plus 16 below it.
    const double scroll_height = std::max(ROW_MIN_HEIGHT, h - 88);
    _roster_scroll->set_size(QSizeF(ROSTER_INNER, scroll_height));
    const std::vector<Control*> rows = _roster_list->child_controls();
    const int n = static_cast<int>(rows.size());
    // A panel 520 high leaves 432 for the list; eight rows with seven gaps give (432 - 21) / 8 =
    // 51.375, floored to 51 if ROW_MIN_HEIGHT is not larger. When the minimum wins, the rows
    // outgrow the list and it scrolls. The max calls cover an empty list.
    const double r = std::floor(std::max(ROW_MIN_HEIGHT, (scroll_height - ROW_GAP * std::max(0, n - 1)) / std::max(1, n)));
    for (Control* row : rows) {
        row->set_custom_minimum_size(QSizeF(0, r));
        // For a row of 51 the 40 unit block sits 5.5 units down.
        if (Control* content = row->find(QStringLiteral("RowContent")))
            content->set_position(QPointF(0, (r - ROW_CONTENT) / 2));
    }
}
