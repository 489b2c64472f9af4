// The arena HUD's shell: stage fit, timers, status keys, the return note, the scene input,
// the result banner's timing, the tooltips' placement, the avatar check and the id check of
// the image lookups.
#include "ui/match_hud/vh_match_hud.h"

#include <gtest/gtest.h>

#include "net/loopback_steam.h"
#include "net/steam_identity.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/tween.h"
#include "ui/kit/image_cache.h"
#include "ui/match_hud/vh_control_button.h"
#include "ui/kit/vh_panel.h"

// The core signals' emit() is called below; Qt signals are raised as plain calls.
#undef emit

namespace {

TEST(VhMatchHudFit, StageScalesAndCentres) {
    struct Row {
        QSizeF window;
        double factor, x, y;
    };
    const Row rows[] = {
        {{2560, 1080}, 1.0, 320, 0},
        {{1280, 720}, 1280.0 / 1920.0, 0, 0},
        {{100, 100}, 0.1, (100 - 192) / 2.0, (100 - 108) / 2.0},
        {{1920, 1200}, 1.0, 0, 60},
    };
    VhMatchHud hud;
    for (const Row& row : rows) {
        hud.set_size(row.window);
        EXPECT_NEAR(hud.stage()->scale(), row.factor, 1e-4) << row.window.width();
        EXPECT_NEAR(hud.stage()->position().x(), row.x, 1e-6) << row.window.width();
        EXPECT_NEAR(hud.stage()->position().y(), row.y, 1e-6) << row.window.width();
    }
}

TEST(VhMatchHudTimers, CountdownRoundsUpAndTurnsRed) {
    struct Row {
        double seconds;
        const char* text;
        bool red;
    };
    const Row rows[] = {{10.2, "0:11", false}, {10.0, "0:10", true}, {9.1, "0:10", true},
                        {-3, "0:00", true},    {125, "2:05", false}, {3599.5, "60:00", false}};
    VhMatchHud hud;
    for (const Row& row : rows) {
        hud.set_timer(row.seconds);
        EXPECT_EQ(hud.timer_label()->text(), row.text) << row.seconds;
        EXPECT_EQ(hud.timer_label()->style().color,
                  row.red ? VhMatchHud::RED500 : VhMatchHud::WHITE)
            << row.seconds;
    }
    hud.set_match_time("03:07");
    EXPECT_EQ(hud.clock_label()->text(), QString::fromUtf8("МАТЧ 03:07"));
}

TEST(VhMatchHudStatus, KeysByPhaseAndRecord) {
    struct Row {
        const char* phase;
        bool creep;
        Dict player;
        const char* ready;  // shopReadyByPlayerId entry, "" for none
        const char* fight;  // fightStatusByPlayerId entry, "" for none
        const char* key;
    };
    const Dict p{{"id", "p"}};
    const Dict gone{{"id", "p"}, {"eliminated", true}};
    const Dict away{{"id", "p"}, {"connected", false}};
    const Row rows[] = {
        {"Shop", false, gone, "true", "", "dead"},
        {"Combat", false, gone, "", "Won", "dead"},
        {"Shop", false, away, "true", "", "offline"},
        {"Combat", false, away, "", "Won", "offline"},
        {"Shop", false, p, "true", "", "ready"},
        {"Preparation", false, p, "", "", "notready"},
        {"Combat", false, p, "", "Won", "win"},
        {"Combat", false, p, "", "Bye", "win"},
        {"Combat", false, p, "", "Lost", "loss"},
        {"Combat", false, p, "", "Draw", "fight"},
        {"Combat", false, p, "", "", "fight"},
        {"Combat", true, p, "", "Won", "creep_won"},
        {"Combat", true, p, "", "Lost", "creep_not"},
        {"Combat", true, p, "", "Fighting", "fight"},
    };
    for (const Row& row : rows) {
        Dict state{{"phase", row.phase}, {"creepRound", row.creep}};
        if (*row.ready) state["shopReadyByPlayerId"] = Dict{{"p", true}};
        if (*row.fight) state["fightStatusByPlayerId"] = Dict{{"p", row.fight}};
        EXPECT_EQ(VhMatchHud::status_key(state, row.player), row.key)
            << row.phase << " " << row.fight;
    }
    EXPECT_EQ(VhMatchHud::status_key(Dict::object(), p), "notready");
}

TEST(VhMatchHudIntake, PhaseLabelsRoundAndShopFlag) {
    VhMatchHud hud;
    hud.apply_state(Dict::object(), Dict::object(), "player");
    EXPECT_EQ(hud.phase_label()->text(), QString::fromUtf8("ПОДГОТОВКА"));
    EXPECT_EQ(hud.round_label()->text(), QString::fromUtf8("РАУНД 1"));
    EXPECT_EQ(hud.human_id(), "player");
    EXPECT_TRUE(hud.shop_open());
    hud.toggle_shop();
    hud.apply_state(Dict{{"phase", "Preparation"}}, Dict::object(), "player");
    EXPECT_FALSE(hud.shop_open());  // no phase change: the player's toggle stands
    hud.apply_state(Dict{{"phase", "Combat"}, {"round", 4}, {"humanId", "h"}}, Dict::object(), "v");
    EXPECT_EQ(hud.phase_label()->text(), QString::fromUtf8("БОЙ"));
    EXPECT_EQ(hud.phase_label()->style().color, VhMatchHud::INK300);
    EXPECT_EQ(hud.round_label()->text(), QString::fromUtf8("РАУНД 4"));
    EXPECT_EQ(hud.human_id(), "h");
    EXPECT_FALSE(hud.shop_open());
    hud.apply_state(Dict{{"phase", "RoundResult"}}, Dict::object(), "v");
    EXPECT_TRUE(hud.shop_open());
}

TEST(VhMatchHudNote, ReturnNoteShowsNamesAsPlainText) {
    VhMatchHud hud;
    hud.set_spectating("", "h", "");
    EXPECT_FALSE(hud.return_note()->isVisibleTo(&hud));
    hud.set_spectating("h", "h", "");
    EXPECT_FALSE(hud.return_note()->isVisibleTo(&hud));
    const QString name = QString::fromUtf8("[b]Ж</b>");
    hud.set_spectating("x", "h", name);
    EXPECT_TRUE(hud.return_note()->isVisibleTo(&hud));
    EXPECT_EQ(hud.return_note()->text(),
              QString::fromUtf8("◀ Вернуться к себе   ·   смотришь: ") + name);

    QString requested;
    QObject::connect(&hud, &VhMatchHud::spectate_requested, [&](const QString& id) { requested = id; });
    hud.apply_state(Dict{{"humanId", "h"}}, Dict::object(), "x");
    hud.return_note()->pressed();
    EXPECT_EQ(requested, "h");
}

TEST(VhMatchHudControls, StatsButtonLightsAndOtherKindsDoNothing) {
    VhMatchHud hud;
    VhControlButton* stats = hud.control_button("stats");
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(hud.control_button("pass")->disabled());
    hud.set_control_active("stats", true);
    EXPECT_EQ(stats->look(), VhControlButton::Look::Lit);
    EXPECT_EQ(stats->icon_tint(), VhMatchHud::GOLD300);
    hud.set_control_active("stats", false);
    EXPECT_EQ(stats->look(), VhControlButton::Look::Unlit);
    hud.set_control_active("settings", true);
    EXPECT_EQ(hud.control_button("settings")->look(), VhControlButton::Look::Normal);
}

TEST(VhMatchHudInput, SceneInputTakesLeftClicksAndWheelOnly) {
    UiHarness ui(QSize(2560, 1080));
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    ui.step();
    std::vector<QPointF> clicks;
    std::vector<int> wheels;
    QObject::connect(hud, &VhMatchHud::world_clicked, [&](QPointF p) { clicks.push_back(p); });
    QObject::connect(hud, &VhMatchHud::world_scrolled, [&](int d) { wheels.push_back(d); });
    ui.click(QPointF(1300, 700));
    ui.click(QPointF(1300, 700), Qt::RightButton);
    ui.wheel(QPointF(1300, 700), 120);
    ui.wheel(QPointF(1300, 700), -120);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0].x(), 1300, 1);
    EXPECT_EQ(wheels, (std::vector<int>{-1, 1}));
}

