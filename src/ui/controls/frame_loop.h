#pragma once
// FrameLoop: the interactive program's frame timer. Each tick measures the real time since the
// last one, runs the frame clock with it and asks the view to repaint. The frame-rate cap sets
// the timer's interval (0 = uncapped, which still yields a few milliseconds to the system).
// Owned by main() for the whole run.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

class FrameLoop : public QObject {
    Q_OBJECT
  public:
    explicit FrameLoop(QWidget* repaint, QObject* parent = nullptr);

    void start();
    int max_fps() const { return max_fps_; }
    void set_max_fps(int fps);
    // Frames per second over the last second of ticks.
    double fps() const { return fps_; }

  signals:
    void ticked(double seconds);

  private:
    void tick();

    QWidget* repaint_;
    QTimer timer_;
    QElapsedTimer clock_;
    int max_fps_ = 0;
    double fps_ = 0.0;
    double window_seconds_ = 0.0;
    int window_frames_ = 0;
};
