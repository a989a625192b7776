#pragma once
// A detached background thread whose end can be awaited with a time limit. The thread is never
// joined: a run that outlives its owner ends with the process.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vantorell::run {

class WorkerThread {
public:
    // Starts `task` on a new detached thread. An exception escaping the task ends the thread
    // quietly (the task reports its own failures).
    static std::shared_ptr<WorkerThread> start(std::function<void()> task);

    bool is_alive() const;
    // Waits until the task has ended or the time is up; true when it has ended.
    bool wait_for(std::chrono::milliseconds limit) const;

private:
    struct State {
        mutable std::mutex mutex;
        mutable std::condition_variable done_cv;
        bool done = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vantorell::run