TEST(VhMatchHudBanner, RestartedBannerRunsItsOwnFullSpan) {
    UiHarness ui;
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    VhPanel* banner = hud->result_banner();
    EXPECT_FALSE(banner->isVisible());
    hud->show_result(true);
    ui.step(60, 1.0 / 60.0);
    EXPECT_NEAR(banner->modulate().alphaF(), 1.0, 1e-3);
    hud->show_result(false);
    EXPECT_EQ(hud->banner_title()->text(), QString::fromUtf8("ПОРАЖЕНИЕ В РАУНДЕ"));
    EXPECT_EQ(banner->border_color, QColor(0xe5, 0x48, 0x4d));
    EXPECT_NEAR(banner->modulate().alphaF(), 0.0, 1e-3);
    EXPECT_NEAR(banner->scale(), 0.9, 1e-6);
    ui.step(229, 0.01);  // 2.29 s: still fading
    EXPECT_GT(banner->modulate().alphaF(), 0.02);
    ui.step(4, 0.01);  // 2.33 s: gone
    EXPECT_NEAR(banner->modulate().alphaF(), 0.0, 1e-3);
    hud->show_result(true);
    EXPECT_EQ(hud->banner_title()->text(), QString::fromUtf8("ПОБЕДА В РАУНДЕ"));
    EXPECT_EQ(banner->border_color, QColor(0x41, 0xd1, 0x70));
}

