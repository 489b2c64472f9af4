/*
 * Draws the player list of the match HUD as a fixed set of reusable rows, with brackets that join
 * the rows of players in a running duel. The rows are built once with empty values, and each
 * update cuts the state down to what the roster reads, stops if that equals the last input, and
 * otherwise refills the rows in layout order. Row parts are found by object name, and values such
 * as the player id, tone and hover flag travel as meta on the row, where the pointer handlers read
 * them. Brackets are computed from the slots' positions, so they are synced after an update and
 * again, deferred, whenever a slot moves. Building must come before updating, which does nothing
 * until the list exists.
 */
#include "ui/match_hud/vh_roster.h"

#include <QFocusEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <array>
#include <functional>
#include <map>

#include "app_core/game_audio.h"
#include "ui/controls/box_container.h"
#include "ui/controls/center_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/margin_container.h"
#include "ui/kit/hud_skin.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/vh_face_image.h"
#include "ui/match_hud/vh_lives_ring.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/match_hud/vh_roster_links.h"
#include "ui/match_hud/vh_roster_row.h"

namespace {

// Number of rows built; places beyond this count in the layout are not shown.
constexpr int SLOTS = 8;
// Serves both as the row's minimum height and, halved, as the bracket's anchor in sync_links, so
// the two stay aligned when it changes.
constexpr double ROW_H = 48.0;
constexpr double GROUP_GAP = 10.0;
const QColor MUTED_GREY{0x6b, 0x74, 0x84};
const QColor LOSS_RED{0xff, 0x77, 0x64};

// A roster row: the band plus pointer, focus and accept hooks.
class PlayerRow : public VhRosterRow {
public:
    std::function<void()> on_press;
    std::function<void()> on_focus;

protected:
    // Both hooks may be unset and are tested before use. The base handler runs for every button,
    // the press hook for the left one only.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        VhRosterRow::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && on_press) on_press();
    }
    void focusInEvent(QFocusEvent* event) override {
        VhRosterRow::focusInEvent(event);
        if (on_focus) on_focus();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Enter and Space repeat the focus action, not the press action, so the keyboard opens the
        // hover card and does not start spectating. These keys are accepted here and do not reach
        // the base handler.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
            event->key() == Qt::Key_Space) {
            event->accept();
            if (on_focus) on_focus();
            return;
        }
        VhRosterRow::keyPressEvent(event);
    }
};

Label* outlined(const QString& text, int size, const QColor& colour) {
    Label* label = UiKit::label(text, size, colour);
    TextStyle style = label->style();
    style.outline_width = 2;
    style.outline_color = QColor(0, 0, 0, 190);
    label->set_style(style);
    return label;
}

bool is_bot(const Dict& player) {
    const std::string id = dict::get_string(player, "id");
    // rfind with position 0 is a prefix test: "bot_3" matches, "robot_3" does not. Either sign is
    // enough, the kind or the id.
    return dict::get_string(player, "kind") == "Bot" || id.rfind("bot_", 0) == 0;
}

// The members of from named in keys, those present only: equal copies read equal through
// every dict getter.
template <size_t N>
Dict present_keys(const Dict& from, const std::array<const char*, N>& keys) {
    Dict out = Dict::object();
    for (const char* key : keys)
        if (const Dict* value = dict::find(from, key)) out[key] = *value;
    return out;
}

// Everything the rows, their order and the brackets read. A player record is cut to the
// fields the roster shows or sorts by (its cards and statistics change every frame and are
// not on a row); every entry stays, creeps included, since the brackets look ids up among all.
Dict roster_input(const Dict& state, const std::string& human, const QImage& self_face) {
    // These two lists decide when the roster redraws. A field that the rows, their order or the
    // brackets start to read must be added here, or a change in that field alone will be taken for
    // no change.
    static constexpr std::array<const char*, 6> STATE_KEYS{
        "phase", "pairings", "creepRound", "shopReadyByPlayerId", "fightStatusByPlayerId",
        "nextDamageByPlayerId"};
    static constexpr std::array<const char*, 12> PLAYER_KEYS{
        "id", "isCreep", "eliminated", "connected", "lives", "slot", "kind", "name", "level",
        "gladiatorId", "gold", "lastDamageTaken"};
    Dict players = Dict::array();
    if (const Dict* listed = dict::find(state, "players")) {
        if (listed->is_array()) {
            // Entries that are not objects are passed through unchanged, so the array keeps its
            // length and order and still compares correctly.
            for (const Dict& p : *listed) players.push_back(p.is_object() ? present_keys(p, PLAYER_KEYS) : p);
        } else {
            players = *listed;
        }
    }
    // The face is represented by its cache key, which avoids comparing pixels. The is_object flag
    // tells a missing state from an empty object, since both give the same cut-down record.
    return Dict::array({human, static_cast<long long>(self_face.cacheKey()), state.is_object(),
                        present_keys(state, STATE_KEYS), std::move(players)});
}

}  // namespace

