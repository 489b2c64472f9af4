#pragma once
// ArenaDraftScreen: the hero draft the shell shows in a match's HeroSelect phase, the only
// screen built on the draft's rules (HeroSelectScreen). It works in the window's physical
// pixels: a layer at 1/stretch holds an opaque fill, the 3D backdrop, a vignette and the
// stage, scaled by u = max(min(w / 1920, h / 1080), 0.78). On the stage: the chrome, the
// heading, the match's style groups, the three offer slots with their skills and rerolls and
// the random pick, the arena roster, the ban strip, the picked-hero view with its dossier and
// the one description tooltip. Every frame it hands the backdrop the rectangles its heroes
// must fill. Created once by the shell and kept for the whole run; it owns its backdrop.
//
// Files: arena_draft_screen.cpp (build, fit, reset, modes, the frame), _offers.cpp (styles,
// slots, rerolls, gestures), _roster.cpp, _picked.cpp (tooltips and the picked view).

#include <QPointer>
#include <map>
#include <vector>

#include "ui/draft/hero_select_screen.h"

class DraftBackdrop;
class DraftButton;
class DraftClientChrome;
class DraftDossier;
class DraftActor;
class OfferSlot;
class ScrollContainer;
class QEvent;

class ArenaDraftScreen : public HeroSelectScreen {
    Q_OBJECT
  public:
    static constexpr double STAGE_FLOOR = 0.78;
    static constexpr double DRAG_THRESHOLD = 5.0;   // stage units of drag before it turns
    static constexpr double DRAG_RADIANS = 0.012;   // per stage unit of sideways drag
    static constexpr double ROSTER_WIDTH = 310.0;
    static constexpr double ROW_MIN_HEIGHT = 54.0;
    static constexpr QColor PAPER{0xd7, 0xdc, 0xdb};
    static constexpr QColor GOLD{0xb4, 0x9c, 0x6c};
    static constexpr QColor MUTED{0x83, 0x97, 0x9f};
    static constexpr QColor GREEN{0x9d, 0xbb, 0x9c};
    static constexpr QColor RULE{0x71, 0x81, 0x8c, 51};

    explicit ArenaDraftScreen(QGraphicsItem* parent = nullptr);
    ~ArenaDraftScreen() override;

    void reset_for_match(const QString& mode = {}) override;
    void set_timer_text(const QString& text) override;

    // Hands in the backdrop (the real 3D one); the screen owns it and frees the previous.
    void set_backdrop(DraftBackdrop* backdrop);
    DraftBackdrop* backdrop() const { return _backdrop; }
    DraftClientChrome* chrome() const { return chrome_; }

    // --- layout figures, as last fitted ---
    double ui_scale() const { return _ui_scale; }
    QSizeF physical_size() const { return _physical_size; }
    double content_top() const { return _content_top; }
    Control* physical_layer() const { return layer_; }
    Control* tooltip() const { return _tooltip; }
    Control* tooltip_owner() const { return _tooltip_owner; }

    // The stage's scale for a window of that many pixels.
    static double stage_scale(QSizeF physical);
    // The chrome's caption for a match mode.
    static QString mode_label(const QString& mode);
    // A style's description with every %KEY% filled from its passive table.
    static QString style_description(const QString& style_id);

  protected:
    void _refit() override;
    void _rebuild_styles() override;
    void _rebuild_cards() override;
    void _refresh_reroll_button(int slot) override;
    void _on_select(const QString& id) override;
    void _select_random() override;
    void _rebuild_players() override;
    void _apply_ban_mode() override;
    void _start_pick_phase() override;
    void _process(double seconds) override;
    void _hide_pop() override;
    void _show_locked(const QString& id) override;

  private:
    friend class ArenaDraftScreenProbe;  // tests read the private figures

    void _build();
    double _stretch() const;
    Control* _style_badge(const QString& style_id, bool blocked, double edge);
    Control* _style_group(const QString& caption, const std::vector<QString>& ids, bool blocked);
    OfferSlot* _build_slot(int index, const QString& id);
    DraftButton* _skill_button(const QString& id, const QString& kind, double edge = 34);
    void _build_roster();
    void _fit_roster();
    // The gesture rules over one pick area; actor looked up at each event. True: consumed.
    bool _rotate_preview(QEvent* event, DraftActor* actor);
    void _sync_actor_rects();
    void _show_skill(const QString& id, const QString& kind, Control* owner);
    void _show_style(const QString& style_id, bool blocked, Control* owner);
    void _show_description(const QString& caption, const QString& title, const QString& text,
                           Control* owner, const QImage& icon = {});
    void _position_tooltip();
    void _hide_skill();
    void _fit_picked();
    void _clear_drag();

    DraftClientChrome* chrome_ = nullptr;
    Control* layer_ = nullptr;
    Control* fill_ = nullptr;
    Control* vignette_ = nullptr;
    DraftBackdrop* _backdrop = nullptr;

    QString _mode = QStringLiteral("casual");
    double _ui_scale = 1.0;
    QSizeF _physical_size{1280, 720};
    double _content_top = 93.0;
    bool _dragging = false;
    bool _rotation_dragged = false;
    double _drag_distance = 0.0;
    QString _chosen_rendered;
    QString _picked_sheet = QStringLiteral("abilities");
    bool _last_dossier_short = false;
    std::vector<QPointer<Control>> _actor_regions;
    QPointer<Control> _tooltip;
    QPointer<Control> _tooltip_owner;

    // The roster panel and its parts.
    QPointer<Control> _roster;
    QPointer<Label> _ready_count;
    QPointer<Control> _ready_bar;
    QPointer<ScrollContainer> _roster_scroll;
    QPointer<Control> _roster_list;
    // The picked view's parts.
    QPointer<DraftDossier> _dossier;
    QPointer<Control> _model_input;
    QPointer<Control> _model_controls;
    QPointer<Control> _hero_caption;
};
