/*
 * Spreads numbered jobs over threads that all draw the next index from one atomic counter, so a
 * slow job holds up only its own worker. The calling thread works as worker 0, and each worker
 * stores an exception in its own slot, which needs no lock.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace ob {

int DefaultWorkerCount() {
    return static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
}

void ParallelFor(size_t count, int threads, const std::function<void(size_t)>& job) {
    if (count == 0) return;
    if (threads <= 0) threads = DefaultWorkerCount();
    // No more threads than jobs: 3 jobs with 8 threads asked for start 2 and use the caller.
    threads = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads), count));
    std::atomic<size_t> next{0};
    std::vector<std::exception_ptr> errors(static_cast<size_t>(threads));
    auto work = [&](size_t worker) {
        try {
            for (size_t i; (i = next.fetch_add(1)) < count;)
                job(i);
        } catch (...) {
            errors[worker] = std::current_exception();
            // Later draws now fail the bound check; jobs already running still finish.
            next = count;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work, static_cast<size_t>(t));
    work(0);
    for (auto& t : pool)
        t.join();
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);
}

}  // namespace ob
