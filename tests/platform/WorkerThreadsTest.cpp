#include "platform/core/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace platform {
namespace {

// Every part of every run is called exactly once, whether there are fewer parts
// than threads, as many or far more, and with no workers at all.
TEST(WorkerThreadsTest, EveryPartRunsOnceInEachRun) {
    for (const int workers : {0, 1, 3}) {
        WorkerThreads threads(workers);
        EXPECT_EQ(threads.Threads(), workers + 1);
        for (const int parts : {0, 1, 2, 4, 37}) {
            for (int run = 0; run < 3; ++run) {
                std::vector<std::atomic<int>> calls(static_cast<std::size_t>(parts));
                threads.Run(parts, [&](int part) { calls[static_cast<std::size_t>(part)].fetch_add(1); });
                for (int i = 0; i < parts; ++i)
                    EXPECT_EQ(calls[static_cast<std::size_t>(i)].load(), 1)
                        << workers << " workers, part " << i << " of " << parts;
            }
        }
    }
}

// What the parts wrote is all there when Run returns.
TEST(WorkerThreadsTest, RunReturnsAfterEveryPartsWrites) {
    WorkerThreads threads(3);
    std::vector<int> rows(512, 0);
    for (int run = 1; run <= 20; ++run) {
        threads.Run(16, [&](int part) {
            for (int i = part * 32; i < (part + 1) * 32; ++i) rows[static_cast<std::size_t>(i)] += i;
        });
    }
    for (int i = 0; i < 512; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)], 20 * i);
}

}  // namespace
}  // namespace platform
