/*
 * Supplies the audio tests with generated sine clips and with the fixture's reset, clip and render
 * steps. Files are written through libsndfile, while render pulls output from the service's mixer
 * and throws it away, so that voices move on without a sound device.
 */
#include "audio_test_files.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

#include "app_core/game_audio.h"
#include "core/paths.h"
#include "support/reset_services.h"

bool write_tone(const std::filesystem::path& path, double seconds, int format, int rate) {
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format != 0 ? format : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    // Rounding keeps a product just below a whole number from losing a frame, so clip lengths are
    // exact.
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(file);
    return true;
}

void AudioTest::SetUp() {
    // The resource root is set after both resets, so nothing they do can replace it.
    reset_services_for_tests();
    GameAudio::reset_for_tests();
    Paths::set_resource_root_for_tests(root_.path());
}

void AudioTest::TearDown() {
    GameAudio::reset_for_tests();
    reset_services_for_tests();
}

void AudioTest::clip(const std::string& relative, double seconds, int format) {
    // A failed assertion here only leaves this helper; the test that called it goes on.
    ASSERT_TRUE(write_tone(root_.path() / relative, seconds, format));
}

void AudioTest::render(double seconds) {
    AudioMixer& mixer = GameAudio::mixer();
    int frames = static_cast<int>(std::lround(seconds * mixer.output_rate()));
    // Two floats a frame; 10000 frames go out as 4096, 4096 and 1808.
    std::vector<float> out(2 * 4096);
    while (frames > 0) {
        const int chunk = std::min(frames, 4096);
        mixer.render(out.data(), chunk);
        frames -= chunk;
    }
}
