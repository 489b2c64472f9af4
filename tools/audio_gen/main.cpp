// varnholt-audio-gen FOLDER: writes every sound file the game loads (the two music beds, the
// play drawer's whoosh and the heroes' combat clips) into FOLDER, normally assets/audio.
// All of it is our own synthesis; the same program writes the same files on every run.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/rng.h"
#include "sound_kit.h"

namespace {

using Buffer = SoundKit::Buffer;
using K = SoundKit;

// Equal-tempered pitch with note 69 at 440 Hz and a doubling every 12 steps, so note 57 gives 220
// Hz and note 81 gives 880 Hz.
double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Straight-line sweep that holds at its target once the given time has passed. With (120, 45,
// 0.175) it returns 82.5 at 0.0875 s and 45 from 0.175 s on. The three numbers are captured by
// value, so the returned function stays valid after this call ends.
std::function<double(double)> glide(double from, double to, double seconds) {
    return [=](double t) { return from + (to - from) * std::min(1.0, t / seconds); };
}

std::function<double(double)> fixed(double hz) {
    return [=](double) { return hz; };
}

Buffer silence(double seconds) {
    return Buffer(static_cast<size_t>(K::frames(seconds)), 0.0);
}

// Amplitude wobble: growls, tearing, bubbling.
void tremolo(Buffer& b, double hz, double depth) {
    for (size_t i = 0; i < b.size(); ++i) {
        // The gain moves between 1 - depth and 1, so the wobble only ever cuts the level. With
        // depth 0.6 it starts at 0.7, rises to 1.0 and dips to 0.4.
        b[i] *=
            1.0 - depth * 0.5 *
                      (1.0 + std::sin(2.0 * 3.14159265358979 * hz * K::time(static_cast<int>(i))));
    }
}

// Short random sparks of noise: electric crackle, chain rattle.
Buffer crackle(GameRng& rng, double seconds, int sparks, double centre) {
    Buffer out = silence(seconds);
    for (int s = 0; s < sparks; ++s) {
        Buffer spark = K::band(K::noise(rng, 0.03), fixed(centre * rng.next_number(0.7, 1.4)), 3.0);
        K::shape(spark, 0.0005, rng.next_number(80.0, 200.0));
        // Starts are kept to the first 85% of the clip so that a 0.03 s spark can finish inside
        // it. At 0.22 s the latest start is 0.187 s and the spark ends at 0.217 s; below 0.2 s the
        // last sparks could run past the end.
        K::add(out, spark, K::frames(rng.next_number(0.0, seconds * 0.85)),
               rng.next_number(0.4, 1.0));
    }
    return out;
}

// The pitch drop takes the first half only, and the rest rings at to_hz. The kick in harmonie_play
// falls from 120 to 45 Hz in 0.175 s of its 0.35 s.
Buffer thump(double from_hz, double to_hz, double seconds, double decay) {
    Buffer b = K::tone(seconds, glide(from_hz, to_hz, seconds * 0.5), {1.0, 0.3});
    K::shape(b, 0.002, decay);
    return b;
}

Buffer burst(GameRng& rng, double seconds, double centre, double q, double decay) {
    Buffer b = K::band(K::noise(rng, seconds), fixed(centre), q);
    K::shape(b, 0.001, decay);
    return b;
}

// A wind-up: a rising band of noise that swells towards the contact at its end.
Buffer windup(GameRng& rng, double seconds, double low_hz, double high_hz) {
    // The sweep lasts exactly as long as the clip, so high_hz is reached at the very end, where
    // the blow is meant to land.
    Buffer b = K::band(K::noise(rng, seconds), glide(low_hz, high_hz, seconds), 1.6);
    K::swell(b, 0.85);
    return b;
}

// ----- music ----------------------------------------------------------------------------

Buffer watchers_gate() {
    // A slow D minor vigil: pads over a drone, a bell motif, a breath of wind. 16 s, looping.
    const double length = 16.0;
    Buffer out = silence(length);
    GameRng rng(K::seed_of("the_watchers_gate"));
    // One row per chord and four seconds per row, which fills the 16 s; changing the number of
    // rows means changing length too.
    const std::vector<std::vector<int>> chords = {
        {50, 57, 62, 65}, {46, 53, 58, 62}, {53, 57, 60, 65}, {48, 55, 60, 64}};
    for (size_t c = 0; c < chords.size(); ++c) {
        for (int note : chords[c]) {
            // Each note sounds twice, the second copy 0.3% sharp, so the pair beats slowly: note
            // 50 is about 146.8 Hz, which gives roughly 0.44 beats a second.
            for (double detune : {1.0, 1.003}) {
                Buffer pad = K::tone(5.5, fixed(midi(note) * detune), {1.0, 0.35, 0.15, 0.08});
                K::swell(pad, 0.35);
                // Each pad starts 0.75 s before its chord's slot and lasts 5.5 s, overlapping the
                // next by 1.5 s. The first therefore starts at -0.75 s and the last ends at 16.75
                // s, both outside the buffer. The final true is passed for the layers of the two
                // looping beds and left out for the one-shot sounds.
                K::add(out, pad, K::frames(4.0 * static_cast<double>(c) - 0.75), 0.05, true);
            }
        }
    }
    for (int k = 0; k < 4; ++k) {
        // Drones are 8 s long but start every 4 s, so each overlaps the next by half. The wind
        // below uses the same spacing, moved 2 s later, and its centre drifts between 250 and 750
        // Hz.
        Buffer drone = K::tone(8.0, fixed(midi(38)), {1.0, 0.2, 0.1});
        K::swell(drone, 0.5);
        K::add(out, drone, K::frames(4.0 * k), 0.12, true);
        Buffer wind = K::band(
            K::noise(rng, 8.0), [](double t) { return 500.0 + 250.0 * std::sin(0.8 * t); }, 2.0);
        K::swell(wind, 0.5);
        K::add(out, wind, K::frames(4.0 * k + 2.0), 0.05, true);
    }
    const int motif[] = {74, 77, 79, 81, 79, 77, 74, 72, 74, 77, 81, 84, 81, 79, 77, 74};
    for (int n = 0; n < 16; ++n) {
        Buffer bell = K::ring(3.0, midi(motif[n]), {1.0, 2.76, 5.4, 8.93}, 1.6);
        K::shape(bell, 0.004, 0.0);
        // Odd bells come half a second late, giving starts at 0, 1.5, 2, 3.5 and so on, a
        // long-short swing. Every fourth bell is louder and falls on a chord's slot at 0, 4, 8 or
        // 12 s.
        K::add(out, bell, K::frames(n * 1.0 + (n % 2 ? 0.5 : 0.0)), n % 4 == 0 ? 0.16 : 0.1, true);
    }
    // The level is set once all layers are in, so the gains above matter only relative to each
    // other.
    K::normalize(out, 0.7);
    return out;
}

Buffer harmonie_play() {
    // The match pulse: A minor at 120 beats a minute, kick, clap, hats, bass and an arpeggio.
    // Four bars of 2 s, looping.
    const double beat = 0.5, length = 8.0;
    Buffer out = silence(length);
    GameRng rng(K::seed_of("harmonie_play"));
    const int roots[] = {45, 41, 48, 43};
    const std::vector<std::vector<int>> chords = {
        {57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    // Sixteen beats of 0.5 s fill the 8 s. The kick lands on every beat, the hat 0.25 s after it,
    // and the clap on the second and fourth beat of each bar. Hats and claps draw from one
    // generator, so an added or removed draw changes the noise that follows.
    for (int b = 0; b < 16; ++b) {
        const int at = K::frames(b * beat);
        K::add(out, thump(120.0, 45.0, 0.35, 16.0), at, 0.45, true);
        K::add(out, burst(rng, 0.06, 7000.0, 2.0, 70.0), at + K::frames(beat / 2), 0.22, true);
        if (b % 2 == 1) {
            Buffer clap = burst(rng, 0.2, 1800.0, 1.2, 24.0);
            K::add(out, clap, at, 0.4, true);
        }
    }
    for (int bar = 0; bar < 4; ++bar) {
        for (int e = 0; e < 8; ++e) {
            // Eight bass notes a bar on the chord's root, with the seventh lifted an octave.
            Buffer bass =
                K::tone(0.25, fixed(midi(roots[bar] + (e == 6 ? 12 : 0))), {1.0, 0.5, 0.25});
            K::shape(bass, 0.005, 10.0);
            K::add(out, bass, K::frames(bar * 2.0 + e * 0.25), 0.3, true);
        }
        for (int s = 0; s < 16; ++s) {
            // Steps run through the three chord notes, then repeat them an octave up: the first
            // bar goes 57, 60, 64, 69, 72, 76 and starts again. The accent falls on every fourth
            // step, so it lands on a different chord note each time within a bar.
            const int note =
                chords[static_cast<size_t>(bar)][static_cast<size_t>(s % 3)] + (s / 3 % 2 ? 12 : 0);
            Buffer pluck = K::tone(0.3, fixed(midi(note)), {1.0, 0.3, 0.1});
            K::shape(pluck, 0.002, 14.0);
            K::add(out, pluck, K::frames(bar * 2.0 + s * 0.125), s % 4 == 0 ? 0.16 : 0.11, true);
        }
        for (int note : chords[static_cast<size_t>(bar)]) {
            Buffer pad = K::tone(2.8, fixed(midi(note - 12)), {1.0, 0.4, 0.2});
            K::swell(pad, 0.4);
            // Pads last 2.8 s and start 0.4 s early, so neighbouring bars overlap by 0.8 s. The
            // first starts before the buffer and the last ends at 8.4 s, as with the pads in
            // watchers_gate.
            K::add(out, pad, K::frames(bar * 2.0 - 0.4), 0.08, true);
        }
    }
    K::normalize(out, 0.75);
    return out;
}

Buffer tiny_soft_play() {
    // A soft falling breath with a tick at its start; the game plays it backwards, so the
    // drawer's close swells into the tick.
    GameRng rng(K::seed_of("tiny_soft_play"));
    Buffer out = K::band(K::noise(rng, 0.45), glide(2500.0, 500.0, 0.45), 1.2);
    K::shape(out, 0.02, 7.0);
    Buffer tick = K::tone(0.05, fixed(1800.0));
    K::shape(tick, 0.001, 80.0);
    // The breath is levelled before the tick is mixed in, so the tick's 0.2 is measured against a
    // known level and does not shift with the noise.
    K::normalize(out, 0.5);
    K::add(out, tick, 0, 0.2);
    K::fade_out(out, 0.02);
    return out;
}

// ----- heroes ---------------------------------------------------------------------------

struct Clip {
    // Path below the output folder. It is also the seed of the clip's random stream, and main
    // looks for "/pre" in it to choose the level, so renaming a clip changes how it sounds.
    std::string name;
    std::function<Buffer(GameRng&, double)> make;  // (rng, variation 0.9 .. 1.1)
};

std::string numbered(const std::string& prefix, int n, const std::string& suffix,
                     bool two_digits = true) {
    // Gives "ursa/pre_01.wav" by default and "maiden/impact_1.wav" when two_digits is false;
    // numbers from 10 up get no extra zero.
    return prefix + (two_digits && n < 10 ? "0" : "") + std::to_string(n) + suffix;
}

Buffer ursa_pre(GameRng& rng, double v, double seconds) {
    Buffer growl =
        K::tone(seconds, glide(85.0 * v, 140.0 * v, seconds), {1.0, 0.6, 0.45, 0.3, 0.2});
    // The wobble is applied to the growl alone, before mixing, so the noise sweep under it stays
    // smooth.
    tremolo(growl, 28.0 * v, 0.6);
    K::swell(growl, 0.8);
    Buffer out = windup(rng, seconds, 250.0, 1400.0 * v);
    K::add(out, growl, 0, 0.6);
    return out;
}

Buffer claw_hit(GameRng& rng, double v) {
    Buffer out = thump(110.0 * v, 50.0, 0.3, 14.0);
    K::add(out, K::lowpass(burst(rng, 0.3, 1500.0 * v, 0.8, 30.0), 4000.0), 0, 1.2);
    return out;
}

Buffer rip(GameRng& rng, double v) {
    Buffer out = K::band(K::noise(rng, 0.3), glide(3200.0 * v, 1800.0, 0.3), 1.5);
    tremolo(out, 45.0 * v, 0.8);
    K::shape(out, 0.004, 11.0);
    return out;
}

Buffer roar(GameRng& rng, double seconds) {
    Buffer out = K::tone(
        seconds, [seconds](double t) { return 70.0 + 45.0 * std::sin(3.14159 * t / seconds); },
        {1.0, 0.7, 0.5, 0.4, 0.3, 0.2, 0.15});
    tremolo(out, 19.0, 0.45);
    // Breath noise goes in after the wobble, so only the voice flutters, and before the swell, so
    // both rise and fall together.
    K::add(out, K::band(K::noise(rng, seconds), fixed(900.0), 1.0), 0, 0.5);
    K::swell(out, 0.2);
    return out;
}

Buffer chain(GameRng& rng, double v, double seconds) {
    Buffer out = K::ring(seconds, 900.0 * v, {1.0, 2.41, 3.93, 5.67, 7.1}, 9.0 / seconds * 0.45);
    K::shape(out, 0.001, 0.0);
    K::add(out, crackle(rng, seconds, 6, 4200.0 * v), 0, 0.6);
    return out;
}

Buffer cleaver(GameRng& rng, double v, double seconds) {
    // Dividing by the length keeps the decay in proportion: 0.35 s gives a rate of 10 and the fast
    // 0.2 s version 17.5, so both have died away by the same amount at their end. squelch and spit
    // scale theirs the same way.
    Buffer out = thump(95.0 * v, 40.0, seconds, 10.0 / seconds * 0.35);
    K::add(out, burst(rng, seconds, 1200.0 * v, 0.9, 28.0), 0, 1.0);
    return out;
}

Buffer squelch(GameRng& rng, double v, double seconds) {
    Buffer out = K::band(K::noise(rng, seconds), glide(450.0 * v, 140.0, seconds), 3.0);
    K::shape(out, 0.01, 3.5 / seconds);
    return out;
}

Buffer spit(GameRng& rng, double v, double seconds) {
    Buffer out = K::band(K::noise(rng, seconds), glide(2400.0 * v, 900.0, seconds), 2.0);
    Buffer body = K::tone(seconds, glide(600.0 * v, 280.0, seconds), {1.0, 0.2});
    K::add(out, body, 0, 0.25);
    // Shaped after mixing so that hiss and body share one envelope.
    K::shape(out, 0.003, 4.0 / seconds);
    return out;
}

Buffer soul_bolt(GameRng& rng, double v) {
    // The second and fourth weights are zero, which leaves the first, third and fifth to make the
    // tone. The glide ends at 0.3 s, so the last 0.05 s hold at 105 Hz.
    Buffer out = K::tone(0.35, glide(230.0 * v, 105.0, 0.3), {1.0, 0.0, 0.33, 0.0, 0.2});
    K::add(out, K::band(K::noise(rng, 0.35), fixed(700.0 * v), 1.5), 0, 0.5);
    K::shape(out, 0.004, 9.0);
    return out;
}

Buffer ice(GameRng& rng, double v, double seconds) {
    Buffer out = K::ring(seconds, 2400.0 * v, {1.0, 1.47, 2.09, 2.83, 3.51}, 5.0 / seconds);
    K::shape(out, 0.001, 0.0);
    K::add(out, burst(rng, seconds, 5200.0, 1.0, 30.0), 0, 0.8);
    return out;
}

Buffer freezing_field(GameRng& rng) {
    const double seconds = 1.6;
    Buffer out = K::band(
        K::noise(rng, seconds), [](double t) { return 1500.0 + 600.0 * std::sin(2.0 * t); }, 1.5);
    K::swell(out, 0.3);
    for (int k = 0; k < 10; ++k) {
        Buffer shard = ice(rng, rng.next_number(0.9, 1.2), 0.35);
        // The latest start is 1.2 s and a shard lasts 0.35 s, so all ten finish by 1.55 s, inside
        // the 1.6 s bed.
        K::add(out, shard, K::frames(rng.next_number(0.0, 1.2)), 0.35);
    }
    return out;
}

Buffer zap(GameRng& rng, double seconds) {
    Buffer out = crackle(rng, seconds, 10, 4000.0);
    Buffer buzz = K::tone(seconds, glide(1200.0, 300.0, seconds), {1.0, 0.5, 0.33, 0.25, 0.2});
    K::shape(buzz, 0.001, 8.0 / seconds);
    K::add(out, buzz, 0, 0.3);
    return out;
}

Buffer thunder(GameRng& rng) {
    const double seconds = 1.3;
    Buffer out = K::lowpass(K::noise(rng, seconds), 300.0);
    K::shape(out, 0.01, 2.5);
    tremolo(out, 7.0, 0.4);
    K::add(out, burst(rng, seconds, 3000.0, 0.8, 20.0), 0, 0.6);
    // The sparks are confined to the first 0.4 s, the strike itself, and are added after the
    // wobble so that it does not dull them.
    K::add(out, crackle(rng, 0.4, 12, 5000.0), 0, 0.5);
    return out;
}

// Builds the list of recipes without making any sound; main calls each one. Names must be unique,
// since each is an output path. Functions whose signature already fits are passed directly, and
// lambdas fix the length for the others or drop the variation.
std::vector<Clip> hero_clips() {
    std::vector<Clip> clips;
    auto add = [&clips](std::string name, std::function<Buffer(GameRng&, double)> make) {
        clips.push_back({std::move(name), std::move(make)});
    };
    for (int i = 1; i <= 3; ++i) {
        add(numbered("ursa/pre_", i, ".wav"),
            [](GameRng& r, double v) { return ursa_pre(r, v, 0.35); });
        add(numbered("ursa/pre_fast_", i, ".wav"),
            [](GameRng& r, double v) { return ursa_pre(r, v, 0.2); });
        // The first claw clip sits in the top folder as ursa_attack.wav; the other two are
        // ursa/attack_02.wav and ursa/attack_03.wav.
        add(i == 1 ? "ursa_attack.wav" : numbered("ursa/attack_", i, ".wav"), claw_hit);
        add(numbered("ursa/rip_", i, ".wav"), rip);
        add(numbered("butcher/impact_", i, ".wav"),
            [](GameRng& r, double v) { return cleaver(r, v, 0.35); });
        add(numbered("butcher/impact_", i, "_fast.wav"),
            [](GameRng& r, double v) { return cleaver(r, v, 0.2); });
        add(numbered("butcher/follow_", i, ".wav"),
            [](GameRng& r, double v) { return squelch(r, v, 0.4); });
        add(numbered("butcher/follow_", i, "_fast.wav"),
            [](GameRng& r, double v) { return squelch(r, v, 0.2); });
        add(numbered("viper/attack_", i, ".wav"),
            [](GameRng& r, double v) { return spit(r, v, 0.3); });
        add(numbered("nevermore/attack_", i, ".wav"), soul_bolt);
        add(numbered("maiden/impact_", i, ".wav", false),
            [](GameRng& r, double v) { return ice(r, v, 0.35); });
        add(numbered("maiden/impact_", i, "_fast.wav", false),
            [](GameRng& r, double v) { return ice(r, v, 0.2); });
    }
    for (int i = 1; i <= 4; ++i) {
        add(numbered("butcher/pre_", i, ".wav"),
            [](GameRng& r, double v) { return windup(r, 0.3, 180.0, 1100.0 * v); });
        add(numbered("butcher/pre_", i, "_fast.wav"),
            [](GameRng& r, double v) { return windup(r, 0.15, 250.0, 1300.0 * v); });
        add(numbered("butcher/chain_", i, ".wav"),
            [](GameRng& r, double v) { return chain(r, v, 0.45); });
        add(numbered("butcher/chain_", i, "_fast.wav"),
            [](GameRng& r, double v) { return chain(r, v, 0.22); });
    }
    add("ursa_ult.wav", [](GameRng& r, double) { return roar(r, 1.2); });
    add("viper/attack_fast.wav", [](GameRng& r, double v) { return spit(r, v, 0.18); });
    add("viper/ultimate.wav", [](GameRng& r, double) {
        Buffer out = K::band(K::noise(r, 1.1), fixed(3500.0), 1.2);
        tremolo(out, 12.0, 0.7);
        K::add(out, K::tone(1.1, glide(180.0, 120.0, 1.1), {1.0, 0.4}), 0, 0.3);
        K::swell(out, 0.15);
        return out;
    });
    add("maiden/freezing_field.wav", [](GameRng& r, double) { return freezing_field(r); });
    add("zuus_attack.wav", [](GameRng& r, double) { return zap(r, 0.3); });
    add("zuus_arc.wav", [](GameRng& r, double) { return zap(r, 0.5); });
    add("zuus_ult.wav", [](GameRng& r, double) { return thunder(r); });
    return clips;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 if any write reported failure and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnholt-audio-gen FOLDER   (normally assets/audio)\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = K::write_mp3(folder + "the_watchers_gate.mp3", watchers_gate());
    // The write stands to the left of && so that it still runs after an earlier failure; swapping
    // the operands would skip the remaining files.
    ok = K::write_wav(folder + "harmonie_play.wav", harmonie_play()) && ok;
    ok = K::write_wav(folder + "tiny_soft_play.wav", tiny_soft_play()) && ok;
    int count = 3;
    for (const Clip& clip : hero_clips()) {
        // A fresh generator per clip means that adding, removing or reordering clips leaves the
        // others unchanged.
        GameRng rng(K::seed_of(clip.name));
        // The variation is drawn before make runs, so it is always the first number of the stream,
        // even for recipes that ignore it.
        Buffer b = clip.make(rng, rng.next_number(0.9, 1.1));
        // Matches the ursa and butcher wind-ups, which get a lower level than the blows they lead
        // into.
        const bool wind_up = clip.name.find("/pre") != std::string::npos;
        K::normalize(b, wind_up ? 0.7 : 0.85);
        // Fades the last 5 ms, so a tail that has not reached zero does not end in a click.
        K::fade_out(b, 0.005);
        ok = K::write_wav(folder + clip.name, b) && ok;
        ++count;
    }
    std::printf("%d files written to %s\n", count, folder.c_str());
    return ok ? 0 : 1;
}
