/*
 * Tests WorkerThread::start, is_alive and wait_for. The task yields in a loop until the shared
 * RunFlags stop flag or a release flag turns true, so the test alone decides when it ends. A task
 * that throws must still end and be waitable.
 */
#include "core/run/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "core/run/run_flags.h"

namespace vantorell::run {
namespace {
using namespace std::chrono_literals;

TEST(WorkerThread, WaitEndsWhenTheTaskEndsOrTheTimeIsUp) {
    auto flags = std::make_shared<RunFlags>();
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto worker = WorkerThread::start([flags, release] {
        while (!flags->stop_translation && !*release) std::this_thread::yield();
    });
    EXPECT_TRUE(worker->is_alive());
    EXPECT_FALSE(worker->wait_for(20ms));  // still running: the wait gives up
    // Only this flag ends the loop; the release flag stays false throughout.
    flags->stop_translation = true;
    EXPECT_TRUE(worker->wait_for(10s));
    EXPECT_FALSE(worker->is_alive());
}

TEST(WorkerThread, ExceptionInTaskEndsTheThreadQuietly) {
    auto worker = WorkerThread::start([] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(worker->wait_for(10s));
}

}  // namespace
}  // namespace vantorell::run
