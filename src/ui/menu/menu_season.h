#pragma once
// MenuSeason: the menu's season page: a banner with the season, the player's medal and
// name and the way to ranked play, then the match history under a mode filter. Built once by
// the menu client, rebuilt from the profile on every refresh; the filter survives rebuilds.

#include <QImage>
#include <QString>

#include "core/dict.h"
#include "ui/menu/menu_page.h"

class MenuSeason : public MenuPage {
    Q_OBJECT
  public:
    explicit MenuSeason(QGraphicsItem* parent = nullptr);

    QString _mode = "all";

    void refresh();
    void set_avatar(const QImage& texture);
    void set_mode(const QString& mode);
    Control* body() const { return body_; }

  signals:
    void ranked_requested();

  private:
    Control* body_ = nullptr;
    QImage avatar_;
};