TEST(VhMatchHudTips, PlainTipFollowsThePointerInsideTheWindow) {
    UiHarness ui;
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    ui.step();
    Control* anchor = hud->control_button("settings");
    hud->_show_tip(anchor, "", "Подсказка");
    PanelContainer* tip = hud->plain_tip();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_FALSE(hud->plain_tip_title()->isVisibleTo(tip));
    tip->set_size(QSizeF(300, tip->size().height()));
    hud->set_pointer_for_tests(QPointF(1700, 4));
    hud->_place_near_mouse(tip);
    EXPECT_NEAR(tip->position().x(), 1386, 0.5);
    EXPECT_NEAR(tip->position().y(), 24, 0.5);

    // An empty text shows nothing; leaving hides whatever shows.
    hud->_hide_tip();
    hud->_show_tip(anchor, "T", "");
    EXPECT_FALSE(tip->isVisible());
}

TEST(VhMatchHudTips, SetTipBindsOnceAndShowsTheNewestTexts) {
    UiHarness ui;
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    auto* node = new Control();
    node->set_tooltip_text("standard");
    hud->panel_layer()->add_child(node);
    hud->_set_tip(node, "A", "первый");
    hud->_set_tip(node, "B", "второй");
    EXPECT_TRUE(node->tooltip_text().isEmpty());
    int shows = 0;
    QObject::connect(node, &Control::mouse_entered, [&] { ++shows; });
    node->mouse_entered();
    EXPECT_TRUE(hud->plain_tip()->isVisible());
    EXPECT_EQ(hud->plain_tip_title()->text(), "B");
    EXPECT_EQ(hud->plain_tip_text()->text(), QString::fromUtf8("второй"));
    node->mouse_exited();
    EXPECT_FALSE(hud->plain_tip()->isVisible());
    EXPECT_EQ(shows, 1);
}

