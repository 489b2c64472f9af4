#pragma once
// QueueScreen: the screen "queue", a card over a light dim layer in front of the lobby. It
// can show a search's mode, its player count and elapsed time, a found match and a search
// ban; the shell shows it for a ban only and feeds it the search while it is hidden. Its two
// buttons ask the shell to end the search or to return to the lobby. Built once by the shell
// and kept for the run; its state is never reset.

#include "ui/kit/screen_seams.h"

class Button;
class Label;

class QueueScreen : public QueueScreenSeam {
    Q_OBJECT
public:
    explicit QueueScreen(QGraphicsItem* parent = nullptr);

    void set_state(State value, const QString& mode) override;
    void set_ban(double seconds_left) override;
    // The count line "%d / 8", with " · приоритет" while the player has the queue priority.
    void set_progress(int count, bool priority);
    // Adds to the elapsed sum; while searching, the status shows it in whole seconds.
    void set_elapsed(double delta);

    State state() const { return state_; }
    double elapsed() const { return elapsed_; }
    Label* title_label() const { return title_; }
    Label* status_label() const { return status_; }
    Label* count_label() const { return count_; }
    Button* cancel_button() const { return cancel_; }
    Button* leave_button() const { return leave_; }

private:
    State state_ = State::Searching;
    double elapsed_ = 0.0;
    Label* title_ = nullptr;
    Label* status_ = nullptr;
    Label* count_ = nullptr;
    Button* cancel_ = nullptr;
    Button* leave_ = nullptr;
};
