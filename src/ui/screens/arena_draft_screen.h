#pragma once
// ArenaDraftScreen: the hero draft the shell shows in a match's HeroSelect phase. It puts the
// draft's rules (HeroSelectScreen) on screen: the chrome over the whole stage, the ban strip
// during a ranked ban phase, the three offers as cards with their reroll controls and the
// random pick, and the picked hero once chosen. It works in the window's pixels and scales
// its stage by max(min(w / 1920, h / 1080), 0.78). Created once by the shell and kept for the
// whole run.

#include <QPointer>
#include <vector>

#include "ui/screens/hero_select_screen.h"

class DraftClientChrome;

class ArenaDraftScreen : public HeroSelectScreen {
    Q_OBJECT
  public:
    static constexpr double STAGE_FLOOR = 0.78;
    explicit ArenaDraftScreen(QGraphicsItem* parent = nullptr);

    void reset_for_match(const QString& mode = {}) override;
    void set_timer_text(const QString& text) override;

    DraftClientChrome* chrome() const { return chrome_; }
    // The stage's scale for a window of that many pixels.
    static double stage_scale(QSizeF physical);

  protected:
    void _refit() override;
    void _rebuild_cards() override;
    void _refresh_reroll_button(int slot) override;
    void _on_select(const QString& id) override;
    void _apply_ban_mode() override;
    void _show_locked(const QString& id) override;
    void _start_pick_phase() override;
    void _process(double seconds) override;

  private:
    void _update_phase();
    QSizeF physical_size() const;

    DraftClientChrome* chrome_ = nullptr;
    Label* locked_label_ = nullptr;
    QString mode_;
    QSizeF fitted_{-1, -1};
};
