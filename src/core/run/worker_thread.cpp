/*
 * Runs a task on a detached thread that marks a shared State done when the task ends, whether it
 * returns or throws; is_alive and wait_for read that flag under the State's mutex.
 */
#include "core/run/worker_thread.h"

#include <thread>

namespace vantorell::run {

std::shared_ptr<WorkerThread> WorkerThread::start(std::function<void()> task) {
    auto worker = std::make_shared<WorkerThread>();
    // The thread holds its own reference to the State, so it can still set done after every
    // WorkerThread handle is gone.
    std::thread([state = worker->state_, task = std::move(task)]() {
        try {
            task();
        } catch (...) {
        }
        {
            std::lock_guard lock(state->mutex);
            state->done = true;
        }
        state->done_cv.notify_all();
    }).detach();
    return worker;
}

bool WorkerThread::is_alive() const {
    std::lock_guard lock(state_->mutex);
    return !state_->done;
}

bool WorkerThread::wait_for(std::chrono::milliseconds limit) const {
    std::unique_lock lock(state_->mutex);
    return state_->done_cv.wait_for(lock, limit, [this] { return state_->done; });
}

}  // namespace vantorell::run