TEST(VhMatchHudTips, AbilityTipBuildsFromItsRecordAndPlacesAbove) {
    UiHarness ui;
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    ui.step();
    auto* anchor = new Control();
    anchor->set_rect(QRectF(800, 900, 60, 60));
    hud->panel_layer()->add_child(anchor);
    VhMatchHud::set_ability_info(anchor, Dict{{"kind", "Пассивная"},
                                              {"formula", "   "},
                                              {"terms", Dict::array({"not a record",
                                                                     Dict{{"title", "Яд"}, {"text", "t"}}})}});
    hud->_bind_ability_hover(anchor);
    hud->_bind_ability_hover(anchor);  // bound once
    hud->_show_tip(anchor, "", "plain");
    anchor->mouse_entered();
    ui.step();
    PanelContainer* tip = hud->ability_tip();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_FALSE(hud->plain_tip()->isVisible());
    EXPECT_EQ(hud->find_as<Label>("AbilityName")->text(), QString::fromUtf8("Способность"));
    EXPECT_EQ(hud->find("AbilityFormula"), nullptr);  // a blank formula shows no note
    int terms = 0;
    for (Control* child : hud->ability_tip_box()->child_controls())
        if (child->objectName() == "AbilityTerm") ++terms;
    EXPECT_EQ(terms, 1);
    // Above the anchor: its bottom 10 px over the anchor's top.
    hud->_place_above(tip, anchor);
    EXPECT_NEAR(tip->position().y() + tip->size().height(), 890, 0.5);
    EXPECT_NEAR(tip->position().x(), 800, 0.5);
    // Floating to the left of an anchor at the left edge flips to the right.
    anchor->set_rect(QRectF(20, 400, 60, 60));
    hud->_place_floating(tip, anchor, true);
    EXPECT_NEAR(tip->position().x(), 92, 0.5);
    anchor->mouse_exited();
    EXPECT_FALSE(tip->isVisible());
    // An empty record shows nothing.
    VhMatchHud::set_ability_info(anchor, Dict::object());
    anchor->mouse_entered();
    EXPECT_FALSE(tip->isVisible());
}

TEST(VhMatchHudImages, RefusedIdsProbeNoFile) {
    std::vector<QString> probes;
    ImageCache::set_file_probe_for_tests([&](const QString& path) {
        probes.push_back(path);
        return false;
    });
    for (const char* id : {"../../etc/passwd", "a/b", "x y", "h_warden/../x"}) {
        probes.clear();
        EXPECT_TRUE(VhMatchHud::_portrait(id).isNull()) << id;
        for (const QString& path : probes) {
            EXPECT_FALSE(path.contains("..")) << path.toStdString();
            EXPECT_FALSE(path.contains("portraits")) << path.toStdString();
        }
        EXPECT_TRUE(VhMatchHud::_ability_art(id, "passive").isNull());
    }
    ImageCache::set_file_probe_for_tests({});
}

TEST(VhMatchHudAvatar, OnlyAWellFormedLocalAvatarIsTaken) {
    SteamIdentity::reset_for_tests();
    const SteamId me = 76561198000000042ULL;
    auto net = std::make_shared<LoopbackSteamNetwork>();
    net->add_user(me, "Ратибор");
    // Steam hands over one byte too few for a 4 x 4 avatar: the placeholder face stays.
    net->set_avatar(me, SteamApi::AVATAR_MEDIUM, 4, SteamBytes(4 * 4 * 4 - 1, 200));
    auto steam = std::make_shared<LoopbackSteam>(net, me);
    SteamIdentity::set_binding(steam);
    {
        VhMatchHud hud;
        ASSERT_EQ(hud.local_steam_id(), me);
        SteamIdentity::run_callbacks();
        SteamIdentity::run_callbacks();
        EXPECT_TRUE(hud.local_avatar().isNull());
        const SteamBytes good(4 * 4 * 4, 200);
        hud._on_avatar_loaded(me, 0, {});
        hud._on_avatar_loaded(me, -4, good);
        hud._on_avatar_loaded(me + 1, 4, good);
        EXPECT_TRUE(hud.local_avatar().isNull());
        steam->avatar_loaded.emit(me, 4, good);
        EXPECT_EQ(hud.local_avatar().size(), QSize(4, 4));
        EXPECT_EQ(hud._self_face().size(), QSize(4, 4));
    }
    SteamIdentity::reset_for_tests();
}

}  // namespace
