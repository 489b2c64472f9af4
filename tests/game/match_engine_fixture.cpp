/*
 * Builds a match engine on a pinned clock and steps it by hand, so tests decide when time passes.
 * The clock source is set before the engine is constructed, and record belongs before the run so
 * that early payloads are kept too. Its receivers write into the fixture, which must outlive any
 * emitting engine.
 */
#include "match_engine_fixture.h"

void MatchEngineTest::SetUp() {
    UserDirTest::SetUp();
    timers_ = std::make_unique<PhaseTimersGuard>();
    GameConfig::PLAYBACK_FRAME_SECONDS = 0.0;
}

void MatchEngineTest::TearDown() {
    timers_.reset();
    MatchClock::reset_for_tests();
    UserDirTest::TearDown();
}

std::unique_ptr<MatchEngine> MatchEngineTest::make_engine(int64_t clock_ms) {
    MatchClock::set_source([clock_ms] { return clock_ms; });
    return std::make_unique<MatchEngine>();
}

void MatchEngineTest::record(MatchEngine& engine) {
    engine.match_state_updated.connect([this](const Dict& s) { states.push_back(s); });
    engine.shop_state_updated.connect([this](const Dict& s) { shops.push_back(s); });
    engine.combat_frame.connect([this](const Dict& f) { frames.push_back(f); });
    engine.round_result.connect([this](const Dict& o) { outcomes.push_back(o); });
    engine.match_finished.connect([this](const Dict& s) { summaries.push_back(s); });
}

bool MatchEngineTest::drive(MatchEngine& engine, const std::function<bool()>& done, double step,
                            int max_frames) {
    // The condition is checked before each step, so one that already holds advances nothing; the
    // check after the loop covers the last step.
    for (int i = 0; i < max_frames; ++i) {
        if (done()) return true;
        engine.advance(step);
    }
    return done();
}

bool MatchEngineTest::drive_to_phase(MatchEngine& engine, const std::string& phase, double step) {
    return drive(engine, [&] { return engine.get_phase() == phase; }, step);
}
