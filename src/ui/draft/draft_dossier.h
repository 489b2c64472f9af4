#pragma once
// DraftDossier: the picked hero's file at the left of the draft's picked view: a confirmation
// badge, the name and tagline, the style buttons, the base vitals, and two sheets (abilities,
// talents) behind two tabs. It shows the hero as the catalogue defines it, not the match's
// state. It shows no tooltip itself: its skill and style buttons ask the draft screen for
// one through signals, and it says when to close it. The draft screen makes a new one each
// time it draws the picked view, calls set_hero and fit, and frees it with the view. Every
// set_hero rebuilds the panel whole; a sheet change rebuilds the body.

#include <QPointer>
#include <QString>

#include "core/dict.h"
#include "ui/controls/control.h"

class BoxContainer;
class Button;
class Label;
class ScrollContainer;

class DraftDossier : public Control {
    Q_OBJECT
  public:
    static constexpr double WIDTH = 348.0;
    static constexpr double INNER = 308.0;
    static constexpr double MARGIN = 20.0;
    static constexpr double TABS_HEIGHT = 43.0;

    // The green bar under the health figure: a fixed emblem of ten segments.
    class HealthBar : public Control {
      public:
        using Control::Control;

      protected:
        void draw(QPainter& painter) override;
    };

    // The strip behind the two tabs; active is 0 for abilities, 1 for talents.
    class TabsSurface : public Control {
      public:
        using Control::Control;
        int active = 0;

      protected:
        void draw(QPainter& painter) override;
    };

    explicit DraftDossier(QGraphicsItem* parent = nullptr);

    // Shows the hero on a sheet ("talents", anything else the abilities); short is the
    // compact variant of windows at most 800 pixels tall.
    void set_hero(const QString& id, const QString& sheet = QStringLiteral("abilities"), bool short_form = false);
    void fit(double height);

    QString hero_id() const { return id_; }
    QString sheet() const { return sheet_; }
    bool short_form() const { return short_; }

    // 2 for 2.0, 1.5, 1.25, 1.0 for 0.999: two decimals at most, one trailing zero dropped.
    static QString _number(double value);
    // The whole part with thousands set off by spaces: 1 050.
    static QString _grouped_number(double value);
    // Bracket markup of a description: brackets literal; with emphasis, signed numbers (with
    // a decimal point or comma and a percent sign) brightened.
    static QString rich_text(const QString& text, bool emphasise);

  signals:
    void sheet_changed(const QString& sheet);
    void skill_requested(const QString& id, const QString& kind, Control* owner);
    void style_requested(const QString& id, Control* owner);
    void tooltip_closed();

  protected:
    void draw(QPainter& painter) override;

  private:
    void _build_heading();
    void _build_tabs();
    void _rebuild_body();
    void _build_abilities();
    void _build_talents();
    void _switch_sheet(const QString& sheet, bool focus_tab);
    void _layout();
    Control* _skill_button(const QString& kind);

    QString id_;
    QString sheet_ = QStringLiteral("abilities");
    bool short_ = false;
    Dict hero_ = Dict::object();
    bool building_ = false;
    bool laying_out_ = false;

    QPointer<BoxContainer> heading_;
    QPointer<TabsSurface> tabs_;
    QPointer<Button> abilities_tab_, talents_tab_;
    QPointer<Label> abilities_title_, talents_title_;
    QPointer<ScrollContainer> scroll_;
    QPointer<BoxContainer> body_;
};
