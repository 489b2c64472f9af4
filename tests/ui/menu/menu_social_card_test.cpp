// The social hover card and the social icons: the party line and button tables, placement
// above or below its slot, the guarded delayed hide, Esc and a press outside.
#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/ui_text_fit.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_social_card.h"
#include "ui/menu/menu_social_icon.h"

namespace {

// Every row is checked twice: once through the static party_line, which needs no widget, and once
// through a card shown with the same record. One card serves all rows, so a control left over from
// the previous record would also fail here.
TEST(MenuSocialCardTables, PartyLineAndButtonFollowTheRecord) {
    struct Row {
        const char* what;
        Dict player;
        // These two are not part of the record; they go to show_for as separate arguments.
        bool can_manage, full;
        const char* relation;
        const char* note;
        const char* icon;
        const char* caption;  // "" for the local player: no party button
        // Not read for the own-player rows, because the loop continues before the button checks.
        bool enabled;
    };
    // The rows vary one condition at a time. Withdrawing and removing depend on can_manage alone,
    // so the joined friend who is offline in a full party still has an enabled button. Inviting
    // also needs the status "online" and a party that is not full.
    const Row rows[] = {
        {"own, leading", Dict{{"self", true}, {"leader", true}}, true, false, "Лидер группы", "Вы", "crown", "", false},
        {"own, member", Dict{{"self", true}}, false, false, "Вы", "Вы", "check", "", false},
        {"sending", Dict{{"state", "sending"}, {"status", "online"}}, true, false, "Приглашение отправляется",
         "Игрок ещё не присоединился", "clock", "Отозвать", true},
        {"invited, not the leader", Dict{{"state", "invited"}}, false, false, "Приглашение отправлено",
         "Игрок ещё не присоединился", "clock", "Отозвать", false},
        {"joined, full and offline", Dict{{"state", "joined"}, {"status", "offline"}}, true, true, "В вашей группе",
         "Присоединился к группе", "check", "Исключить", true},
        {"joined, not the leader", Dict{{"state", "joined"}}, false, false, "В вашей группе", "Присоединился к группе",
         "check", "Исключить", false},
        {"friend offline", Dict{{"status", "offline"}, {"presence", "Не в сети"}}, true, false, "Друг", "Не в сети", "check",
         "Пригласить", false},
        {"friend without status", Dict::object(), true, false, "Друг", "", "check", "Пригласить", false},
        {"friend online, party full", Dict{{"status", "online"}}, true, true, "Друг", "", "check", "Пригласить", false},
        {"friend online", Dict{{"status", "online"}}, true, false, "Друг", "", "check", "Пригласить", true},
    };
    UiHarness harness;
    auto* card = new MenuSocialCard;
    harness.stage()->add_child(card);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto line = MenuSocialCard::party_line(row.player);
        EXPECT_EQ(line.relation, row.relation);
        EXPECT_EQ(line.note, row.note);
        EXPECT_EQ(line.icon, row.icon);
        // A null anchor is accepted here: only the content of the card matters, not where it
        // stands.
        card->show_for(nullptr, row.player, row.can_manage, row.full);
        harness.step(1);
        // Looked up again after the step for each row, so no pointer from the previous record is
        // reused.
        auto* action = dynamic_cast<Button*>(card->find("SocialCardAction"));
        auto* profile = dynamic_cast<Button*>(card->find("SocialCardProfile"));
        ASSERT_TRUE(profile);
        if (QString(row.caption).isEmpty()) {
            EXPECT_FALSE(action);
            EXPECT_EQ(profile->size().width(), MenuSocialCard::SIZE.width() - 36) << "full width";
            continue;
        }
        ASSERT_TRUE(action);
        EXPECT_EQ(action->text(), row.caption);
        EXPECT_EQ(action->is_disabled(), !row.enabled);
    }
    card->show_for(nullptr, Dict{{"name", "Анна"}}, true, false);
    harness.step(1);
    EXPECT_EQ(dynamic_cast<Label*>(card->find("SocialCardRank"))->text(), "Ранг не опубликован");
    // This record has no name, so the name line must fall back to a generic one while rating and
    // level are still filled in.
    card->show_for(nullptr, Dict{{"rating", 75}, {"level", 1}}, true, false);
    harness.step(1);
    EXPECT_EQ(dynamic_cast<Label*>(card->find("SocialCardRating"))->text(), "75 рейтинга · уровень 1");
    EXPECT_EQ(dynamic_cast<Label*>(card->find("SocialCardName"))->text(), "Игрок Steam");
    // The widest name wraps to two lines at most, cut with "…", left of the card's margin.
    card->show_for(nullptr, Dict{{"name", ui_test::widest_name().toStdString()}}, true, false);
    harness.step(1);
    ui_test::expect_elided_within(dynamic_cast<Label*>(card->find("SocialCardName")), MenuSocialCard::SIZE.width() - 18, 2);
}

