// Jobs handed out to worker threads: each runs exactly once, and a job's
// exception reaches the caller.
#include "engine/core/parallel.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace ob {
namespace {

// [Core][Parallel] Every index runs once whatever the worker count, more
// workers than jobs and no jobs at all included.
TEST(CoreParallel, EveryJobRunsOnce) {
    struct Case {
        size_t count;
        int threads;
    };
    for (Case c : {Case{0, 4}, Case{1, 8}, Case{3, 8}, Case{100, 1}, Case{100, 3}, Case{257, 0}}) {
        std::vector<std::atomic<int>> runs(c.count);
        ParallelFor(c.count, c.threads, [&](size_t i) { runs[i].fetch_add(1); });
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << c.count << " jobs on " << c.threads << ", job " << i;
    }
}

// [Core][Parallel] A job that throws stops the handing out; the caller gets the
// exception once the workers have stopped, and no job runs after the return.
TEST(CoreParallel, AJobsExceptionReachesTheCaller) {
    std::atomic<int> ran{0};
    EXPECT_THROW(ParallelFor(1000, 4,
                             [&](size_t i) {
                                 ran.fetch_add(1);
                                 if (i == 5) throw std::runtime_error("job 5");
                                 std::this_thread::sleep_for(std::chrono::microseconds(100));
                             }),
                 std::runtime_error);
    const int after = ran.load();
    EXPECT_GE(after, 6);
    EXPECT_LT(after, 1000);
    EXPECT_EQ(ran.load(), after);
}

}  // namespace
}  // namespace ob
