#pragma once
// MenuAtmosphere: the drifting dust over the main menu's stage, sixty faint motes that rise
// and twinkle. Its clock runs only while it is shown on a stage, so a hidden menu costs
// nothing. Owned by the menu client, which sizes it to the stage.

#include <QPointF>

#include "ui/controls/control.h"

class MenuAtmosphere : public Control {
    Q_OBJECT
  public:
    static constexpr int MOTES = 60;

    explicit MenuAtmosphere(QGraphicsItem* parent = nullptr);

    // Seconds of visible time so far.
    double clock() const { return t_; }
    // Mote i at the current clock in local units, with its opacity and radius.
    struct Mote {
        QPointF at;
        double alpha = 0.0;
        double radius = 1.2;
    };
    Mote mote(int i) const;
    void advance(double seconds);

  protected:
    void draw(QPainter& painter) override;

  private:
    double t_ = 0.0;
};