TEST(MenuSocialCardTables, PlacedAboveOrBelowItsSlot) {
    const QSizeF stage(1920, 1080);
    // Slot top 200 + height 38 + gap 10 = 248; the left edge is kept at 428.
    const QPointF below = MenuSocialCard::placement(QRectF(428, 200, 38, 38), stage);
    EXPECT_EQ(below, QPointF(428, 248));
    // Below would start at 1006 + 38 + 10 = 1054 and end at 1323, past the stage height of 1080.
    // The card goes above instead, at 1006 - 10 - 269 = 727.
    const QPointF above = MenuSocialCard::placement(QRectF(428, 1006, 38, 38), stage);
    EXPECT_EQ(above, QPointF(428, 1006 - 10 - 269));
    // Starting at 1900 the card would end at 2200, so x is pulled back to 1608, which leaves 12 to
    // the right edge.
    EXPECT_EQ(MenuSocialCard::placement(QRectF(1900, 20, 38, 38), stage).x(), 1920 - 300 - 12) << "clamped right";
    // The slot lies below a stage only 300 high. The result is still the plain "above" position,
    // 761, and is not pulled back into the stage.
    EXPECT_EQ(MenuSocialCard::placement(QRectF(0, 1040, 38, 30), QSizeF(1920, 300)).y(), 1040 - 279);
}

// Opens the card on a real slot near the bottom edge before each test, so the tests start from an
// open card and can reuse its record through player().
class MenuSocialCardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        slot_ = new MenuButton;
        // Lets the slot take the focus later, which is how the test moves the focus out of the
        // card.
        slot_->setFlag(QGraphicsItem::ItemIsFocusable, true);
        harness_->stage()->add_child(slot_);
        slot_->set_rect(QRectF(428, 1006, 38, 38));
        card_ = new MenuSocialCard;
        harness_->stage()->add_child(card_);
        card_->show_for(slot_, Dict{{"state", "joined"}, {"name", "Анна"}}, true, false);
        harness_->step(1);
    }
    std::unique_ptr<UiHarness> harness_;
    MenuButton* slot_ = nullptr;
    MenuSocialCard* card_ = nullptr;
};

TEST_F(MenuSocialCardTest, HideLaterIsVoidedByReEntryAndFocus) {
    ASSERT_TRUE(card_->is_open());
    card_->hide_later();
    harness_->step(10, 0.01);
    EXPECT_TRUE(card_->is_open()) << "0.1 s is not yet 0.18 s";
    card_->show_for(slot_, card_->player(), true, false);  // the pointer came back
    // Together with the 0.1 s above, 0.3 s have passed since hide_later, so a hide that was still
    // pending would have fired by now.
    harness_->step(20, 0.01);
    EXPECT_TRUE(card_->is_open());

    card_->hide_later();
    harness_->move(UiHarness::window_point(card_));  // onto the card within 0.18 s
    harness_->step(30, 0.01);
    EXPECT_TRUE(card_->is_open());

    // From here on the pointer is not moved again and still rests on the card, so the focus is the
    // only thing that changes between the last two cases.
    card_->find("SocialCardProfile")->setFocus();
    card_->hide_later();
    harness_->step(30, 0.01);
    EXPECT_TRUE(card_->is_open()) << "focus inside keeps it";
    // With the focus gone the card closes although the pointer is still over it: entering the card
    // cancels a pending hide, but resting there does not block a new one.
    slot_->setFocus();
    card_->hide_later();
    harness_->step(30, 0.01);
    EXPECT_FALSE(card_->is_open());
}

TEST_F(MenuSocialCardTest, EscAndAPressOutsideClose) {
    harness_->key(Qt::Key_Escape);
    EXPECT_FALSE(card_->is_open());
    card_->show_for(slot_, card_->player(), true, false);
    harness_->click(UiHarness::window_point(slot_));
    EXPECT_TRUE(card_->is_open()) << "a press on the anchor is no press outside";
    // This point is clear of both the slot, which spans x 428 to 466, and the card above it.
    harness_->click(QPointF(900, 300));
    EXPECT_FALSE(card_->is_open());
}

TEST(MenuSocialIconTest, UnknownKindsDrawTheAnonymousPersonOnce) {
    // Drawn before the counter is read, so the anonymous person is already counted and the unknown
    // kind below should add nothing.
    const QImage unknown = MenuSocialIcon::image("unknown");
    const int before = MenuSocialIcon::rasterised();
    EXPECT_EQ(MenuSocialIcon::image("no-such-kind"), unknown);
    MenuSocialIcon::image("crown");
    const int after_crown = MenuSocialIcon::rasterised();
    MenuSocialIcon::image("crown");
    EXPECT_EQ(MenuSocialIcon::rasterised(), after_crown);
    // At most one and not exactly one: the counter is static, and an earlier test in the same
    // process may already have drawn the crown.
    EXPECT_LE(after_crown - before, 1);
    EXPECT_EQ(MenuSocialIcon::image("crown").size(), QSize(96, 96));
    // Makes sure "crown" is a kind of its own and does not merely fall back to the anonymous
    // drawing.
    EXPECT_NE(MenuSocialIcon::image("crown"), unknown);
}

}  // namespace