// Call this once, since it appends to slots_ and creates the list and brackets anew each time.
void VhRoster::build(Control* layer) {
    auto* list = new BoxContainer(Qt::Vertical, 2);
    list->setObjectName("Roster");
    list->set_mouse_filter(Control::MouseFilter::Ignore);
    list->set_rect(QRectF(16, 105, 350, 520));
    layer->add_child(list);
    list_ = list;
    for (int i = 0; i < SLOTS; ++i) {
        // The wrapper carries the gap between groups as a bottom margin, so the row inside keeps
        // its own height.
        auto* slot = new MarginContainer(QMarginsF(0, 0, 0, 0));
        slot->setObjectName(QString("RosterSlot%1").arg(i));
        slot->set_mouse_filter(Control::MouseFilter::Ignore);
        slot->add_child(_make_row());
        list->add_child(slot);
        slots_.push_back(slot);
        // The brackets follow the rows: once the list has moved its slots, after the frame's
        // layout pass.
        QObject::connect(slot, &QGraphicsObject::yChanged, &hud_, [this] {
            // Moving several slots in one layout pass emits the signal for each of them; the flag
            // folds these into a single deferred sync. It is cleared before sync_links runs, so a
            // move during the sync can queue another one.
            if (links_queued_) return;
            links_queued_ = true;
            FrameClock::defer(&hud_, [this] {
                links_queued_ = false;
                sync_links();
            });
        });
    }
    brackets_ = new VhRosterLinks();
    brackets_->setObjectName("DuelBrackets");
    brackets_->set_mouse_filter(Control::MouseFilter::Ignore);
    brackets_->sword = VhMatchHud::_tex("ui/s_fight_01_png.png");
    // The same rectangle as the list, so a slot's y within the list can be used directly as a y
    // within the brackets.
    brackets_->set_rect(QRectF(16, 105, 350, 520));
    layer->add_child(brackets_);
}

