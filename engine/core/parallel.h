#pragma once
// Runs independent jobs on a few worker threads: the sound bank's clips and the
// UI's pictures, each a pure function of its recipe, are made this way at start.

#include <cstddef>
#include <functional>

namespace ob {

// The worker count to use when the caller has no preference: the machine's
// cores, at least 1 and at most 8.
int DefaultWorkerCount();

// Calls job(i) once for every i in [0, count), on up to `threads` threads (the
// calling one among them; `threads` <= 0 means DefaultWorkerCount()). The jobs
// are handed out in order of i, so the first ones start first. Returns when
// every job is done. The first exception a job throws stops the handing out and
// is thrown again here, after the workers have stopped.
void ParallelFor(size_t count, int threads, const std::function<void(size_t)>& job);

}  // namespace ob
