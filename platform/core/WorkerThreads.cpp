/*
 * Shares the numbered parts of a job between a fixed set of threads and the caller. Run publishes
 * the job under the mutex and wakes the workers, then all draw indices from one atomic counter.
 * Each worker signs off under the mutex, and Run returns after the last.
 */
#include "platform/core/WorkerThreads.h"

namespace platform {

WorkerThreads::WorkerThreads(int workers) {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

WorkerThreads::~WorkerThreads() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerThreads::Run(int parts, const std::function<void(int)>& part) {
    if (workers_.empty() || parts <= 1) {
        for (int i = 0; i < parts; ++i) part(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        part_ = &part;
        parts_ = parts;
        next_.store(0, std::memory_order_relaxed);
        // Counts every worker, even one that wakes too late to get a part, so none can miss a run
        // or still hold the old job when the next starts.
        working_ = static_cast<int>(workers_.size());
        ++run_;
    }
    wake_.notify_all();
    TakeParts(part, parts);
    // Every worker must have left this run before `part` goes out of scope.
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return working_ == 0; });
    part_ = nullptr;
}

void WorkerThreads::Work() {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* part = nullptr;
        int parts = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || run_ != seen; });
            if (stopping_) return;
            seen = run_;
            part = part_;
            parts = parts_;
        }
        TakeParts(*part, parts);
        std::lock_guard lock(mutex_);
        if (--working_ == 0) done_.notify_one();
    }
}

void WorkerThreads::TakeParts(const std::function<void(int)>& part, int parts) {
    // Each thread overshoots once: 4 parts on 3 threads leave the counter at 7. Relaxed order is
    // enough, as the mutex publishes the job.
    for (int i = next_.fetch_add(1, std::memory_order_relaxed); i < parts;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        part(i);
}

}  // namespace platform