// Builds one row with placeholder values. The object names given here are the keys by which update
// and sync_links find the parts, so renaming one means changing its lookup too. The player_id meta
// is not set yet and reads as an empty string until update assigns a player.
Control* VhRoster::_make_row() {
    auto* row = new PlayerRow();
    row->setObjectName("PlayerRow");
    row->set_custom_minimum_size(QSizeF(0, ROW_H));
    row->set_mouse_filter(Control::MouseFilter::Stop);
    row->set_cursor_shape(Qt::PointingHandCursor);
    row->setFlag(QGraphicsItem::ItemIsFocusable, true);
    row->set_meta("tone", "plain");
    row->set_meta("hovered", false);

    auto* medal = new ImageRect(VhMatchHud::_tex("ui/roster_level_badge.svg"));
    medal->setObjectName("Medal");
    medal->set_stretch(ImageRect::Stretch::KeepAspect);
    medal->set_ignore_image_size(true);
    medal->set_mouse_filter(Control::MouseFilter::Ignore);
    medal->set_rect(QRectF(2, 5, 38, 38));
    row->add_child(medal);
    Label* level = outlined("1", 14, VhMatchHud::GOLD300);
    level->setObjectName("Level");
    level->set_alignment(Qt::AlignCenter);
    level->set_rect(QRectF(2, 5, 38, 38));
    row->add_child(level);

    auto* avatar = new VhFaceImage();
    avatar->setObjectName("Avatar");
    avatar->set_rect(QRectF(50, 6, 36, 36));
    const VhMatchHud::FaceCrop crop = VhMatchHud::_slant_face(QSizeF(36, 36), 0, 0.12);
    avatar->set_crop(crop.cut_px, crop.focus_y);
    avatar->set_painter([](QPainter& p, const Control& c) {
        p.setPen(QPen(QColor(0xc9, 0xa8, 0x5a, 170), 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the centre of the 1 px pen on pixel centres, so the frame
        // stays inside the 36 px portrait instead of being cut at its edge.
        p.drawRect(c.local_rect().adjusted(0.5, 0.5, -0.5, -0.5));
    });
    row->add_child(avatar);

    auto* top = new BoxContainer(Qt::Horizontal, 6);
    top->set_mouse_filter(Control::MouseFilter::Ignore);
    top->set_rect(QRectF(94, 4, 160, 20));
    row->add_child(top);
    Label* nick = outlined("—", 14, VhMatchHud::WHITE);
    nick->setObjectName("Nick");
    HudSkin::ellipsis(nick);
    top->add_child(nick);
    Label* self_tag = UiKit::label("ЭТО ТЫ", 9, VhMatchHud::GOLD500);
    self_tag->setObjectName("SelfTag");
    self_tag->set_v_size_flags(Control::ShrinkCenter);
    self_tag->setVisible(false);
    top->add_child(self_tag);

    auto* second = new BoxContainer(Qt::Horizontal, 4);
    second->set_mouse_filter(Control::MouseFilter::Ignore);
    second->set_rect(QRectF(94, 26, 160, 18));
    row->add_child(second);
    second->add_child(UiKit::icon(VhMatchHud::_tex("icon/gold_icon_png.png"), 13));
    Label* gold = UiKit::label("0", 12, VhMatchHud::GOLD300);
    gold->setObjectName("Gold");
    second->add_child(gold);
    auto* gap = new Control();
    gap->set_mouse_filter(Control::MouseFilter::Ignore);
    gap->set_custom_minimum_size(QSizeF(8, 0));
    second->add_child(gap);
    second->add_child(UiKit::icon(VhMatchHud::_tex("ui/stat_sword_png.png"), 13));
    Label* dmg = UiKit::label("0", 12, VhMatchHud::INK300);
    dmg->setObjectName("Damage");
    second->add_child(dmg);

    auto* ring = new VhLivesRing(VhMatchHud::_tex("ui/health_circle_png.png"));
    ring->setObjectName("Ring");
    ring->set_rect(QRectF(260, 4, 40, 40));
    row->add_child(ring);
    Label* hp = outlined("0", 13, QColor(0xf4, 0xf7, 0xfb));
    hp->setObjectName("Hp");
    hp->set_alignment(Qt::AlignCenter);
    hp->set_rect(QRectF(260, 4, 40, 40));
    row->add_child(hp);

    auto* status = new CenterContainer();
    status->setObjectName("Status");
    status->set_mouse_filter(Control::MouseFilter::Ignore);
    status->set_rect(QRectF(312, 4, 36, 40));
    row->add_child(status);

    // Reads tone and hover from the row's meta at each call, so a tone changed by update after the
    // handlers were connected is still painted correctly.
    auto repaint = [row] { row->paint(row->meta("tone").toString(), row->meta("hovered").toBool()); };
    QObject::connect(row, &Control::mouse_entered, &hud_, [this, row, repaint] {
        hud_.advance_hover_generation();
        // The flag is stored before repaint is called because repaint reads it back; the exit
        // handler keeps the same order.
        row->set_meta("hovered", true);
        hud_._show_hover(row->meta("player_id").toString());
        repaint();
    });
    QObject::connect(row, &Control::mouse_exited, &hud_, [this, row, repaint] {
        row->set_meta("hovered", false);
        repaint();
        hud_._queue_hover_hide();
    });
    row->on_focus = [this, row] { hud_._show_hover(row->meta("player_id").toString()); };
    row->on_press = [this, row] {
        const QString id = row->meta("player_id").toString();
        // A row that has not been given a player has no id, and a click on it is ignored.
        if (id.isEmpty()) return;
        hud_._close_hover();
        GameAudio::play_ui();
        emit hud_.spectate_requested(id);
    };
    return row;
}

// Returns null for an index out of range or a slot without a row. The cast picks the row by type,
// so its position among the slot's children does not matter.
VhRosterRow* VhRoster::row(int index) const {
    if (index < 0 || index >= int(slots_.size())) return nullptr;
    for (Control* child : slots_[size_t(index)]->child_controls())
        if (auto* found = dynamic_cast<VhRosterRow*>(child)) return found;
    return nullptr;
}

void VhRoster::update(const Dict& state, const std::string& human, const QImage& self_face) {
    if (!list_) return;
    Dict input = roster_input(state, human, self_face);
    // An unchanged input leaves all rows as they are, including their badges and brackets. Hover
    // changes do not depend on this path, as the row handlers repaint by themselves.
    if (input == input_) return;
    input_ = std::move(input);
    const std::vector<VhMatchHud::RosterPlace> places = VhMatchHud::_player_layout(state);
    const std::string enemy = HudData::opponent_id(state, human);
    const Dict& next_damage = dict::get_object(state, "nextDamageByPlayerId");

    for (size_t i = 0; i < slots_.size(); ++i) {
        auto* slot = static_cast<MarginContainer*>(slots_[i]);
        // With five places, slots 5 to 7 are hidden. Their margin is reset too, so a group gap
        // from an earlier layout does not linger.
        if (i >= places.size()) {
            slot->setVisible(false);
            slot->set_margins(QMarginsF(0, 0, 0, 0));
            continue;
        }
        const Dict& p = *places[i].player;
        VhRosterRow* row = this->row(int(i));
        slot->setVisible(true);
        slot->set_margins(QMarginsF(0, 0, 0, places[i].break_after ? GROUP_GAP : 0));
        const std::string id = dict::get_string(p, "id");
        row->set_meta("player_id", QString::fromStdString(id));

        row->find_as<Label>("Level")->set_text(QString::number(dict::get_int(p, "level", 1)));
        auto* face = row->find_as<VhFaceImage>("Avatar");
        // The order of the tests matters: the local player gets the supplied face before the bot
        // test is made, and only the remaining players get a portrait chosen from their record.
        if (id == human) face->set_image(self_face);
        else if (is_bot(p)) face->set_image(VhMatchHud::_tex("avatars/unknown.png"));
        else face->set_image(VhMatchHud::_portrait(dict::get_string(p, "gladiatorId"), VhMatchHud::_primary_style(p)));

        Label* nick = row->find_as<Label>("Nick");
        nick->set_text(QString::fromStdString(dict::get_string(p, "name", "—")));
        const std::string key = VhMatchHud::status_key(state, p);
        const bool dead = key == "dead";

        row->find_as<Label>("Gold")->set_text(QString::number(dict::get_int(p, "gold")));
        const int last = dict::get_int(p, "lastDamageTaken");
        // Damage already taken wins over the announced one: a last value of 5 with 7 announced
        // shows 5, while a last value of 0 shows 7.
        const int damage = last > 0 ? last : dict::get_int(next_damage, id);
        row->find_as<Label>("Damage")->set_text(QString::number(damage));
        const int lives = dict::get_int(p, "lives");
        Label* hp = row->find_as<Label>("Hp");
        hp->set_text(QString::number(lives));
        hp->set_colour(dead ? QColor(0xb7, 0xc0, 0xcc) : QColor(0xf4, 0xf7, 0xfb));
        VhMatchHud::_paint_hp_ring(row->find_as<VhLivesRing>("Ring"), lives, dead);

        // Set on every refresh in both directions, because rows are reused: a slot that showed a
        // dead or offline player may show a living, connected one next. Death fades the whole row,
        // being offline greys just the portrait.
        row->set_modulate(QColor::fromRgbF(1, 1, 1, dead ? 0.55f : 1.0f));
        face->set_tint(key == "offline" ? QColor::fromRgbF(0.55f, 0.58f, 0.62f) : QColor(255, 255, 255));
        fill_status(row->find("Status"), key, p);

        // The local player's id is tested first. The check for an empty enemy id keeps a record
        // without an id from being marked as the enemy when there is no opponent.
        const QString tone = id == human ? "self" : (!enemy.empty() && id == enemy ? "enemy" : "plain");
        row->set_meta("tone", tone);
        row->find("SelfTag")->setVisible(tone == "self");
        QColor name_colour = VhMatchHud::WHITE;
        // Death overrides the tone in the name's colour only; the band below is still painted with
        // the tone.
        if (dead) name_colour = VhMatchHud::GRAY500;
        else if (tone == "self") name_colour = QColor(0xf1, 0xcc, 0x73);
        else if (tone == "enemy") name_colour = QColor(0xf7, 0xa2, 0x8b);
        nick->set_colour(name_colour);
        // Passes the stored hover flag, so a refresh while the pointer rests on the row keeps its
        // hover look.
        row->paint(tone, row->meta("hovered").toBool());
    }
    // Needed even when no slot has moved: a fight may have started or ended with the rows in
    // place, and then yChanged does not fire.
    sync_links();
}

// Rebuilds the badge only when the status or the last damage differs, going from "loss|5" to
// "loss|7" for instance. The signature contains the separator in every case, so it never equals
// the empty meta of a new holder and the first call always fills it.
void VhRoster::fill_status(Control* holder, const std::string& key, const Dict& player) {
    if (!holder) return;
    const int last = dict::get_int(player, "lastDamageTaken");
    const QString signature = QString::fromStdString(key) + "|" + QString::number(last);
    if (holder->meta("signature").toString() == signature) return;
    holder->set_meta("signature", signature);
    HudSkin::clear(holder);

    Control* badge = nullptr;
    if (key == "win" || key == "ready" || key == "creep_won") {
        badge = UiKit::icon(VhMatchHud::_tex("ui/icon_ready_png.png"), 18);
    } else if (key == "creep_not") {
        badge = UiKit::label("—", 15, MUTED_GREY);
    } else if (key == "fight") {
        badge = UiKit::icon(VhMatchHud::_tex("ui/s_fight_01_png.png"), 20);
    } else if (key == "offline") {
        badge = UiKit::icon(VhMatchHud::_tex("ui/icon_disconnect_png.png"), 18);
    } else if (key == "loss") {
        auto* row = new BoxContainer(Qt::Horizontal, 1);
        row->set_mouse_filter(Control::MouseFilter::Ignore);
        Label* figure = UiKit::label(QString::fromUtf8("−%1").arg(last), 12, LOSS_RED);
        figure->setObjectName("LossFigure");
        figure->set_v_size_flags(Control::ShrinkCenter);
        row->add_child(figure);
        Label* heart = UiKit::label("♥", 8, LOSS_RED);
        heart->set_v_size_flags(Control::ShrinkCenter);
        row->add_child(heart);
        badge = row;
    } else if (key == "dead") {
        badge = UiKit::label("✕", 14, MUTED_GREY);
    } else {
        // Any status not handled above, an empty key included, gets a hollow ring.
        badge = new Control();
        badge->set_mouse_filter(Control::MouseFilter::Ignore);
        badge->set_custom_minimum_size(QSizeF(15, 15));
        badge->set_painter([](QPainter& p, const Control& c) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(MUTED_GREY, 2));
            p.setBrush(Qt::NoBrush);
            // The inset of 1 equals half of the 2 px pen, so the ring's outer edge just touches
            // the 15 px box and is not clipped.
            p.drawEllipse(c.local_rect().adjusted(1, 1, -1, -1));
        });
    }
    badge->setObjectName("StatusBadge");
    badge->set_meta("key", QString::fromStdString(key));
    holder->add_child(badge);
}

