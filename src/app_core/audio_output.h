#pragma once
// AudioOutput: carries the mix of an AudioMixer to the sound card through Qt Multimedia's
// QAudioSink, which pulls rendered frames when it wants them. Without an output device (a
// server, CI) it prints one warning and keeps the mixer running on a coarse timer into
// silence, so voices still end on time and the rest of the game cannot tell. Created by
// GameAudio::setup under the parent it is given; the mixer outlives it.

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QTimer>
#include <vector>

class AudioMixer;
class QAudioSink;

class AudioOutput : public QObject {
    Q_OBJECT
  public:
    AudioOutput(AudioMixer& mixer, QObject* parent);
    ~AudioOutput() override;

    // Opens the default output device; false (after the one warning) when there is none.
    bool start();

  private:
    class PullDevice;
    void warn_once(const char* reason);
    void run_silent();

    AudioMixer& mixer_;
    QAudioSink* sink_ = nullptr;
    PullDevice* device_ = nullptr;
    QTimer silent_timer_;
    QElapsedTimer silent_clock_;
    qint64 silent_frames_done_ = 0;
    bool warned_ = false;
};
