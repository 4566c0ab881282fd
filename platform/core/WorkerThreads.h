#pragma once
// A few threads kept for work that splits into independent parts, such as the
// bands of a picture. Run hands out the parts one at a time to the caller and the
// workers, so a slow part does not hold the others back, and returns when every
// part is done. The parts must not touch what another part writes.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WorkerThreads {
public:
    // Starts `workers` threads (none: every part runs on the caller).
    explicit WorkerThreads(int workers);
    // Stops and joins the workers.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // How many threads take part in a Run: the workers and the caller.
    int Threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Calls part(i) for every i in [0, parts), spread over the threads, and returns
    // once all have returned. Not to be called from a part.
    void Run(int parts, const std::function<void(int)>& part);

private:
    void Work();
    // Takes parts of the current run until none are left.
    void TakeParts(const std::function<void(int)>& part, int parts);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a run started, or the workers stop
    std::condition_variable done_;  // the last worker left the run
    const std::function<void(int)>* part_ = nullptr;
    int parts_ = 0;
    int working_ = 0;  // workers still in the current run
    std::uint64_t run_ = 0;  // counts runs, so a worker takes each once
    bool stopping_ = false;
    std::atomic<int> next_{0};  // the next part to hand out
};

}  // namespace platform