void VhRoster::sync_links() {
    if (!list_ || !brackets_) return;
    // Deferred calls have no state to pass, so it is taken from the HUD. For the sync at the end
    // of update to match the rows, the HUD must already hold the state that update was given.
    const Dict& state = hud_.last_state();
    struct Seen {
        double centre;
        Control* status;
    };
    std::map<std::string, Seen> rows;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Control* slot = slots_[i];
        if (!slot->isVisible()) continue;
        VhRosterRow* shown = row(int(i));
        Control* status = shown->find("Status");
        // Undoes the hiding done by an earlier sync, so the badge returns once a duel is over; the
        // pairs still fighting are hidden again below.
        status->setVisible(true);
        const std::string id = shown->meta("player_id").toString().toStdString();
        // Uses the row height, not the slot's, because a slot may include the group gap. A slot at
        // y 50 gives a centre of 74, whereas half of a 58 px slot would put it 5 px too low.
        rows[id] = {slot->position().y() + ROW_H / 2.0, status};
    }
    std::vector<VhRosterLink> links;
    auto fighting = [&state](const std::string& id) {
        const Dict* p = HudData::find_player(state, id);
        return p && VhMatchHud::status_key(state, *p) == "fight";
    };
    if (state.is_object() && dict::get_string(state, "phase") == "Combat" &&
        !dict::get_bool(state, "creepRound")) {
        const std::string human = hud_.human_id().toStdString();
        for (const Dict& pairing : dict::get_array(state, "pairings")) {
            const std::string left = dict::get_string(pairing, "leftId");
            const std::string right = dict::get_string(pairing, "rightId");
            const auto a = rows.find(left);
            const auto b = rows.find(right);
            // Both ends need a visible row. A pairing whose id is not on the roster is skipped,
            // and the other player keeps the badge.
            if (a == rows.end() || b == rows.end()) continue;
            // Both players must still be fighting, so as soon as one has another status the
            // bracket goes and both badges show.
            if (!fighting(left) || !fighting(right)) continue;
            // The bracket stands in for the two badges while it is drawn.
            a->second.status->setVisible(false);
            b->second.status->setVisible(false);
            const double x = VhRosterRow::BAND_RIGHT + 9;
            // The local player's duel gets a stronger colour, alpha 220 against 150, whichever
            // side of the pairing the player is on.
            const bool own = left == human || right == human;
            links.push_back({QPointF(x, a->second.centre), QPointF(x, b->second.centre),
                             own ? QColor(0xe9, 0xb4, 0x44, 220) : QColor(0x8f, 0xa8, 0x98, 150)});
        }
    }
    // Also called with an empty list, outside combat or in a creep round, which replaces the
    // brackets of the previous fight.
    brackets_->set_links(links);
}
