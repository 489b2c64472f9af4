#pragma once
// Runs independent jobs on several threads and hands their results back in job order, so a
// table or a list of lines built from them reads the same whatever the thread count. Each job
// must touch nothing another job writes (a duel or a match owns all its working values; the
// catalogues are loaded before the threads start and only read). Used by the balance table
// and by varnholt-sim's matches.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <type_traits>
#include <vector>

namespace parallel_runs {

// Every hardware thread the machine reports, at least one.
inline int hardware_threads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// job(i) for i = 0 .. count-1 on up to `threads` threads (the calling one among them); the
// results in the order of i. The first exception a job throws is thrown again here once every
// thread has stopped.
template <typename Result, typename Job>
std::vector<Result> run(std::size_t count, int threads, const Job& job) {
    // The bits of a vector<bool> share bytes: two threads could not write them side by side.
    static_assert(!std::is_same_v<Result, bool>, "return a char or a struct instead of bool");
    std::vector<Result> results(count);
    const std::size_t workers =
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, threads)));
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i) results[i] = job(i);
        return results;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::exception_ptr> errors(workers);
    auto work = [&](std::size_t worker) {
        try {
            for (std::size_t i = next++; i < count && !failed; i = next++) results[i] = job(i);
        } catch (...) {
            errors[worker] = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work, w);
    work(0);
    for (std::thread& thread : pool) thread.join();
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
    return results;
}

}  // namespace parallel_runs
