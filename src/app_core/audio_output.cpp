/*
 * Drives the mixer in one of two ways: the sink pulls frames through PullDevice, which renders and
 * converts them, or a timer renders the same frames and discards them. start picks a format, gives
 * its rate to the mixer and opens the sink. A failure there, or a sink that later stops with an
 * error, leads to warn_once and then run_silent. Voices advance only when something calls render,
 * so one of the two has to keep running.
 */
#include "app_core/audio_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <string>

#include "app_core/audio_mixer.h"
#include "core/console.h"

// Renders the mix on demand in the device's sample format.
class AudioOutput::PullDevice : public QIODevice {
  public:
    PullDevice(AudioMixer& mixer, QAudioFormat format, QObject* parent)
        : QIODevice(parent), mixer_(mixer), format_(format) {}

    bool isSequential() const override { return true; }
    // The mix has no end, so a constant 65536 bytes is reported instead of a real count.
    qint64 bytesAvailable() const override { return 1 << 16; }

  protected:
    // Fills whole frames only, at most 8192 per call. In 16-bit stereo a frame is 4 bytes, so a
    // request for 1003 bytes yields 250 frames and returns 1000.
    qint64 readData(char* data, qint64 max_size) override {
        const int channels = std::max(1, format_.channelCount());
        const int sample_bytes = format_.bytesPerSample();
        const qint64 frame_bytes = static_cast<qint64>(channels) * sample_bytes;
        const int frames = static_cast<int>(std::min<qint64>(max_size / frame_bytes, 8192));
        if (frames <= 0) return 0;
        buffer_.resize(static_cast<size_t>(frames) * 2);
        mixer_.render(buffer_.data(), frames);
        for (int f = 0; f < frames; ++f) {
            for (int c = 0; c < channels; ++c) {
                float v = buffer_[static_cast<size_t>(2 * f + std::min(c, 1))];
                // clamp lets NaN through and converting NaN to an integer is undefined, so
                // non-finite samples become silence. The clamp also keeps the 16-bit result within
                // -32767 to 32767.
                v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
                char* at = data + f * frame_bytes + c * sample_bytes;
                if (format_.sampleFormat() == QAudioFormat::Float) {
                    *reinterpret_cast<float*>(at) = v;
                } else {
                    *reinterpret_cast<qint16*>(at) = static_cast<qint16>(v * 32767.0f);
                }
            }
        }
        return frames * frame_bytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    AudioMixer& mixer_;
    QAudioFormat format_;
    std::vector<float> buffer_;
};

namespace {

QtMessageHandler previous_handler = nullptr;

// Qt's sound backend reports a missing sound server on its own; the one warning of ours says
// it for the game, so the backend's line is left out while the device is looked up.
void drop_backend_lines(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("PulseAudioService:"))) return;
    if (previous_handler != nullptr) previous_handler(type, context, text);
}

QAudioDevice default_output_device() {
    previous_handler = qInstallMessageHandler(drop_backend_lines);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(previous_handler);
    return device;
}

}  // namespace

AudioOutput::AudioOutput(AudioMixer& mixer, QObject* parent) : QObject(parent), mixer_(mixer) {}

// The sink and its source are children that ~QObject deletes later; stopping first ends the pulls
// while both still exist.
AudioOutput::~AudioOutput() {
    if (sink_ != nullptr) sink_->stop();
}

void AudioOutput::warn_once(const char* reason) {
    if (warned_) return;
    warned_ = true;
    console::warn(std::string("GameAudio: ") + reason + ", звук выключен.");
}

bool AudioOutput::start() {
    const QAudioDevice device = default_output_device();
    if (device.isNull()) {
        warn_once("нет устройства вывода звука");
        run_silent();
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        format = device.preferredFormat();
        // readData writes only float or 16-bit samples, so another preferred sample type is
        // replaced by 16-bit and checked again.
        if (format.sampleFormat() != QAudioFormat::Float)
            format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            warn_once("устройство вывода не принимает формат звука");
            run_silent();
            return false;
        }
    }
    // Must come before the sink starts: frames rendered at a rate other than the device's would
    // play at the wrong pitch.
    mixer_.set_output_rate(format.sampleRate());
    sink_ = new QAudioSink(device, format, this);
    // About 60 ms of buffering: short enough for clicks to feel immediate.
    sink_->setBufferSize(format.bytesForDuration(60000));
    device_ = new PullDevice(mixer_, format, this);
    device_->open(QIODevice::ReadOnly);
    sink_->start(device_);
    if (sink_->error() != QAudio::NoError) {
        delete sink_;
        sink_ = nullptr;
        warn_once("не удалось открыть устройство вывода звука");
        run_silent();
        return false;
    }
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && sink_ != nullptr &&
            sink_->error() != QAudio::NoError) {
            // The sink is still emitting this signal, so its deletion waits for the event loop;
            // clearing the pointer keeps the destructor from touching it.
            sink_->deleteLater();
            sink_ = nullptr;
            warn_once("устройство вывода звука пропало");
            run_silent();
        }
    });
    return true;
}

void AudioOutput::run_silent() {
    // A second connect would add another handler to the same timer.
    if (silent_timer_.isActive()) return;
    silent_clock_.start();
    silent_frames_done_ = 0;
    silent_timer_.setInterval(50);
    connect(&silent_timer_, &QTimer::timeout, this, [this] {
        // Frames owed are counted from the total time elapsed, so late ticks do not add up to
        // drift. At 44100 Hz, 50 ms owes 2205 frames; after a 500 ms stall, 22050 are caught up in
        // six chunks of at most 4096.
        const qint64 due = silent_clock_.elapsed() * mixer_.output_rate() / 1000;
        std::vector<float> scratch;
        while (silent_frames_done_ < due) {
            const int frames = static_cast<int>(std::min<qint64>(due - silent_frames_done_, 4096));
            scratch.resize(static_cast<size_t>(frames) * 2);
            mixer_.render(scratch.data(), frames);
            silent_frames_done_ += frames;
        }
    });
    silent_timer_.start();
}
