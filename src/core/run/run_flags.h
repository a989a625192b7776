#pragma once
// Stop and state flags shared by the main window and its worker threads. They live in a
// shared_ptr so a worker that outlives the window still reads valid memory.

#include <atomic>
#include <functional>
#include <memory>

namespace vantorell::run {

struct RunFlags {
    std::atomic<bool> is_scanning{false};
    std::atomic<bool> scan_stop_requested{false};
    std::atomic<bool> stop_translation{false};
};

using RunFlagsPtr = std::shared_ptr<RunFlags>;

// Hands a call to the user-interface thread. Calls run in posting order; they are dropped when
// the receiver is gone. Payloads must be captured by value.
using PostFn = std::function<void(std::function<void()>)>;

}  // namespace vantorell::run
